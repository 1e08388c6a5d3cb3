// A hypermarket's sixty price checkers in the main window, as a real window manager shows it
// on a 1024 x 768 screen (xcb platform, Xvfb and openbox, scripts/wm-display), against pcsim in
// the test network: maximised, at least thirty rows are in sight at once, each with its MAC;
// sorted by server and narrowed by a MAC fragment, a double-click opens the settings of the
// price checker clicked; "Apply plan..." is reached from the menu. With PCC_SCREENSHOT_DIR set,
// pictures of the screen are saved there.
#include "dialogs/settings_steps.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/main_menu.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/screen_pictures.h"
#include "support/simulated_shop.h"
#include "support/x_window_state.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;
using devicelist::DeviceListModel;

namespace {

constexpr int Checkers = 60;

// Price checker n (1..60) at 192.168.1.(100 + n), MAC 0.36.119.2.6.n, its server one of five.
QStringList sixty() {
    QStringList lines;
    for (int n = 1; n <= Checkers; ++n)
        lines << QString("ip=192.168.1.%1 mac=0.36.119.2.6.%2 name=c%2 type=2 server=192.168.1.%3 "
                         "router=192.168.1.254 mask=255.255.255.0")
                     .arg(100 + n)
                     .arg(n)
                     .arg(2 + n % 5);
    return lines;
}

// The items whose whole row is in sight in the list's viewport.
QList<int> itemsInSight(const QTreeView *list) {
    QList<int> items;
    const QRect viewport = list->viewport()->rect();
    for (int i = 0; i < list->model()->rowCount(); ++i)
        if (viewport.contains(list->visualRect(list->model()->index(i, 0)))) items << i;
    return items;
}

void clickHeader(const QTreeView *list, int column) {
    QHeaderView *header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2));
}

}  // namespace

class SixtyE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:
    void aHypermarketInTheWindow() {
        if (qEnvironmentVariableIsEmpty("PCC_WINDOW_MANAGER"))
            QSKIP("needs a display run by a window manager (run through scripts/wm-display)");
        QVERIFY(XWindowState::windowManagerRunning());
        QCOMPARE(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
        SimulatedShop shop(sixty());
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        mainwindow::MainWindow &main = program.mainWindow;
        const MainWindowControls ui = program.controls();
        main.show();
        QTRY_VERIFY(XWindowState::shownByWindowManager(main.windowHandle()));
        QTRY_COMPARE_WITH_TIMEOUT(program.listed().size(), Checkers, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!main.refreshing(), 60000);
        QVERIFY(boxes->shown.isEmpty());
        saveScreen("e2e-sixty-default.png");

        // Maximised, the list takes the screen: thirty rows and more in sight, each with its MAC.
        const QSize defaultSize = main.size();
        main.showMaximized();
        QTRY_VERIFY(main.isMaximized());
        QTRY_VERIFY(main.height() > 600 && main.width() > 1000);
        QTest::qWait(200);  // the window manager's last configure
        QVERIFY(main.height() > defaultSize.height());
        const QList<int> inSight = itemsInSight(ui.deviceList);
        QVERIFY2(inSight.size() >= 30, qPrintable(QString("%1 rows in sight").arg(inSight.size())));
        const QHeaderView *header = ui.deviceList->header();
        QVERIFY(!header->isSectionHidden(DeviceListModel::MacColumn));
        QVERIFY(header->sectionViewportPosition(DeviceListModel::MacColumn) +
                    header->sectionSize(DeviceListModel::MacColumn) <=
                ui.deviceList->viewport()->width());
        for (int item : inSight) {
            const QString ip = ui.itemText(item, DeviceListModel::IpColumn);
            const int n = ip.section('.', 3).toInt() - 100;
            QCOMPARE(ui.itemText(item, DeviceListModel::MacColumn), QString("0.36.119.2.6.%1").arg(n));
        }
        saveScreen("e2e-sixty-maximised.png");

        // Sorted by server, narrowed to the MACs holding "2.6.1" (1 and 10 to 19).
        clickHeader(ui.deviceList, DeviceListModel::ServerColumn);
        QCOMPARE(header->sortIndicatorSection(), int(DeviceListModel::ServerColumn));
        saveScreen("e2e-sixty-sorted.png");
        QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY(main.findBar->findEdit->hasFocus());
        QTest::keyClicks(main.findBar->findEdit, "2.6.1");
        QCOMPARE(ui.itemCount(), 11);
        QStringList servers;
        for (int i = 0; i < ui.itemCount(); ++i) servers << ui.itemText(i, DeviceListModel::ServerColumn);
        QStringList ascending = servers;
        std::sort(ascending.begin(), ascending.end());  // one-digit last octets: text order is the number's
        QCOMPARE(servers, ascending);
        saveScreen("e2e-sixty-sorted-found.png");

        for (int item : {4, 9}) {
            const QString ip = ui.itemText(item, DeviceListModel::IpColumn);
            const QString mac = ui.itemText(item, DeviceListModel::MacColumn);
            QVERIFY(mac.startsWith("0.36.119.2.6.1"));
            const QRect row = ui.deviceList->visualRect(ui.deviceList->model()->index(item, 0));
            QVERIFY(whileModal(
                &program.settingsDialog,
                [&] {
                    // A double-click as the mouse gives it: the first press, then the second.
                    QTest::mouseClick(ui.deviceList->viewport(), Qt::LeftButton, {}, row.center());
                    QTest::mouseDClick(ui.deviceList->viewport(), Qt::LeftButton, {}, row.center());
                },
                [&] {
                    QCOMPARE(program.settingsDialog.macEdit->text(), mac);
                    QCOMPARE(program.settingsDialog.ipEdit->text(), ip);
                    if (item == 4) saveScreen("e2e-sixty-settings.png");
                    program.settingsDialog.cancelButton->click();
                }));
        }

        // "Apply plan..." from the File menu.
        QTemporaryDir dir;
        QFile plan(dir.filePath("plan.csv"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("mac,ip\n0.36.119.2.6.1,192.168.1.201\n");
        plan.close();
        program.planDialog.setPlanChooser([&](QWidget *) { return plan.fileName(); });
        QAction *applyPlan = main.mainMenu->fileMenu->actions().first();
        QCOMPARE(applyPlan->text(), QString("Apply plan..."));
        QVERIFY(whileModal(
            &program.planDialog, [&] { applyPlan->trigger(); }, [&] { program.planDialog.cancelButton->click(); }));
        QVERIFY(boxes->shown.isEmpty());
    }
};

QTEST_MAIN(SixtyE2eTests)
#include "sixty_e2e_tests.moc"
