// The IP address edit control and its octet fields (see ip_address_edit.h).
#include "controls/ip_address_edit.h"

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

#include <algorithm>
#include <utility>

namespace controls {
namespace {

constexpr int MaxFieldLength = 3;
constexpr int MaxOctet = 255;
// QLineEdit keeps this many pixels free on each side of its text.
constexpr int LineEditTextMargin = 2;

bool isTypedCharacter(QChar c) { return c.isPrint(); }

bool isAllowedCharacter(QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }

// True when the text carries a printable character that a field refuses.
bool hasRefusedCharacter(const QString &text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return isTypedCharacter(c) && !isAllowedCharacter(c); });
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

// ---------------------------------------------------------------------------
// OctetEdit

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
    const QString text = data->text();
    const std::optional<int> number = wholeNumber(text.left(MaxFieldLength));
    if (!number || *number < 0 || *number > MaxOctet) return;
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

void OctetEdit::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteChecked();
        event->accept();
        return;
    }
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (!shortcut && hasRefusedCharacter(event->text())) {
        refuse();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void OctetEdit::inputMethodEvent(QInputMethodEvent *event) {
    if (hasRefusedCharacter(event->commitString())) {
        refuse();
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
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
    if (edit->text().size() == MaxFieldLength && !m_clampingOnExit) {
        if (inRange(edit->text())) {
            OctetEdit *next = field(n % 4 + 1);
            if (next->isVisible() && next->isEnabled()) next->setFocus(Qt::OtherFocusReason);
        } else {
            edit->selectAll();
        }
    }
    rememberFieldsAddress();
}

void IpAddressEdit::fieldExited(int n) {
    if (inRange(field(n)->text())) return;
    // The focus is already on its way elsewhere: the new text must not move it.
    m_clampingOnExit = true;
    setOctet(n, MaxOctet);
    m_clampingOnExit = false;
}

void IpAddressEdit::rememberFieldsAddress() { m_rememberedAddress = address(); }

}  // namespace controls
