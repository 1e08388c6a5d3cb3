// The completed list over the test network: server addresses, types and icons from
// simulated devices, a module that refuses the log-in, a reply from a third host, and
// the acknowledgement of the type reply.
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"

#include <QTreeView>
#include <QtTest>

using namespace mainwindow;
using testsupport::SimulatedShop;

namespace {

const QString Settings = " server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0";

}  // namespace

class DetailsE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void everyKindOfPriceCheckerIsListedWithItsDetails() {
        SimulatedShop shop(
            {"ip=192.168.1.24 mac=0.36.119.2.5.4 name=unknown type=7" + Settings,
             "ip=192.168.1.23 mac=0.36.119.2.5.3 name=twoline type=2 threeline=0" + Settings,
             "ip=192.168.1.22 mac=0.36.119.2.5.2 name=threeline type=2 threeline=1" + Settings,
             "ip=192.168.1.21 mac=0.36.119.2.5.1 name=fixed type=1 server=192.168.1.3" + QString(" silent.L=1")});
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(0), (QStringList{"192.168.1.24", "192.168.1.23", "192.168.1.22", "192.168.1.21"}));
        QCOMPARE(program.listed(1), (QStringList{"192.168.1.2", "192.168.1.2", "192.168.1.2", "192.168.1.3"}));
        QCOMPARE(program.listed(2),
                 (QStringList{"????", "VKR (mode: 2-lines)", "VKR (mode: 3-lines/free)", "VA/VB/VC"}));
        for (int item = 0; item < 4; ++item) QVERIFY(!program.hasIcon(item));
        QCOMPARE(program.mainWindow.cursor().shape(), Qt::ArrowCursor);
        const comm::DeviceTable &t = program.mainWindow.table();
        QCOMPARE(t.row(1).modeSelectable, false);
        QCOMPARE(t.row(2).modeSelectable, true);
        QCOMPARE(t.row(2).threeLine, false);
        QCOMPARE(t.row(3).threeLine, true);
        QCOMPARE(t.row(4).routerIp, QString("0.0.0.0"));
        QVERIFY(boxes->shown.isEmpty());
        // The fixed model missed one log-in and answered the next try.
        QCOMPARE(shop.receivedBy("fixed").mid(0, 3), (QList<QByteArray>{"X", "L", "L"}));
        // Each type reply was acknowledged to the device with its own second byte. The
        // acknowledgement is sent without a wait: let it land before reading the record.
        QTRY_COMPARE(shop.receivedBy("threeline", 1001).size(), 2);
        const QList<QByteArray> frames = shop.receivedBy("threeline", 1001);
        QCOMPARE(frames[0], QByteArray::fromHex("02803303"));
        QCOMPARE(frames[1], QByteArray::fromHex("02010603"));
    }

    // A module with a password is marked as one, without a box. Every other price checker is
    // asked for its router and its type, although that one did not answer its log-in.
    void moduleWithAPasswordIsMarkedAndTheOthersAreRead() {
        SimulatedShop shop({"ip=192.168.1.31 mac=0.36.119.2.5.1 name=a" + Settings,
                            "ip=192.168.1.32 mac=0.36.119.2.5.2 name=locked password=secret" + Settings,
                            "ip=192.168.1.33 mac=0.36.119.2.5.3 name=c" + Settings});
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.mainWindow.listModel().device(1).status, devicelist::DeviceStatus::PasswordNeeded);
        QCOMPARE(program.listed(0), (QStringList{"192.168.1.33", "192.168.1.32", "192.168.1.31"}));
        QCOMPARE(program.listed(1), (QStringList{"192.168.1.2", "", "192.168.1.2"}));
        QVERIFY(program.hasIcon(1) && !program.hasIcon(0) && !program.hasIcon(2));
        const comm::DeviceTable &t = program.mainWindow.table();
        for (int row = 1; row <= 3; ++row) {
            const bool locked = t.row(row).mac == "0.36.119.2.5.2";
            QCOMPARE(t.row(row).routerIp, locked ? QString() : QString("192.168.1.254"));
        }
        for (const char *name : {"c", "a"}) QCOMPARE(shop.receivedBy(name).count("GGI"), 1);
        for (const QByteArray &data : shop.receivedBy("locked")) QVERIFY2(!data.startsWith('G'), data.constData());
        // Every row that answered is asked for its type, past the one that did not.
        for (const char *name : {"c", "a"})
            QTRY_COMPARE(shop.receivedBy(name, 1001).size(), 2);  // the acknowledgement lands after the reply
        QCOMPARE(shop.receivedBy("locked", 1001).size(), 0);
        QCOMPARE(program.listed(2), (QStringList{"VA/VB/VC", "", "VA/VB/VC"}));
    }

    void replyFromAnotherAddressIsNotAccepted() {
        // The module answers its server-address query from a second address of its host.
        SimulatedShop shop({"ip=192.168.1.41 mac=0.36.119.2.5.1 name=a" + Settings + " from.GDI=192.168.1.99"});
        QVERIFY(shop.started());
        testsupport::ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(1), QStringList{""});
        QVERIFY(program.hasIcon(0));
        QCOMPARE(program.mainWindow.table().row(1).answered, false);
        QCOMPARE(shop.receivedBy("a").count("GDI"), 2);
    }
};

QTEST_MAIN(DetailsE2eTests)
#include "details_e2e_tests.moc"
