// The settings dialog over fake endpoints: its openings for one and for all price
// checkers, "&Set" in both modes with its checks in their order, the write, the pause and
// the refresh, the factory return, the analysis of this computer's settings, the refusals
// while a write runs, and its look.
#include "settings_fixture.h"

#include "common/address_rules.h"
#include "controls/ip_address_edit.h"
#include "dialogs/radio_group.h"
#include "dialogs/settings_checks.h"
#include "netinfo/detect_local_addresses.h"
#include "plan/change_record.h"
#include "support/main_window_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

using namespace testsupport;

namespace {

// What the user sees of a check box or radio button: its mark and its whole text side by side,
// and a line of its text within its height. Not its size hint, whose height adds the style's
// margins to the line spacing of whatever font the machine has.
bool textFits(const QAbstractButton *button) {
    const QFontMetrics metrics = button->fontMetrics();
    // The size hint's width covers the mark, the gap and the text together, so it is compared
    // whole, while the height is checked against the font's line alone. The text's own advance
    // must be strictly smaller than the button, because the mark has to stand beside it.
    return button->sizeHint().width() <= button->width() && metrics.height() <= button->height() &&
           metrics.horizontalAdvance(button->text()) < button->width();
}

// These samples are const and shared by the tests; a test that needs a variant copies one and
// changes the copy before it builds its fixture. The list puts the higher address first, whatever
// order the fixture was given: .20, .21 and .22 are listed as .22, .21, .20. Look a row up with
// itemOf() where the order is not the point.
const Checker TwoLine = checker("192.168.1.20");
const Checker ThreeLine = checker("192.168.1.21", '2', true);
// The model type '1' has no display mode to choose: the dialog hides the mode group for it, and
// "S&et all" sends it no mode frame. That is why it serves as the contrast to TwoLine in many
// tests.
const Checker Fixed = checker("192.168.1.22", '1');  // listed first: .22, .21, .20

// The module is still listed and can be double-clicked; it is the price checker behind it that
// gives no answer. A double-click on such a row leads to the change-IP dialog instead of the
// settings dialog.
Checker silent(const QString &ip) {
    Checker c = checker(ip);
    c.answers = false;
    return c;
}

// Types an address into the four fields as they stand: "192.168..1" leaves field 3 empty.
void enter(controls::IpAddressEdit *edit, const QString &address) {
    // split() keeps empty parts, so "192.168..1" becomes "192", "168", "", "1" and the third field
    // is cleared. With fewer than four parts, value() gives an empty string past the end, so the
    // remaining fields are emptied rather than left with their old text.
    const QStringList octets = address.split('.');
    // The fields are found by object name, octetField1 to octetField4, so renaming them in the
    // control makes findChild() return null here. QLineEdit::setText() does not run a validator,
    // which lets the tests put in octets that typing might refuse.
    for (int n = 1; n <= 4; ++n)
        edit->findChild<QLineEdit *>(QStringLiteral("octetField%1").arg(n))->setText(octets.value(n - 1));
}

// Module commands sent to `ip` before the first discovery broadcast (the refresh).
QList<QByteArray> writtenTo(const SettingsFixture &f, const QString &ip) {
    // The result depends on where the record starts. A freshly built fixture hands over an empty
    // record, and forget() empties it again; without forget() the opening's mask read ("L", "GNM")
    // comes before the write in this list.
    QList<QByteArray> sent;
    for (const FakeEndpoint::Sent &s : f.module->sent) {
        // The refresh after a write starts with the broadcast "X". Stopping there keeps the
        // commands of the refresh, and of a dialog reopened after it, out of the result; a
        // broadcast at the very start of the record would therefore make the result empty.
        if (s.host == FakeEndpoint::Broadcast && s.data == "X") break;
        // Other hosts are skipped, so the order kept is the order for this one address, even when
        // several price checkers are written together. The command id is stripped because the
        // expected lists name bare commands.
        if (s.host == ip) sent << withoutCommandId(s.data);
    }
    return sent;
}

// Addresses and masks that "Analyze network settings of this computer" finds.
class FixedAddressSource final : public netinfo::LocalAddressSource {
public:
    // The two lists are assigned by member name, so the order of the members in LocalAddresses
    // does not matter here. An empty list and a list holding an empty string are both used by the
    // tests to mean that nothing was found.
    FixedAddressSource(QStringList addresses, QStringList masks) {
        result_.addresses = std::move(addresses);
        result_.masks = std::move(masks);
    }
    // It returns a copy, so repeated reads give the same answer. readInterface() is not
    // overridden, so this source supplies the system-wide choice and nothing for a particular
    // interface.
    netinfo::LocalAddresses read() override { return result_; }

private:
    netinfo::LocalAddresses result_;
};

// The text is compared for exact equality with the box the dialog shows, wording and punctuation
// included, so a change to the dialog's source text has to be made here too.
const QString Question =
    "Some settings are invalid. Do you want to solve this problem by return to default factory settings?";

// Counts a window's show and hide events, and the shows at which it was not modal yet.
class ShowsAndHides : public QObject {
public:
    // The filter must be installed before the opening that is to be counted, since earlier events
    // are not seen. The window is held by reference and has to outlive the counter; Qt drops the
    // filter by itself when this object is destroyed.
    explicit ShowsAndHides(QWidget &window) : window_(window) { window.installEventFilter(this); }

    int shows = 0;
    int hides = 0;
    // Compared with zero, this tells a dialog that became modal before it appeared from one that
    // was shown first and made modal afterwards, which a count of shows alone would not reveal.
    int modelessShows = 0;

protected:
    // It returns false for whatever it sees, so the window still handles its own events and the
    // counting does not change how the dialog behaves.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            ++shows;
            // Modality is read at the moment the show event arrives; asking after the opening
            // would find the dialog modal in either case.
            if (!window_.isModal()) ++modelessShows;
        }
        if (watched == &window_ && event->type() == QEvent::Hide) ++hides;
        return false;
    }

private:
    QWidget &window_;
};

}  // namespace

// Qt Test runs each X_data() slot first and then X() once per row. A test builds its own fixture
// and opens the dialog as the user would, through the main window, inside whileModal(): the first
// callable performs the opening, the second checks the dialog while it is modal, and the result
// tells whether it opened. QVERIFY and QCOMPARE inside a callable return from that callable alone,
// so the test goes on after them; outcomes needed later are carried out in locals such as
// openAfterSet.
class SettingsDialogTests : public QObject {
    Q_OBJECT
private slots:
    void badAddress_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bad");
        QTest::newRow("host address") << "192.168.1.10" << false;
        QTest::newRow("0.0.0.0") << "0.0.0.0" << true;
        QTest::newRow("all ones") << "255.255.255.255" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("empty octet") << "192.168..1" << true;
        QTest::newRow("octet above 255") << "192.168.1.256" << true;
        QTest::newRow("a mask") << "255.255.255.0" << false;
        QTest::newRow("first octets zero") << "0.0.0.5" << false;
        QTest::newRow("short form, as inet_addr reads it") << "10.1" << false;
        QTest::newRow("NUL inside") << QString::fromLatin1("10.0.0.1\0x", 10) << true;
        // The last character is a digit one in Unicode but not in ASCII, so a check based on
        // Unicode's digit property would wrongly let it through.
        QTest::newRow("outside Latin-1") << QString::fromUtf8("10.0.0.\u0661") << true;
    }
    void badAddress() {
        QFETCH(QString, text);
        QFETCH(bool, bad);
        QCOMPARE(common::isBadAddress(text), bad);
    }

    void opensForOneCheckerWithItsSettings_data() {
        QTest::addColumn<Checker>("device");
        QTest::addColumn<bool>("bySetButton");  // else a double-click
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("modeIndex");  // -2: the mode group is hidden
        QTest::addColumn<QString>("maskShown");
        QTest::addColumn<QList<QByteArray>>("sent");
        // Two blanks is the caption the dialog has before its first opening, and a double-click
        // leaves the caption alone; "&Set" puts in the one with eleven blanks. The number of
        // blanks therefore shows which way the dialog was opened.
        const QString twoBlanks = "  Price Checker's configuration";
        const QString elevenBlanks = "           Price Checker's configuration";
        const QList<QByteArray> maskRead{"L", "GNM"};
        Checker noMask = TwoLine;
        noMask.replies["GNM"] = "-";
        QTest::newRow("two-line, double-click") << TwoLine << false << twoBlanks << 1 << "255.255.255.0" << maskRead;
        QTest::newRow("three-line, Set") << ThreeLine << true << elevenBlanks << 0 << "255.255.255.0" << maskRead;
        // -2 is this table's own mark for a hidden group. It has to differ from -1, which the
        // radio group itself returns when it is visible with nothing chosen.
        QTest::newRow("fixed model") << Fixed << false << twoBlanks << -2 << "255.255.255.0" << maskRead;
        QTest::newRow("mask not read: the empty text")
            << noMask << false << twoBlanks << 1 << "255.255.255.255" << maskRead + maskRead + maskRead;
    }
    void opensForOneCheckerWithItsSettings() {
        QFETCH(Checker, device);
        QFETCH(bool, bySetButton);
        QFETCH(QString, caption);
        QFETCH(int, modeIndex);
        QFETCH(QString, maskShown);
        QFETCH(QList<QByteArray>, sent);
        // The server and router are set on the device before the fixture is built, because the
        // listing reads them and the dialog shows what was read.
        device.server = "192.168.1.3";
        device.router = "192.168.1.1";
        SettingsFixture f({device});
        dialogs::SettingsDialog &d = f.settingsDialog;
        const bool opened = whileModal(
            &d,
            [&] {
                f.focus(0);
                if (bySetButton)
                    ui(f.mainWindow).setButton->click();
                else
                    f.doubleClick(0);
            },
            [&] {
                // The values checked here come from two places: the address, MAC, server and
                // router from the listing, the mask from the read that the opening itself
                // performs. That read is what the expected "L", "GNM" below accounts for.
                QCOMPARE(d.windowTitle(), caption);
                QCOMPARE(d.macEdit->text(), device.mac);
                QCOMPARE(d.ipEdit->text(), device.ip);
                // For one price checker the MAC and IP are shown for identification and cannot be
                // edited here; a new address is given in another dialog.
                QVERIFY(!d.macEdit->isEnabled() && !d.ipEdit->isEnabled());
                QCOMPARE(d.serverEdit->addressText(), QString("192.168.1.3"));
                QCOMPARE(d.routerEdit->addressText(), QString("192.168.1.1"));
                QCOMPARE(d.maskEdit->addressText(), maskShown);
                QCOMPARE(d.modeGroup->isVisible(), modeIndex != -2);
                QCOMPARE(d.modeLabel->isVisible(), modeIndex != -2);
                if (modeIndex != -2) QCOMPARE(d.modeGroup->itemIndex(), modeIndex);
                for (QWidget *w :
                     std::initializer_list<QWidget *>{d.macLabel, d.ipLabel, d.macEdit, d.ipEdit, d.cancelButton})
                    QVERIFY(w->isVisible());
                // The "Change" boxes belong to "S&et all". With one price checker the three
                // addresses are written together, so there is nothing to tick.
                for (QCheckBox *box : {d.writeServerCheck, d.writeMaskCheck, d.writeRouterCheck})
                    QVERIFY(!box->isVisible());
                QVERIFY(!d.writeProgress->isVisible());
                QTest::keyClick(&d, Qt::Key_Escape);  // "&Cancel"
                QVERIFY(!d.isVisible());
            });
        QVERIFY(opened);
        QCOMPARE(f.commandsTo(device.ip), sent);
        QCOMPARE(f.refreshes(), 0);  // neither the opening nor "&Cancel" refreshes
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(d.ipEdit->isEnabled());  // closing enables it again
    }

    // A module listed beside one that did not answer: the refresh still read its router and asked
    // the price checker for its type. The dialog shows that router without asking for it again,
    // and "&Set" writes what was read without anything typed.
    void opensBesideASilentModuleWithTheRouterReadAndTheMode() {
        Checker device = TwoLine;
        device.router = "192.168.1.1";
        SettingsFixture f({silent("192.168.1.23"), device});
        QCOMPARE(f.listed(), (QStringList{"192.168.1.23", device.ip}));
        // Table rows count from 1 and list items from 0. The silent .23 is item 0 and row 1, so
        // the device is item 1 and row 2.
        QCOMPARE(f.mainWindow.table().row(2).routerIp, device.router);
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { f.doubleClick(1); },
            [&] {
                QCOMPARE(d.routerEdit->addressText(), QString("192.168.1.1"));
                QVERIFY(d.modeGroup->isVisible());
                QCOMPARE(d.modeGroup->itemIndex(), 1);
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(f.boxes.shown.isEmpty());
        // There was no forget() after the opening, so the list holds the opening's two commands
        // followed by the write. It is split at index 2 and the halves are compared separately; a
        // router read during the opening would shift the split and fail both.
        const QList<QByteArray> written = writtenTo(f, device.ip);
        QCOMPARE(written.mid(0, 2), (QList<QByteArray>{"L", "GNM"}));  // the mask, not the router
        QCOMPARE(written.mid(2), fullWrite(device.server, "192.168.1.1", device.mask));
    }

    // The rows give router, server, mask, the argument order of neither the checks nor
    // fullWrite(). The checks run mask, then router, then server, and stop at the first failure:
    // with all three bad the message is about the mask, with router and server bad it is about the
    // router.
    void setForOneChecker_data() {
        QTest::addColumn<QString>("router");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("message");
        QTest::newRow("written") << "10.1.0.1"
                                 << "10.1.0.3"
                                 << "255.255.0.0"
                                 << "";
        QTest::newRow("bad server only after the others passed") << "10.1.0.1"
                                                                 << "0.0.0.0"
                                                                 << "255.255.0.0"
                                                                 << "Bad server's IP";
        QTest::newRow("router before server") << "0.0.0.0"
                                              << "0.0.0.0"
                                              << "255.255.0.0"
                                              << "Bad router's IP";
        QTest::newRow("empty octet") << "10.1..1"
                                     << "10.1.0.3"
                                     << "255.255.0.0"
                                     << "Bad router's IP";
        QTest::newRow("mask first") << "0.0.0.0"
                                    << "0.0.0.0"
                                    << "255.255.255.255"
                                    << "Bad subnet mask";
        // Addresses, but no masks: a hole, and a typo.
        QTest::newRow("mask with a hole") << "10.1.0.1"
                                          << "10.1.0.3"
                                          << "255.255.0.255"
                                          << "Bad subnet mask";
        // In binary 225 is 11100001, so ones follow zeros and the value is no mask, though each
        // octet is within 0 to 255.
        QTest::newRow("mask typo") << "10.1.0.1"
                                   << "10.1.0.3"
                                   << "255.255.225.0"
                                   << "Bad subnet mask";
    }
    void setForOneChecker() {
        QFETCH(QString, router);
        QFETCH(QString, server);
        QFETCH(QString, mask);
        QFETCH(QString, message);
        // Fixed is listed beside the edited price checker so that the test can prove a write for
        // one address leaves the other untouched.
        SettingsFixture f({TwoLine, Fixed});
        dialogs::SettingsDialog &d = f.settingsDialog;
        bool openAfterSet = false;
        whileModal(
            &d, [&] { f.doubleClick(f.itemOf(TwoLine.ip)); },
            [&] {
                // Forgetting drops the mask read of the opening, so what is recorded from here on
                // was caused by "&Set".
                f.forget();
                enter(d.routerEdit, router);
                enter(d.serverEdit, server);
                enter(d.maskEdit, mask);
                // The device starts in two-line mode, index 1, so choosing index 0 makes this a
                // real change that the mode frame and the refreshed table can show.
                d.modeGroup->setItemIndex(0);  // three-line
                d.setButton->click();
                // Whether the dialog is still open right after the click is the sign of refusal:
                // an accepted write closes it, a refused input leaves it open.
                openAfterSet = d.isVisible();
                if (!openAfterSet) return;
                // A refused input leaves the dialog as it was: "&Cancel" and Esc still close it.
                QVERIFY(d.cancelButton->isVisible());
                QTest::keyClick(&d, Qt::Key_Escape);
                QVERIFY(!d.isVisible());
            });
        if (!message.isEmpty()) {
            QCOMPARE(f.boxes.texts(), QStringList{message});
            QVERIFY(openAfterSet);
            // The module and the price checker are separate endpoints. Both must be silent,
            // because the display mode goes to the price checker and a check that ran after it
            // would leave the mode changed although the input was refused.
            QVERIFY(f.module->sent.isEmpty() && f.checker->sent.isEmpty());
            return;
        }
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(!openAfterSet);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(ui(f.mainWindow).statusLine->text(),
                 TwoLine.ip + ": server, router, mask and display mode written and read back");
        // fullWrite() takes server, router, mask, while the rows of this test begin with the
        // router. Swapping two of these arguments would compile, since they are of the same type.
        QCOMPARE(writtenTo(f, TwoLine.ip), fullWrite(server, router, mask));
        QVERIFY(writtenTo(f, Fixed.ip).isEmpty());
        // The mode is sent before other frames to the price checker, hence first().
        QCOMPARE(f.framesTo(TwoLine.ip).first(), comm::modeWriteFrame(common::DisplayMode::ThreeLines));
        // The list was rebuilt after the write and shows what the module now holds.
        QCOMPARE(f.refreshes(), 1);
        QVERIFY(f.itemOf(TwoLine.ip) >= 0);  // listed again after the write
        // The row is looked up again because the refresh rebuilt the list; a position remembered
        // from before the write may no longer fit.
        QCOMPARE(f.listed(1).at(f.itemOf(TwoLine.ip)), server);
        QCOMPARE(f.mainWindow.table().row(f.itemOf(TwoLine.ip) + 1).threeLine, true);
        QVERIFY(!d.writeProgress->isVisible());
    }

    // The Name field shows the name the module's discovery reply gave. A bad name is refused
    // with its message before anything is sent, the dialog as it was; a changed name is written
    // after the fixed settings and read back before the reboot; an unchanged one sends nothing new.
    void nameIsCheckedThenWritten_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: written
        QTest::addColumn<bool>("writesName");
        const QString tooLong = "The name is too long: a price checker keeps up to 8 characters";
        const QString badCharacter = "The name may hold only letters A-Z, digits, spaces, \"-\" and \"_\"";
        QTest::newRow("unchanged") << "Till 2"
                                   << "" << false;
        // Eight characters, the longest name allowed, and it uses both permitted signs besides
        // letters and digits: the upper edge to the nine-character row below.
        QTest::newRow("changed") << "Till-3_b"
                                 << "" << true;
        // An empty name differs from the "Till 2" that was read, so it counts as a change and is
        // written as "SDN" with nothing after it. An empty field must not be taken for "leave as
        // it is".
        QTest::newRow("cleared on purpose") << ""
                                            << "" << true;
        QTest::newRow("nine characters") << "Till 2345" << tooLong << false;
        QTest::newRow("a letter beyond ASCII") << QString::fromUtf8("Kasa ł") << badCharacter << false;
        QTest::newRow("a slash") << "Till/2" << badCharacter << false;
    }
    void nameIsCheckedThenWritten() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(bool, writesName);
        Checker named = TwoLine;
        // The discovery reply is divided by slashes and the name is its last part. The reply is
        // fixed text for this test, so it says "Till 2" whatever the simulated module's own
        // settings hold.
        named.replies["X"] = "A" + named.mac.toLatin1() + "/1001/N*AM*/**/owner/Till 2";
        SettingsFixture f({named});
        dialogs::SettingsDialog &d = f.settingsDialog;
        plan::ChangeRecord record;
        // The dialog gets a pointer, so the record has to live until the write is over. It is read
        // afterwards to see what the write reported as old and new.
        d.setChangeRecord(&record);
        bool openAfterSet = false;
        QVERIFY(whileModal(
            &d, [&] { f.doubleClick(0); },
            [&] {
                QVERIFY(d.nameEdit->isVisible());
                QCOMPARE(d.nameEdit->text(), QString("Till 2"));
                // The field must lie inside the dialog, since a widget placed beyond the edge
                // would still count as visible.
                QVERIFY(d.rect().contains(d.nameEdit->geometry()));
                f.forget();
                d.nameEdit->setText(typed);
                d.setButton->click();
                openAfterSet = d.isVisible();
                if (!openAfterSet) return;
                QCOMPARE(d.nameEdit->text(), typed);  // as it was
                QVERIFY(d.cancelButton->isVisible());
            }));
        if (!message.isEmpty()) {
            QCOMPARE(f.boxes.texts(), QStringList{message});
            QVERIFY(openAfterSet);
            QVERIFY(f.module->sent.isEmpty() && f.checker->sent.isEmpty());
            // A refused name leaves no trace in the record either: the check comes before the
            // first command and before the first entry.
            QVERIFY(record.isEmpty());
            return;
        }
        QVERIFY(f.boxes.shown.isEmpty());
        QList<QByteArray> expected = fullWrite(named.server, named.router, named.mask);
        if (writesName) {
            // The name is written right after "SE13", the last of the fixed settings, and read
            // back right before the reboot "E". The second position is looked up after the first
            // insertion, giving "SE13", "SDN...", what stood between, "GDN", "E". Were "SE13" to
            // vanish from the list, indexOf() would give -1 and the name would land at the front.
            expected.insert(expected.indexOf("SE13") + 1, "SDN" + typed.toLatin1());
            expected.insert(expected.indexOf("E"), "GDN");
        }
        QCOMPARE(writtenTo(f, named.ip), expected);
        // The simulated module's DN: its factory value (empty) unless the name was written.
        const auto &held = f.shop->find(named.ip)->device.settings();
        const std::string heldName = held.count("DN") ? held.at("DN") : std::string();
        QCOMPARE(heldName, writesName ? typed.toStdString() : std::string());
        // The write makes one record row even when the name is untouched; the name's old and new
        // values are then both empty, which tells "not written" from a change. A name cleared on
        // purpose has "Till 2" as old and an empty new value.
        QCOMPARE(record.rows().size(), 1);
        const plan::SettingValues name = record.rows().first().value(plan::Setting::Name);
        QCOMPARE(name.oldValue, writesName ? QString("Till 2") : QString());
        QCOMPARE(name.newValue, writesName ? typed : QString());
    }

    // Names are given one price checker at a time: "S&et all" has no Name field and keeps the
    // dialog's classic size; the field's row under the buttons keeps every other place.
    void nameFieldOnlyForOneChecker() {
        SettingsFixture f({TwoLine, ThreeLine});
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { f.doubleClick(0); },
            [&] {
                QCOMPARE(d.nameLabel->text(), QString("Name"));
                QCOMPARE(d.nameLabel->pos(), QPoint(45, 292));
                // The name row starts at y 290, below the buttons, which end at 256 + 25 = 281, so
                // adding it moved none of the other controls. The field ends at 314, which the
                // height of 292 used for "S&et all" would not contain.
                QCOMPARE(d.nameEdit->geometry(), QRect(197, 290, 121, 24));
                QCOMPARE(d.setButton->geometry(), QRect(221, 256, 105, 25));
                QVERIFY(d.rect().contains(d.nameEdit->geometry()));
                QVERIFY(d.rect().contains(d.nameLabel->geometry()));
            }));
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                QVERIFY(!d.nameEdit->isVisible() && !d.nameLabel->isVisible());
                // The same dialog object was just open in its taller form, so this also shows that
                // the height goes back when the next opening has no name row.
                QCOMPARE(d.height(), 292);
                f.forget();
                enter(d.serverEdit, "10.1.0.3");
                enter(d.routerEdit, "10.1.0.1");
                enter(d.maskEdit, "255.255.0.0");
                d.setButton->click();
            }));
        for (const Checker &c : {TwoLine, ThreeLine}) {
            // The write must have happened, or the loop below would pass with nothing to look at.
            // It looks for "DN" anywhere in a command, which catches both the write "SDN" and the
            // read "GDN".
            QVERIFY(!writtenTo(f, c.ip).isEmpty());
            for (const QByteArray &command : writtenTo(f, c.ip)) QVERIFY2(!command.contains("DN"), command);
        }
    }

    // A module that holds no mask: the dialog shows what it holds, and "&Set" refuses it (nothing
    // is sent) until the user gives a mask, which is then written.
    void aModulesMaskThatIsNoMaskIsShownAndRefusedUntilCorrected() {
        Checker holed = TwoLine;
        // 0 followed by 255 puts ones after zeros. The module reports this value itself, so the
        // dialog has to show it as it is and still not write it back.
        holed.mask = "255.255.0.255";
        SettingsFixture f({holed});
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { f.doubleClick(0); },
            [&] {
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.0.255"));
                f.forget();
                d.setButton->click();
                QVERIFY(d.isVisible());
                QCOMPARE(f.boxes.texts(), QStringList{"Bad subnet mask"});
                QVERIFY(f.module->sent.isEmpty() && f.checker->sent.isEmpty());
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.0.255"));  // as it was
                // forget() clears the message boxes as well as the commands. That is why the check
                // after the dialog closes can expect no box, although "Bad subnet mask" was shown
                // once.
                f.forget();
                enter(d.maskEdit, "255.255.255.0");
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(writtenTo(f, holed.ip), fullWrite(holed.server, holed.router, "255.255.255.0"));
    }

    void failedWriteReportsAndStillRefreshes() {
        Checker refusing = TwoLine;
        // "C" is the module's answer for a bad name or parameter. "SRM1" is the first command
        // after the log-in, so a refusal here stops the write before an address has been sent.
        refusing.replies["SRM1"] = "C";
        SettingsFixture f({refusing});
        dialogs::SettingsDialog &d = f.settingsDialog;
        whileModal(
            &d, [&] { f.doubleClick(0); },
            [&] {
                f.forget();
                d.setButton->click();
                QVERIFY(!d.isVisible());
            });
        // Two boxes come in this order: the module's reason, then the general failure. The command
        // is tried three times after a single log-in, and since the write stopped, no "E" follows.
        QCOMPARE(f.boxes.texts(), (QStringList{"Incorrect name or function parameter",
                                               "Error during writing parametres to price checker"}));
        QCOMPARE(writtenTo(f, refusing.ip), (QList<QByteArray>{"L", "SRM1", "SRM1", "SRM1"}));
        QCOMPARE(f.refreshes(), 1);
        // The dialog closes after a failed write too, so being closed does not tell success; the
        // result does. The refresh runs nevertheless, since the module may have taken part of a
        // write.
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    void progressBarStepsOnEveryTry_data() {
        QTest::addColumn<QByteArray>("refused");  // a command answered "C" at every try
        // The bar moves by 10 at each try, accepted or not. 26 tries make 260, and after two full
        // rounds of 100 the bar stands at 60. One log-in and three refused tries make 4 steps, so
        // it stands at 40.
        QTest::addColumn<int>("position");
        // 26 commands at one try each: past 100 the bar starts again, twice.
        QTest::newRow("every command accepted") << QByteArray() << 60;
        QTest::newRow("log-in and three tries of SRM1") << QByteArray("SRM1") << 40;
    }
    void progressBarStepsOnEveryTry() {
        QFETCH(QByteArray, refused);
        QFETCH(int, position);
        Checker device = TwoLine;
        if (!refused.isEmpty()) device.replies[refused] = "C";
        SettingsFixture f({device});
        dialogs::SettingsDialog &d = f.settingsDialog;
        QCOMPARE(d.writeProgress->value(), 0);
        QCOMPARE(d.writeProgress->maximum(), 100);
        // It starts true and is only ever narrowed, so one command sent while the bar was hidden
        // is enough to fail the test. The expected position shows that commands were sent at all.
        bool shownDuringWrite = true;
        f.shop->onModuleSend = [&](const FakeEndpoint::Sent &s) {
            // Only the commands starting with "S", the writing ones, are looked at: the opening's
            // log-in and mask read go out before the write begins, when the bar is rightly hidden.
            if (s.data.startsWith('S')) shownDuringWrite = shownDuringWrite && d.writeProgress->isVisible();
        };
        whileModal(
            &d, [&] { f.doubleClick(0); }, [&] { d.setButton->click(); });
        QVERIFY(shownDuringWrite);
        QVERIFY(!d.writeProgress->isVisible());
        QCOMPARE(d.writeProgress->value(), position);
    }

    void setForAllCheckers_data() {
        // Ticks and values are in the order server, mask, router, the order of the two widget
        // lists in the test. fullWrite() takes server, router, mask, so the last two change places
        // in the expected commands.
        QTest::addColumn<QList<bool>>("ticked");   // server, mask, router
        QTest::addColumn<QStringList>("entered");  // server, mask, router
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<QByteArray>>("written");  // to each listed price checker
        const QStringList zeros{"0.0.0.0", "0.0.0.0", "0.0.0.0"};
        const QList<bool> all{true, true, true};
        QTest::newRow("nothing ticked") << QList<bool>{false, false, false}
                                        << QStringList{"10.1.0.3", "255.255.0.0", "10.1.0.1"} << "No data to set"
                                        << QList<QByteArray>{};
        // With all three ticked and zero, the mask is reported first. The next rows show the
        // server coming before the router, the reverse of the order used for one price checker.
        QTest::newRow("as opened: 0.0.0.0 everywhere") << all << zeros << "Bad subnet mask" << QList<QByteArray>{};
        QTest::newRow("mask of all ones")
            << QList<bool>{false, true, false} << QStringList{"10.1.0.3", "255.255.255.255", "10.1.0.1"}
            << "Bad subnet mask" << QList<QByteArray>{};
        QTest::newRow("server before router")
            << all << QStringList{"0.0.0.0", "255.255.0.0", "0.0.0.0"} << "Bad server's IP" << QList<QByteArray>{};
        QTest::newRow("mask with a hole")
            << QList<bool>{true, true, true} << QStringList{"10.1.0.3", "255.255.0.255", "10.1.0.1"}
            << "Bad subnet mask" << QList<QByteArray>{};
        QTest::newRow("mask typo") << QList<bool>{false, true, false}
                                   << QStringList{"0.0.0.0", "255.255.225.0", "0.0.0.0"} << "Bad subnet mask"
                                   << QList<QByteArray>{};
        // An unticked field is neither checked nor written, so the holed mask does no harm here.
        // An empty argument to fullWrite() stands for a setting that is left out.
        QTest::newRow("no mask unticked is not looked at")
            << QList<bool>{true, false, false} << QStringList{"10.1.0.3", "255.255.0.255", "0.0.0.0"} << ""
            << fullWrite("10.1.0.3", "", "");
        QTest::newRow("mask before router")
            << QList<bool>{false, true, true} << zeros << "Bad subnet mask" << QList<QByteArray>{};
        QTest::newRow("bad router, good mask")
            << QList<bool>{false, true, true} << QStringList{"0.0.0.0", "255.255.0.0", "10.1..1"} << "Bad router's IP"
            << QList<QByteArray>{};
        QTest::newRow("unticked bad fields are not looked at")
            << QList<bool>{false, true, false} << QStringList{"0.0.0.0", "255.255.0.0", "0.0.0.0"} << ""
            << fullWrite("", "", "255.255.0.0");
        QTest::newRow("router alone") << QList<bool>{false, false, true}
                                      << QStringList{"0.0.0.0", "0.0.0.0", "10.1.0.1"} << ""
                                      << fullWrite("", "10.1.0.1", "");
        QTest::newRow("server alone: the gateway is left as it is")
            << QList<bool>{true, false, false} << QStringList{"10.1.0.3", "0.0.0.0", "0.0.0.0"} << ""
            << fullWrite("10.1.0.3", "", "");
        QTest::newRow("all three") << all << QStringList{"10.1.0.3", "255.255.0.0", "10.1.0.1"} << ""
                                   << fullWrite("10.1.0.3", "10.1.0.1", "255.255.0.0");
    }
    void setForAllCheckers() {
        QFETCH(QList<bool>, ticked);
        QFETCH(QStringList, entered);
        QFETCH(QString, message);
        QFETCH(QList<QByteArray>, written);
        SettingsFixture f({TwoLine, Fixed});
        dialogs::SettingsDialog &d = f.settingsDialog;
        bool openAfterSet = false;
        const bool opened = whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                QCOMPARE(d.windowTitle(), QString("Global settings for all price checkers"));
                for (QCheckBox *box : {d.writeServerCheck, d.writeMaskCheck, d.writeRouterCheck})
                    QVERIFY(box->isVisible() && box->isChecked());
                for (QWidget *w : std::initializer_list<QWidget *>{d.macLabel, d.ipLabel, d.macEdit, d.ipEdit})
                    QVERIFY(!w->isVisible());
                for (controls::IpAddressEdit *field : {d.serverEdit, d.maskEdit, d.routerEdit})
                    QCOMPARE(field->addressText(), QString("0.0.0.0"));
                QVERIFY(f.module->sent.isEmpty());
                const QList<QCheckBox *> boxes{d.writeServerCheck, d.writeMaskCheck, d.writeRouterCheck};
                const QList<controls::IpAddressEdit *> fields{d.serverEdit, d.maskEdit, d.routerEdit};
                // The index ties the four lists together: box, field, tick and text at position i
                // belong to the same setting.
                for (int i = 0; i < 3; ++i) {
                    boxes[i]->setChecked(ticked[i]);
                    enter(fields[i], entered[i]);
                }
                d.setButton->click();
                openAfterSet = d.isVisible();
            });
        QVERIFY(opened);
        if (!message.isEmpty()) {
            QCOMPARE(f.boxes.texts(), QStringList{message});
            QVERIFY(openAfterSet);
            QVERIFY(f.module->sent.isEmpty() && f.checker->sent.isEmpty());  // the mode neither
            return;
        }
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(!openAfterSet);
        // Every listed price checker, each with the same commands in the same order.
        QCOMPARE(writtenTo(f, Fixed.ip), written);
        QCOMPARE(writtenTo(f, TwoLine.ip), written);
        // No mode was chosen since start-up: the selectable model gets the empty mode frame.
        QCOMPARE(f.framesTo(TwoLine.ip).first(), QByteArray());
        // The fixed model must get none of the three possible mode frames, the empty one included.
        // Frames of other kinds are not ruled out by this check.
        for (const QByteArray &mode : {QByteArray(), comm::modeWriteFrame(common::DisplayMode::ThreeLines),
                                       comm::modeWriteFrame(common::DisplayMode::TwoLines)})
            QVERIFY(!f.framesTo(Fixed.ip).contains(mode));
        QCOMPARE(f.refreshes(), 1);
    }

    // The price checkers are written together: those that fail do not keep the others from being
    // written, and are named at the end in one box, in list order, each with its message.
    void setAllTellsEveryFailureInOneBox() {
        Checker refusingMode = Fixed, refusingServer = TwoLine;
        refusingMode.replies["SRM1"] = "C";
        refusingServer.replies["SDI"] = "D";
        SettingsFixture f({refusingServer, ThreeLine, refusingMode});
        QCOMPARE(f.listed(), (QStringList{Fixed.ip, ThreeLine.ip, TwoLine.ip}));
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                d.serverEdit->setAddressText("10.0.0.2");
                d.writeMaskCheck->setChecked(false);
                d.writeRouterCheck->setChecked(false);
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        // The lines are parted by "\r", and each failure gives the address, the MAC and the
        // reason. Fixed comes before TwoLine because the box follows the list, not the order in
        // which the fixture was filled or the failures came in.
        QCOMPARE(f.boxes.texts(), QStringList{"These price checkers were not written:\r" + Fixed.ip + " (" + Fixed.mac +
                                              "): Incorrect name or function parameter\r" + TwoLine.ip + " (" +
                                              TwoLine.mac + "): No access - probably incorrect password"});
        QCOMPARE(writtenTo(f, ThreeLine.ip), fullWrite("10.0.0.2", "", ""));
        // A refusal is tried three times and then ends the write for that price checker alone. For
        // TwoLine below the server command was sent and refused, so the closing "E" must be
        // missing.
        QCOMPARE(writtenTo(f, Fixed.ip), (QList<QByteArray>{"L", "SRM1", "SRM1", "SRM1"}));
        QVERIFY(writtenTo(f, TwoLine.ip).contains("SDI10.0.0.2"));
        QVERIFY(!writtenTo(f, TwoLine.ip).contains("E"));
        QCOMPARE(f.refreshes(), 1);
    }

    // One that did not answer no longer locks "S&et all": it is named, left out, and the others
    // are written; the status line then says how many. An empty list opens nothing.
    void setAllLeavesOutAnUnansweredChecker() {
        SettingsFixture f({TwoLine, silent("192.168.1.23"), Fixed});
        dialogs::SettingsDialog &d = f.settingsDialog;
        QString note;
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                // The note is taken while the dialog is open, and stays empty if the label is
                // hidden, so a text set on an invisible label would not pass.
                note = d.leftOutNote->isVisible() ? d.leftOutNote->text() : QString();
                d.serverEdit->setAddressText("10.0.0.2");
                d.writeMaskCheck->setChecked(false);
                d.writeRouterCheck->setChecked(false);
                d.setButton->click();
            }));
        QCOMPARE(note, QString("Left out, not answering: 192.168.1.23"));
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(writtenTo(f, TwoLine.ip).contains("SDI10.0.0.2"));
        QVERIFY(writtenTo(f, Fixed.ip).contains("SDI10.0.0.2"));
        QVERIFY(writtenTo(f, "192.168.1.23").isEmpty());
        // The total counts the one left out: two written and one silent give "2 of 3".
        QCOMPARE(ui(f.mainWindow).statusLine->text(), QString("Set all: 2 of 3 written, 1 not answering"));
    }
    void setAllWithAnEmptyListOpensNothing() {
        SettingsFixture f(QList<Checker>{});
        QVERIFY(!whileModal(
            &f.settingsDialog, [&] { ui(f.mainWindow).setAllButton->click(); }, [] {}));
        QVERIFY(f.boxes.shown.isEmpty());
        QVERIFY(f.module->sent.isEmpty());
    }

    // Two modules at one address: neither is written nor returned to its factory settings,
    // by any command, and nothing is sent; the message says what to do instead.
    void checkerSharingItsAddressIsRefused_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("item");  // focused: .30, .30, .22
        // The second module reports invalid settings, which would normally lead to the factory
        // return question. The shared address has to be noticed first, whichever of the two rows
        // is used, since a reset sent to that address could reach the wrong module.
        QTest::addColumn<bool>("bad");  // the second module at .30 reports invalid settings
        QTest::newRow("double-click on the first") << "double-click" << 0 << false;
        QTest::newRow("double-click on the second") << "double-click" << 1 << false;
        QTest::newRow("&Set") << "&Set" << 1 << false;
        QTest::newRow("&Set, other one listed first") << "&Set" << 0 << false;
        QTest::newRow("S&et all from another row") << "S&et all" << 2 << false;
        QTest::newRow("factory return") << "double-click" << 0 << true;
        QTest::newRow("factory return, other row") << "double-click" << 1 << true;
    }
    void checkerSharingItsAddressIsRefused() {
        QFETCH(QString, command);
        QFETCH(int, item);
        QFETCH(bool, bad);
        Checker first = checker("192.168.1.30"), second = checker("192.168.1.30");
        // The MAC is what makes these two different modules; the address is the same on purpose,
        // so the address cannot tell the rows apart.
        second.mac = "0.36.119.2.5.31";
        second.bad = bad;
        SettingsFixture f({first, Fixed, second});
        QCOMPARE(f.listed(), (QStringList{"192.168.1.30", "192.168.1.30", Fixed.ip}));
        f.focus(item);
        const bool opened = whileModal(
            &f.settingsDialog,
            [&] {
                if (command == "double-click")
                    f.doubleClick(item);
                else if (command == "&Set")
                    ui(f.mainWindow).setButton->click();
                else
                    ui(f.mainWindow).setAllButton->click();
            },
            [] {});
        // Beside the closed settings dialog, the change-IP dialog must not appear by itself
        // either. The user gets one information box, with no question and no command sent.
        QVERIFY(!opened);
        QVERIFY(!f.changeIpDialog.isVisible());
        QCOMPARE(f.boxes.texts(), QStringList{dialogs::SettingsDialog::sharedAddressText()});
        QCOMPARE(f.boxes.shown.first().kind, ShownMessage::Information);
        QVERIFY(f.module->sent.isEmpty() && f.checker->sent.isEmpty());
    }

    void captionAndModeCarryOverBetweenOpenings() {
        SettingsFixture f({TwoLine, Fixed});
        dialogs::SettingsDialog &d = f.settingsDialog;
        // No mode is a state of its own, an empty optional. It is what makes "S&et all" send the
        // empty mode frame rather than a guessed mode.
        QCOMPARE(d.modeValue(), std::optional<common::DisplayMode>());  // right after start-up no mode is chosen
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                QVERIFY(d.modeGroup->isVisible());
                QCOMPARE(d.modeGroup->itemIndex(), -1);
            }));
        // A double-click keeps the caption of "S&et all".
        QVERIFY(whileModal(
            &d, [&] { f.doubleClick(f.itemOf(TwoLine.ip)); },
            [&] {
                // The caption set by "S&et all" survives because a double-click does not set one,
                // while the visible fields do change to those for one price checker. Caption and
                // content can therefore disagree, and this is kept as a rule.
                QCOMPARE(d.windowTitle(), QString("Global settings for all price checkers"));
                QVERIFY(d.macEdit->isVisible() && !d.writeServerCheck->isVisible());
                QCOMPARE(d.modeValue(), std::optional(common::DisplayMode::TwoLines));
            }));
        // "S&et all" keeps the mode chosen by the last opening, and the group's visibility.
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                QVERIFY(d.modeGroup->isVisible());
                // The same dialog object serves all openings. TwoLine's mode was put in by the
                // double-click and remains chosen, so writing to all now would send that mode
                // instead of the empty frame.
                QCOMPARE(d.modeValue(), std::optional(common::DisplayMode::TwoLines));
            }));
        // Opening for the fixed model hides the mode group, and the next "S&et all" does not bring
        // it back: it takes over the visibility as it finds it.
        QVERIFY(whileModal(
            &d, [&] { f.doubleClick(f.itemOf(Fixed.ip)); }, [] {}));
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] { QVERIFY(!d.modeGroup->isVisible() && !d.modeLabel->isVisible()); }));
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void uncheckedModeRadioGroup() {
        dialogs::RadioGroup group(2);
        group.setItems({"a", "b"});
        QCOMPARE(group.itemIndex(), -1);
        group.setItemIndex(1);
        QVERIFY(group.item(1)->isChecked());
        // Clearing the choice needs care in the group: Qt refuses to uncheck the checked button of
        // an exclusive set through setChecked(false), so the exclusiveness has to be lifted for
        // it. Both buttons are checked here, not just the index.
        group.setItemIndex(-1);
        QCOMPARE(group.itemIndex(), -1);
        QVERIFY(!group.item(0)->isChecked() && !group.item(1)->isChecked());
        group.setItemIndex(0);
        group.setItems({"c", "d"});  // rebuilding the items leaves none chosen
        QCOMPARE(group.itemIndex(), -1);
        QCOMPARE(group.item(1)->text(), QString("d"));
    }

    void factoryReturn_data() {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QByteArray>("refused");  // a command of the return answered "D" / "C"
        QTest::addColumn<QList<QByteArray>>("sent");
        QTest::addColumn<QStringList>("messages");  // after the question
        QTest::addColumn<bool>("reopened");
        // The return is log-in, reset "I" and reboot "E". Success refreshes the list and opens the
        // dialog again; a "no" or a refusal leaves the dialog closed and causes no refresh.
        QTest::newRow("yes") << true << QByteArray() << QList<QByteArray>{"L", "I", "E"} << QStringList{} << true;
        QTest::newRow("no") << false << QByteArray() << QList<QByteArray>{} << QStringList{} << false;
        // A refusal ends the return at once. The log-in and the reset are sent a single time each,
        // unlike a refused setting in a write, which is tried three times.
        QTest::newRow("log-in refused") << true << QByteArray("L") << QList<QByteArray>{"L"}
                                        << QStringList{"No access - probably incorrect password"} << false;
        QTest::newRow("reset refused") << true << QByteArray("I") << QList<QByteArray>{"L", "I"}
                                       << QStringList{"Incorrect name or function parameter"} << false;
    }
    void factoryReturn() {
        QFETCH(bool, yes);
        QFETCH(QByteArray, refused);
        QFETCH(QList<QByteArray>, sent);
        QFETCH(QStringList, messages);
        QFETCH(bool, reopened);
        Checker bad = TwoLine;
        bad.bad = true;
        SettingsFixture f({Fixed, bad});
        // The refusals are put in after the fixture exists, so they cannot affect what it did
        // while starting up.
        if (refused == "L") f.shop->find(bad.ip)->replies["L"] = "D";
        if (refused == "I") f.shop->find(bad.ip)->replies["I"] = "C";
        f.boxes.answerYes = yes;
        const int item = f.itemOf(bad.ip);
        QCOMPARE(item, 1);
        const bool opened = whileModal(
            &f.settingsDialog, [&] { f.doubleClick(item); },
            [&] {
                // Opened by "&Set" for the same item, now with factory settings.
                QCOMPARE(f.settingsDialog.windowTitle(), QString("           Price Checker's configuration"));
                QCOMPARE(f.mainWindow.focusedRow(), item + 1);
                QVERIFY(ui(f.mainWindow).itemSelected(item));
                QCOMPARE(f.settingsDialog.ipEdit->text(), bad.ip);
                QCOMPARE(f.settingsDialog.serverEdit->addressText(), QString("0.0.0.0"));
            });
        QCOMPARE(opened, reopened);
        QCOMPARE(f.boxes.shown.first().kind, ShownMessage::Question);
        QCOMPARE(f.boxes.shown.first().caption, QString("Error"));
        QCOMPARE(f.boxes.shown.first().text, Question);
        QCOMPARE(f.boxes.texts().mid(1), messages);
        // When the dialog is reopened it reads the mask, but that comes after the refresh's
        // broadcast, where writtenTo() stops. The expected list therefore ends with "E".
        QCOMPARE(writtenTo(f, bad.ip), sent);
        QCOMPARE(f.refreshes(), reopened ? 1 : 0);
        QVERIFY(writtenTo(f, Fixed.ip).isEmpty());
    }

    // Every opening shows the dialog once, modal from that first show: a window shown, hidden
    // and shown again within milliseconds races with a window manager, which may lose it
    // (tests/e2e/window_manager_e2e_tests.cpp watches the dialogs under a real one).
    void everyOpeningShowsTheDialogOnce_data() {
        QTest::addColumn<QString>("opening");
        for (const char *opening : {"double-click", "&Set", "S&et all", "factory return"})
            QTest::newRow(opening) << QString(opening);
    }
    void everyOpeningShowsTheDialogOnce() {
        QFETCH(QString, opening);
        Checker device = TwoLine;
        // Invalid settings turn the double-click into the factory return, which is why that row
        // shares the last branch below with the plain double-click.
        device.bad = opening == "factory return";
        SettingsFixture f({device});
        dialogs::SettingsDialog &d = f.settingsDialog;
        // Installed once the fixture is ready and before the opening, so the counts cover exactly
        // one opening. It is declared after the fixture and so is destroyed before the window it
        // refers to.
        ShowsAndHides seen(d);
        QVERIFY(whileModal(
            &d,
            [&] {
                f.focus(0);
                if (opening == "&Set")
                    ui(f.mainWindow).setButton->click();
                else if (opening == "S&et all")
                    ui(f.mainWindow).setAllButton->click();
                else
                    f.doubleClick(0);
            },
            [&] {
                QCOMPARE(seen.shows, 1);
                QCOMPARE(seen.hides, 0);
                QCOMPARE(seen.modelessShows, 0);
            }));
        // The dialog opened after the question although the test sets no answer, so it relies on
        // the fixture answering yes by default.
        QCOMPARE(f.boxes.shown.size(), device.bad ? 1 : 0);  // the factory return's question
    }

    void analyzeThisComputersSettings_data() {
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");
        QTest::addColumn<QString>("address");  // shown afterwards in the router's and server's fields
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("both found") << QStringList{"10.1.2.3", "10.9.9.9"} << QStringList{"255.255.0.0", "255.0.0.0"}
                                    << "10.1.2.3"
                                    << "255.255.0.0" << QStringList{};
        QTest::newRow("neither") << QStringList{} << QStringList{} << "7.7.7.7"
                                 << "255.255.255.128"
                                 << QStringList{"IP address  not recognized.\nSubnet mask not recognized.\n"
                                                "You should write it manually."};
        QTest::newRow("no address") << QStringList{""} << QStringList{"255.255.0.0"} << "7.7.7.7"
                                    << "255.255.0.0"
                                    << QStringList{"IP address  not recognized.\nYou should write it manually."};
        QTest::newRow("no mask (address by DHCP)")
            << QStringList{"10.1.2.3"} << QStringList{""} << "10.1.2.3"
            << "255.255.255.128" << QStringList{"Subnet mask not recognized.\nYou should write it manually."};
    }
    void analyzeThisComputersSettings() {
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);
        QFETCH(QString, address);
        QFETCH(QString, mask);
        QFETCH(QStringList, messages);
        SettingsFixture f({TwoLine}, std::make_unique<FixedAddressSource>(addresses, masks));
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                // The values are chosen to differ from whatever the analysis can find, so a field
                // that was left alone can be told from one that was overwritten.
                for (controls::IpAddressEdit *field : {d.routerEdit, d.serverEdit}) field->setAddressText("7.7.7.7");
                d.maskEdit->setAddressText("255.255.255.128");
                d.writeServerCheck->setChecked(false);
                d.analyzeButton->click();
                QCOMPARE(d.routerEdit->addressText(), address);
                QCOMPARE(d.serverEdit->addressText(), address);
                QCOMPARE(d.maskEdit->addressText(), mask);
                QVERIFY(!d.writeServerCheck->isChecked() &&
                        d.writeMaskCheck->isChecked());  // the boxes stay as they are
                QVERIFY(d.isVisible());
            }));
        QCOMPARE(f.boxes.texts(), messages);
        // The analysis reads this computer's settings and only fills in the fields; nothing goes
        // to a module until "&Set".
        QVERIFY(f.module->sent.isEmpty());
    }

    // This computer's address on the price checkers' network: the interface on which the one
    // edited was found, for all of them the one on which most were found, else the system's choice.
    void analyzeTakesTheInterfaceThePriceCheckersWereFoundOn_data() {
        QTest::addColumn<bool>("forAll");
        QTest::addColumn<QList<int>>("interfaces");  // of the listed rows, in list order
        QTest::addColumn<QString>("address");
        QTest::newRow("one, found on the Wi-Fi") << false << QList<int>{3, 2, 2} << "10.99.0.2";
        QTest::newRow("one, found on the wired port") << false << QList<int>{2, 3, 3} << "192.168.1.5";
        // Of the interfaces 3, 2 and 2, number 2 has two price checkers against one, so "S&et all"
        // takes 192.168.1.5. The first row has the same interfaces but edits the top item alone,
        // found on 3, and gets 10.99.0.2.
        QTest::newRow("all: where most were found") << true << QList<int>{3, 2, 2} << "192.168.1.5";
        QTest::newRow("interface unknown") << false << QList<int>{0, 2, 2} << "172.16.0.9";
        // Index 7 gives no address in the source below, so the analysis falls back on the system's
        // choice, as it does for the unknown index 0.
        QTest::newRow("that interface lost its address") << false << QList<int>{7, 2, 2} << "172.16.0.9";
    }
    void analyzeTakesTheInterfaceThePriceCheckersWereFoundOn() {
        QFETCH(bool, forAll);
        QFETCH(QList<int>, interfaces);
        QFETCH(QString, address);
        struct Source final : netinfo::LocalAddressSource {
            netinfo::LocalAddresses read() override { return {{"255.255.0.0"}, {"172.16.0.9"}}; }
            netinfo::LocalAddresses readInterface(int index) override {
                if (index == 2) return {{"255.255.255.0"}, {"192.168.1.5"}};
                if (index == 3) return {{"255.255.255.0"}, {"10.99.0.2"}};
                return {};
            }
        };
        SettingsFixture f({TwoLine, ThreeLine, Fixed}, std::make_unique<Source>());
        // The interfaces are written straight into the table's rows, which count from 1 while the
        // list counts from 0. A refresh after this point could replace them, so none may run
        // before the dialog is opened.
        for (int row = 1; row <= interfaces.size(); ++row)
            f.mainWindow.table().row(row).interfaceIndex = interfaces[row - 1];
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { forAll ? ui(f.mainWindow).setAllButton->click() : f.doubleClick(0); },
            [&] {
                d.analyzeButton->click();
                QCOMPARE(d.serverEdit->addressText(), address);
            }));
    }

    void uncheckedCheckerGetsTheChangeIpDialog() {
        const Checker quiet = silent("192.168.1.23");
        SettingsFixture f({TwoLine, quiet});
        bool settingsShown = false;
        const bool opened = whileModal(
            &f.changeIpDialog, [&] { f.doubleClick(f.itemOf(quiet.ip)); },
            [&] {
                // This is looked at while the change-IP dialog is open; afterwards both dialogs
                // are closed and the question could no longer be answered.
                settingsShown = f.settingsDialog.isVisible();
                QCOMPARE(f.changeIpDialog.addressEdit->addressText(), quiet.ip);
            });
        QVERIFY(opened);
        QVERIFY(!settingsShown);
        QVERIFY(f.module->sent.isEmpty());  // no mask read
    }

    // While the dialog talks to a price checker (the mask read of its opening, the write,
    // the pause after it) every way to start another conversation is refused.
    void nothingElseRunsWhileTheDialogIsBusy() {
        SettingsFixture f({TwoLine, Fixed});
        dialogs::SettingsDialog &d = f.settingsDialog;
        // The two spies catch requests that were let through even if no dialog came of them, which
        // a look at the windows alone would miss.
        QSignalSpy otherDialogs(&f.mainWindow, &mainwindow::MainWindow::changeIpRequested);
        QSignalSpy autoIP(&f.mainWindow, &mainwindow::MainWindow::autoIpRequested);
        int attempts = 0;
        // It tries each way to start a conversation or close the dialog while one is running. A
        // failing check returns from this lambda alone, so the attempt is counted first and the
        // total is compared at the end.
        const auto tryEverything = [&] {
            ++attempts;
            QVERIFY(d.busy() && f.mainWindow.commandsRefused());
            // During the opening's mask read the dialog may not be on screen yet, so what is
            // required is that its visibility does not change, not that it is visible.
            const bool visible = d.isVisible();
            d.setButton->click();
            QTest::keyClick(&d, Qt::Key_Escape);
            d.cancel();
            d.close();
            QCOMPARE(d.isVisible(), visible);
            ui(f.mainWindow).refreshButton->click();
            ui(f.mainWindow).changeIpButton->click();
            ui(f.mainWindow).autoIpButton->click();
            ui(f.mainWindow).setButton->click();
            ui(f.mainWindow).setAllButton->click();
            f.mainWindow.handleActivation();  // an activation of the main window
            // The signal is emitted directly for the top row, which is Fixed. Had it been obeyed,
            // another price checker would have been opened, which the empty list for Fixed below
            // helps to rule out.
            emit ui(f.mainWindow).deviceList->doubleClicked(ui(f.mainWindow).deviceList->model()->index(0, 0));
        };
        // During the mask read of the opening, during the write and its read-back of the mask,
        // and in the pause after the closing "E".
        f.shop->onModuleSend = [&](const FakeEndpoint::Sent &s) {
            // The command id is stripped first, or the comparisons with bare command names would
            // not match.
            const QByteArray command = withoutCommandId(s.data);
            if (command == "GNM" || command == "SDI10.1.0.3" || command == "E")
                QTimer::singleShot(0, &d, tryEverything);
        };
        whileModal(
            &d, [&] { f.doubleClick(f.itemOf(TwoLine.ip)); },
            [&] {
                enter(d.serverEdit, "10.1.0.3");
                d.setButton->click();
            });
        // Four moments: the "GNM" of the opening, the server write, the "GNM" that reads the mask
        // back and the closing "E". The count proves that the attempts were really made, as the
        // refusals leave no other trace.
        QCOMPARE(attempts, 4);
        QCOMPARE(f.refreshes(), 1);  // only the one after the write
        QCOMPARE(writtenTo(f, TwoLine.ip).count("SRM1"), 1);
        QCOMPARE(writtenTo(f, TwoLine.ip).count("GNM"), 2);
        QVERIFY(writtenTo(f, Fixed.ip).isEmpty());
        QCOMPARE(otherDialogs.size(), 0);
        QCOMPARE(autoIP.size(), 0);
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // The lock must be released at the end as well; left set, it would refuse the main
        // window's commands from then on.
        QVERIFY(!d.busy() && !f.mainWindow.commandsRefused());
    }

    void look() {
        SettingsFixture f({TwoLine});
        dialogs::SettingsDialog &d = f.settingsDialog;
        QCOMPARE(d.font().pixelSize(), 11);
        QCOMPARE(d.windowTitle(), QString("  Price Checker's configuration"));
        // The progress bar covers x 37 to 198 and "&Cancel" 61 to 166 on the same line, so they
        // share one place and cannot sensibly be visible together. "&Set" begins at 221 and is
        // clear of both.
        const QList<QPair<QWidget *, QRect>>
            places{{d.macEdit, {197, 8, 121, 24}},        {d.ipEdit, {197, 40, 121, 24}},
                   {d.routerEdit, {197, 80, 120, 20}},    {d.writeRouterCheck, {324, 80, 70, 19}},
                   {d.serverEdit, {197, 120, 120, 20}},   {d.writeServerCheck, {325, 120, 70, 19}},
                   {d.maskEdit, {197, 158, 120, 20}},     {d.writeMaskCheck, {324, 160, 70, 19}},
                   {d.analyzeButton, {16, 184, 353, 25}}, {d.modeGroup, {56, 216, 329, 33}},
                   {d.writeProgress, {37, 256, 161, 25}}, {d.cancelButton, {61, 256, 105, 25}},
                   {d.setButton, {221, 256, 105, 25}}};
        for (const auto &[widget, place] : places) {
            QCOMPARE(widget->geometry(), place);
            QVERIFY(d.rect().contains(widget->geometry()));
        }
        const QList<QPair<QLabel *, QString>> labels{{d.macLabel, "Price Checker's MAC"},
                                                     {d.ipLabel, "Price Checker's IP"},
                                                     {d.routerLabel, "Router's IP"},
                                                     {d.serverLabel, "Server's IP"},
                                                     {d.maskLabel, "Subnet mask"},
                                                     {d.modeLabel, "Mode"}};
        for (const auto &[label, text] : labels) {
            QCOMPARE(label->text(), text);
            // A label narrower than its size hint would cut its text without a warning, and the
            // machine's font decides how wide that hint is.
            QVERIFY(label->width() >= label->sizeHint().width());  // not clipped
        }
        QCOMPARE(d.macLabel->pos(), QPoint(45, 8));
        QCOMPARE(d.ipLabel->pos(), QPoint(45, 40));
        QCOMPARE(d.routerLabel->pos(), QPoint(45, 80));
        QCOMPARE(d.serverLabel->pos(), QPoint(45, 120));
        QCOMPARE(d.maskLabel->pos(), QPoint(45, 160));
        QCOMPARE(d.modeLabel->pos(), QPoint(21, 227));
        QCOMPARE(d.analyzeButton->text(), QString("Analyze network settings of this computer"));
        QCOMPARE(d.cancelButton->text(), QString("&Cancel"));
        QCOMPARE(d.setButton->text(), QString("&Set"));
        QVERIFY(d.setButton->isDefault());
        QCOMPARE(d.focusWidget(), d.setButton);  // the first focus
        for (QCheckBox *box : {d.writeServerCheck, d.writeMaskCheck, d.writeRouterCheck}) {
            QCOMPARE(box->text(), QString("Change"));
            QVERIFY(textFits(box));
        }
        // The "&" takes no room when drawn, so it is removed before measuring. 16 pixels are kept
        // in addition to the text for the button's frame and margins.
        for (QPushButton *button : {d.analyzeButton, d.setButton, d.cancelButton})
            QVERIFY(button->fontMetrics().horizontalAdvance(button->text().remove('&')) + 16 <= button->width());
        QCOMPARE(d.modeGroup->count(), 2);
        QCOMPARE(d.modeGroup->item(0)->text(), QString("VKR (mode: 3-lines/free)"));
        QCOMPARE(d.modeGroup->item(1)->text(), QString("VKR (mode: 2-lines)"));
        for (int i = 0; i < 2; ++i) {
            QRadioButton *item = d.modeGroup->item(i);
            QVERIFY(textFits(item));
            QVERIFY(d.modeGroup->rect().contains(item->geometry()));
        }
        // The dialog has not been shown yet, so isVisible() would be false for every child.
        // isVisibleTo() asks whether the bar would appear if the dialog did.
        QVERIFY(!d.writeProgress->isVisibleTo(&d));
        QVERIFY(d.windowFlags() & Qt::WindowSystemMenuHint);
        QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

        f.mainWindow.show();
        // Showing the main window triggers its first refresh, and commands are refused while it
        // runs. Both waits are needed before the button is clicked: one for the start, one for the
        // end.
        QTRY_COMPARE(f.refreshes(), 1);  // the first activation
        QTRY_VERIFY(!f.mainWindow.refreshing());
        const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR");
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setButton->click(); },
            [&] {
                // One pixel of difference is allowed, because the centre of a frame with an even
                // width or height is rounded to a whole pixel.
                QVERIFY(qAbs(d.frameGeometry().center().x() - f.mainWindow.frameGeometry().center().x()) <= 1);
                QVERIFY(qAbs(d.frameGeometry().center().y() - f.mainWindow.frameGeometry().center().y()) <= 1);
                // The window system hands over the focus some time after the dialog is shown, so
                // this is polled instead of checked once.
                QTRY_COMPARE(QGuiApplication::focusWindow(), d.windowHandle());
                // save() does not create directories, so the named one must exist or the test
                // fails here. Without the variable no picture is taken and the rest of the test is
                // unaffected.
                if (!dir.isEmpty()) QVERIFY(d.grab().save(dir + "/settings_dialog_one.png"));
            }));
        QVERIFY(whileModal(
            &d, [&] { ui(f.mainWindow).setAllButton->click(); },
            [&] {
                if (!dir.isEmpty()) QVERIFY(d.grab().save(dir + "/settings_dialog_all.png"));
            }));
    }
};

// This makes the program's main() with a QApplication, which widgets need. The moc output is
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(SettingsDialogTests)
#include "settings_dialog_tests.moc"
