// The record of changes: every new address given from the window, moved or not, is kept with its
// old and new value, and File > "Save report..." writes it as the plan report's CSV.
#include "dialog_fixture.h"
#include "support/main_window_controls.h"

#include "dialogs/auto_ip_preview.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// Makes changes through the Change IP and Auto IP dialogs in one run of the program, saves the
// report and compares the CSV line by line. The record grows across both dialogs, so the order in
// which they run decides the line numbers. The file chooser is replaced by a function, which lets
// the tests give a path and also notice whether one was asked for.
const Device A{"192.168.1.20", "0.36.119.2.5.20"};
const Device B{"192.168.1.7", "0.36.119.2.5.7"};

}  // namespace

class ChangeRecordTests : public QObject {
    Q_OBJECT
private slots:
    void everyNewAddressIsKeptAndSaved() {
        DialogFixture f({A, B});
        // Change IP for the first listed (A), which takes .31; then Auto IP from .40: B refuses its .41.
        f.scriptAssign(A.mac, "192.168.1.31", "-");
        ui(f.mainWindow).focusItem(0);
        whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [&] {
            f.changeIpDialog.addressEdit->setAddressText("192.168.1.31");
            f.changeIpDialog.setButton->click();
        });
        QCOMPARE(ui(f.mainWindow).statusLine->text(), QString("192.168.1.20 is now 192.168.1.31"));

        // Set up before Auto IP's Set is pressed, because the run goes on only once its preview
        // has been started.
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        // Auto IP counts upwards from .40: A, listed first, gets .40 and B gets .41, so the
        // refusal is scripted for .41.
        f.scriptAssign(B.mac, "192.168.1.41", "D");
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.40");
            f.autoIpDialog.setButton->click();
        });
        QCOMPARE(ui(f.mainWindow).statusLine->text(), QString("Auto IP: 1 of 2 given their new address"));

        QTemporaryDir dir;
        const QString path = dir.filePath("changes.csv");
        f.reportSaving.setFileChooser([&](QWidget *) { return path; });
        f.reportSaving.saveReport();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the piece after the last line break, which would otherwise
        // count as a line.
        const QStringList lines = QString::fromUtf8(saved.readAll()).split("\r\n", Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), QString("line,mac,label,interface,ip_old,ip_new,server_ip_old,server_ip_new,"
                                         "router_ip_old,router_ip_new,mask_old,mask_new,display_mode_old,"
                                         "display_mode_new,result,message,name_old,name_new"));
        // The label column names the command that made the change; the settings it did not touch
        // stay empty.
        QCOMPARE(lines.value(1), QString("1,0.36.119.2.5.20,Change IP,,192.168.1.20,192.168.1.31,,,,,,,,,ok,,,"));
        // The fake shop's modules answer where they were: A is still listed at .20.
        QVERIFY2(lines.mid(2).contains("3,0.36.119.2.5.20,Auto IP,,192.168.1.20,192.168.1.40,,,,,,,,,ok,,,") ||
                     lines.mid(2).contains("2,0.36.119.2.5.20,Auto IP,,192.168.1.20,192.168.1.40,,,,,,,,,ok,,,"),
                 qPrintable(lines.join('\n')));
        // B's line is searched for by its content, as the order of the two Auto IP lines is left
        // open.
        bool refusedKept = false;
        for (const QString &line : lines)
            refusedKept = refusedKept || (line.contains(",0.36.119.2.5.7,Auto IP,,192.168.1.7,192.168.1.41,") &&
                                          line.contains(",failed,No access - probably incorrect password"));
        QVERIFY2(refusedKept, qPrintable(lines.join('\n')));
        // The header, one Change IP line and two Auto IP lines; the refused address counts as
        // well.
        QCOMPARE(lines.size(), 4);
        QVERIFY(ui(f.mainWindow).statusLine->text().startsWith("Report saved to "));
    }

    void nothingChangedIsSaidAndNothingAsked() {
        DialogFixture f({A});
        bool asked = false;
        // Returns an empty path, so nothing could be written even if the chooser were called.
        f.reportSaving.setFileChooser([&](QWidget *) {
            asked = true;
            return QString();
        });
        f.reportSaving.saveReport();
        QVERIFY(!asked);
        QCOMPARE(f.boxes.texts(),
                 QStringList{"Nothing has been changed from this window yet: there is no report to save."});
    }
};

QTEST_MAIN(ChangeRecordTests)
#include "change_record_tests.moc"
