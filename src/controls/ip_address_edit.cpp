// The IP address edit control and its octet fields (see ip_address_edit.h).
#include "controls/ip_address_edit.h"

#include "common/decimal_octets.h"
#include "common/dotted_quad.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

#include <algorithm>
#include <iterator>
#include <utility>

namespace controls {
namespace {

constexpr int MaxFieldLength = 3;
constexpr int MaxOctet = 255;
// QLineEdit keeps this many pixels free on each side of its text.
constexpr int LineEditTextMargin = 2;

constexpr QChar Separator = u'.';

bool isTypedCharacter(QChar c) { return c.isPrint(); }

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// What a user may type into a field: a digit, or the separator that moves on.
bool isAllowedCharacter(QChar c) { return isDigit(c) || c == Separator; }

// True when the text carries a printable character that a field refuses.
bool hasRefusedCharacter(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isTypedCharacter(c) && !isAllowedCharacter(c); });
}

bool isDigitsOnly(const QString &text) { return !text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit); }

// The separator between octets: the full stop, or the numeric keypad's decimal key,
// which gives ',' under some layouts (Polish, German) and is then reported as the comma key.
bool isSeparatorKey(const QKeyEvent &event) {
    if (event.text() == QString(Separator)) return true;
    return (event.modifiers() & Qt::KeypadModifier) && (event.key() == Qt::Key_Period || event.key() == Qt::Key_Comma);
}

// Keys pressed on their own before the key that carries a character (Shift for a '.' on
// some layouts): they do not count as typing.
bool isModifierKey(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch: return true;
    default: return key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay;
    }
}

// A text that is not a number counts as 0; the text is in range up to 255.
bool inRange(const QString &text) { return wholeNumber(text).value_or(0) <= MaxOctet; }

// The platform's fixed-width font, or a family the font database calls fixed
// where that one is not: some systems' monospace font is not flagged fixed
// (fontconfig does not flag Noto Sans Mono), and an octet reads best with
// digits of one width. Well-known families first, then the first in name order,
// so the choice is the same on every run; with none, the platform's font stays.
QFont fixedFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QFontInfo resolved(font);
    if (resolved.fixedPitch()) return font;
    QStringList families = {resolved.family(),
                            QStringLiteral("DejaVu Sans Mono"),
                            QStringLiteral("Liberation Mono"),
                            QStringLiteral("Noto Sans Mono"),
                            QStringLiteral("Courier New"),
                            QStringLiteral("Consolas")};
    families += QFontDatabase::families(QFontDatabase::Latin);
    const auto found = std::find_if(families.cbegin(), families.cend(), [](const QString &family) {
        return QFontDatabase::isFixedPitch(family) && !QFontDatabase::isPrivateFamily(family);
    });
    if (found != families.cend()) font.setFamily(*found);
    return font;
}

// The fixed-width font at the largest pixel size at which three of its widest
// digits fit into a field with room for the cursor.
QFont fieldFont(int fieldWidth) {
    QFont font = fixedFont();
    const int room = fieldWidth - 2 * LineEditTextMargin - 1;
    for (int pixels = 15; pixels > 6; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            widest = std::max(widest, metrics.horizontalAdvance(QString(MaxFieldLength, QChar::fromLatin1(digit))));
        if (widest <= room) break;
    }
    return font;
}

}  // namespace

std::optional<int> wholeNumber(const QString &text) {
    const qsizetype signLength = (text.startsWith(u'-') || text.startsWith(u'+')) ? 1 : 0;
    if (text.size() == signLength) return std::nullopt;
    const bool digitsOnly =
        std::all_of(text.begin() + signLength, text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!digitsOnly) return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<std::array<int, 4>> wholeAddress(const QString &text) {
    const std::optional<QList<int>> octets = common::decimalOctets(text.trimmed(), 4);
    if (!octets) return std::nullopt;
    return std::array<int, 4>{octets->at(0), octets->at(1), octets->at(2), octets->at(3)};
}

// ---------------------------------------------------------------------------
// OctetEdit

// Marks the time the field handles what the user entered, so that the control
// can tell a move caused by typing from one caused by the program's writes. A
// handler may end with the field gone (a key that closes its dialog).
class OctetEdit::UserInput {
public:
    explicit UserInput(OctetEdit *edit) : m_edit(edit) { ++edit->m_userInput; }
    ~UserInput() {
        if (m_edit) --m_edit->m_userInput;
    }
    UserInput(const UserInput &) = delete;
    UserInput &operator=(const UserInput &) = delete;

private:
    QPointer<OctetEdit> m_edit;
};

OctetEdit::OctetEdit(QWidget *parent) : QLineEdit(parent) {
    setMaxLength(MaxFieldLength);
    setFrame(false);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(false);
}

void OctetEdit::pasteChecked(QClipboard::Mode mode) {
    if (isReadOnly()) return;
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    if (data == nullptr || !data->hasText()) return;
    const UserInput input(this);
    m_enteredAfterTyping = false;
    const QString text = data->text().trimmed();
    if (const std::optional<std::array<int, 4>> octets = wholeAddress(text)) {
        emit addressEntered(*octets);
        return;
    }
    if (!isDigitsOnly(text) || !common::decimalOctet(QStringView(text).left(MaxFieldLength))) return;
    // Replaces the selection; what exceeds the three-character limit is cut off.
    insert(text);
}

QMenu *OctetEdit::createContextMenu() {
    QMenu *menu = createStandardContextMenu();
    const QString pasteText = QLineEdit::tr("&Paste");
    for (QAction *action : menu->actions()) {
        // Newer Qt names the action; older Qt only labels it "&Paste<Tab>shortcut".
        const bool paste =
            action->objectName() == QLatin1String("edit-paste") || action->text().section(u'\t', 0, 0) == pasteText;
        if (!paste) continue;
        action->setObjectName(QStringLiteral("edit-paste"));
        disconnect(action, &QAction::triggered, nullptr, nullptr);
        connect(action, &QAction::triggered, this, [this] { pasteChecked(); });
    }
    return menu;
}

void OctetEdit::setRefusalSound(RefusalSound sound) { m_refusalSound = std::move(sound); }

void OctetEdit::refuse() {
    if (m_refusalSound)
        m_refusalSound();
    else
        QApplication::beep();
}

void OctetEdit::typeCharacter(QChar c) {
    const UserInput input(this);
    const bool justEntered = std::exchange(m_enteredAfterTyping, false);
    if (c == Separator)
        typeSeparator(justEntered);
    else if (isDigit(c))
        insert(QString(c));
}

void OctetEdit::enterSelected(bool afterTyping) {
    setFocus(Qt::OtherFocusReason);
    if (!hasFocus()) return;
    selectAll();
    m_enteredAfterTyping = afterTyping;
}

void OctetEdit::enterAtEnd() {
    setFocus(Qt::OtherFocusReason);
    deselect();
    end(false);
}

// An empty field stays where it is: moving on would leave it empty behind the user.
void OctetEdit::typeSeparator(bool justEntered) {
    if (justEntered || text().isEmpty()) return;
    emit separatorTyped();
}

// Several characters entered at once.
void OctetEdit::typeText(const QString &text) {
    if (const std::optional<std::array<int, 4>> octets = wholeAddress(text)) {
        emit addressEntered(*octets);
        return;
    }
    if (hasRefusedCharacter(text)) {
        refuse();
        return;
    }
    QString typed;
    std::copy_if(text.begin(), text.end(), std::back_inserter(typed), isAllowedCharacter);
    if (!typed.isEmpty()) emit charactersTyped(typed);
}

void OctetEdit::keyPressEvent(QKeyEvent *event) {
    const UserInput input(this);
    if (isModifierKey(event->key())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool justEntered = std::exchange(m_enteredAfterTyping, false);
    if (event->matches(QKeySequence::Paste)) {
        pasteChecked();
        event->accept();
        return;
    }
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && isSeparatorKey(*event)) {
        typeSeparator(justEntered);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !hasSelectedText() && cursorPosition() == 0) {
        emit backspaceAtStart();
        event->accept();
        return;
    }
    if (!shortcut && event->text().size() > 1) {
        typeText(event->text());
        event->accept();
        return;
    }
    if (!shortcut && hasRefusedCharacter(event->text())) {
        refuse();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OctetEdit::inputMethodEvent(QInputMethodEvent *event) {
    const QString commit = event->commitString();
    if (commit.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    const UserInput input(this);
    const bool justEntered = std::exchange(m_enteredAfterTyping, false);
    if (commit.size() == 1 && isDigit(commit.front())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    if (commit == QString(Separator))
        typeSeparator(justEntered);
    else if (commit.size() > 1)
        typeText(commit);
    else if (hasRefusedCharacter(commit))
        refuse();
    // The text being composed, if any, without the commit handled above.
    QInputMethodEvent rest(event->preeditString(), event->attributes());
    QLineEdit::inputMethodEvent(&rest);
    event->accept();
}

void OctetEdit::mousePressEvent(QMouseEvent *event) {
    m_enteredAfterTyping = false;
    QLineEdit::mousePressEvent(event);
}

void OctetEdit::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteChecked(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void OctetEdit::contextMenuEvent(QContextMenuEvent *event) {
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void OctetEdit::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason: selectAll(); break;
    default:  // a mouse click places the cursor; a window coming back keeps the selection
        break;
    }
}

void OctetEdit::focusOutEvent(QFocusEvent *event) {
    m_enteredAfterTyping = false;
    QLineEdit::focusOutEvent(event);
    update();
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason: break;  // the focus will come back to this field
    default: emit exited(); break;
    }
}

// ---------------------------------------------------------------------------
// IpAddressEdit

IpAddressEdit::IpAddressEdit(QWidget *parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(DefaultWidth, DefaultHeight);

    const int fieldWidth = DefaultWidth / 4 - 5;
    const int fieldHeight = DefaultHeight - 4;
    const QFont font = fieldFont(fieldWidth);

    for (int n = 1; n <= 4; ++n) {
        auto *edit = new OctetEdit(this);
        m_fields[n - 1] = edit;
        edit->setObjectName(QStringLiteral("octetField%1").arg(n));
        edit->setGeometry(30 * n - 27, 3, fieldWidth, fieldHeight);
        edit->setText(QStringLiteral("0"));
        edit->setFont(font);
        // A disabled field keeps its white background; only its text turns grey.
        QPalette colours = edit->palette();
        colours.setBrush(QPalette::Disabled, QPalette::Base, colours.brush(QPalette::Active, QPalette::Base));
        edit->setPalette(colours);
        connect(edit, &QLineEdit::textChanged, this, [this, n] { fieldChanged(n); });
        connect(edit, &OctetEdit::exited, this, [this, n] { fieldExited(n); });
        connect(edit, &OctetEdit::separatorTyped, this, [this, n] { moveOn(n, true); });
        connect(edit, &OctetEdit::backspaceAtStart, this, [this, n] { moveBack(n); });
        connect(edit, &OctetEdit::addressEntered, this, &IpAddressEdit::fillFields);
        connect(edit, &OctetEdit::charactersTyped, this, [this, n](const QString &text) { typeCharacters(n, text); });
    }
    setFocusProxy(m_fields[0]);

    for (int n = 1; n <= 3; ++n) {
        auto *dot = new QLabel(QStringLiteral("."), this);
        m_dots[n - 1] = dot;
        dot->setObjectName(QStringLiteral("dot%1").arg(n));
        dot->setFont(font);
        // As tall as a field, with the one-pixel margin QLineEdit keeps above its
        // text, so that the dot stands on the digits' baseline.
        dot->setContentsMargins(0, 1, 0, 0);
        dot->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        dot->setGeometry(30 * n - 5, DefaultHeight - 17, dot->sizeHint().width(), fieldHeight);
        dot->lower();  // the fields stay on top where a dot's cell overlaps them
    }
}

IpAddressEdit::~IpAddressEdit() {
    // No field rule may run on a half-destroyed control.
    for (OctetEdit *edit : m_fields) disconnect(edit, nullptr, this, nullptr);
    for (OctetEdit *edit : m_fields) delete edit;
    for (QLabel *dot : m_dots) delete dot;
}

QSize IpAddressEdit::sizeHint() const { return {DefaultWidth, DefaultHeight}; }

std::optional<int> IpAddressEdit::octet(int n) const { return wholeNumber(field(n)->text()); }

void IpAddressEdit::setOctet(int n, int value) { field(n)->setText(QString::number(std::clamp(value, 0, MaxOctet))); }

std::optional<quint32> IpAddressEdit::address() const {
    quint32 address = 0;
    for (int n = 1; n <= 4; ++n) {
        const std::optional<int> value = octet(n);
        if (!value) return std::nullopt;
        address |= (quint32(*value) & 0xFFu) << (8 * (n - 1));
    }
    return address;
}

void IpAddressEdit::setAddress(quint32 address) {
    if (m_rememberedAddress == address) return;
    m_rememberedAddress = address;
    for (int n = 1; n <= 4; ++n) field(n)->setText(QString::number((address >> (8 * (n - 1))) & 0xFFu));
}

QString IpAddressEdit::addressText() const {
    QStringList parts;
    for (const OctetEdit *edit : m_fields) parts << edit->text();
    return parts.join(u'.');
}

void IpAddressEdit::setAddressText(const QString &text) {
    // A text that is no address writes inet_addr's all-ones value.
    const quint32 address = common::parseDottedQuad(text).value_or(common::AllOnesAddress);
    setAddress(common::firstOctetLowest(address));
}

void IpAddressEdit::setRefusalSound(const RefusalSound &sound) {
    for (OctetEdit *edit : m_fields) edit->setRefusalSound(sound);
}

void IpAddressEdit::fieldChanged(int n) {
    OctetEdit *edit = field(n);
    if (edit->text().size() == MaxFieldLength && !m_keepFocus) {
        if (inRange(edit->text()))
            moveOn(n, edit->handlingUserInput());
        else
            edit->selectAll();
    }
    rememberFieldsAddress();
}

void IpAddressEdit::fieldExited(int n) {
    if (inRange(field(n)->text())) return;
    // The focus is already on its way elsewhere: the new text must not move it.
    m_keepFocus = true;
    setOctet(n, MaxOctet);
    m_keepFocus = false;
}

bool IpAddressEdit::canTakeFocus(int n) const { return field(n)->isVisible() && field(n)->isEnabled(); }

int IpAddressEdit::focusedField() const {
    for (int n = 1; n <= 4; ++n)
        if (field(n)->hasFocus()) return n;
    return 0;
}

// Field 4 is the last: nothing follows it.
void IpAddressEdit::moveOn(int n, bool afterTyping) {
    if (n < 4 && canTakeFocus(n + 1)) field(n + 1)->enterSelected(afterTyping);
}

void IpAddressEdit::moveBack(int n) {
    if (n > 1 && canTakeFocus(n - 1)) field(n - 1)->enterAtEnd();
}

void IpAddressEdit::fillFields(const std::array<int, 4> &octets) {
    m_keepFocus = true;
    for (int n = 1; n <= 4; ++n) field(n)->setText(QString::number(octets[n - 1]));
    m_keepFocus = false;
    if (canTakeFocus(4)) field(4)->enterAtEnd();
}

// Each character goes where the ones before it left the focus.
void IpAddressEdit::typeCharacters(int n, const QString &text) {
    int current = n;
    for (QChar c : text) {
        if (const int focused = focusedField(); focused != 0) current = focused;
        field(current)->typeCharacter(c);
    }
}

void IpAddressEdit::rememberFieldsAddress() { m_rememberedAddress = address(); }

}  // namespace controls
