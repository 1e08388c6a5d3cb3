// Tests of the IP address edit control: layout, writing and reading the address
// in its three forms, typing, pasting, leaving a field and the remembered address.
// Set PCC_SCREENSHOTS to a folder to get a picture of the control there.
#include "common/inet_functions.h"
#include "controls/ip_address_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtEndian>
#include <QtTest>

#include "common/inet_functions.h"

#include <memory>
#include <vector>

using controls::IpAddressEdit;
using controls::OctetEdit;

namespace {

// -1 stands for "no number" in the tables below.
constexpr qint64 None = -1;

// Both overloads widen to 64 bits so that None stays apart from every address: 0xFFFFFFFF becomes
// 4294967295, not -1.
qint64 orNone(const std::optional<quint32> &value) { return value ? qint64(*value) : None; }
qint64 orNone(const std::optional<int> &value) { return value ? qint64(*value) : None; }

// Where a line edit draws its text: inside its frame and text margins, less the
// two pixels QLineEdit keeps free on either side.
QRect textArea(const QLineEdit &edit) {
    // QLineEdit's own initStyleOption is protected, so the option is filled here by hand with what
    // the style needs to place the contents.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    // A frameless edit must report a width of 0, or the style would take off a border that is not
    // drawn.
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    // Two pixels go from the left and two from the right; the height is left alone.
    return contents.marginsRemoved(edit.textMargins()).adjusted(2, 0, -2, 0);
}

// Every text of the widest kind a field takes: three of one character.
QStringList widestFieldTexts() {
    // The widest digit depends on the font, so each character is tried in turn. The dot is among
    // them because setText can put one in a field.
    QStringList texts;
    for (QChar c : QStringLiteral("0123456789.")) texts << QString(3, c);
    return texts;
}

// Dark means a grey value below 128, the lower half of 0 to 255, so smoothed edges of a glyph do
// not have to be black to count.
bool hasDarkPixel(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return true;
    return false;
}

enum class Leave { Tab, Backtab, ClickOther, WindowDeactivated };
enum class PasteBy { CtrlV, ShiftInsert, Menu };

}  // namespace

// The macro specialises a template of the global namespace, so it cannot stand inside the unnamed
// namespace with the enums.
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(PasteBy)

class IpAddressEditTests : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs init and cleanup around each data row, so no row inherits texts, focus or beeps
    // from the one before.
    void init();
    void cleanup();

    void freshControlShowsZeros();
    void layout_data();
    void layout();
    void writeIPString_data();
    void writeIPString();
    void writeIPAddress_data();
    void writeIPAddress();
    void writeOctet_data();
    void writeOctet();
    void readFieldTexts_data();
    void readFieldTexts();
    void typing_data();
    void typing();
    void fullFieldTakesNoFourthCharacter();
    void leavingField_data();
    void leavingField();
    void paste_data();
    void paste();
    void rememberedAddress_data();
    void rememberedAddress();
    void writesToHiddenControlKeepUp();
    void dotAfterProgramWriteMovesOn();
    void destroyedWhileEditing();

private:
    // Fields are counted from 1 to 4, left to right.
    OctetEdit *field(int n) const;
    void focusField(int n);
    void type(const QString &keys);

    // Owns the window and, through Qt's parent relation, the two widgets below; their pointers are
    // borrowed.
    std::unique_ptr<QWidget> m_window;
    IpAddressEdit *m_edit = nullptr;
    QLineEdit *m_other = nullptr;
    // Refusals counted since the end of init.
    int m_beeps = 0;
};

// A shown, active window with the control and one other edit to take the focus.
void IpAddressEditTests::init() {
    m_window = std::make_unique<QWidget>();
    m_window->resize(200, 80);
    m_edit = new IpAddressEdit(m_window.get());
    // A counter takes the place of the sound, so the tests can compare how often input was
    // refused.
    m_edit->setRefusalSound([this] { ++m_beeps; });
    m_edit->move(10, 10);
    m_other = new QLineEdit(m_window.get());
    m_other->setGeometry(10, 40, 120, 22);
    m_window->show();
    m_window->activateWindow();
    // Keys go to the focus widget, and QApplication reports one reliably only while the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // The focus starts outside the control, so that focusField causes a real focus change with its
    // selection.
    m_other->setFocus();
    // Counting starts here, after everything the setup itself may have set off.
    m_beeps = 0;
}

void IpAddressEditTests::cleanup() {
    // Deletes the control and the other edit as children of the window, so both pointers are
    // cleared with it.
    m_window.reset();
    m_edit = nullptr;
    m_other = nullptr;
}

// Looks a field up by its object name, which makes the names octetField1 to octetField4 part of
// what the control must keep.
OctetEdit *IpAddressEditTests::field(int n) const {
    return m_edit->findChild<OctetEdit *>(QStringLiteral("octetField%1").arg(n));
}

// Enters the field as Tab does: its text is selected.
void IpAddressEditTests::focusField(int n) {
    // The reason matters: QLineEdit selects its whole text on a Tab focus, and the tables count on
    // the first digit replacing the "0".
    field(n)->setFocus(Qt::TabFocusReason);
    // A failed check in a helper is recorded and ends the helper, not the test that called it.
    QCOMPARE(QApplication::focusWidget(), field(n));
}

// Types each key into whichever widget has the focus at that moment: a character
// is its key, '\t' Tab and '\b' backspace; in braces: {backtab}, {home}, {paste}
// (Ctrl+V), {kp.} and {kp,} (the keypad's decimal key giving '.' or ','),
// {shift.} ('.' typed with Shift held, as some layouts give it), {text:...} (one
// key whose text is all of ...) and {im:...} (an input method's committed text).
void IpAddressEditTests::type(const QString &keys) {
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Looked up again for each key, because a third digit or a dot may have moved the focus
        // since the last one.
        QWidget *target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        if (keys[i] != u'{') {
            QTest::keyClick(target, keys[i].toLatin1());
            continue;
        }
        const qsizetype close = keys.indexOf(u'}', i);
        // Also catches a missing brace, where indexOf gives -1.
        QVERIFY(close > i);
        const QString token = keys.mid(i + 1, close - i - 1);
        // Left on the closing brace; the loop's own increment then steps past it. In "{home}\b"
        // the brace is at 5, so the next key read is the one at 6.
        i = close;
        if (token == QLatin1String("backtab")) {
            QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (token == QLatin1String("home")) {
            QTest::keyClick(target, Qt::Key_Home);
        } else if (token == QLatin1String("paste")) {
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else if (token == QLatin1String("kp.")) {
            // The keypad modifier is all that sets this key apart from the main one. It matters
            // for the comma, which is a separator on the keypad and refused on the main keys.
            QTest::keyClick(target, Qt::Key_Period, Qt::KeypadModifier);
        } else if (token == QLatin1String("kp,")) {
            QTest::keyClick(target, Qt::Key_Comma, Qt::KeypadModifier);
        } else if (token == QLatin1String("shift.")) {
            // The Shift press arrives as a key event of its own before the '.', which is the point
            // of this token: the control sees a key between the last digit and the dot.
            QTest::keyPress(target, Qt::Key_Shift);
            QTest::keyClick(target, Qt::Key_Period, Qt::ShiftModifier);
            QTest::keyRelease(target, Qt::Key_Shift);
        } else if (token.startsWith(QLatin1String("text:"))) {
            // The key code is unknown, so the control has just the text to go by. sendEvent does
            // not take ownership, so the event can live on the stack.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, token.mid(5));
            QApplication::sendEvent(target, &press);
        } else if (token.startsWith(QLatin1String("im:"))) {
            // An input method delivers text without any key press, so this takes a different way
            // into the field than the other tokens.
            QInputMethodEvent commit;
            commit.setCommitString(token.mid(3));
            QApplication::sendEvent(target, &commit);
        } else {
            // A mistyped token fails the row instead of being skipped unnoticed.
            QFAIL(qPrintable(QStringLiteral("unknown key {%1}").arg(token)));
        }
    }
}

// The control is neither shown nor written to, so this is the state it has straight from its
// constructor, including its size.
void IpAddressEditTests::freshControlShowsZeros() {
    IpAddressEdit fresh;
    QCOMPARE(fresh.addressText(), QStringLiteral("0.0.0.0"));
    QCOMPARE(orNone(fresh.address()), 0);
    QCOMPARE(orNone(fresh.octet1()), 0);
    QCOMPARE(orNone(fresh.octet4()), 0);
    QCOMPARE(fresh.size(), QSize(120, 20));
}

// The fields are 25 wide and 30 apart, which leaves 5 pixels between them: field 1 covers x 3 to
// 27 and field 2 starts at 33. The dot labels begin at 25, partly under the field on their left.
void IpAddressEditTests::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");  // empty: sized by its font
    QTest::newRow("field 1") << "octetField1" << QPoint(3, 3) << QSize(25, 16);
    QTest::newRow("field 2") << "octetField2" << QPoint(33, 3) << QSize(25, 16);
    QTest::newRow("field 3") << "octetField3" << QPoint(63, 3) << QSize(25, 16);
    QTest::newRow("field 4") << "octetField4" << QPoint(93, 3) << QSize(25, 16);
    // A default QSize is invalid, so isValid() in the test skips the size check for the dots.
    QTest::newRow("dot 1") << "dot1" << QPoint(25, 3) << QSize();
    QTest::newRow("dot 2") << "dot2" << QPoint(55, 3) << QSize();
    QTest::newRow("dot 3") << "dot3" << QPoint(85, 3) << QSize();
}

void IpAddressEditTests::layout() {
    QFETCH(QString, name);
    QFETCH(QPoint, position);
    QFETCH(QSize, size);

    // A separate control with no parent that is not shown: position, fonts and grab() work without
    // a visible window.
    IpAddressEdit edit;
    edit.setAddressText(QStringLiteral("188.188.188.188"));
    auto *child = edit.findChild<QWidget *>(name);
    QVERIFY(child != nullptr);
    QCOMPARE(child->pos(), position);
    if (size.isValid()) QCOMPARE(child->size(), size);
    // Whatever font the machine gives: the text fits and is centred, the dots show.
    if (auto *octet = qobject_cast<OctetEdit *>(child)) {
        const QRect area = textArea(*octet);
        const QFontMetrics metrics(octet->font());
        QVERIFY2(metrics.height() <= area.height(), qPrintable(octet->font().toString()));
        // One pixel more for the cursor: a wider text is scrolled, not centred.
        const QStringList texts = widestFieldTexts() << octet->text();
        for (const QString &text : texts)
            QVERIFY2(metrics.horizontalAdvance(text) + 1 <= area.width(),
                     qPrintable(text + QStringLiteral(" in ") + octet->font().toString()));
        // Masked, so that the vertical part of the alignment does not matter.
        QCOMPARE(octet->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    if (auto *dot = qobject_cast<QLabel *>(child)) {
        // The fields lie over the dot's label: some of the dot must show between them.
        QVERIFY(dot->isVisibleTo(&edit));
        // The last character of "dot1" is its number; the dot belongs between the fields n and n +
        // 1.
        const int n = name.back().digitValue();
        const QRect left = edit.findChild<QWidget *>(QStringLiteral("octetField%1").arg(n))->geometry();
        const QRect right = edit.findChild<QWidget *>(QStringLiteral("octetField%1").arg(n + 1))->geometry();
        // QRect takes both corners as inside, hence the + 1 and - 1: for dot 1 the gap runs from x
        // 28 to 32.
        const QRect gap(QPoint(left.right() + 1, left.top()), QPoint(right.left() - 1, left.bottom()));
        // Grabs the control and not the label, so that the fields lying over the dot are in the
        // picture.
        QVERIFY2(hasDarkPixel(edit.grab(gap).toImage()), qPrintable(dot->font().toString()));
    }

    // The layout is made once: a wider control keeps its fields where they were.
    edit.resize(128, 20);
    QCOMPARE(child->pos(), position);
    if (size.isValid()) QCOMPARE(child->size(), size);

    // Pictures are wanted once, not for all seven rows, so one row takes them, after going back to
    // the normal width.
    const QString folder = qEnvironmentVariable("PCC_SCREENSHOTS");
    if (!folder.isEmpty() && name == QLatin1String("octetField1")) {
        edit.resize(120, 20);
        QVERIFY(edit.grab().save(folder + QStringLiteral("/ip_address_edit.png")));
        edit.setEnabled(false);
        QVERIFY(edit.grab().save(folder + QStringLiteral("/ip_address_edit-disabled.png")));
    }
}

// The number has the first octet in its lowest byte: in 0x0A01A8C0 the C0 is 192 and the 0A at the
// top is 10.
void IpAddressEditTests::writeIPString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qint64>("address");
    QTest::newRow("dotted address") << "192.168.1.10"
                                    << "192.168.1.10" << qint64(0x0A01A8C0);
    QTest::newRow("all zeros") << "0.0.0.0"
                               << "0.0.0.0" << qint64(0);
    QTest::newRow("subnet mask") << "255.255.255.0"
                                 << "255.255.255.0" << qint64(0x00FFFFFF);
    // The program's texts are read in inet_addr's forms, and the fields then show the result in
    // full: the last part of "10.1" fills three octets.
    QTest::newRow("short form") << "10.1"
                                << "10.0.0.1" << qint64(0x0100000A);
    // Octal here, so 010 shows as 8. The same digits pasted by the user are decimal; see the paste
    // rows of typing_data.
    QTest::newRow("octal octet") << "010.0.0.1"
                                 << "8.0.0.1" << qint64(0x01000008);
    // A refused text shows as all ones and reads back as such, so afterwards it cannot be told
    // from a written 255.255.255.255.
    QTest::newRow("octet above 255") << "1.2.3.256"
                                     << "255.255.255.255" << qint64(0xFFFFFFFF);
    QTest::newRow("not an address") << "server"
                                    << "255.255.255.255" << qint64(0xFFFFFFFF);
    QTest::newRow("empty") << ""
                           << "255.255.255.255" << qint64(0xFFFFFFFF);
    // Refused as a whole; stopping at the NUL would have shown 1.2.3.4.
    QTest::newRow("hidden NUL") << QStringLiteral("1.2.3.4") + QChar(0) + QStringLiteral("5") << "255.255.255.255"
                                << qint64(0xFFFFFFFF);
}

// One write is read back in all three forms, as text, as a number and octet by octet, so they
// cannot drift apart.
void IpAddressEditTests::writeIPString() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(qint64, address);

    m_edit->setAddressText(text);
    QCOMPARE(m_edit->addressText(), shown);
    QCOMPARE(orNone(m_edit->address()), address);
    // Each shown text in the table has four parts, so the indexes 0 to 3 exist.
    const QStringList octets = shown.split(u'.');
    QCOMPARE(orNone(m_edit->octet1()), octets[0].toInt());
    QCOMPARE(orNone(m_edit->octet2()), octets[1].toInt());
    QCOMPARE(orNone(m_edit->octet3()), octets[2].toInt());
    QCOMPARE(orNone(m_edit->octet4()), octets[3].toInt());
}

void IpAddressEditTests::writeIPAddress_data() {
    QTest::addColumn<quint32>("address");
    QTest::addColumn<QString>("shown");
    QTest::newRow("first octet lowest") << quint32(0x0A01A8C0) << "192.168.1.10";
    QTest::newRow("mask") << quint32(0x00FFFFFF) << "255.255.255.0";
    QTest::newRow("all ones") << quint32(0xFFFFFFFF) << "255.255.255.255";
    QTest::newRow("zero") << quint32(0) << "0.0.0.0";
}

// Writes the number and reads it back both as text and as a number, then holds it against
// inet_addr.
void IpAddressEditTests::writeIPAddress() {
    QFETCH(quint32, address);
    QFETCH(QString, shown);

    m_edit->setAddress(address);
    QCOMPARE(m_edit->addressText(), shown);
    QCOMPARE(orNone(m_edit->address()), qint64(address));
    // The same value as inet_addr gives for the text.
    const in_addr_t expected = inet_addr(shown.toLatin1().constData());
    // inet_addr's value lies in memory with the first octet first. Reading those bytes as little
    // endian puts that octet lowest on any machine.
    QCOMPARE(qFromLittleEndian<quint32>(&expected), address);
}

// Values outside 0 to 255 are brought to the nearer bound, 300 to 255 and -5 to 0, and the other
// three octets must stay as they were.
void IpAddressEditTests::writeOctet_data() {
    QTest::addColumn<int>("octet");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("third 300") << 3 << 300 << "10.20.255.40";
    QTest::newRow("third 200") << 3 << 200 << "10.20.200.40";
    QTest::newRow("first 255") << 1 << 255 << "255.20.30.40";
    QTest::newRow("second 0") << 2 << 0 << "10.0.30.40";
    QTest::newRow("fourth 256") << 4 << 256 << "10.20.30.255";
    QTest::newRow("first negative") << 1 << -5 << "0.20.30.40";
}

void IpAddressEditTests::writeOctet() {
    QFETCH(int, octet);
    QFETCH(int, value);
    QFETCH(QString, shown);

    // Four different octets, so a write to the wrong field would show.
    m_edit->setAddressText(QStringLiteral("10.20.30.40"));
    switch (octet) {
    case 1: m_edit->setOctet1(value); break;
    case 2: m_edit->setOctet2(value); break;
    case 3: m_edit->setOctet3(value); break;
    case 4: m_edit->setOctet4(value); break;
    }
    QCOMPARE(m_edit->addressText(), shown);
    // The octet numbers start at 1, the array at 0.
    const std::optional<int> read[] = {m_edit->octet1(), m_edit->octet2(), m_edit->octet3(), m_edit->octet4()};
    QCOMPARE(orNone(read[octet - 1]), shown.split(u'.')[octet - 1].toInt());
}

void IpAddressEditTests::readFieldTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("octet");
    QTest::addColumn<qint64>("address");
    // Field 2 is the second lowest byte of the address, so 12 gives 12 * 256, or 0x0C00.
    QTest::newRow("number") << "12" << qint64(12) << qint64(0x00000C00);
    QTest::newRow("leading zeros") << "007" << qint64(7) << qint64(0x00000700);
    // One field without a number leaves the whole address without a value, although the other
    // three hold "0".
    QTest::newRow("empty") << "" << None << None;
    QTest::newRow("dot") << "." << None << None;
    QTest::newRow("digit and dot") << "1." << None << None;
}

// Field 2 holds the text; the others hold "0".
void IpAddressEditTests::readFieldTexts() {
    QFETCH(QString, text);
    QFETCH(qint64, octet);
    QFETCH(qint64, address);

    // setText goes round the filter for typed keys; that is how a dot, which typing cannot leave
    // in a field, gets there.
    field(2)->setText(text);
    QCOMPARE(orNone(m_edit->octet2()), octet);
    QCOMPARE(orNone(m_edit->address()), address);
    // The text is the fields joined as they stand, with no check or tidying: "007" stays "007",
    // and an empty field gives "0..0.0".
    QCOMPARE(m_edit->addressText(), QStringLiteral("0.%1.0.0").arg(text));
}

void IpAddressEditTests::typing_data() {
    QTest::addColumn<int>("startField");  // entered as Tab enters it: its "0" selected
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");        // see type()
    QTest::addColumn<QStringList>("fields");  // the four fields' texts afterwards
    QTest::addColumn<int>("focusedField");
    QTest::addColumn<QString>("selected");  // in the focused field
    QTest::addColumn<int>("beeps");
    // An empty clipboard column leaves the clipboard untouched.
    const QString none;
    const QStringList zeros{"0", "0", "0", "0"};
    using L = QStringList;

    // Digits, letters and the automatic move after three digits.
    QTest::newRow("two digits stay") << 1 << none << "19" << L{"19", "0", "0", "0"} << 1 << "" << 0;
    // The move selects the next field's "0", so the next digit replaces it, as the following row
    // shows.
    QTest::newRow("three digits move on") << 1 << none << "192" << L{"192", "0", "0", "0"} << 2 << "0" << 0;
    QTest::newRow("fourth digit in next field") << 1 << none << "1921" << L{"192", "1", "0", "0"} << 2 << "" << 0;
    QTest::newRow("digits only") << 1 << none << "192168110" << L{"192", "168", "110", "0"} << 4 << "0" << 0;
    // A refused character leaves the selection alone as well as the text; the "0" is still
    // selected.
    QTest::newRow("letter beeps") << 1 << none << "a" << zeros << 1 << "0" << 1;
    QTest::newRow("letter between digits") << 1 << none << "1a2" << L{"12", "0", "0", "0"} << 1 << "" << 1;
    QTest::newRow("space, minus, slash") << 1 << none << " -/" << zeros << 1 << "0" << 3;
    // The comma is refused with a beep, the 5 then joins the 10, and 105 is a third digit that
    // moves on.
    QTest::newRow("comma of the main keys beeps") << 1 << none << "10,5" << L{"105", "0", "0", "0"} << 2 << "0" << 1;
    QTest::newRow("backspace") << 1 << none << "12\b" << L{"1", "0", "0", "0"} << 1 << "" << 0;
    QTest::newRow("tab moves on") << 1 << none << "10\t5" << L{"10", "5", "0", "0"} << 2 << "" << 0;

    // The separator.
    QTest::newRow("typed with dots") << 1 << none << "192.168.1.31" << L{"192", "168", "1", "31"} << 4 << "" << 0;
    QTest::newRow("short octets with dots") << 1 << none << "10.0.0.1" << L{"10", "0", "0", "1"} << 4 << "" << 0;
    QTest::newRow("dot selects the next field") << 1 << none << "1." << L{"1", "0", "0", "0"} << 2 << "0" << 0;
    // The third digit has already moved to field 2, so the dot that follows is swallowed. If it
    // counted, 192.168 typed with its dot would skip a field.
    QTest::newRow("dot after three digits") << 1 << none << "192." << L{"192", "0", "0", "0"} << 2 << "0" << 0;
    // The first dot moved on, so the second, coming right after it, is swallowed as well.
    QTest::newRow("doubled dot taken once") << 1 << none << "1..2" << L{"1", "2", "0", "0"} << 2 << "" << 0;
    // The backspace removes the selected "0". A dot in an empty field is ignored without a beep,
    // so no octet can be skipped by accident.
    QTest::newRow("dot in empty field stays") << 1 << none << "\b." << L{"", "0", "0", "0"} << 1 << "" << 0;
    QTest::newRow("dot in empty field, then digits") << 1 << none << "\b.5" << L{"5", "0", "0", "0"} << 1 << "" << 0;
    // Field 2 was entered by Tab and not by an automatic move, so this dot is not swallowed: it
    // moves on and leaves the "0" in place.
    QTest::newRow("dot after Tab keeps the octet") << 2 << none << "." << zeros << 3 << "0" << 0;
    // The Shift press between the last digit and the dot must not make the control forget that it
    // has just moved on; otherwise the 5 would land in field 3.
    QTest::newRow("Shift before the dot") << 1 << none << "192{shift.}5" << L{"192", "5", "0", "0"} << 2 << "" << 0;
    QTest::newRow("keypad period") << 1 << none << "10{kp.}5{kp.}" << L{"10", "5", "0", "0"} << 3 << "0" << 0;
    QTest::newRow("keypad comma") << 1 << none << "10{kp,}5{kp,}" << L{"10", "5", "0", "0"} << 3 << "0" << 0;
    // There is no field to move to, so the dot is dropped silently and the 3 joins the 12.
    QTest::newRow("dot in field 4 does nothing") << 4 << none << "12.3" << L{"0", "0", "0", "123"} << 4 << "" << 0;
    QTest::newRow("keypad comma in field 4") << 4 << none << "7{kp,}" << L{"0", "0", "0", "7"} << 4 << "" << 0;
    // The fourth dot is dropped in field 4, so the 5 follows the 4 and makes 45.
    QTest::newRow("five parts typed") << 1 << none << "1.2.3.4.5" << L{"1", "2", "3", "45"} << 4 << "" << 0;

    // Field 4 is the last.
    QTest::newRow("full field 4 stays") << 4 << none << "123" << L{"0", "0", "0", "123"} << 4 << "" << 0;
    // 123 is in range and not selected, so a further digit has no room and is dropped without a
    // beep.
    QTest::newRow("full field 4 takes no more") << 4 << none << "1234" << L{"0", "0", "0", "123"} << 4 << "" << 0;
    // Out of range but still being edited: the 999 stays, selected, until the field is left.
    QTest::newRow("field 4 above 255") << 4 << none << "999" << L{"0", "0", "0", "999"} << 4 << "999" << 0;

    // Backspace going back.
    QTest::newRow("backspace in empty field goes back")
        << 2 << none << "\b\b5" << L{"05", "", "0", "0"} << 1 << "" << 0;
    // The way back puts the cursor at the end of field 1 and deletes nothing there or in field 2,
    // so the 7 follows the "0" and makes "07".
    QTest::newRow("backspace at the start goes back")
        << 2 << none << "12{home}\b7" << L{"07", "12", "0", "0"} << 1 << "" << 0;
    // There is no field before the first. Home has removed the selection, so the backspace finds
    // nothing to delete.
    QTest::newRow("backspace at the start of field 1") << 1 << none << "{home}\b" << zeros << 1 << "" << 0;
    // The dot is swallowed after 192. The backspaces then clear field 2, go back to field 1 and
    // remove its 2; typing the 2 again completes 192, moves on, and the next dot is swallowed once
    // more.
    QTest::newRow("back and typed again") << 1 << none << "192.\b\b\b2.1" << L{"192", "1", "0", "0"} << 2 << "" << 0;

    // Above 255 becomes 255 on leaving.
    QTest::newRow("256, Tab") << 2 << none << "256\t" << L{"0", "255", "0", "0"} << 3 << "0" << 0;
    // A dot leaves the field as Tab does, so it brings the 256 down to 255 too.
    QTest::newRow("256, dot") << 2 << none << "256." << L{"0", "255", "0", "0"} << 3 << "0" << 0;
    QTest::newRow("999 in field 4, Shift+Tab")
        << 4 << none << "999{backtab}" << L{"0", "0", "0", "255"} << 3 << "0" << 0;
    // Three digits above 255 do not move on. The field keeps the focus and selects the number, so
    // that it can be typed over at once.
    QTest::newRow("256 is selected") << 1 << none << "256" << L{"256", "0", "0", "0"} << 1 << "256" << 0;
    // The selected 256 gives way to the 7, where a full field holding a valid number would drop
    // it.
    QTest::newRow("digit after 256 replaces it") << 1 << none << "2567" << L{"7", "0", "0", "0"} << 1 << "" << 0;

    // Paste.
    const QString paste = QStringLiteral("{paste}");
    // A whole address fills all four fields whichever one it is pasted into, and leaves the cursor
    // in field 4.
    QTest::newRow("paste whole address in field 2")
        << 2 << "192.168.1.31" << paste << L{"192", "168", "1", "31"} << 4 << "" << 0;
    QTest::newRow("paste whole address with blanks") << 3 << " 10.0.0.1 \n"
                                                     << paste << L{"10", "0", "0", "1"} << 4 << "" << 0;
    // Pasted octets are decimal and lose their leading zeros: 010 becomes 10, not the 8 that
    // setAddressText would show.
    QTest::newRow("paste address with leading zeros")
        << 1 << "010.000.001.010" << paste << L{"10", "0", "1", "10"} << 4 << "" << 0;
    // Shows where a paste leaves the cursor: after the last digit of field 4, so the backspace
    // takes the 4 and the 5 replaces it.
    QTest::newRow("paste address, then backspace")
        << 1 << "1.2.3.4" << paste + "\b5" << L{"1", "2", "3", "5"} << 4 << "" << 0;
    QTest::newRow("paste number") << 1 << "12" << paste << L{"12", "0", "0", "0"} << 1 << "" << 0;
    QTest::newRow("paste number with blanks") << 1 << " 12 " << paste << L{"12", "0", "0", "0"} << 1 << "" << 0;
    // Three pasted digits move on as typed ones do, and the dot after them is swallowed in the
    // same way.
    QTest::newRow("paste three digits moves on")
        << 1 << "192" << paste + ".5" << L{"192", "5", "0", "0"} << 2 << "" << 0;
    // A refused paste is silent and keeps the selection, unlike a typed letter, which beeps.
    QTest::newRow("paste letters") << 1 << "abc" << paste << zeros << 1 << "0" << 0;
    QTest::newRow("paste dot") << 1 << "." << paste << zeros << 1 << "0" << 0;
    QTest::newRow("paste digit and dot") << 1 << "1." << paste << zeros << 1 << "0" << 0;
    // A paste is either one number or a complete address; two parts are refused whole and not
    // spread over two fields.
    QTest::newRow("paste part of an address") << 1 << "192.168" << paste << zeros << 1 << "0" << 0;
    QTest::newRow("paste five parts") << 1 << "1.2.3.4.5" << paste << zeros << 1 << "0" << 0;
    QTest::newRow("paste octet above 255") << 1 << "1.2.3.256" << paste << zeros << 1 << "0" << 0;
    QTest::newRow("paste signed number") << 1 << "+12" << paste << zeros << 1 << "0" << 0;
    QTest::newRow("paste address with a blank inside") << 1 << "10.0. 0.1" << paste << zeros << 1 << "0" << 0;

    // Several characters at once, as an input method or a typing tool gives them.
    QTest::newRow("whole address in one key")
        << 3 << none << "{text: 192.168.1.31 }" << L{"192", "168", "1", "31"} << 4 << "" << 0;
    QTest::newRow("digits and dots in one key") << 1 << none << "{text:1.23}" << L{"1", "23", "0", "0"} << 2 << "" << 0;
    // Text arriving in one key is taken whole or not at all: the letter refuses the valid "1."
    // before it too, with a single beep.
    QTest::newRow("letter in one key's text") << 1 << none << "{text:1.a}" << zeros << 1 << "0" << 1;
    QTest::newRow("input method whole address")
        << 2 << none << "{im:10.1.2.3}" << L{"10", "1", "2", "3"} << 4 << "" << 0;
    // Runs like typing: 192 fills field 1 and moves on, the dot is swallowed, and 168 fills field
    // 2 and moves on again.
    QTest::newRow("input method digits and dots")
        << 1 << none << "{im:192.168}" << L{"192", "168", "0", "0"} << 3 << "0" << 0;
    QTest::newRow("input method dot") << 1 << none << "1{im:.}" << L{"1", "0", "0", "0"} << 2 << "0" << 0;
    QTest::newRow("input method letter") << 1 << none << "{im:x}" << zeros << 1 << "0" << 1;
}

// Plays the keys from the start field, then checks all four texts, the focus, the selection and
// the beeps, so a side effect on a field not aimed at fails too.
void IpAddressEditTests::typing() {
    QFETCH(int, startField);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QStringList, fields);
    QFETCH(int, focusedField);
    QFETCH(QString, selected);
    QFETCH(int, beeps);

    // Rows without a clipboard text may find one left by an earlier row; they hold no {paste}, so
    // it does not matter.
    if (!clipboard.isEmpty()) QGuiApplication::clipboard()->setText(clipboard);
    focusField(startField);
    type(keys);
    QStringList shown;
    for (int n = 1; n <= 4; ++n) shown << field(n)->text();
    QCOMPARE(shown, fields);
    // Whatever the row did, a field may hold ASCII digits or nothing. An empty text passes, since
    // all_of is true for no elements.
    for (const QString &text : shown)
        QVERIFY2(std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }),
                 qPrintable(text));
    QCOMPARE(QApplication::focusWidget(), field(focusedField));
    QCOMPARE(field(focusedField)->selectedText(), selected);
    QCOMPARE(m_beeps, beeps);
}

// Typing three valid digits would move the focus on, so the full field is written by the program
// and then entered by a click.
void IpAddressEditTests::fullFieldTakesNoFourthCharacter() {
    m_edit->setAddressText(QStringLiteral("123.0.0.0"));
    QTest::mouseClick(field(1), Qt::LeftButton);  // a click places the cursor, selects nothing
    QCOMPARE(QApplication::focusWidget(), field(1));
    QTest::keyClick(field(1), Qt::Key_End);
    type(QStringLiteral("4"));
    QCOMPARE(m_edit->addressText(), QStringLiteral("123.0.0.0"));
    QCOMPARE(QApplication::focusWidget(), field(1));
}

// Four of the ways out correct the number or keep a valid one; the window losing its activation is
// the exception.
void IpAddressEditTests::leavingField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("focusedAfter");
    QTest::newRow("256, Tab") << "256" << Leave::Tab << "0.255.0.0"
                              << "octetField3";
    QTest::newRow("256, Shift+Tab") << "256" << Leave::Backtab << "0.255.0.0"
                                    << "octetField1";
    QTest::newRow("999, click elsewhere") << "999" << Leave::ClickOther << "0.255.0.0"
                                          << "other";
    QTest::newRow("25, Tab") << "25" << Leave::Tab << "0.25.0.0"
                             << "octetField3";
    // Switching to another window is not leaving the field, so the 256 stays for the user to go on
    // with. The focus is not checked in this row.
    QTest::newRow("256, window deactivated") << "256" << Leave::WindowDeactivated << "0.256.0.0"
                                             << "";
}

// The text is typed into field 2 before the focus leaves it.
void IpAddressEditTests::leavingField() {
    QFETCH(QString, typed);
    QFETCH(Leave, leave);
    QFETCH(QString, shown);
    QFETCH(QString, focusedAfter);

    // The check at the end compares object names, so the other edit needs one too.
    m_other->setObjectName(QStringLiteral("other"));
    focusField(2);
    type(typed);
    switch (leave) {
    case Leave::Tab: QTest::keyClick(field(2), Qt::Key_Tab); break;
    case Leave::Backtab: QTest::keyClick(field(2), Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Leave::ClickOther: QTest::mouseClick(m_other, Qt::LeftButton); break;
    case Leave::WindowDeactivated: {
        // Sent by hand with the reason Qt gives when a window is deactivated. The real focus does
        // not move, so the test needs no second window.
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(field(2), &out);
        break;
    }
    }
    QCOMPARE(m_edit->addressText(), shown);
    if (!focusedAfter.isEmpty()) {
        QVERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusedAfter);
    }
}

// Three ways of pasting must follow the same rules, because QLineEdit would serve each of them
// itself with its own, looser ones.
void IpAddressEditTests::paste_data() {
    QTest::addColumn<bool>("hasText");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<PasteBy>("by");
    QTest::addColumn<QString>("fieldText");
    QTest::newRow("12") << true << "12" << PasteBy::CtrlV << "12";
    // Refused outright, whereas a typed 300 would stay in the field until it is left.
    QTest::newRow("300") << true << "300" << PasteBy::CtrlV << "0";
    QTest::newRow("abc") << true << "abc" << PasteBy::CtrlV << "0";
    QTest::newRow("12abc") << true << "12abc" << PasteBy::CtrlV << "0";
    QTest::newRow("-1") << true << "-1" << PasteBy::CtrlV << "0";
    QTest::newRow("empty text") << true << "" << PasteBy::CtrlV << "0";
    // Here the clipboard holds bytes of another type and no text at all, which is different from
    // the empty text above.
    QTest::newRow("no text") << false << "" << PasteBy::CtrlV << "0";
    // Cut to the three characters a field can hold before the range is checked, so 255255 goes in
    // as 255.
    QTest::newRow("255255 cut to three") << true << "255255" << PasteBy::CtrlV << "255";
    QTest::newRow("12 by Shift+Insert") << true << "12" << PasteBy::ShiftInsert << "12";
    QTest::newRow("300 by Shift+Insert") << true << "300" << PasteBy::ShiftInsert << "0";
    QTest::newRow("12 from the menu") << true << "12" << PasteBy::Menu << "12";
    QTest::newRow("abc from the menu") << true << "abc" << PasteBy::Menu << "0";
    // Just field 1 is compared here, and it gets the first octet; an address taken as text for one
    // field would have been refused.
    QTest::newRow("whole address by Shift+Insert") << true << "10.1.2.3" << PasteBy::ShiftInsert << "10";
    QTest::newRow("whole address from the menu") << true << "10.1.2.3" << PasteBy::Menu << "10";
    QTest::newRow("1.2 from the menu") << true << "1.2" << PasteBy::Menu << "0";
}

// Field 1 has the focus with its "0" selected.
void IpAddressEditTests::paste() {
    QFETCH(bool, hasText);
    QFETCH(QString, clipboard);
    QFETCH(PasteBy, by);
    QFETCH(QString, fieldText);

    auto *data = new QMimeData;
    if (hasText)
        data->setText(clipboard);
    else
        data->setData(QStringLiteral("application/octet-stream"), QByteArray("\x01\x02", 2));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);

    focusField(1);
    switch (by) {
    case PasteBy::CtrlV: QTest::keyClick(field(1), Qt::Key_V, Qt::ControlModifier); break;
    case PasteBy::ShiftInsert: QTest::keyClick(field(1), Qt::Key_Insert, Qt::ShiftModifier); break;
    case PasteBy::Menu: {
        // createContextMenu leaves the menu to its caller, hence the unique_ptr.
        std::unique_ptr<QMenu> menu(field(1)->createContextMenu());
        // Found by object name, which does not change with the language of the menu.
        auto *action = menu->findChild<QAction *>(QStringLiteral("edit-paste"));
        QVERIFY(action != nullptr);
        // The entry is enabled for "abc" as well: the text is judged when it is pasted, not when
        // the menu opens.
        QVERIFY(action->isEnabled());
        action->trigger();
        break;
    }
    }
    QCOMPARE(field(1)->text(), fieldText);
    // Holds for the refused rows too: pasting makes no sound.
    QCOMPARE(m_beeps, 0);
}

// Writing the address that the fields already stand for must not touch their texts; that keeps
// what the user typed, down to its leading zeros.
void IpAddressEditTests::rememberedAddress_data() {
    QTest::addColumn<QString>("keys");  // from field 1
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("fieldsChanged");
    QTest::newRow("typed 10.0.0.1, written 10.0.0.1") << "10\t0\t0\t1"
                                                      << "10.0.0.1"
                                                      << "10.0.0.1" << false;
    // The third digit of 010 moves on by itself, so the keys need one Tab fewer. The field counts
    // as 10, equal to the written octet, and keeps its "010".
    QTest::newRow("typed 010.0.0.1, written 10.0.0.1") << "0100\t0\t1"
                                                       << "10.0.0.1"
                                                       << "010.0.0.1" << false;
    QTest::newRow("typed 10.0.0.1, written 10.0.0.2") << "10\t0\t0\t1"
                                                      << "10.0.0.2"
                                                      << "10.0.0.2" << true;
    // An empty field means the control has no address, so even a 0 for that octet is a change and
    // the fields are written.
    QTest::newRow("field emptied, written 10.0.0.0") << "10\t\b\t\t"
                                                     << "10.0.0.0"
                                                     << "10.0.0.0" << true;
}

void IpAddressEditTests::rememberedAddress() {
    QFETCH(QString, keys);
    QFETCH(QString, written);
    QFETCH(QString, shown);
    QFETCH(bool, fieldsChanged);

    focusField(1);
    type(keys);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Attached after the typing, so they record the program's write alone. QSignalSpy cannot be
    // copied, hence the pointers.
    for (int n = 1; n <= 4; ++n) spies.push_back(std::make_unique<QSignalSpy>(field(n), &QLineEdit::textChanged));

    const in_addr_t address = inet_addr(written.toLatin1().constData());
    m_edit->setAddress(qFromLittleEndian<quint32>(&address));
    QCOMPARE(m_edit->addressText(), shown);
    bool changed = false;
    // One changed field is enough; which of the four it was does not matter.
    for (const auto &spy : spies) changed = changed || !spy->isEmpty();
    QCOMPARE(changed, fieldsChanged);
}

// Writes made before a dialog is shown must leave the control knowing what it shows.
void IpAddressEditTests::writesToHiddenControlKeepUp() {
    m_window->hide();
    // Two different writes with no showing in between: the second is compared with what the first
    // left, so the 192 must have been taken in while hidden.
    m_edit->setAddressText(QStringLiteral("10.0.0.192"));
    m_edit->setAddressText(QStringLiteral("10.0.0.0"));
    QCOMPARE(m_edit->addressText(), QStringLiteral("10.0.0.0"));
}

// A write of the program that moves the focus on is no typing: the next '.' counts.
void IpAddressEditTests::dotAfterProgramWriteMovesOn() {
    focusField(1);
    m_edit->setAddressText(QStringLiteral("192.168.1.10"));
    // The 192 fills the focused field 1 and moves on, the 168 does the same in field 2, and the 1
    // is too short to move further.
    QCOMPARE(QApplication::focusWidget(), field(3));
    // Had these moves counted as typed, this dot would be swallowed and the focus would stay in
    // field 3.
    type(QStringLiteral("."));
    QCOMPARE(QApplication::focusWidget(), field(4));
    QCOMPARE(field(4)->selectedText(), QStringLiteral("10"));
}

// A control removed while a field holds an out-of-range number and the focus.
void IpAddressEditTests::destroyedWhileEditing() {
    focusField(2);
    // 300 is out of range, so the focus stays in field 2 with its correction still due; deleting
    // the control then takes the focus away.
    type(QStringLiteral("300"));
    // QPointer turns null when its object is destroyed, which lets the test look at both after the
    // delete.
    QPointer<IpAddressEdit> edit(m_edit);
    QPointer<OctetEdit> octet(field(2));
    // A deleted child takes itself off its parent, so the window will not delete the control again
    // in cleanup.
    delete m_edit;
    m_edit = nullptr;
    QVERIFY(edit.isNull());
    QVERIFY(octet.isNull());
    // The application must not be left pointing at the deleted field; the focus may be nowhere or
    // in the other edit.
    QVERIFY(QApplication::focusWidget() == nullptr || QApplication::focusWidget() == m_other);
}

// Widgets, styles and the clipboard need a full QApplication, so the smaller test mains would not
// do here.
QTEST_MAIN(IpAddressEditTests)
#include "ip_address_edit_tests.moc"
