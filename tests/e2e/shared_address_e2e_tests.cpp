// Two price checkers on one address, over the test network: pcsim hands each datagram sent
// to the address to one of the two modules in turn, as a LAN does when both answer ARP. Both
// are listed with the exclamation mark, no write reaches either, and once "&Change IP" has
// moved one of them both are listed plainly and can be written.
#include "controls/ip_address_edit.h"
#include "dialogs/modal_steps.h"
#include "dialogs/settings_steps.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"
#include "support/write_commands.h"

#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace testsupport;

namespace {

const QString Settings = " type=1 server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0";
const QString MacFirst = "0.36.119.2.5.50", MacSecond = "0.36.119.2.5.51";
const QStringList Shop{
    "ip=192.168.1.50 mac=" + MacFirst + " name=first" + Settings,
    "ip=192.168.1.20 mac=0.36.119.2.5.20 name=other" + Settings,
    "ip=192.168.1.50 mac=" + MacSecond + " name=second" + Settings,
};
const QString Refused =
    QStringLiteral("Another price checker has the same IP - give one of them a new address with Change IP first");

// The name in the devices file of the module with `mac`.
QString nameOf(const QString &mac) { return mac == MacFirst ? "first" : "second"; }

}  // namespace

class SharedAddressE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void twoModulesOnOneAddressAreNotWrittenUntilOneMoves() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(0), (QStringList{"192.168.1.50", "192.168.1.50", "192.168.1.20"}));
        QVERIFY(program.hasIcon(0) && program.hasIcon(1) && !program.hasIcon(2));
        QVERIFY(boxes->shown.isEmpty());

        // "&Set" on either, the double-click and "S&et all": the message, and nothing sent.
        const int heardBefore = int(shop.settledCount());  // the refresh's datagrams have all landed
        for (int item : {0, 1}) {
            program.focus(item);
            QVERIFY(!whileModal(
                &program.settingsDialog, [&] { ui(program.mainWindow).setButton->click(); }, [] {}));
            QVERIFY(!whileModal(
                &program.settingsDialog, [&] { ui(program.mainWindow).setAllButton->click(); }, [] {}));
        }
        QCOMPARE(boxes->texts(), QStringList(4, Refused));
        QTest::qWait(500);  // anything sent would have landed by now
        QCOMPARE(int(shop.received().size()), heardBefore);

        // "&Change IP" reaches the second listed module by its MAC.
        const QString moved = program.mainWindow.table().row(2).mac, stayed = program.mainWindow.table().row(1).mac;
        QVERIFY(moved != stayed);
        program.focus(1);
        boxes->clear();
        QVERIFY(whileModal(ui(program.mainWindow).changeIpButton, &program.changeIpDialog, [&] {
            program.changeIpDialog.addressEdit->setAddressText("192.168.1.51");
            pressInAddress(program.changeIpDialog.addressEdit, Qt::Key_Return);
            QVERIFY(!program.changeIpDialog.isVisible());
        }));
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.listed(0), (QStringList{"192.168.1.51", "192.168.1.50", "192.168.1.20"}));
        QCOMPARE(program.mainWindow.table().row(1).mac, moved);
        QCOMPARE(program.mainWindow.table().row(2).mac, stayed);
        for (int item = 0; item < 3; ++item) QVERIFY(!program.hasIcon(item));
        QCOMPARE(program.listed(2), QStringList(3, "VA/VB/VC"));

        // Both can be written now, each alone.
        const QList<QByteArray> expected = fullWrite("192.168.1.3", "192.168.1.254", "255.255.255.0");
        for (int item : {0, 1}) {
            program.focus(item);
            QVERIFY(whileModal(
                &program.settingsDialog, [&] { ui(program.mainWindow).setButton->click(); },
                [&] {
                    program.settingsDialog.serverEdit->setAddressText("192.168.1.3");
                    program.settingsDialog.setButton->click();
                    QVERIFY(!program.settingsDialog.isVisible());
                }));
        }
        QVERIFY(boxes->shown.isEmpty());
        for (const QString &mac : {moved, stayed}) QCOMPARE(shop.firstWrite(nameOf(mac)), expected);
        QCOMPARE(program.listed(1), (QStringList{"192.168.1.3", "192.168.1.3", "192.168.1.2"}));
    }
};

QTEST_MAIN(SharedAddressE2eTests)
#include "shared_address_e2e_tests.moc"
