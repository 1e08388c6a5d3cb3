// The list's order by a column: addresses and MACs by their numbers, a second direction, the
// program's order back, and which device each row of the order shows; the find, by address,
// server, MAC and name.
#include "devicelist/device_list_proxy.h"

#include <QtTest>

using devicelist::DeviceListModel;
using devicelist::DeviceListProxy;

namespace {

// Table rows 1..n in the program's order; `values` go into `column`, the other fields are
// distinct so that a row shown is known by them.
void fill(comm::DeviceTable &table, int column, const QStringList &values) {
    for (int n = 1; n <= values.size(); ++n) {
        comm::DeviceRow &row = table.row(n);
        row.ip = QString("10.1.1.%1").arg(n);
        row.mac = QString("0.36.119.2.6.%1").arg(n);
        row.serverIp = QString("10.2.2.%1").arg(n);
        row.routerIp = QString("10.3.3.%1").arg(n);
        row.answered = true;
        const QString &value = values[n - 1];
        switch (column) {
        case DeviceListModel::IpColumn: row.ip = value; break;
        case DeviceListModel::MacColumn: row.mac = value; break;
        case DeviceListModel::ServerColumn: row.serverIp = value; break;
        case DeviceListModel::RouterColumn: row.routerIp = value; break;
        case DeviceListModel::StatusColumn: row.answered = value == "ok"; break;
        }
    }
}

// The table rows the proxy shows, top to bottom.
QList<int> shownRows(const DeviceListProxy &proxy) {
    QList<int> rows;
    for (int r = 0; r < proxy.rowCount(); ++r) rows << proxy.tableRow(r);
    return rows;
}

}  // namespace

class DeviceListProxyTests : public QObject {
    Q_OBJECT
private slots:
    void order_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("values");  // of table rows 1, 2, ...
        QTest::addColumn<QList<int>>("ascending");
        QTest::addColumn<QList<int>>("descending");
        using M = DeviceListModel;
        QTest::newRow("addresses by number, not text")
            << int(M::IpColumn) << QStringList{"192.168.1.200", "192.168.1.5", "10.0.0.10", "10.0.0.9", "9.255.255.255"}
            << QList<int>{5, 4, 3, 2, 1} << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("last octet 128 and more: no signed order")
            << int(M::IpColumn) << QStringList{"10.0.0.127", "10.0.0.128", "10.0.0.1"} << QList<int>{3, 1, 2}
            << QList<int>{2, 1, 3};
        // A server not read comes first; equal servers keep the program's order both ways.
        QTest::newRow("servers, unknown and equal")
            << int(M::ServerColumn) << QStringList{"10.0.9.10", "", "10.0.9.9", "10.0.9.10"} << QList<int>{2, 3, 1, 4}
            << QList<int>{1, 4, 3, 2};
        QTest::newRow("routers") << int(M::RouterColumn) << QStringList{"172.16.0.1", "10.0.0.254"} << QList<int>{2, 1}
                                 << QList<int>{1, 2};
        QTest::newRow("MACs by their bytes")
            << int(M::MacColumn)
            << QStringList{"0.36.119.2.5.100", "0.36.119.2.5.20", "0.36.119.10.0.0", "0.36.119.2.5.3"}
            << QList<int>{4, 2, 1, 3} << QList<int>{3, 1, 2, 4};
        QTest::newRow("status as text") << int(M::StatusColumn) << QStringList{"ok", "no", "ok"} << QList<int>{2, 1, 3}
                                        << QList<int>{1, 3, 2};
    }
    void order() {
        QFETCH(int, column);
        QFETCH(QStringList, values);
        QFETCH(QList<int>, ascending);
        QFETCH(QList<int>, descending);
        comm::DeviceTable table;
        fill(table, column, values);
        DeviceListModel model(table);
        DeviceListProxy proxy(&model);
        model.showTable();
        QList<int> programOrder;
        for (int n = 1; n <= values.size(); ++n) programOrder << n;
        QCOMPARE(shownRows(proxy), programOrder);  // nothing chosen: the program's order
        QVERIFY(!proxy.sorted());
        proxy.sort(column, Qt::AscendingOrder);
        QCOMPARE(shownRows(proxy), ascending);
        QVERIFY(proxy.sorted());
        proxy.sort(column, Qt::DescendingOrder);
        QCOMPARE(shownRows(proxy), descending);
        proxy.sort(-1);
        QCOMPARE(shownRows(proxy), programOrder);
        QVERIFY(!proxy.sorted());
    }

    // Each row of the order names the device it shows, and the device its row.
    void rowsNameTheirDevices() {
        comm::DeviceTable table;
        fill(table, DeviceListModel::IpColumn, {"10.0.0.30", "10.0.0.4", "10.0.0.200", "10.0.0.1"});
        DeviceListModel model(table);
        DeviceListProxy proxy(&model);
        model.showTable();
        proxy.sort(DeviceListModel::IpColumn, Qt::DescendingOrder);
        QCOMPARE(shownRows(proxy), (QList<int>{3, 1, 2, 4}));
        for (int r = 0; r < proxy.rowCount(); ++r) {
            const int row = proxy.tableRow(r);
            QCOMPARE(proxy.index(r, DeviceListModel::IpColumn).data().toString(), table.row(row).ip);
            QCOMPARE(proxy.index(r, DeviceListModel::MacColumn).data().toString(), table.row(row).mac);
            QCOMPARE(proxy.rowOfTableRow(row), r);
        }
        QCOMPARE(proxy.tableRow(4), 0);  // no such row
        QCOMPARE(proxy.rowOfTableRow(5), -1);
        // A refresh rebuilds the list; the order stays.
        table.row(5).ip = "10.0.0.100";
        table.row(5).mac = "0.36.119.2.6.5";
        model.showTable();
        QCOMPARE(shownRows(proxy), (QList<int>{3, 5, 1, 2, 4}));
    }

    void find_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("shown");  // table rows, in the program's order
        // Row 1: 192.168.1.20, MAC 0.36.119.2.5.17 (00:24:77:02:05:11), server 192.168.1.2
        // Row 2: 192.168.1.21, MAC 0.36.119.2.171.255 (00:24:77:02:ab:ff), server 192.168.1.3
        // Row 3: 10.0.0.5,     MAC 0.36.119.3.5.1 (00:24:77:03:05:01), server not read
        // Names: row 1 "TILL 2", row 2 "Deli", row 3 none; owner "SHOP12" on row 2.
        QTest::newRow("nothing: every row") << "" << QList<int>{1, 2, 3};
        QTest::newRow("blanks only: every row") << "  " << QList<int>{1, 2, 3};
        QTest::newRow("address fragment") << "168.1.2" << QList<int>{1, 2};
        QTest::newRow("whole address") << "192.168.1.21" << QList<int>{2};
        QTest::newRow("server") << "192.168.1.3" << QList<int>{2};
        QTest::newRow("address or server") << "192.168.1.2" << QList<int>{1, 2};
        QTest::newRow("MAC, module form") << "2.5.17" << QList<int>{1};
        QTest::newRow("MAC, leading zeros") << "002.171" << QList<int>{2};
        QTest::newRow("MAC, colons") << "02:05:11" << QList<int>{1};
        QTest::newRow("MAC, dashes") << "03-05" << QList<int>{3};
        QTest::newRow("MAC, hex digits") << "770205" << QList<int>{1};
        QTest::newRow("MAC, upper case hex") << "AB:FF" << QList<int>{2};
        QTest::newRow("whole MAC, colons") << "00:24:77:02:ab:ff" << QList<int>{2};
        QTest::newRow("blanks around") << " 10.0.0.5 " << QList<int>{3};
        QTest::newRow("name") << "deli" << QList<int>{2};
        QTest::newRow("part of a name") << "ll 2" << QList<int>{1};
        QTest::newRow("name, any case") << "till" << QList<int>{1};
        QTest::newRow("owner name: not the device's") << "SHOP12" << QList<int>{};
        QTest::newRow("no such device") << "172.16" << QList<int>{};
    }
    void find() {
        QFETCH(QString, text);
        QFETCH(QList<int>, shown);
        comm::DeviceTable table;
        table.row(1) = {"192.168.1.20", "0.36.119.2.5.17", "", "192.168.1.2", "", true, false};
        table.row(2) = {"192.168.1.21", "0.36.119.2.171.255", "", "192.168.1.3", "", true, false};
        table.row(3) = {"10.0.0.5", "0.36.119.3.5.1", "", "", "", false, false};
        table.row(1).status.deviceName = "TILL 2";
        table.row(2).status.deviceName = "Deli";
        table.row(2).status.ownerName = "SHOP12";
        DeviceListModel model(table);
        DeviceListProxy proxy(&model);
        model.showTable();
        proxy.setFindText(text);
        QCOMPARE(shownRows(proxy), shown);
        QCOMPARE(proxy.filtered(), !text.trimmed().isEmpty());
        // Sorted and found, each row still names its device.
        proxy.sort(DeviceListModel::IpColumn, Qt::DescendingOrder);
        for (int r = 0; r < proxy.rowCount(); ++r) {
            QVERIFY(shown.contains(proxy.tableRow(r)));
            QCOMPARE(proxy.index(r, DeviceListModel::IpColumn).data().toString(), table.row(proxy.tableRow(r)).ip);
        }
        for (int row = 1; row <= 3; ++row) QCOMPARE(proxy.rowOfTableRow(row) >= 0, shown.contains(row));
        proxy.setFindText({});
        QCOMPARE(proxy.rowCount(), 3);
    }

    // A type found while sorted by type moves its row.
    void aTypeFoundMovesItsRowWhenSortedByType() {
        comm::DeviceTable table;
        fill(table, DeviceListModel::IpColumn, {"10.0.0.1", "10.0.0.2"});
        DeviceListModel model(table);
        DeviceListProxy proxy(&model);
        model.showTable();
        proxy.sort(DeviceListModel::TypeColumn, Qt::AscendingOrder);
        QCOMPARE(shownRows(proxy), (QList<int>{1, 2}));       // both wait for their type
        table.row(1).typeAnswer = comm::TypeAnswer::Unknown;  // "????"
        model.typeChanged(1);
        table.row(2).typeAnswer = comm::TypeAnswer::FixedMode;  // "VA/VB/VC"
        model.typeChanged(2);
        QCOMPARE(shownRows(proxy), (QList<int>{1, 2}));
        table.row(1).typeAnswer = comm::TypeAnswer::SelectableMode;  // "VKR ..."
        model.typeChanged(1);
        QCOMPARE(shownRows(proxy), (QList<int>{2, 1}));
    }
};

QTEST_GUILESS_MAIN(DeviceListProxyTests)
#include "device_list_proxy_tests.moc"
