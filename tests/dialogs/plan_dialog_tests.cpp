// "Apply plan..." over fake endpoints with a simulated shop behind them: the preview's check
// boxes and conflicts, Start held back by a checked conflict, a run whose report reaches the
// table and the shop, Cancel between lines, the saved report, and a refused plan.
#include "settings_fixture.h"

#include "dialogs/plan_dialog.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace testsupport;
using dialogs::PlanDialog;

namespace {

Checker checkerAt(const QString &ip) {
    Checker c;
    c.ip = ip;
    c.mac = "0.36.119.2.5." + ip.section('.', 3);
    return c;
}

const QString Header = QStringLiteral("mac,ip,server_ip,label\n");

// The program with a shop of four price checkers (and `others`); plans are written to a temporary folder and
// chosen there as the user would choose them.
struct PlanFixture : SettingsFixture {
    explicit PlanFixture(const QList<Checker> &others = {})
        : SettingsFixture(QList<Checker>{checkerAt("10.0.0.10"), checkerAt("10.0.0.11"), checkerAt("10.0.0.12"),
                                         checkerAt("10.0.0.13")} +
                          others) {
        planDialog.setCollectionWindowMs(CollectionMs);
        planDialog.setSettleMs(2 * int(FakeShop::RebootMs));
        planDialog.setPlanChooser([this](QWidget *) { return dir.filePath("plan.csv"); });
    }

    void writePlan(const QString &lines) {
        QFile file(dir.filePath("plan.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Cells left out at the end of a line are empty.
        QString text = Header;
        for (const QString &line : lines.split('\n', Qt::SkipEmptyParts))
            text += line + QString(3 - line.count(','), ',') + '\n';
        file.write(text.toUtf8());
    }

    // "Apply plan..." from the list's context menu, with `whileOpen` run inside the dialog's
    // modal display. False when the dialog never opened.
    bool whileOpen(const std::function<void()> &steps) {
        bool opened = false;
        QTimer inside;  // the preview's refresh runs first: it fires until the dialog is shown
        QObject::connect(&inside, &QTimer::timeout, &planDialog, [&] {
            if (!planDialog.isVisible()) return;
            inside.stop();
            opened = true;
            steps();
            if (planDialog.isVisible()) planDialog.cancelButton->click();
        });
        inside.start(5);
        mainWindow.applyPlanAction->trigger();
        inside.stop();
        QCoreApplication::processEvents();
        return opened;
    }

    QString text(int row, int column) const { return planDialog.lines->item(row, column)->text(); }
    Qt::CheckState checked(int row) const { return planDialog.lines->item(row, PlanDialog::ApplyColumn)->checkState(); }
    void setChecked(int row, Qt::CheckState state) {
        planDialog.lines->item(row, PlanDialog::ApplyColumn)->setCheckState(state);
    }
    QStringList actions() const {
        QStringList all;
        for (int r = 0; r < planDialog.lines->rowCount(); ++r) all << text(r, PlanDialog::ActionColumn);
        return all;
    }
    // Set commands and address assigns: what a preview must never send.
    int changesSent() const {
        int count = 0;
        for (const FakeEndpoint::Sent &sent : module->sent) count += sent.data.startsWith('S') ? 1 : 0;
        return count + int(assigns().size());
    }
    // The program's table row of the module with `mac`, or null.
    const comm::DeviceRow *rowOf(const QString &mac) const {
        for (int n = 1; n <= table.count(); ++n)
            if (table.row(n).mac == mac) return &table.row(n);
        return nullptr;
    }

    QTemporaryDir dir;
};

}  // namespace

class PlanDialogTests : public QObject {
    Q_OBJECT
private slots:
    // Changes are checked; what is already right, what is absent and a conflict are not, and
    // the conflict is red with its reason. A checked conflict holds Start back. Nothing is sent
    // but the refresh's own commands.
    void previewChecksTheChangesOnly() {
        PlanFixture f;
        f.writePlan("0.36.119.2.5.10,,10.0.0.2,till\n"     // change
                    "0.36.119.2.5.11,10.0.0.11,,door\n"    // already right
                    "00:24:77:02:05:0c,10.0.0.13,,back\n"  // takes the address .13 keeps
                    "0.36.119.2.5.99,,10.0.0.2,lost\n");   // not on the network
        QVERIFY(f.whileOpen([&] {
            QCOMPARE(f.planDialog.lines->rowCount(), 4);
            QCOMPARE(f.checked(0), Qt::Checked);
            QCOMPARE(f.checked(1), Qt::Unchecked);
            QCOMPARE(f.checked(2), Qt::Unchecked);
            QCOMPARE(f.checked(3), Qt::Unchecked);
            QCOMPARE(f.text(0, PlanDialog::LabelColumn), QStringLiteral("till"));
            QCOMPARE(f.text(2, PlanDialog::MacColumn), QStringLiteral("0.36.119.2.5.12"));
            QVERIFY(f.text(0, PlanDialog::FoundColumn).startsWith("10.0.0.10"));
            QCOMPARE(f.text(0, PlanDialog::FirstSettingColumn + 1), QString::fromUtf8("192.168.1.2 \u2192 10.0.0.2"));
            const QStringList actions = f.actions();
            QCOMPARE(actions[0], QStringLiteral("change"));
            QCOMPARE(actions[1], QStringLiteral("unchanged"));
            QVERIFY2(actions[2].startsWith("conflict: ") && actions[2].size() > 12, qPrintable(actions[2]));
            QCOMPARE(actions[3], QStringLiteral("not found"));
            const QColor conflict = f.planDialog.lines->item(2, PlanDialog::MacColumn)->foreground().color();
            QVERIFY(conflict.red() > 150 && conflict.green() < 50);
            QVERIFY(f.planDialog.lines->item(0, PlanDialog::MacColumn)->foreground().style() == Qt::NoBrush);

            QVERIFY(f.planDialog.startButton->isEnabled());
            f.setChecked(2, Qt::Checked);
            QVERIFY(!f.planDialog.startButton->isEnabled());
            f.setChecked(2, Qt::Unchecked);
            QVERIFY(f.planDialog.startButton->isEnabled());
            QVERIFY(!f.planDialog.saveButton->isEnabled());
        }));
        QCOMPARE(f.changesSent(), 0);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // A module that refuses the empty log-in: before the dialog shows, one password to try is
    // asked for, only when the plan names such a module; the password opens it, Cancel leaves
    // its line `password`.
    void passwordAskedOnlyForThePlansLockedModules_data() {
        QTest::addColumn<QString>("plan");
        QTest::addColumn<QByteArray>("answer");  // empty: Cancel
        QTest::addColumn<int>("asked");
        QTest::addColumn<QStringList>("actions");
        const QString locked = "0.36.119.2.5.14,,10.0.0.2\n", open = "0.36.119.2.5.10,,10.0.0.2\n";
        QTest::newRow("the password given")
            << locked + open << QByteArray("pw") << 1 << QStringList{"change", "change"};
        QTest::newRow("cancelled") << locked + open << QByteArray() << 1 << QStringList{"password", "change"};
        QTest::newRow("the plan does not name it") << open << QByteArray("pw") << 0 << QStringList{"change"};
    }
    void passwordAskedOnlyForThePlansLockedModules() {
        QFETCH(QString, plan);
        QFETCH(QByteArray, answer);
        QFETCH(int, asked);
        QFETCH(QStringList, actions);
        Checker locked = checkerAt("10.0.0.14");
        locked.password = "pw";
        PlanFixture f({locked});
        int questions = 0;
        bool askedWhileShown = false;
        f.passwordPrompt.setQuestion([&](QWidget *, const QString &) -> std::optional<QByteArray> {
            ++questions;
            askedWhileShown = askedWhileShown || f.planDialog.isVisible();
            if (answer.isEmpty()) return std::nullopt;
            return answer;
        });
        f.writePlan(plan);
        QVERIFY(f.whileOpen([&] {
            QStringList shown;
            for (const QString &action : f.actions()) shown << action.section(':', 0, 0);
            QCOMPARE(shown, actions);
        }));
        QCOMPARE(questions, asked);
        QVERIFY(!askedWhileShown);
        QCOMPARE(f.changesSent(), 0);
    }

    // Start applies the checked lines: each line's state shows as it goes, the table ends with
    // the report's results, the shop holds the new settings and the list is rebuilt.
    void runEndsWithTheReport() {
        PlanFixture f;
        f.writePlan("0.36.119.2.5.10,10.0.0.20,10.0.0.2,till\n"
                    "0.36.119.2.5.11,,10.0.0.3,door\n"
                    "0.36.119.2.5.12,,10.0.0.4,back\n");
        QStringList firstLine;  // what line 1's action cell showed, in order
        QStringList progress;
        bool windowHeld = true;  // the window refused its commands at every step of the run
        QVERIFY(f.whileOpen([&] {
            f.setChecked(2, Qt::Unchecked);
            QObject::connect(f.planDialog.lines, &QTableWidget::itemChanged, &f.planDialog,
                             [&](QTableWidgetItem *item) {
                                 if (item->column() != PlanDialog::ActionColumn) return;
                                 if (item->row() == 0 && !firstLine.contains(item->text())) firstLine << item->text();
                                 progress << f.planDialog.progressLabel->text();
                                 windowHeld = windowHeld && f.mainWindow.commandsRefused();
                             });
            f.planDialog.startButton->click();
            QCOMPARE(f.actions().mid(0, 2), (QStringList{"ok", "ok"}));
            QVERIFY(f.actions()[2].startsWith("skipped"));
            QVERIFY(!f.planDialog.startButton->isEnabled());
            QVERIFY(f.planDialog.saveButton->isEnabled());
            QCOMPARE(f.planDialog.cancelButton->text(), QStringLiteral("Close"));
            // The report keeps what was chosen, no longer to be changed.
            QCOMPARE(f.checked(0), Qt::Checked);
            QCOMPARE(f.checked(2), Qt::Unchecked);
            QVERIFY(!(f.planDialog.lines->item(2, PlanDialog::ApplyColumn)->flags() & Qt::ItemIsUserCheckable));
            QCOMPARE(f.text(0, PlanDialog::FirstSettingColumn), QString::fromUtf8("10.0.0.10 \u2192 10.0.0.20"));
            f.planDialog.lines->resizeColumnsToContents();
            QVERIFY(f.planDialog.grab().save(QDir::temp().filePath("plan-dialog.png")));
        }));
        QCOMPARE(firstLine, (QStringList{"waiting", "changing address", "verifying", "writing", "ok"}));
        QVERIFY(progress.contains(QStringLiteral("1 of 2")));
        QVERIFY(windowHeld);
        QVERIFY(f.shop->find("10.0.0.20") && !f.shop->find("10.0.0.10"));
        // The list was rebuilt from the network once the dialog closed.
        QVERIFY(f.rowOf("0.36.119.2.5.10"));
        QCOMPARE(f.rowOf("0.36.119.2.5.10")->ip, QStringLiteral("10.0.0.20"));
        QCOMPARE(f.rowOf("0.36.119.2.5.10")->serverIp, QStringLiteral("10.0.0.2"));
        QCOMPARE(f.rowOf("0.36.119.2.5.11")->serverIp, QStringLiteral("10.0.0.3"));
        QCOMPARE(f.rowOf("0.36.119.2.5.12")->serverIp, QStringLiteral("192.168.1.2"));
        QVERIFY(f.listed().contains("10.0.0.20"));
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // Cancel during the first line: it ends, the others are skipped and not written.
    void cancelSkipsTheRest() {
        PlanFixture f;
        f.writePlan("0.36.119.2.5.10,,10.0.0.2\n0.36.119.2.5.11,,10.0.0.2\n0.36.119.2.5.12,,10.0.0.2\n");
        QVERIFY(f.whileOpen([&] {
            QObject::connect(f.planDialog.lines, &QTableWidget::itemChanged, &f.planDialog,
                             [&](QTableWidgetItem *item) {
                                 if (item->row() == 0 && item->text() == "writing") f.planDialog.cancelButton->click();
                             });
            f.planDialog.startButton->click();
            const QStringList actions = f.actions();
            QCOMPARE(actions[0], QStringLiteral("ok"));
            QVERIFY(actions[1].startsWith("skipped"));
            QVERIFY(actions[2].startsWith("skipped"));
            QVERIFY(f.planDialog.isVisible());  // Cancel stopped the run, not the dialog
        }));
        QCOMPARE(f.rowOf("0.36.119.2.5.10")->serverIp, QStringLiteral("10.0.0.2"));
        QCOMPARE(f.rowOf("0.36.119.2.5.11")->serverIp, QStringLiteral("192.168.1.2"));
        QCOMPARE(f.rowOf("0.36.119.2.5.12")->serverIp, QStringLiteral("192.168.1.2"));
    }

    // "Save report..." writes the report as CSV; a file that cannot be written is said so.
    void saveReport() {
        PlanFixture f;
        f.writePlan("0.36.119.2.5.10,,10.0.0.2,till\n");
        const QString report = f.dir.filePath("report.csv");
        const QString unwritable = f.dir.filePath("missing/report.csv");
        QVERIFY(f.whileOpen([&] {
            f.planDialog.startButton->click();
            f.planDialog.setReportChooser([&](QWidget *) { return report; });
            f.planDialog.saveButton->click();
            f.planDialog.setReportChooser([&](QWidget *) { return unwritable; });
            f.planDialog.saveButton->click();
        }));
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith("line,mac,label,interface,"));
        QVERIFY2(lines[1].startsWith("2,0.36.119.2.5.10,till,") && lines[1].contains(",ok"), qPrintable(lines[1]));
        QCOMPARE(f.boxes.shown.size(), 1);
        QVERIFY(f.boxes.shown[0].text.startsWith("Cannot save the report to"));
        QVERIFY(!QFile::exists(unwritable));
    }

    // A plan with problems: every one with its line number, no dialog, nothing sent at all.
    void refusedPlanShowsItsProblems() {
        PlanFixture f;
        f.writePlan("0.36.119.2.5.10,10.0.0.20\n"
                    "00:24:77:02:05\n"
                    "0.36.119.2.5.10,,10.0.0.2\n");
        QVERIFY(!f.whileOpen([] {}));
        QCOMPARE(f.boxes.shown.size(), 1);
        const QString text = f.boxes.shown[0].text;
        QVERIFY2(text.contains("line 3: ") && text.contains("line 4: ") && !text.contains("line 2:"), qPrintable(text));
        QVERIFY(f.module->sent.isEmpty());
        QVERIFY(f.checker->sent.isEmpty());
    }

    // Like the window's other commands, refused while a dialog holds the window busy; a
    // cancelled file choice sends nothing.
    void commandRefusedWhileBusy() {
        PlanFixture f;
        f.writePlan("0.36.119.2.5.10,,10.0.0.2\n");
        int asked = 0;
        f.planDialog.setPlanChooser([&](QWidget *) {
            ++asked;
            return QString();
        });
        {
            const mainwindow::ScopedHold busy = f.mainWindow.busy();
            f.mainWindow.applyPlanAction->trigger();
        }
        QCOMPARE(asked, 0);
        f.mainWindow.applyPlanAction->trigger();
        QCOMPARE(asked, 1);
        QVERIFY(f.module->sent.isEmpty());
        QCOMPARE(f.mainWindow.applyPlanAction->shortcut(), QKeySequence(QKeySequence::Open));
    }
};

QTEST_MAIN(PlanDialogTests)
#include "plan_dialog_tests.moc"
