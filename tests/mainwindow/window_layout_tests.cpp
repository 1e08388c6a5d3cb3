// The main window's size: the classic size is its smallest, its default size shows the list's
// default columns whole, it can be maximised, and what it gains goes to the list while the
// buttons keep to the list's right and the status line to the bottom.
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/main_window_controls.h"

#include <QHeaderView>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest>

using devicelist::DeviceListModel;
using mainwindow::MainWindow;

class WindowLayoutTests : public QObject {
    Q_OBJECT
private slots:
    // The classic window's size is the smallest; the default one is as wide as the columns need.
    void theClassicSizeIsTheSmallest() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        const int menu = form.findChild<QMenuBar *>("mainMenu")->height();
        QCOMPARE(form.minimumSize(), QSize(505, menu + 254 + 20));
        QCOMPARE(form.height(), form.minimumHeight());
        QVERIFY(form.width() >= form.minimumWidth());
        QVERIFY(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form.maximumWidth() > 2000 && form.maximumHeight() > 2000);
        form.resize(300, 200);
        QCOMPARE(form.size(), form.minimumSize());
    }

    // At the default size the list shows its four columns whole, their titles and their widest
    // texts, without scrolling sideways: before the first refresh, with the widest rows listed,
    // and with as many as bring the vertical scroll bar.
    void theDefaultSizeShowsTheDefaultColumnsWhole_data() {
        QTest::addColumn<int>("rows");
        QTest::newRow("before the first refresh") << 0;
        QTest::newRow("the widest rows") << 2;
        QTest::newRow("beside the scroll bar") << 40;
    }
    void theDefaultSizeShowsTheDefaultColumnsWhole() {
        QFETCH(int, rows);
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(30);
        const QSize defaultSize = form.size();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_VERIFY(!form.refreshing());  // the first activation's refresh finds nothing
        QCOMPARE(form.size(), defaultSize);
        if (rows > 0) {
            // A three-line VKR with the mark of a module that went silent, and the longest MAC.
            comm::DeviceRow &wide = form.table().row(1);
            wide = {"192.168.100.200", "255.255.255.255.255.255", "", "192.168.100.254", "", false, false};
            wide.typeAnswer = comm::TypeAnswer::SelectableMode;
            wide.threeLine = true;
            for (int row = 2; row <= rows; ++row)
                form.table().row(row) = {QString("10.0.0.%1").arg(row),
                                         QString("0.36.119.2.5.%1").arg(row),
                                         "",
                                         "10.0.0.1",
                                         "",
                                         true,
                                         false};
            form.listDevices();
        }
        const testsupport::MainWindowControls ui = testsupport::ui(form);
        const QTreeView *list = ui.deviceList;
        if (rows > 20) QTRY_VERIFY(list->verticalScrollBar()->isVisible());
        const QFontMetrics metrics = list->fontMetrics();
        const int viewport = list->viewport()->width();
        for (int column : {DeviceListModel::IpColumn, DeviceListModel::MacColumn, DeviceListModel::ServerColumn,
                           DeviceListModel::TypeColumn}) {
            const QString title = list->model()->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(!list->header()->isSectionHidden(column), qPrintable(title));
            QVERIFY2(list->columnWidth(column) >= metrics.horizontalAdvance(title), qPrintable(title));
            QVERIFY2(list->header()->sectionViewportPosition(column) >= 0, qPrintable(title));
            QVERIFY2(list->header()->sectionViewportPosition(column) + list->columnWidth(column) <= viewport,
                     qPrintable(title));
            for (int item = 0; item < ui.itemCount(); ++item) {
                const QString text = ui.itemText(item, column);
                const int mark =
                    ui.itemMarked(item) && column == DeviceListModel::IpColumn ? list->iconSize().width() : 0;
                QVERIFY2(list->columnWidth(column) >= metrics.horizontalAdvance(text) + mark, qPrintable(text));
            }
        }
        // The type column holds its longest text, whatever the rows listed.
        QVERIFY(list->columnWidth(DeviceListModel::TypeColumn) >=
                metrics.horizontalAdvance(DeviceListModel::shownTypeText(DeviceListModel::ThreeLineType)));
        if (rows > 0)
            QVERIFY(ui.deviceList->model()
                        ->match(ui.deviceList->model()->index(0, DeviceListModel::TypeColumn), Qt::DisplayRole,
                                "VKR (mode: 3-lines/free)")
                        .size() == 1);
    }

    void growth_data() {
        QTest::addColumn<QSize>("gained");
        QTest::newRow("wider") << QSize(300, 0);
        QTest::newRow("taller") << QSize(0, 250);
        QTest::newRow("both, as on a 1024 x 768 screen") << QSize(1024 - 505, 700 - 274);
    }
    void growth() {
        QFETCH(QSize, gained);
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(30);
        const testsupport::MainWindowControls ui = testsupport::ui(form);
        const QRect frame = ui.listFrame->geometry(), list = ui.deviceList->geometry();
        QList<QPushButton *> buttons{ui.refreshButton, ui.changeIpButton, ui.autoIpButton, ui.setButton,
                                     ui.setAllButton};
        QList<QRect> buttonPlaces;
        for (QPushButton *button : buttons) buttonPlaces << button->geometry();
        const QSize defaultSize = form.size();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        form.resize(defaultSize + gained);
        QTRY_COMPARE(ui.listFrame->geometry(), frame.adjusted(0, 0, gained.width(), gained.height()));
        QCOMPARE(ui.deviceList->geometry(), list.adjusted(0, 0, gained.width(), gained.height()));
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons[i]->geometry(), buttonPlaces[i].translated(gained.width(), 0));
        QCOMPARE(ui.statusLine->geometry(), QRect(0, form.height() - 20, form.width(), 20));

        form.resize(defaultSize);  // and back
        QTRY_COMPARE(ui.deviceList->geometry(), list);
        QCOMPARE(ui.setAllButton->geometry(), buttonPlaces.last());
    }

    void maximisedTheListFillsTheScreen() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(30);
        form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The offscreen screen is 800 x 800; its window frame takes a few pixels of it.
        QTRY_VERIFY(form.width() > 700 && form.height() > 700);
        const testsupport::MainWindowControls ui = testsupport::ui(form);
        QCOMPARE(ui.deviceList->geometry().right(), ui.refreshButton->geometry().left() - 13);
        QCOMPARE(ui.statusLine->geometry().bottom(), form.height() - 1);
    }
};

QTEST_MAIN(WindowLayoutTests)
#include "window_layout_tests.moc"
