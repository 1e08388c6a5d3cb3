// Pictures of the demo shop for the documentation, in English and in Polish, under a real window
// manager against pcsim in the test network: the list with the price checkers' names and the mark
// of one looking for its server with its tool tip, and the settings dialog with its Name field.
// Saved only with PCC_SCREENSHOT_DIR; without it the test still checks what the pictures show.
#include "app/translations.h"
#include "dialogs/settings_steps.h"
#include "support/main_window_controls.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/screen_pictures.h"
#include "support/simulated_shop.h"
#include "support/x_window_state.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLineEdit>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>

using namespace testsupport;

namespace {

// The demo's own shop, as ./run demo shows it.
QStringList demoShop() {
    QFile file(DEMO_DEVICES_PATH);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly)) return lines;
    for (const QByteArray &line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) lines << QString::fromUtf8(line);
    return lines;
}

}  // namespace

class NamesPicturesE2eTests : public NetworkTestCase {
    Q_OBJECT
private slots:
    void pictures_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "en";
        QTest::newRow("Polish") << "pl";
    }
    void pictures() {
        QFETCH(QString, language);
        if (language == "pl")
            QVERIFY(!app::installTranslations(*qApp, QLocale(QLocale::Polish, QLocale::Poland)).isEmpty());
        SimulatedShop shop(demoShop());
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        mainwindow::MainWindow &main = program.mainWindow;
        main.show();
        QTRY_VERIFY(XWindowState::shownByWindowManager(main.windowHandle()));
        QTRY_COMPARE(program.listed().size(), 7);
        QTRY_VERIFY(!main.refreshing());
        const MainWindowControls list = ui(main);
        QAbstractItemModel *model = list.deviceList->model();

        // The one looking for its server: its mark's tool tip names the server it looks for.
        const int lost = int(program.listed().indexOf("10.0.0.5"));
        QVERIFY(lost >= 0);
        const QModelIndex lostIndex = model->index(lost, 0);
        const QString tip = model->data(lostIndex, Qt::ToolTipRole).toString();
        QVERIFY2(tip.contains("10.0.0.2"), qPrintable(tip));
        const QRect cell = list.deviceList->visualRect(lostIndex);
        QToolTip::showText(list.deviceList->viewport()->mapToGlobal(cell.center()), tip, list.deviceList->viewport());
        QTRY_VERIFY(QToolTip::isVisible());
        saveScreen("names-window-" + language + ".png");
        QToolTip::hideText();

        // The settings dialog of a named one shows its name.
        const int dairy = int(program.listed().indexOf("192.168.1.22"));
        QVERIFY(whileModal(
            &program.settingsDialog, [&] { program.doubleClick(dairy); },
            [&] {
                QCOMPARE(program.settingsDialog.nameEdit->text(), QString("dairy"));
                saveScreen("settings-name-" + language + ".png");
            }));
        if (language == "pl") app::installTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates));
    }
};

QTEST_MAIN(NamesPicturesE2eTests)
#include "names_pictures_e2e_tests.moc"
