// A technician's run through the real window, as a window manager shows it, against pcsim in the
// test network (the program at 192.168.1.1, no default route): a new address that another price
// checker, this computer or a listed server holds is refused and nothing is sent; an address
// typed with its dots is taken; a mask with a hole is refused; "S&et all" with three of six
// selected writes those three alone; Auto IP shows its preview and sends nothing before "Start";
// the saved report lists every change of the run. With PCC_SCREENSHOT_DIR set, pictures of the
// refused address, the preview and the window at its default size are saved there.
#include "controls/ip_address_edit.h"
#include "dialogs/auto_ip_preview.h"
#include "dialogs/modal_steps.h"
#include "dialogs/settings_steps.h"
#include "support/main_window_controls.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/screen_pictures.h"
#include "support/simulated_shop.h"
#include "support/x_window_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

using namespace testsupport;

namespace {

const QString Settings = " server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0";

// Six price checkers, .21 to .26; device "pN" at 192.168.1.2N.
QStringList sixCheckers() {
    QStringList lines;
    for (int n = 1; n <= 6; ++n)
        lines << QString("ip=192.168.1.2%1 mac=0.36.119.2.5.2%1 name=p%1 type=1").arg(n) + Settings;
    return lines;
}

// Shows `text` as the program's own box shows it, for the picture only.
void saveScreenWithBox(const QString &text, const QString &name) {
    if (qEnvironmentVariableIsEmpty("PCC_SCREENSHOT_DIR")) return;
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
    box.show();
    QTRY_VERIFY(box.isActiveWindow());
    saveScreen(name);
}

// Types `text` key by key wherever the keyboard is at each key, as a technician types it.
void type(const QString &text) {
    for (const QChar c : text) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClicks(focus, QString(c));
    }
}

// Clicks into the address's first field, selects its text as a technician does and types `text`.
void retypeAddress(controls::IpAddressEdit *edit, const QString &text) {
    QWidget *first = edit->focusProxy();
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::keyClick(first, Qt::Key_A, Qt::ControlModifier);
    type(text);
}

int itemOf(const ProgramUnderTest &program, const QString &ip) { return int(program.listed().indexOf(ip)); }

// What the devices heard that changes something: assign broadcasts and sets.
int changesHeard(const SimulatedShop &shop) {
    int changes = 0;
    for (const Received &r : shop.received()) {
        const QByteArray data = withoutCommandId(r.data);
        if (r.port == 65535 && (data.startsWith("S") || (data.startsWith("A") && data.contains("//")))) ++changes;
    }
    return changes;
}

}  // namespace

class SafeWindowE2eTests : public NetworkTestCase {
    Q_OBJECT
private slots:
    void aTechniciansRun() {
        SimulatedShop shop(sixCheckers());
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        mainwindow::MainWindow &main = program.mainWindow;
        const MainWindowControls list = ui(main);
        main.show();
        QTRY_VERIFY(XWindowState::shownByWindowManager(main.windowHandle()));
        QTRY_COMPARE(program.listed().size(), 6);
        QTRY_VERIFY(!main.refreshing());
        saveScreen("default-size.png");

        // Change IP for .21: taken addresses are refused with what holds them; the dialog stays.
        list.focusItem(itemOf(program, "192.168.1.21"));
        const int changesBefore = changesHeard(shop);
        QVERIFY(whileModal(list.changeIpButton, &program.changeIpDialog, [&] {
            QTRY_COMPARE(QGuiApplication::focusWindow(), program.changeIpDialog.windowHandle());
            const QStringList taken{"192.168.1.22", "192.168.1.1", "192.168.1.2"};
            for (const QString &address : taken) {
                retypeAddress(program.changeIpDialog.addressEdit, address);
                QCOMPARE(program.changeIpDialog.addressEdit->addressText(), address);
                program.changeIpDialog.setButton->click();
                QVERIFY(program.changeIpDialog.isVisible());
            }
            QCOMPARE(boxes->texts(),
                     (QStringList{"192.168.1.22 is held by another price checker (0.36.119.2.5.22)",
                                  "192.168.1.1 is this computer's address (pcc0)",
                                  "192.168.1.2 is the server's address of the price checker 192.168.1.26"}));
            saveScreenWithBox(boxes->texts().first(), "refused-address.png");
            QCOMPARE(shop.settledCount() >= 0 && changesHeard(shop) == changesBefore, true);
            // Typed with its dots, as anyone types it.
            retypeAddress(program.changeIpDialog.addressEdit, "192.168.1.31");
            QCOMPARE(program.changeIpDialog.addressEdit->addressText(), QString("192.168.1.31"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }));
        QTRY_VERIFY(program.listed().contains("192.168.1.31"));
        QVERIFY(!program.listed().contains("192.168.1.21"));
        QCOMPARE(list.statusLine->text(), QString("192.168.1.21 is now 192.168.1.31"));
        // The selection followed its price checker to its new address.
        QCOMPARE(main.table().row(main.focusedRow()).mac, QString("0.36.119.2.5.21"));
        boxes->shown.clear();

        // Three of six chosen: a mask with a hole is refused, then only those three are written.
        QTRY_VERIFY(!main.refreshing());
        list.focusItem(itemOf(program, "192.168.1.22"));
        for (const char *ip : {"192.168.1.24", "192.168.1.26"}) {
            const QModelIndex item = list.deviceList->model()->index(itemOf(program, ip), 0);
            list.deviceList->selectionModel()->select(item, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        QCOMPARE(main.selectedRows().size(), 3);
        dialogs::SettingsDialog &settings = program.settingsDialog;
        QVERIFY(whileModal(
            &settings, [&] { list.setAllButton->click(); },
            [&] {
                QCOMPARE(settings.windowTitle(), QString("Global settings for 3 selected price checkers"));
                settings.writeRouterCheck->setChecked(false);
                settings.serverEdit->setAddressText("192.168.1.3");
                settings.maskEdit->setAddressText("255.255.0.255");
                settings.setButton->click();
                QVERIFY(settings.isVisible());
                QCOMPARE(boxes->texts(), QStringList{"Bad subnet mask"});
                QVERIFY(settings.cancelButton->isVisible());
                settings.writeMaskCheck->setChecked(false);
                settings.setButton->click();
            }));
        QTRY_VERIFY(!main.refreshing());
        for (int n = 1; n <= 6; ++n) {
            const bool chosen = n == 2 || n == 4 || n == 6;
            QCOMPARE(shop.receivedBy(QString("p%1").arg(n)).contains("SDI192.168.1.3"), chosen);
        }
        QCOMPARE(list.statusLine->text(), QString("Set all: 3 of 3 written"));
        boxes->shown.clear();

        // Auto IP over all six from .1: the preview comes first, passing over what is taken, and
        // nothing is sent before "Start".
        list.focusItem(0);
        dialogs::AutoIpPreview *preview = program.autoIpDialog.previewDialog;
        int changesAtPreview = -1;
        QTimer inPreview;
        connect(&inPreview, &QTimer::timeout, preview, [&] {
            if (QApplication::activeModalWidget() != preview || !preview->isVisible()) return;
            inPreview.stop();
            shop.settledCount();
            changesAtPreview = changesHeard(shop);
            // Six moves, and this computer's address and the two servers passed over with their reasons.
            QCOMPARE(preview->moveList->topLevelItemCount(), 9);
            QCOMPARE(preview->moveList->topLevelItem(0)->text(3),
                     QString("passed over: 192.168.1.1 is this computer's address (pcc0)"));
            QVERIFY(preview->moveList->topLevelItem(2)->text(3).startsWith(
                "passed over: 192.168.1.3 is the server's address of the price checker "));
            saveScreen("auto-ip-preview.png");
            preview->startButton->click();
        });
        const int changesBeforeAuto = changesHeard(shop);
        QVERIFY(whileModal(list.autoIpButton, &program.autoIpDialog, [&] {
            program.autoIpDialog.startAddressEdit->setAddressText("192.168.1.1");
            inPreview.start(10);
            program.autoIpDialog.setButton->click();
        }));
        QCOMPARE(changesAtPreview, changesBeforeAuto);
        QTRY_VERIFY(!main.refreshing());
        QStringList listed = program.listed();
        listed.sort();
        QCOMPARE(listed, (QStringList{"192.168.1.4", "192.168.1.5", "192.168.1.6", "192.168.1.7", "192.168.1.8",
                                      "192.168.1.9"}));

        // The report holds every change of the run: one Change IP, three writes, six new addresses.
        QTemporaryDir dir;
        program.reportSaving.setFileChooser([&](QWidget *) { return dir.filePath("run.csv"); });
        program.reportSaving.saveReport();
        QFile report(dir.filePath("run.csv"));
        QVERIFY(report.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(report.readAll()).split("\r\n", Qt::SkipEmptyParts).mid(1);
        QCOMPARE(rows.size(), 10);
        QCOMPARE(rows.filter(",Change IP,").size(), 1);
        QCOMPARE(rows.filter(",Set all,").size(), 3);
        QCOMPARE(rows.filter(",Auto IP,").size(), 6);
        QCOMPARE(rows.filter(",ok,").size(), 10);
        QVERIFY(boxes->shown.isEmpty());
    }
};

QTEST_MAIN(SafeWindowE2eTests)
#include "safe_window_e2e_tests.moc"
