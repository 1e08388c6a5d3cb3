// The IP address edit control of every dialog: IpAddressEdit, a sunken white frame
// with four octet fields (OctetEdit) separated by dots. It shows and takes an
// IPv4 address or subnet mask as dotted text, as a 32-bit value or octet by octet.
#pragma once

#include <QClipboard>
#include <QFrame>
#include <QLineEdit>
#include <QString>
#include <QtGlobal>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QMenu;

namespace controls {

// A field's text as a whole number (optional sign, decimal digits, surrounding
// blanks allowed); nullopt for anything else, the empty text included.
std::optional<int> wholeNumber(const QString &text);

// The four numbers of a whole address as a user types or pastes it: four runs of
// decimal digits, each 0 to 255 (leading zeros read as decimal), joined by single
// dots, with blanks (spaces, tabs, line ends) allowed around the whole; nullopt for
// anything else ("192.168", "1.2.3.256", " 1.2.3.4.5").
std::optional<std::array<int, 4>> wholeAddress(const QString &text);

// What a field does when it refuses a key: QApplication::beep() by default.
using RefusalSound = std::function<void()>;

// One octet field, at most three characters long. What the user enters never puts
// anything but the digits 0-9 into it; only the program's own setText() can.
// - Typing: '0'..'9' and backspace edit the text. The separator (a typed '.', or the
//   numeric keypad's decimal key, whether it gives '.' or ',') is not entered: the
//   field asks to move on (separatorTyped()), unless it is empty or the focus has
//   just come into it by a move of the control and nothing else was typed since (so
//   the '.' after three digits that moved on already, or a doubled '.', is taken
//   once). Any other character is dropped with a beep. Backspace at the start of
//   the text with nothing selected (an empty field too) asks to go back
//   (backspaceAtStart()). Keys that carry no character (Tab, arrows, Delete, Enter)
//   and Ctrl shortcuts keep their usual meaning.
// - Several characters at once (an input method, a tool that types): a whole
//   address (see wholeAddress) is offered to the control (addressEntered());
//   digits and dots are typed one by one through the control (charactersTyped());
//   a text with any other printable character is dropped with a beep.
// - Paste (Ctrl+V, Shift+Insert, the context menu, middle click), blanks around
//   the clipboard text ignored: a whole address is offered to the control; a text
//   of digits only whose first three form a number from 0 to 255 is inserted as
//   typed digits are (replacing the selection, cut to the field's three
//   characters); anything else is ignored. Drops are not accepted.
// - Focus: gaining it by keyboard or program selects the whole text, so the next
//   digits replace it; a mouse click places the cursor.
// - Text is centred, in a fixed-width font: the platform's, or another family
//   where the font database does not call the platform's fixed.
class OctetEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit OctetEdit(QWidget *parent = nullptr);

    // Pastes from the given clipboard if its text passes the check above.
    void pasteChecked(QClipboard::Mode mode = QClipboard::Clipboard);
    // The usual edit menu, whose Paste goes through pasteChecked(); the caller owns it.
    QMenu *createContextMenu();
    // Replaces the sound of a refused key (tests count the refusals); an empty one restores the beep.
    void setRefusalSound(RefusalSound sound);

    // One character typed by the user, as a key with that text: a digit or '.'.
    void typeCharacter(QChar c);
    // Takes the focus with the whole text selected, as the control moves it on; when
    // `afterTyping`, the next separator typed here is the one the move stood for.
    void enterSelected(bool afterTyping);
    // Takes the focus with the cursor after the last character, nothing selected.
    void enterAtEnd();
    // True while the field handles the user's key, input method text or paste.
    bool handlingUserInput() const { return m_userInput > 0; }

signals:
    // The focus went to another widget of the same window (not when the window
    // itself lost activation or a context menu opened).
    void exited();
    // The user typed the separator where it moves on (see above).
    void separatorTyped();
    // The user pressed backspace at the start of the field.
    void backspaceAtStart();
    // The user typed or pasted a whole address.
    void addressEntered(const std::array<int, 4> &octets);
    // The user entered digits and dots at once, which are not a whole address.
    void charactersTyped(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    class UserInput;

    void refuse();
    void typeSeparator(bool justEntered);
    void typeText(const QString &text);

    RefusalSound m_refusalSound;
    // The focus came in by a move after typing and no key has been typed here since.
    bool m_enteredAfterTyping = false;
    int m_userInput = 0;
};

// The address control. Created 120 x 20 with its fields "octetField1".."octetField4" at
// x = 3, 33, 63, 93 (y = 3, 25 x 16) and dots at x = 25, 55, 85; the layout is
// made once, so a later resize neither moves nor stretches the fields.
//
// The 32-bit address holds field 1 in its least significant byte and field 4 in
// its most significant one: the value inet_addr() gives on a little-endian
// machine (192.168.1.10 is 0x0A01A8C0).
//
// Reading a value that the fields do not hold as whole numbers (a field that is
// empty, or that the program filled with something else) gives std::nullopt
// instead of a number; addressText() always succeeds and returns the texts as
// they stand.
//
// Field rules (a move of the focus happens only if the control is visible and
// enabled):
// - When the text of field 1, 2 or 3 reaches three characters and is at most 255
//   (a text that is not a number counts as 0), the focus moves to the next field
//   with its text selected. A text above 255 is selected instead and the focus
//   stays. A full field 4 keeps the focus.
// - The separator typed in field 1, 2 or 3 moves the focus to the next field with
//   its text selected, so that typing replaces it; in field 4 it does nothing.
//   Typing 192.168.1.31 from field 1 thus gives 192, 168, 1 and 31.
// - Backspace at the start of field 2, 3 or 4 (an empty field too) moves the
//   focus to the end of the field before.
// - A whole address typed at once or pasted into any field fills the four fields
//   from field 1 and leaves the cursor at the end of field 4.
// - When the focus leaves a field whose number is above 255, the field becomes
//   "255". The focus goes where the user sent it.
// - The control remembers the last address written through setAddress() or
//   formed by the fields after any change; setAddress() with that same value
//   changes nothing. While a field is not a whole number nothing is remembered,
//   so the next setAddress() always rewrites the fields.
class IpAddressEdit : public QFrame {
    Q_OBJECT
public:
    static constexpr int DefaultWidth = 120;
    static constexpr int DefaultHeight = 20;

    explicit IpAddressEdit(QWidget *parent = nullptr);
    ~IpAddressEdit() override;

    QSize sizeHint() const override;

    // Octets 1 to 4 as the fields hold them; nullopt when the text is not a whole number.
    std::optional<int> octet1() const { return octet(1); }
    std::optional<int> octet2() const { return octet(2); }
    std::optional<int> octet3() const { return octet(3); }
    std::optional<int> octet4() const { return octet(4); }
    // Writes the field's text: values above 255 become 255, below 0 become 0.
    void setOctet1(int value) { setOctet(1, value); }
    void setOctet2(int value) { setOctet(2, value); }
    void setOctet3(int value) { setOctet(3, value); }
    void setOctet4(int value) { setOctet(4, value); }

    // The four fields' numbers, each taken to its low 8 bits, field 1 lowest;
    // nullopt when a field is not a whole number.
    std::optional<quint32> address() const;
    // Shows the four bytes of the address in the fields, unless it equals the
    // remembered address (see above).
    void setAddress(quint32 address);

    // The four fields' texts joined by "." exactly as they stand.
    QString addressText() const;
    // Converts the text with inet_addr() and writes the result with setAddress():
    // a text that is not a dotted address (or contains a NUL) shows 255.255.255.255.
    void setAddressText(const QString &text);

    // The sound of a key that any of the four fields refuses (see OctetEdit).
    void setRefusalSound(const RefusalSound &sound);

private:
    std::optional<int> octet(int n) const;
    void setOctet(int n, int value);
    void fieldChanged(int n);
    void fieldExited(int n);
    void moveOn(int n, bool afterTyping);
    void moveBack(int n);
    void fillFields(const std::array<int, 4> &octets);
    void typeCharacters(int n, const QString &text);
    bool canTakeFocus(int n) const;
    int focusedField() const;
    void rememberFieldsAddress();
    OctetEdit *field(int n) const { return m_fields[n - 1]; }

    std::array<OctetEdit *, 4> m_fields{};
    std::array<QLabel *, 3> m_dots{};
    std::optional<quint32> m_rememberedAddress = 0u;
    // Set while a field's text changes by a rule that places the focus itself.
    bool m_keepFocus = false;
};

}  // namespace controls
