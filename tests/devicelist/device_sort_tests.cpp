// The list order and what a swap of two rows with the same address does.
#include "devicelist/device_sort.h"

#include <QtTest>

using comm::DeviceTable;
using devicelist::sortDeviceTable;
using devicelist::sortKey;

namespace {

// Rows count from 1 and the walk ends at the first free row, so a gap left by a sort would show as
// a list too short.
QStringList ipsInTableOrder(const DeviceTable &table) {
    QStringList ips;
    for (int row = 1; row <= DeviceTable::Rows && table.row(row).inUse(); ++row) ips << table.row(row).ip;
    return ips;
}

}  // namespace

class DeviceSortTests : public QObject {
    Q_OBJECT
private slots:
    void keyIsInetAddrReadAsSigned() {
        QCOMPARE(sortKey("10.0.0.127"), std::int32_t(0x7f00000a));
        QCOMPARE(sortKey("10.0.0.128"), std::int32_t(0x8000000a));
        QVERIFY(sortKey("10.0.0.128") < 0);
    }

    void order_data() {
        QTest::addColumn<QStringList>("arrival");
        QTest::addColumn<QStringList>("listed");
        // Highest signed key first, so the last octet weighs most: .127 leads with 0x7f00000a,
        // then .10, .5 and .1 follow; .200 (0xc801a8c0) and .128 (0x8000000a) are negative and end
        // the list.
        const QStringList example{"10.0.0.127",  "192.168.1.10",  "192.168.1.5",
                                  "192.168.2.1", "192.168.1.200", "10.0.0.128"};
        QTest::newRow("example, reversed arrival") << QStringList{example.rbegin(), example.rend()} << example;
        QTest::newRow("example, shuffled")
            << QStringList{"192.168.2.1", "10.0.0.128", "192.168.1.5", "10.0.0.127", "192.168.1.200", "192.168.1.10"}
            << example;
        QTest::newRow("128 and 127") << QStringList{"10.0.0.128", "10.0.0.127"}
                                     << QStringList{"10.0.0.127", "10.0.0.128"};
        QTest::newRow(".200 after .5") << QStringList{"192.168.1.200", "192.168.1.5"}
                                       << QStringList{"192.168.1.5", "192.168.1.200"};
        QTest::newRow("one row") << QStringList{"1.2.3.4"} << QStringList{"1.2.3.4"};
        QTest::newRow("empty") << QStringList{} << QStringList{};
    }
    void order() {
        QFETCH(QStringList, arrival);
        QFETCH(QStringList, listed);
        DeviceTable table;
        for (int i = 0; i < arrival.size(); ++i) {
            table.row(i + 1).ip = arrival[i];
            table.row(i + 1).mac = QString("mac-%1").arg(arrival[i]);
        }
        sortDeviceTable(table);
        QCOMPARE(ipsInTableOrder(table), listed);
        for (int i = 0; i < listed.size(); ++i) QCOMPARE(table.row(i + 1).mac, "mac-" + listed[i]);  // whole rows move
    }

    // Equal keys still touch the rows: the upper one loses its answered mark, the lower one keeps
    // it.
    void sameAddressTwiceClearsAnsweredOfTheUpperRow() {
        DeviceTable table;
        table.row(1) = {"10.0.0.5", "m1", "", "s1", "", true};
        table.row(2) = {"10.0.0.5", "m2", "", "s2", "", true};
        sortDeviceTable(table);
        QCOMPARE(table.row(1).answered, false);
        QCOMPARE(table.row(2).answered, true);
    }

    void fullTableIsSortedCompletely() {
        DeviceTable table;
        // The last octet differs in each row, so no two keys are equal and the answered marks play
        // no part.
        for (int i = 1; i <= DeviceTable::Rows; ++i) table.row(i).ip = QString("10.0.%1.%2").arg(i % 7).arg(i);
        sortDeviceTable(table);
        // A row lost or emptied on the way would cut this count short.
        QCOMPARE(ipsInTableOrder(table).size(), DeviceTable::Rows);
        for (int i = 1; i < DeviceTable::Rows; ++i) QVERIFY(sortKey(table.row(i).ip) >= sortKey(table.row(i + 1).ip));
    }
};

QTEST_GUILESS_MAIN(DeviceSortTests)
#include "device_sort_tests.moc"
