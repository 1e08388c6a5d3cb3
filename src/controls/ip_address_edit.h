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

// What a field does when it refuses a key: QApplication::beep() by default.
using RefusalSound = std::function<void()>;

// One octet field, at most three characters long.
// - Typing: only '0'..'9', '.' and backspace enter the text; any other character
//   is dropped with a beep. Keys that carry no character (Tab, arrows, Delete,
//   Enter) and Ctrl shortcuts keep their usual meaning.
// - Paste (Ctrl+V, Shift+Insert, the context menu, middle click): performed only
//   when the first three characters (at most) of the clipboard text are a whole
//   number from 0 to 255; otherwise ignored. Drops are not accepted.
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

signals:
    // The focus went to another widget of the same window (not when the window
    // itself lost activation or a context menu opened).
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void refuse();

    RefusalSound m_refusalSound;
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
// empty or contains '.') gives std::nullopt instead of a number; addressText()
// always succeeds and returns the texts as they stand.
//
// Field rules:
// - When a field's text reaches three characters and is at most 255 (a text
//   that is not a number counts as 0), the focus moves to the next field (from
//   field 4 back to field 1), if the control is visible and enabled; a text
//   above 255 is selected instead and the focus stays.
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
    void rememberFieldsAddress();
    OctetEdit *field(int n) const { return m_fields[n - 1]; }

    std::array<OctetEdit *, 4> m_fields{};
    std::array<QLabel *, 3> m_dots{};
    std::optional<quint32> m_rememberedAddress = 0u;
    bool m_clampingOnExit = false;
};

}  // namespace controls
