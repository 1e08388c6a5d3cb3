// The main window's list as the user arranges it: the MAC column after the address, the
// columns the header's menu shows or hides (the name once a module has one), the MAC as on the
// label, the marks and their tool tips, the sort, the find, several rows chosen and the rows'
// height.
#include "mainwindow/find_bar.h"
#include "mainwindow/list_export.h"
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/main_window_controls.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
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
    Fixture() { form.setCollectionWindowMs(30); }

    // Lists `ips` with MACs 0.36.119.2.5.<n> and servers 10.0.9.<n>, n counting from 1; those
    // in `byAddress` were found by their address.
    void list(const QStringList &ips, const QStringList &byAddress = {}) {
        form.table().clear();
        for (int n = 1; n <= ips.size(); ++n) {
            comm::DeviceRow &row = form.table().row(n);
            row.ip = ips[n - 1];
            row.mac = QString("0.36.119.2.5.%1").arg(n);
            row.serverIp = QString("10.0.9.%1").arg(n);
            row.answered = true;
            if (byAddress.contains(row.ip)) row.reached = comm::Reached::Address;
        }
        form.listDevices();
    }
    QAction *columnAction(const char *name) const { return ui.deviceList->header()->findChild<QAction *>(name); }
    QStringList shown(int column = DeviceListModel::IpColumn) const {
        QStringList texts;
        for (int i = 0; i < ui.itemCount(); ++i) texts << ui.itemText(i, column);
        return texts;
    }
    // A click on the header of `column`, as the user makes it.
    void clickHeader(int column) const {
        QHeaderView *header = ui.deviceList->header();
        const QPoint middle(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    }
    void show() {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(!form.refreshing());  // the first activation's refresh finds nothing
    }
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
        QCOMPARE(menu.size(), 12);                                  // ten columns, a separator, the MAC's form
        QVERIFY(!f.columnAction("actColumnReached")->isChecked());  // every row answered the broadcast
        // What the module says of itself waits in the menu.
        for (const char *name : {"actColumnName", "actColumnOwnerName", "actColumnConnection", "actColumnAddressSource",
                                 "actColumnFirmware", "actMacOnLabel"}) {
            QAction *action = f.columnAction(name);
            QVERIFY2(action && action->isCheckable() && !action->isChecked(), name);
        }
        QCOMPARE(f.columnAction("actColumnConnection")->text(), QString("Connection"));
        QCOMPARE(f.columnAction("actColumnAddressSource")->text(), QString("Address from"));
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

    // The first row found by its address shows how every row was reached; once hidden by the
    // user, the column stays hidden for the run.
    void aRowFoundByItsAddressShowsTheReachedColumn() {
        Fixture f;
        f.list({"10.0.0.1"});
        QVERIFY(f.ui.deviceList->header()->isSectionHidden(DeviceListModel::ReachedColumn));
        f.list({"10.0.0.1", "10.20.0.5"}, {"10.20.0.5"});
        QVERIFY(!f.ui.deviceList->header()->isSectionHidden(DeviceListModel::ReachedColumn));
        QVERIFY(f.columnAction("actColumnReached")->isChecked());
        QCOMPARE(f.shown(DeviceListModel::ReachedColumn).size(), 2);
        QVERIFY(f.shown(DeviceListModel::ReachedColumn).contains("By address"));
        QVERIFY(f.shown(DeviceListModel::ReachedColumn).contains("Broadcast"));
        f.columnAction("actColumnReached")->trigger();
        f.list({"10.0.0.1", "10.20.0.5"}, {"10.20.0.5"});
        QVERIFY(f.ui.deviceList->header()->isSectionHidden(DeviceListModel::ReachedColumn));
    }

    // The name shows from the first module that has one, once for the run; its tool tip gives the
    // owner name.
    void theFirstNamedModuleShowsTheNameColumn() {
        Fixture f;
        f.list({"10.0.0.1", "10.0.0.2"});
        QVERIFY(f.ui.deviceList->header()->isSectionHidden(DeviceListModel::NameColumn));
        // Listed in the program's order: table row 1 is 10.0.0.2, row 2 is 10.0.0.1.
        f.form.table().row(2).status.deviceName = "till 1";
        f.form.table().row(2).status.ownerName = "SHOP";
        f.form.listDevices();
        QVERIFY(!f.ui.deviceList->header()->isSectionHidden(DeviceListModel::NameColumn));
        QVERIFY(f.columnAction("actColumnName")->isChecked());
        QVERIFY(f.ui.deviceList->columnWidth(DeviceListModel::NameColumn) > 0);
        QCOMPARE(f.shown(DeviceListModel::NameColumn), (QStringList{"", "till 1"}));
        const QModelIndex named = f.ui.deviceList->model()->index(1, DeviceListModel::NameColumn);
        QCOMPARE(named.data(Qt::ToolTipRole).toString(), QString("Owner name: SHOP"));
        QVERIFY(!f.ui.deviceList->model()->index(0, DeviceListModel::NameColumn).data(Qt::ToolTipRole).isValid());
        f.columnAction("actColumnName")->trigger();
        f.form.listDevices();
        QVERIFY(f.ui.deviceList->header()->isSectionHidden(DeviceListModel::NameColumn));
    }

    // A module that keeps looking for its server carries a mark of its own, which says so; the
    // other marks say what they mean too.
    void aModuleLookingForItsServerIsMarked() {
        Fixture f;
        f.list({"10.0.0.1", "10.0.0.2", "10.0.0.3"});
        // The program's order, the table's: .3, .2, .1.
        f.form.table().row(3).status.connection = comm::Connection::Arp;  // 10.0.0.1, server 10.0.9.1
        f.form.table().row(2).status.connection = comm::Connection::Udp;
        f.form.table().row(1).answered = false;
        f.form.listDevices();
        QVERIFY(f.ui.itemMarked(2));
        QVERIFY(!f.ui.itemMarked(1));
        QVERIFY(f.ui.itemMarked(0));
        QVERIFY(f.ui.itemMark(2).pixmap(16).toImage() != f.ui.itemMark(0).pixmap(16).toImage());
        const auto tip = [&](int item) {
            return f.ui.deviceList->model()->index(item, DeviceListModel::IpColumn).data(Qt::ToolTipRole).toString();
        };
        QCOMPARE(tip(2), QString("Looking for its server 10.0.9.1 on the network: no answer"));
        QCOMPARE(tip(1), QString());
        QCOMPARE(tip(0), QString("Did not answer after it was found: its settings are unknown"));
        QCOMPARE(f.ui.itemText(2, DeviceListModel::ConnectionColumn), QString("Looking for its server"));
    }

    // The MAC as printed on the label, when asked: the sort, the find and Copy keep the module's.
    void theMacCanBeShownAsOnTheLabel() {
        Fixture f;
        f.show();
        f.list({"10.0.0.1", "10.0.0.2", "10.0.0.3"});
        f.form.table().row(2).mac = "0.36.119.2.171.255";  // 10.0.0.2
        f.form.listDevices();
        QCOMPARE(f.shown(DeviceListModel::MacColumn),
                 (QStringList{"0.36.119.2.5.3", "0.36.119.2.171.255", "0.36.119.2.5.1"}));
        f.columnAction("actMacOnLabel")->trigger();
        QCOMPARE(f.shown(DeviceListModel::MacColumn),
                 (QStringList{"00:24:77:02:05:03", "00:24:77:02:AB:FF", "00:24:77:02:05:01"}));
        QVERIFY(f.ui.deviceList->columnWidth(DeviceListModel::MacColumn) > 0);
        f.clickHeader(DeviceListModel::MacColumn);  // by the MACs' numbers
        QCOMPARE(f.shown(DeviceListModel::MacColumn),
                 (QStringList{"00:24:77:02:05:01", "00:24:77:02:05:03", "00:24:77:02:AB:FF"}));
        f.form.findBar->findEdit->setText("2.171");  // the module's form still finds it
        QCOMPARE(f.shown(), QStringList{"10.0.0.2"});
        f.ui.focusItem(0);
        f.form.listExport().copySelected();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith("10.0.0.2\t0.36.119.2.171.255\t"));
        f.columnAction("actMacOnLabel")->trigger();
        QCOMPARE(f.shown(DeviceListModel::MacColumn), QStringList{"0.36.119.2.171.255"});
    }

    // The find matches the module's name too.
    void theFindMatchesAName() {
        Fixture f;
        f.show();
        f.list({"10.0.0.1", "10.0.0.2"});
        f.form.table().row(2).status.deviceName = "Deli";  // 10.0.0.1, second in the program's order
        f.form.listDevices();
        f.form.findBar->findEdit->setText("deli");
        QCOMPARE(f.shown(), QStringList{"10.0.0.1"});
    }

    void headerClicksSortReverseAndGiveTheProgramsOrderBack() {
        Fixture f;
        f.show();
        f.list({"192.168.1.200", "192.168.1.5", "192.168.1.10", "10.0.0.128"});
        const QStringList programs{"192.168.1.10", "192.168.1.5", "192.168.1.200", "10.0.0.128"};
        QCOMPARE(f.shown(), programs);
        QHeaderView *header = f.ui.deviceList->header();
        QVERIFY(header->sectionsClickable());
        QCOMPARE(header->sortIndicatorSection(), -1);  // the program's order at start

        f.clickHeader(DeviceListModel::IpColumn);
        QCOMPARE(f.shown(), (QStringList{"10.0.0.128", "192.168.1.5", "192.168.1.10", "192.168.1.200"}));
        QVERIFY(header->isSortIndicatorShown());
        QCOMPARE(header->sortIndicatorSection(), int(DeviceListModel::IpColumn));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        f.clickHeader(DeviceListModel::IpColumn);
        QCOMPARE(f.shown(), (QStringList{"192.168.1.200", "192.168.1.10", "192.168.1.5", "10.0.0.128"}));
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        f.clickHeader(DeviceListModel::IpColumn);
        QCOMPARE(f.shown(), programs);
        QCOMPARE(header->sortIndicatorSection(), -1);

        // By MAC, as numbers: table rows 1..4 hold MACs ending in 1..4.
        f.clickHeader(DeviceListModel::MacColumn);
        QCOMPARE(f.shown(DeviceListModel::MacColumn),
                 (QStringList{"0.36.119.2.5.1", "0.36.119.2.5.2", "0.36.119.2.5.3", "0.36.119.2.5.4"}));
        // A refresh keeps the order chosen.
        f.list({"10.0.0.1", "10.0.0.2"});
        QCOMPARE(f.shown(DeviceListModel::MacColumn), (QStringList{"0.36.119.2.5.1", "0.36.119.2.5.2"}));
    }

    // Sorted, every command acts on the device the user picked: the device the item shows.
    void commandsActOnTheClickedDeviceWhateverTheOrder() {
        Fixture f;
        f.show();
        f.list({"10.0.0.7", "10.0.0.30", "10.0.0.200", "10.0.0.4", "10.0.0.11"});
        f.clickHeader(DeviceListModel::ServerColumn);
        f.clickHeader(DeviceListModel::ServerColumn);  // servers descending
        QCOMPARE(f.shown(DeviceListModel::ServerColumn),
                 (QStringList{"10.0.9.5", "10.0.9.4", "10.0.9.3", "10.0.9.2", "10.0.9.1"}));
        QSignalSpy doubleClicked(&f.form, &MainWindow::listDoubleClicked);
        QSignalSpy set(&f.form, &MainWindow::setRequested);
        QSignalSpy changeIp(&f.form, &MainWindow::changeIpRequested);
        for (int item : {1, 4, 0}) {
            const QString ip = f.ui.itemText(item, DeviceListModel::IpColumn);
            const QString mac = f.ui.itemText(item, DeviceListModel::MacColumn);
            f.ui.doubleClickItem(item);
            QCOMPARE(doubleClicked.size(), 1);
            QCOMPARE(f.form.table().row(f.form.focusedRow()).ip, ip);
            QCOMPARE(f.form.table().row(f.form.focusedRow()).mac, mac);
            f.ui.setButton->click();
            QCOMPARE(set.size(), 1);
            QCOMPARE(f.form.table().row(f.form.focusedRow()).mac, mac);
            f.ui.changeIpButton->click();
            QCOMPARE(changeIp.size(), 1);
            QCOMPARE(f.form.table().row(f.form.focusedRow()).mac, mac);
            f.form.findChild<QAction *>("actCopy")->trigger();
            QVERIFY2(QGuiApplication::clipboard()->text().startsWith(ip + "\t" + mac + "\t"),
                     qPrintable(QGuiApplication::clipboard()->text()));
            doubleClicked.clear();
            set.clear();
            changeIp.clear();
        }
        // Narrowed by a MAC fragment as well: 0.36.119.2.5.1 only.
        f.form.findBar->findEdit->setText("2.5.1");
        QCOMPARE(f.shown(DeviceListModel::MacColumn), QStringList{"0.36.119.2.5.1"});
        f.ui.doubleClickItem(0);
        QCOMPARE(doubleClicked.size(), 1);
        QCOMPARE(f.form.table().row(f.form.focusedRow()).mac, QString("0.36.119.2.5.1"));
        f.ui.setButton->click();
        f.ui.changeIpButton->click();
        QCOMPARE(set.size(), 1);
        QCOMPARE(changeIp.size(), 1);
        QCOMPARE(f.form.table().row(f.form.focusedRow()).mac, QString("0.36.119.2.5.1"));
        f.form.findChild<QAction *>("actCopy")->trigger();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(f.ui.itemText(0, 0) + "\t0.36.119.2.5.1\t"));
        f.form.findBar->close();
        // And the window focuses the item of a table row where that row is shown.
        f.form.focusRow(3);
        QCOMPARE(f.ui.itemText(f.ui.deviceList->currentIndex().row(), DeviceListModel::IpColumn),
                 f.form.table().row(3).ip);
    }

    // Ctrl+F opens the find above the list; what is typed narrows the list; Escape clears it.
    void findNarrowsTheListAndEscapeClearsIt() {
        Fixture f;
        f.show();
        QStringList twelve;
        for (int n = 1; n <= 12; ++n) twelve << QString("10.0.0.%1").arg(100 + n);
        f.list(twelve);
        const QRect list = f.ui.deviceList->geometry();
        const QSize size = f.form.size();
        auto *bar = f.form.findChild<mainwindow::FindBar *>("findBar");
        QVERIFY(bar && bar->isHidden());

        f.ui.deviceList->setFocus();
        QTest::keyClick(f.ui.deviceList, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(bar->isVisible());
        QVERIFY(bar->findEdit->hasFocus());
        // The bar sits between the menu and the list; the window grew by it at its smallest size.
        QVERIFY(bar->geometry().bottom() < f.ui.deviceList->geometry().top());
        QCOMPARE(f.ui.deviceList->geometry().height(), list.height());
        QCOMPARE(f.ui.statusLine->geometry().bottom(), f.form.height() - 1);

        QTest::keyClicks(bar->findEdit, "2.5.1");  // MACs 0.36.119.2.5.1 and .10 to .12
        QCOMPARE(f.shown(DeviceListModel::MacColumn),
                 (QStringList{"0.36.119.2.5.12", "0.36.119.2.5.11", "0.36.119.2.5.10", "0.36.119.2.5.1"}));
        QCOMPARE(bar->countLabel->text(), QString("Shown: 4 of 12"));
        QVERIFY(f.ui.deviceList->currentIndex().isValid());  // a command has its device
        QVERIFY(f.form.listRearranged());
        bar->findEdit->setText("00:24:77:02:05:0b");  // a plan's spelling of 0.36.119.2.5.11
        QCOMPARE(f.shown(), QStringList{"10.0.0.111"});

        QTest::keyClick(bar->findEdit, Qt::Key_Escape);
        QVERIFY(bar->isHidden());
        QCOMPARE(f.ui.itemCount(), 12);
        QVERIFY(!f.form.listRearranged());
        QCOMPARE(f.form.size(), size);
        QCOMPARE(f.ui.deviceList->geometry(), list);
    }

    // Ctrl and Shift choose several price checkers; the window gives their table rows in the
    // table's order, whatever the list's, and the commands of one act on the focused item.
    void severalRowsAreChosenAndGivenInTableOrder() {
        Fixture f;
        f.show();
        f.list({"10.0.0.7", "10.0.0.30", "10.0.0.200", "10.0.0.4", "10.0.0.11"});
        f.clickHeader(DeviceListModel::ServerColumn);
        f.clickHeader(DeviceListModel::ServerColumn);  // servers descending: items 0..4 show rows 2, 4, 5, 1, 3
        const auto click = [&f](int item, Qt::KeyboardModifiers keys) {
            const QModelIndex index = f.ui.deviceList->model()->index(item, 0);
            QTest::mouseClick(f.ui.deviceList->viewport(), Qt::LeftButton, keys,
                              f.ui.deviceList->visualRect(index).center());
        };
        click(1, {});
        click(3, Qt::ShiftModifier);    // items 1 to 3
        click(2, Qt::ControlModifier);  // item 2 out again
        click(4, Qt::ControlModifier);  // and item 4 in
        QCOMPARE(f.form.selectedRows(), (QList<int>{1, 3, 4}));
        QCOMPARE(f.form.focusedRow(), 3);
        QSignalSpy set(&f.form, &MainWindow::setRequested);
        f.ui.setButton->click();
        QCOMPARE(set.size(), 1);
        QCOMPARE(f.form.table().row(f.form.focusedRow()).mac, QString("0.36.119.2.5.1"));
        // A plain click chooses one again.
        click(0, {});
        QCOMPARE(f.form.selectedRows(), QList<int>{2});
        f.ui.deviceList->clearSelection();
        QCOMPARE(f.form.selectedRows(), QList<int>{});
    }

    // Every row is as high as a marked one, whichever row carries a mark: the list takes the
    // height of all its rows from the first.
    void everyRowHasRoomForAMark_data() {
        QTest::addColumn<int>("marked");  // the table row that has not answered
        QTest::newRow("a later row") << 3;
        QTest::newRow("the first row") << 1;
    }
    void everyRowHasRoomForAMark() {
        QFETCH(int, marked);
        Fixture f;
        f.show();
        f.list({"10.0.0.1", "10.0.0.2", "10.0.0.3"});  // listed 10.0.0.3 first
        f.form.table().row(marked).answered = false;
        f.form.listDevices();
        QTreeView *list = f.ui.deviceList;
        const int markedItem = marked - 1;  // the list shows the table in its order
        QVERIFY(f.ui.itemMarked(markedItem));
        const int needed = qMax(list->iconSize().height(), list->sizeHintForRow(markedItem));
        for (int item = 0; item < f.ui.itemCount(); ++item)
            QVERIFY2(list->visualRect(list->model()->index(item, 0)).height() >= needed,
                     qPrintable(QString::number(item)));
    }

    // A find that matches nothing says so in the status line; cleared, the line says again what
    // it said before.
    void aFindThatMatchesNothingSaysSo() {
        Fixture f;
        f.show();
        f.list({"10.0.0.1", "10.0.0.2"});
        f.form.tellDone("Written to 10.0.0.2.");
        f.form.findBar->open();
        QTest::keyClicks(f.form.findBar->findEdit, "10.0.0.9");
        QCOMPARE(f.ui.itemCount(), 0);
        QCOMPARE(f.ui.statusLine->text(), QString("No price checker matches \"10.0.0.9\""));
        QTest::keyClick(f.form.findBar->findEdit, Qt::Key_Backspace);  // "10.0.0." matches both
        QCOMPARE(f.ui.itemCount(), 2);
        QCOMPARE(f.ui.statusLine->text(), QString("Written to 10.0.0.2."));
        QTest::keyClicks(f.form.findBar->findEdit, "5");
        QCOMPARE(f.ui.statusLine->text(), QString("No price checker matches \"10.0.0.5\""));
        QTest::keyClick(f.form.findBar->findEdit, Qt::Key_Escape);
        QCOMPARE(f.ui.itemCount(), 2);
        QCOMPARE(f.ui.statusLine->text(), QString("Written to 10.0.0.2."));
    }

    // A command the program sends to a row the find hides (the settings dialog asking for
    // "&Set" again after a refresh) shows that row first.
    void focusingAHiddenRowClearsTheFind() {
        Fixture f;
        f.list({"10.0.0.1", "10.0.0.2", "10.0.0.3"});
        f.form.findBar->open();
        f.form.findBar->findEdit->setText("10.0.0.3");
        QCOMPARE(f.ui.itemCount(), 1);
        const int hidden = f.form.table().row(1).ip == "10.0.0.3" ? 2 : 1;
        f.form.focusRow(hidden);
        QCOMPARE(f.ui.itemCount(), 3);
        QCOMPARE(f.form.focusedRow(), hidden);
    }
};

QTEST_MAIN(ListViewTests)
#include "list_view_tests.moc"
