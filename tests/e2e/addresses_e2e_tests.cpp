// "&Change IP" and "&Auto IP" over the test network: real sockets, the real 2000 ms and
// pcsim, which moves a device when its assign broadcast arrives.
#include "controls/ip_address_edit.h"
#include "dialogs/auto_ip_preview.h"
#include "dialogs/modal_steps.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"

#include <QTreeView>
#include <QtTest>

using namespace testsupport;

namespace {

// The address the list shows for the module with `mac`.
QString listedAddressOf(const comm::DeviceTable &table, const QString &mac) {
    // Table rows count from 1, so the loop runs up to and including count(); the first row with
    // the MAC wins.
    for (int row = 1; row <= table.count(); ++row)
        if (table.row(row).mac == mac) return table.row(row).ip;
    // An unlisted MAC gives an empty string, so a comparison with an expected address fails
    // instead of reading a row that does not exist.
    return {};
}

// The program as main() builds it, without the detail queries.

// Listed (table order) as .20, .7, .130.
const QString MacA = "0.36.119.2.5.20", MacB = "0.36.119.2.5.7", MacC = "0.36.119.2.5.130";
// One description line per device, deliberately not in the order the list shows them. `extraForB`
// is appended to b's line only, so a test can make that one device behave differently while a and
// c stay normal.
QStringList shop(const QString &extraForB = {}) {
    return {"ip=192.168.1.130 mac=" + MacC + " name=c", "ip=192.168.1.7 mac=" + MacB + " name=b " + extraForB,
            "ip=192.168.1.20 mac=" + MacA + " name=a"};
}

QByteArray assign(const QString &mac, const QString &ip) { return ("A" + mac + "//" + ip).toLatin1(); }

// The assign broadcasts a device heard, in order.
QList<QByteArray> assignsHeard(const SimulatedShop &shop, const QString &device) {
    QList<QByteArray> heard;
    for (const QByteArray &data : shop.receivedBy(device))
        if (data.startsWith('A')) heard << data;
    return heard;
}
// Of `heard`, the assign broadcasts for the module with `mac`, in order.
QList<QByteArray> assignsOf(const QList<QByteArray> &heard, const QString &mac) {
    QList<QByteArray> of;
    for (const QByteArray &data : heard)
        if (data.startsWith(("A" + mac + "//").toLatin1())) of << data;
    return of;
}
int discoveriesHeard(const SimulatedShop &shop, const QString &device) {
    return int(shop.receivedBy(device).count("X"));
}

}  // namespace

class AddressesE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void changeIpMovesTheDevice() {
        SimulatedShop devices(shop());
        QVERIFY(devices.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(), (QStringList{"192.168.1.20", "192.168.1.7", "192.168.1.130"}));
        ui(program.mainWindow).focusItem(1);
        QVERIFY(whileModal(ui(program.mainWindow).changeIpButton, &program.changeIpDialog, [&] {
            QCOMPARE(program.changeIpDialog.addressEdit->addressText(), QString("192.168.1.7"));
            program.changeIpDialog.addressEdit->setAddressText("192.168.1.77");
            pressInAddress(program.changeIpDialog.addressEdit, Qt::Key_Return);
            QVERIFY(!program.changeIpDialog.isVisible());
        }));
        QVERIFY(boxes->shown.isEmpty());
        // Every try is answered "A" by the module (from its new address after the first):
        // all five are sent, and the module takes the address.
        QCOMPARE(assignsHeard(devices, "b"), QList<QByteArray>(5, assign(MacB, "192.168.1.77")));
        QCOMPARE(program.listed(), (QStringList{"192.168.1.77", "192.168.1.20", "192.168.1.130"}));
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacB), QString("192.168.1.77"));
        QCOMPARE(discoveriesHeard(devices, "b"), 2);
    }

    // The module's refusal of the assign is its answer: said once, the dialog stays open.
    void refusedChangeKeepsTheDialogOpen_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("message");
        QTest::newRow("D") << "answer.ASSIGN=D"
                           << "No access - probably incorrect password";
        QTest::newRow("C") << "answer.ASSIGN=C"
                           << "Incorrect name or function parameter";
        QTest::newRow("F") << "answer.ASSIGN=F"
                           << "Internal error";
        // A busy module: "R" to its log-in marks it in the list, "R" to the assign refuses.
        QTest::newRow("busy") << "busy=1"
                              << "Price checker busy - another programming session in progress";
    }
    void refusedChangeKeepsTheDialogOpen() {
        QFETCH(QString, module);
        QFETCH(QString, message);
        SimulatedShop devices(shop(module));
        QVERIFY(devices.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.listed().at(1), QString("192.168.1.7"));
        QCOMPARE(program.hasIcon(1), module == "busy=1");
        ui(program.mainWindow).focusItem(1);
        QVERIFY(whileModal(ui(program.mainWindow).changeIpButton, &program.changeIpDialog, [&] {
            program.changeIpDialog.addressEdit->setAddressText("192.168.1.77");
            pressInAddress(program.changeIpDialog.addressEdit, Qt::Key_Return);
            QVERIFY(program.changeIpDialog.isVisible());
        }));
        QCOMPARE(boxes->texts(), QStringList{message});
        QCOMPARE(assignsHeard(devices, "b"), QList<QByteArray>{assign(MacB, "192.168.1.77")});
        QCOMPARE(discoveriesHeard(devices, "b"), 1);  // no refresh
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacB), QString("192.168.1.7"));  // it kept its address
    }

    // The addresses are numbered in table order and given together: each module's five tries
    // are in order, the modules' tries interleave as they go.
    void autoIpNumbersInTableOrder() {
        SimulatedShop devices(shop());
        QVERIFY(devices.started());
        ProgramUnderTest program(*boxes);
        StartWhenPreviewed previewed(program.autoIpDialog.previewDialog,
                                     program.autoIpDialog.previewDialog->startButton);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(whileModal(ui(program.mainWindow).autoIpButton, &program.autoIpDialog, [&] {
            program.autoIpDialog.startAddressEdit->setAddressText("192.168.1.50");
            pressInAddress(program.autoIpDialog.startAddressEdit, Qt::Key_Return);
            QVERIFY(!program.autoIpDialog.isVisible());
        }));
        QVERIFY(boxes->shown.isEmpty());
        const QList<std::pair<QString, QString>> given{{MacA, "192.168.1.50"},
                                                       {MacB, "192.168.1.51"},
                                                       {MacC, "192.168.1.52"}};
        for (const QString &device : QStringList{"a", "b", "c"}) {
            const QList<QByteArray> heard = assignsHeard(devices, device);
            QCOMPARE(heard.size(), 15);  // every assign broadcast reached every device
            for (const auto &[mac, ip] : given) QCOMPARE(assignsOf(heard, mac), QList<QByteArray>(5, assign(mac, ip)));
        }
        QCOMPARE(program.listed(), (QStringList{"192.168.1.52", "192.168.1.51", "192.168.1.50"}));
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacA), QString("192.168.1.50"));
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacB), QString("192.168.1.51"));
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacC), QString("192.168.1.52"));
        QCOMPARE(discoveriesHeard(devices, "c"), 2);  // the list was refreshed once
    }

    // A module refuses its new address: the others take theirs all the same, and the refusal is
    // told once at the end, in one box; the dialog stays open on the refreshed list.
    void autoIpTellsTheRefusedRowAndMovesTheOthers() {
        SimulatedShop devices(shop("answer.ASSIGN=D"));
        QVERIFY(devices.started());
        ProgramUnderTest program(*boxes);
        StartWhenPreviewed previewed(program.autoIpDialog.previewDialog,
                                     program.autoIpDialog.previewDialog->startButton);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(whileModal(ui(program.mainWindow).autoIpButton, &program.autoIpDialog, [&] {
            program.autoIpDialog.startAddressEdit->setAddressText("192.168.1.50");
            pressInAddress(program.autoIpDialog.startAddressEdit, Qt::Key_Return);
            QVERIFY(program.autoIpDialog.isVisible());
        }));
        QCOMPARE(boxes->texts(), QStringList{"These price checkers were not given their new address:\r"
                                             "192.168.1.7 (0.36.119.2.5.7): No access - probably incorrect password"});
        const QList<QByteArray> heard = assignsHeard(devices, "c");
        QCOMPARE(assignsOf(heard, MacA), QList<QByteArray>(5, assign(MacA, "192.168.1.50")));
        QCOMPARE(assignsOf(heard, MacB), QList<QByteArray>{assign(MacB, "192.168.1.51")});  // refused: no more tries
        QCOMPARE(assignsOf(heard, MacC), QList<QByteArray>(5, assign(MacC, "192.168.1.52")));
        QCOMPARE(heard.size(), 11);
        QCOMPARE(discoveriesHeard(devices, "c"), 2);  // the list was refreshed after the run
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacA), QString("192.168.1.50"));
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacB), QString("192.168.1.7"));
        QCOMPARE(listedAddressOf(program.mainWindow.table(), MacC), QString("192.168.1.52"));
    }

    void autoIpReachingBroadcastSendsNothing() {
        SimulatedShop devices(shop());
        QVERIFY(devices.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(whileModal(ui(program.mainWindow).autoIpButton, &program.autoIpDialog, [&] {
            program.autoIpDialog.startAddressEdit->setAddressText("192.168.1.253");  // row 3 would get .255
            pressInAddress(program.autoIpDialog.startAddressEdit, Qt::Key_Return);
            QVERIFY(program.autoIpDialog.isVisible());
        }));
        QCOMPARE(boxes->texts(), QStringList{"Bad beginning price checker's IP"});
        // The refresh's last acknowledgement is sent without a wait: count once it has landed.
        const qsizetype heardAfterRefresh = devices.settledCount();
        QTest::qWait(200);
        QCOMPARE(devices.received().size(), heardAfterRefresh);
        for (const Received &r : devices.received()) QVERIFY(!r.data.startsWith("A"));  // no assign broadcast
    }
};

// Supplies main() with the application object the dialogs need and runs each private slot as a
// test.
QTEST_MAIN(AddressesE2eTests)
#include "addresses_e2e_tests.moc"
