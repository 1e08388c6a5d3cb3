// "Find by address..." in the File menu: the ranges typed are checked before anything is sent,
// a refusal is told and keeps the dialog open, accepted ranges are scanned by the refresh that
// follows and by every later one, and Cancel changes nothing.
#include "dialogs/dialog_fixture.h"
#include "dialogs/find_by_address_dialog.h"
#include "dialogs/settings_steps.h"
#include "mainwindow/main_menu.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace testsupport;

namespace {

// Opens the dialog by its menu action, types ranges, and judges the result by the hosts that were
// sent the discovery message "X". Those hosts are listed in sending order with repeats kept, so a
// host's count tells how many refreshes asked it. Accepted ranges are held by the exchange between
// refreshes, which is why the tests look both at the messages sent and at its scan addresses. A
// refused or cancelled dialog must leave both empty.
QStringList discoveryTargets(const FakeEndpoint &module) {
    QStringList to;
    for (const FakeEndpoint::Sent &s : module.sent)
        if (s.data == "X") to << s.host;
    return to;
}

}  // namespace

class FindByAddressDialogTests : public QObject {
    Q_OBJECT
private slots:
    void fileMenuOffersIt() {
        DialogFixture f;
        const QList<QAction *> file = f.mainWindow.mainMenu->fileMenu->actions();
        QVERIFY(file.contains(f.mainWindow.findByAddressAction));
        QCOMPARE(f.mainWindow.findByAddressAction->text(), QString("Find by address..."));
        // Apart from the list's own find.
        QVERIFY(!f.mainWindow.mainMenu->editMenu->actions().contains(f.mainWindow.findByAddressAction));
    }

    void rangesAreSplitAtBlanksAndCommas() {
        // Semicolons and tabs separate too, and neighbouring separators yield no empty entries.
        // The slash and the hyphen belong to a range and stay in it.
        QCOMPARE(dialogs::FindByAddressDialog::rangesOf(" 10.20.0.0/30, 10.20.0.9 ;10.30.0.1-10.30.0.2\t"),
                 (QStringList{"10.20.0.0/30", "10.20.0.9", "10.30.0.1-10.30.0.2"}));
        // Blanks alone give an empty list, not a list with one empty range that would then be
        // refused.
        QCOMPARE(dialogs::FindByAddressDialog::rangesOf("  "), QStringList());
    }

    void acceptedRangesAreScannedNowAndAtEveryRefresh() {
        DialogFixture f(QList<Device>{{"192.168.1.20", "0.36.119.2.5.20"}});
        f.shop->answer("10.20.0.2", "X", "A0.36.119.3.0.2/1001/N*AM*");
        dialogs::FindByAddressDialog &d = f.findByAddressDialog;
        QVERIFY(whileModal(
            &d, [&] { f.mainWindow.findByAddressAction->trigger(); },
            [&] {
                d.rangesEdit->setText("10.20.0.0/30, 10.20.0.9");
                d.buttons->button(QDialogButtonBox::Ok)->click();
                // OK has closed the dialog by the time the click returns.
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(f.boxes.shown.isEmpty());
        // The broadcast goes first, then the addresses in the order typed. The /30 block covers .0
        // to .3, but its network address .0 and broadcast address .3 are left out, so .1 and .2
        // are asked before .9.
        QCOMPARE(discoveryTargets(*f.module),
                 (QStringList{FakeEndpoint::Broadcast, "10.20.0.1", "10.20.0.2", "10.20.0.9"}));
        // One module answered the broadcast and one its own address; the latter comes second and
        // is marked as reached by address.
        QCOMPARE(f.mainWindow.table().count(), 2);
        QCOMPARE(f.mainWindow.table().row(2).ip, QString("10.20.0.2"));
        QCOMPARE(f.mainWindow.table().row(2).reached, comm::Reached::Address);
        // The ranges are kept for the run, and offered again.
        testsupport::refreshed(f.mainWindow);
        // The sent record was not cleared in between: one message comes from the refresh after OK,
        // the other from the refresh just made.
        QCOMPARE(discoveryTargets(*f.module).count("10.20.0.9"), 2);
        QVERIFY(whileModal(
            &d, [&] { f.mainWindow.findByAddressAction->trigger(); },
            [&] {
                QCOMPARE(d.rangesEdit->text(), QString("10.20.0.0/30, 10.20.0.9"));
                // An empty field: the broadcast alone from now on.
                d.rangesEdit->clear();
                d.buttons->button(QDialogButtonBox::Ok)->click();
            }));
        // Drops the earlier targets, so that the comparison sees the next refresh alone.
        f.module->sent.clear();
        testsupport::refreshed(f.mainWindow);
        QCOMPARE(discoveryTargets(*f.module), QStringList{FakeEndpoint::Broadcast});
    }

    void refusedRangesAreToldAndNothingIsSent_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Network and broadcast addresses are not counted: the /20 holds 4096 - 2 = 4094 and the
        // /24 holds 256 - 2 = 254, together 4348. The limit is on the sum, as the /20 alone would
        // fit.
        QTest::newRow("too many") << "10.20.0.0/20 10.30.0.0/24"
                                  << "The ranges hold 4348 addresses; at most 4096 can be searched";
        QTest::newRow("all ones") << "255.255.255.255"
                                  << "255.255.255.255 is the broadcast address; the search by address sends to "
                                     "single addresses";
        // The first range is good, but one bad entry refuses the whole input, and the message
        // quotes just that entry.
        QTest::newRow("no range") << "10.20.0.0/24 shop"
                                  << "\"shop\" is not an address, a block such as 10.20.0.0/24 or a range such as "
                                     "10.20.0.1-10.20.0.40";
    }
    void refusedRangesAreToldAndNothingIsSent() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        DialogFixture f;
        dialogs::FindByAddressDialog &d = f.findByAddressDialog;
        QVERIFY(whileModal(
            &d, [&] { f.mainWindow.findByAddressAction->trigger(); },
            [&] {
                d.rangesEdit->setText(typed);
                d.buttons->button(QDialogButtonBox::Ok)->click();
                QVERIFY(d.isVisible());  // to put the ranges right
                // Compared while the dialog is still open: exactly one box, with the reason
                // followed by the assurance that nothing was sent.
                QCOMPARE(f.boxes.texts(), QStringList{message + ".\rNothing was sent."});
                d.buttons->button(QDialogButtonBox::Cancel)->click();
            }));
        // Covers the refusal and the Cancel after it: neither may start a refresh.
        QVERIFY(f.module->sent.isEmpty());
        QVERIFY(f.exchange.scanAddresses().isEmpty());
    }

    void cancelChangesNothing() {
        DialogFixture f;
        dialogs::FindByAddressDialog &d = f.findByAddressDialog;
        QVERIFY(whileModal(
            &d, [&] { f.mainWindow.findByAddressAction->trigger(); },
            [&] {
                // A valid address, so that only Cancel can be the reason it is not scanned.
                d.rangesEdit->setText("10.20.0.5");
                d.buttons->button(QDialogButtonBox::Cancel)->click();
            }));
        QVERIFY(f.module->sent.isEmpty());  // no refresh either
        QVERIFY(f.exchange.scanAddresses().isEmpty());
        // What was cancelled is not offered again.
        QVERIFY(whileModal(
            &d, [&] { f.mainWindow.findByAddressAction->trigger(); },
            [&] { QCOMPARE(d.rangesEdit->text(), QString()); }));
    }
};

QTEST_MAIN(FindByAddressDialogTests)
#include "find_by_address_dialog_tests.moc"
#include "support/refreshed.h"
