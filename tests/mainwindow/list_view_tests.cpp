// The main window's list as the user arranges it: the MAC column after the address, the
// columns the header's menu shows or hides.
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/main_window_controls.h"

#include <QAction>
#include <QHeaderView>
#include <QtTest>

using devicelist::DeviceListModel;
using mainwindow::MainWindow;

namespace {

// The titles of the shown columns, left to right.
QStringList shownTitles(const QTreeView *list) {
    QStringList titles;
    const QHeaderView *header = list->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column)) titles << list->model()->headerData(column, Qt::Horizontal).toString();
    }
    return titles;
}

struct Fixture {
    testsupport::ScriptedExchange fakes{30};
    MainWindow form{*fakes.exchange, fakes.table, fakes.boxes};
    testsupport::MainWindowControls ui = testsupport::ui(form);

    // Lists `ips` with MACs 0.36.119.2.5.<n> and servers 10.0.9.<n>, n counting from 1.
    void list(const QStringList &ips) {
        for (int n = 1; n <= ips.size(); ++n) {
            comm::DeviceRow &row = form.table().row(n);
            row.ip = ips[n - 1];
            row.mac = QString("0.36.119.2.5.%1").arg(n);
            row.serverIp = QString("10.0.9.%1").arg(n);
            row.answered = true;
        }
        form.listDevices();
    }
    QAction *columnAction(const char *name) const { return ui.deviceList->header()->findChild<QAction *>(name); }
};

}  // namespace

class ListViewTests : public QObject {
    Q_OBJECT
private slots:
    void theMacFollowsTheAddressAndTheRestWaits() {
        Fixture f;
        f.list({"10.0.0.1", "10.0.0.2"});
        QCOMPARE(shownTitles(f.ui.deviceList),
                 (QStringList{"Price Checker's IP", "MAC", "Server's IP", "Price Checker's type"}));
        // Each row its own MAC, in the program's order (the larger last octet first).
        QCOMPARE(f.ui.itemText(0, DeviceListModel::IpColumn), QString("10.0.0.2"));
        QCOMPARE(f.ui.itemText(0, DeviceListModel::MacColumn), QString("0.36.119.2.5.2"));
        QCOMPARE(f.ui.itemText(1, DeviceListModel::MacColumn), QString("0.36.119.2.5.1"));
        // The classic columns keep their widths.
        QCOMPARE(f.ui.deviceList->columnWidth(DeviceListModel::TypeColumn), 170);
    }

    void theHeadersMenuShowsAndHidesColumns() {
        Fixture f;
        f.list({"10.0.0.1"});
        const QList<QAction *> menu = f.ui.deviceList->header()->actions();
        QCOMPARE(menu.size(), 4);
        QCOMPARE(f.ui.deviceList->header()->contextMenuPolicy(), Qt::ActionsContextMenu);
        for (const char *name : {"actColumnRouter", "actColumnDisplayMode", "actColumnStatus"}) {
            QAction *action = f.columnAction(name);
            QVERIFY2(action && action->isCheckable() && !action->isChecked(), name);
            action->trigger();
        }
        QCOMPARE(shownTitles(f.ui.deviceList),
                 (QStringList{"Price Checker's IP", "MAC", "Server's IP", "Price Checker's type", "Router's IP",
                              "Display mode", "Status"}));
        QVERIFY(f.ui.deviceList->columnWidth(DeviceListModel::StatusColumn) > 0);
        QCOMPARE(f.ui.itemText(0, DeviceListModel::StatusColumn), QString("OK"));
        QVERIFY(f.columnAction("actColumnMac")->isChecked());
        f.columnAction("actColumnMac")->trigger();
        f.columnAction("actColumnStatus")->trigger();
        QCOMPARE(shownTitles(f.ui.deviceList), (QStringList{"Price Checker's IP", "Server's IP", "Price Checker's type",
                                                            "Router's IP", "Display mode"}));
        // A refresh keeps the user's choice for the run.
        f.list({"10.0.0.1", "10.0.0.2"});
        QVERIFY(f.ui.deviceList->header()->isSectionHidden(DeviceListModel::MacColumn));
    }
};

QTEST_MAIN(ListViewTests)
#include "list_view_tests.moc"
