// The plan dialog: its table, the preview, the run followed by PlanRun's signals, the report.
#include "dialogs/plan_dialog.h"

#include "dialogs/job_wait.h"
#include "dialogs/password_prompt.h"
#include "plan/plan_file.h"
#include "plan/plan_report.h"

#include <QBrush>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dialogs {
namespace {

// Carries a plan from its file to a saved report through one PlanRun. openPlan reads the file,
// preview creates the run and fills the table from its rows, start hands the run the checked
// lines, and the run's signals update the table until the final rows replace it. running_ and
// finished_ divide this into choosing, applying and reporting, and decide what the buttons and
// check boxes allow. Table row r, run_->rows()[r] and chosen_[r] stand for the same plan line, so
// the table must keep the run's order.
QString caption() { return PlanDialog::tr("Apply plan"); }

QString platformOpenDialog(QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, PlanDialog::tr("Open plan"), QDir::homePath(),
                                        PlanDialog::tr("CSV files (*.csv);;All files (*)"));
}

QString platformSaveDialog(QWidget *parent) {
    return QFileDialog::getSaveFileName(parent, PlanDialog::tr("Save report"),
                                        QDir::home().filePath(QStringLiteral("plan-report.csv")),
                                        PlanDialog::tr("CSV files (*.csv);;All files (*)"));
}

// Order matters: showRows appends these five after the first four columns, so they fill columns 4
// to 8 and the result lands in ActionColumn, 9. A setting added here needs a header and a higher
// ActionColumn.
constexpr plan::Setting Settings[] = {plan::Setting::Ip, plan::Setting::ServerIp, plan::Setting::RouterIp,
                                      plan::Setting::Mask, plan::Setting::DisplayMode};

// "old → new" where the line changes the setting, else what it holds.
QString settingText(const plan::SettingValues &values) {
    if (values.newValue.isEmpty() || values.newValue == values.oldValue) return values.oldValue;
    const QString old = values.oldValue.isEmpty() ? QStringLiteral("?") : values.oldValue;
    return old + QString::fromUtf8(" \u2192 ") + values.newValue;
}

// The report's result words: its CSV keeps them in English, the dialog shows them translated.
[[maybe_unused]] const char *const ResultWords[] = {
    QT_TRANSLATE_NOOP("dialogs::PlanDialog", "change"),    QT_TRANSLATE_NOOP("dialogs::PlanDialog", "ok"),
    QT_TRANSLATE_NOOP("dialogs::PlanDialog", "unchanged"), QT_TRANSLATE_NOOP("dialogs::PlanDialog", "not found"),
    QT_TRANSLATE_NOOP("dialogs::PlanDialog", "conflict"),  QT_TRANSLATE_NOOP("dialogs::PlanDialog", "not answering"),
    QT_TRANSLATE_NOOP("dialogs::PlanDialog", "failed"),    QT_TRANSLATE_NOOP("dialogs::PlanDialog", "skipped"),
    QT_TRANSLATE_NOOP("dialogs::PlanDialog", "busy"),      QT_TRANSLATE_NOOP("dialogs::PlanDialog", "password"),
};

QString resultText(const plan::ReportRow &row) {
    // The word is looked up at run time, where the translation tools cannot see it; a word missing
    // from ResultWords is shown untranslated.
    const QString result = PlanDialog::tr(plan::resultText(row.result).toLatin1().constData());
    return row.message.isEmpty() ? result : result + ": " + row.message;
}

QString stateText(plan::PlanRun::LineState state) {
    switch (state) {
    case plan::PlanRun::LineState::ChangingAddress: return PlanDialog::tr("changing address");
    case plan::PlanRun::LineState::Confirming: return PlanDialog::tr("verifying");
    case plan::PlanRun::LineState::Writing: return PlanDialog::tr("writing");
    // Finished has no text of its own: showLineState takes the row's result instead.
    case plan::PlanRun::LineState::Finished: break;
    }
    return {};
}

QPushButton *button(QWidget *parent, const char *name, const QString &text) {
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    // Push buttons in a QDialog are auto-default, so without this Enter could press one of them
    // and start the run.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

PlanDialog::PlanDialog(mainwindow::DeviceListWindow &main, comm::Exchange &exchange, comm::DeviceTable &table,
                       common::MessageBoxes &boxes, plan::PlanRun::InterfaceSource interfaces,
                       PasswordPrompt &passwords)
    : QDialog(&main.dialogParent()), main_(main), exchange_(exchange), table_(table), boxes_(boxes),
      interfaces_(std::move(interfaces)), passwords_(passwords), choosePlan_(platformOpenDialog),
      chooseReport_(platformSaveDialog) {
    setObjectName(QStringLiteral("planDialog"));
    setWindowTitle(caption());
    setModal(true);
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);

    lines = new QTableWidget(0, ActionColumn + 1, this);
    lines->setObjectName(QStringLiteral("planLines"));
    lines->setHorizontalHeaderLabels({QString(), tr("Label"), tr("MAC"), tr("Found at"), tr("IP"), tr("Server's IP"),
                                      tr("Router's IP"), tr("Mask"), tr("Display mode"), tr("Action")});
    lines->verticalHeader()->hide();
    lines->verticalHeader()->setDefaultSectionSize(18);
    lines->setSelectionBehavior(QAbstractItemView::SelectRows);
    lines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lines->horizontalHeader()->setStretchLastSection(true);
    lines->setWordWrap(false);
    connect(lines, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() == ApplyColumn) updateStart();
    });

    progressLabel = new QLabel(this);
    progressLabel->setObjectName(QStringLiteral("progressLabel"));
    startButton = button(this, "startButton", tr("Start"));
    cancelButton = button(this, "cancelButton", tr("Cancel"));
    saveButton = button(this, "saveReportButton", tr("Save report..."));
    connect(startButton, &QPushButton::clicked, this, &PlanDialog::start);
    connect(cancelButton, &QPushButton::clicked, this, &PlanDialog::cancel);
    connect(saveButton, &QPushButton::clicked, this, &PlanDialog::saveReport);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(progressLabel, 1);
    buttons->addWidget(saveButton);
    buttons->addWidget(startButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(lines, 1);
    layout->addLayout(buttons);
    resize(900, 320);
}

PlanDialog::~PlanDialog() = default;

void PlanDialog::openPlan() {
    const QString path = choosePlan_(&main_.dialogParent());
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        boxes_.information(tr("Cannot read the plan %1:\r%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    const QByteArray contents = file.readAll();
    bool shown = false;
    {
        // Held over both the preview and the modal dialog, and released at the end of this block,
        // before the explicit refresh below.
        const mainwindow::ScopedHold noRefresh = main_.suppressActivationRefresh();
        shown = preview(contents);
        if (shown) exec();
    }
    // The run's refreshes filled the table the list shows: the list is rebuilt from the network.
    if (shown) main_.refresh();
}

bool PlanDialog::preview(const QByteArray &contents) {
    const plan::PlanFile planFile = plan::readPlanFile(contents);
    if (!planFile.accepted()) {
        // Every problem at once, so that the plan can be put right in one go.
        QStringList problems;
        for (const plan::PlanProblem &problem : planFile.problems) problems << problem.text();
        boxes_.warning(caption(), tr("The plan is refused and nothing was sent:\r") + problems.join('\r'));
        return false;
    }
    run_ = std::make_unique<plan::PlanRun>(exchange_, table_, interfaces_);
    if (collectionWindowMs_ > 0) run_->setCollectionWindowMs(collectionWindowMs_);
    if (settleMs_ >= 0) run_->setSettleMs(settleMs_);
    connect(run_.get(), &plan::PlanRun::lineStateChanged, this, &PlanDialog::showLineState);
    connect(run_.get(), &plan::PlanRun::notice, this, [this](const QString &text) { boxes_.information(text); });
    connect(run_.get(), &plan::PlanRun::progress, this,
            [this](int done, int count) { progressLabel->setText(tr("%1 of %2").arg(done).arg(count)); });
    {
        const mainwindow::ScopedHold talking = main_.busy();
        if (!waitForJob(run_->findModules(planFile.lines))) return false;
        // Asked once, for the plan's modules that refuse the empty log-in; Cancel leaves their lines `password`.
        std::optional<QByteArray> password;
        if (!run_->lockedModules().isEmpty()) password = passwords_.askForMany(&main_.dialogParent());
        if (!waitForJob(run_->classify(password)) || !run_->networkUsable()) return false;
    }
    running_ = false;
    finished_ = false;
    showRows();
    progressLabel->setText(tr("Check the lines to apply, then Start."));
    cancelButton->setText(tr("Cancel"));
    cancelButton->setEnabled(true);
    saveButton->setEnabled(false);
    updateStart();
    return true;
}

void PlanDialog::showRows() {
    // Setting a check state emits itemChanged, and updateStart would then read the check boxes of
    // rows that have no items yet. Since the signal is blocked, callers run updateStart themselves
    // once the table is full.
    const QSignalBlocker quiet(lines);
    const QList<plan::ReportRow> &rows = run_->rows();
    lines->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const plan::ReportRow &row = rows[r];
        QStringList texts{QString(), row.label, row.mac};
        const QString found = row.value(plan::Setting::Ip).oldValue;
        texts << (row.interfaceName.isEmpty() || found.isEmpty() ? found : found + " (" + row.interfaceName + ")");
        for (plan::Setting setting : Settings) texts << settingText(row.value(setting));
        texts << resultText(row);
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            if (row.result == plan::LineResult::Conflict) item->setForeground(QBrush(QColor(200, 0, 0)));
            if (c == ActionColumn && !row.message.isEmpty()) item->setToolTip(row.message);
            lines->setItem(r, c, item);
        }
        QTableWidgetItem *apply = lines->item(r, ApplyColumn);
        if (!finished_) {
            // Only lines with something to do are chosen at first; a conflict may be checked,
            // but then nothing starts until it is unchecked.
            apply->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            apply->setCheckState(row.result == plan::LineResult::Change ? Qt::Checked : Qt::Unchecked);
        } else {
            // The report keeps what was chosen, no longer to be changed.
            apply->setFlags(Qt::ItemIsEnabled);
            // value() gives false for an index beyond the list, so such a line is shown unchecked.
            apply->setCheckState(chosen_.value(r) ? Qt::Checked : Qt::Unchecked);
        }
    }
    lines->resizeColumnsToContents();
}

QList<bool> PlanDialog::chosen() const {
    QList<bool> all;
    // Needs an item in the check box column of every row, which holds once showRows has run.
    for (int r = 0; r < lines->rowCount(); ++r) all << (lines->item(r, ApplyColumn)->checkState() == Qt::Checked);
    return all;
}

void PlanDialog::updateStart() {
    // Start stays off before a plan is read, during the run and after it; a finished run is not
    // applied twice.
    if (!run_ || running_ || finished_) {
        startButton->setEnabled(false);
        return;
    }
    const QList<bool> checked = chosen();
    bool any = false;
    bool conflict = false;
    for (int r = 0; r < checked.size(); ++r) {
        if (!checked[r]) continue;
        any = true;
        conflict = conflict || run_->rows().value(r).result == plan::LineResult::Conflict;
    }
    // One checked conflict blocks the whole run: with two changes and one conflict checked Start
    // is off, and unchecking the conflict turns it on.
    startButton->setEnabled(any && !conflict);
    startButton->setToolTip(conflict ? tr("A checked line is a conflict: uncheck it first.") : QString());
}

void PlanDialog::start() {
    if (!startButton->isEnabled()) return;
    const QList<bool> lineChosen = chosen();
    chosen_ = lineChosen;
    {
        const mainwindow::ScopedHold talking = main_.busy();
        running_ = true;
        updateStart();
        saveButton->setEnabled(false);
        cancelButton->setText(tr("Cancel"));
        for (int r = 0; r < lineChosen.size(); ++r) {
            lines->item(r, ApplyColumn)->setFlags(Qt::ItemIsEnabled);
            if (lineChosen[r]) lines->item(r, ActionColumn)->setText(tr("waiting"));
        }
        progressLabel->setText(tr("0 of %1").arg(lineChosen.count(true)));
        waitForJob(run_->apply(lineChosen));
    }
    running_ = false;
    finished_ = true;
    showRows();
    int succeeded = 0;
    for (const plan::ReportRow &row : run_->rows()) succeeded += plan::succeeded(row.result) ? 1 : 0;
    progressLabel->setText(tr("Done: %1 of %2 lines ok or unchanged.").arg(succeeded).arg(run_->rows().size()));
    cancelButton->setText(tr("Close"));
    cancelButton->setEnabled(true);
    saveButton->setEnabled(true);
    updateStart();
}

void PlanDialog::showLineState(int index, plan::PlanRun::LineState state) {
    QTableWidgetItem *item = lines->item(index, ActionColumn);
    if (!item) return;
    if (state == plan::PlanRun::LineState::Finished) {
        // The run's row has to hold its result by the time Finished is signalled, as the text and
        // the colour are taken from it here.
        const plan::ReportRow row = run_->rows().value(index);
        item->setText(resultText(row));
        if (!plan::succeeded(row.result)) item->setForeground(QBrush(QColor(200, 0, 0)));
    } else {
        item->setText(stateText(state));
    }
    lines->scrollToItem(item);
}

void PlanDialog::cancel() {
    if (!running_) {
        // The base class is called by name because this class's reject() leads back to cancel()
        // and would recurse endlessly.
        QDialog::reject();
        return;
    }
    // Never in the middle of a write sequence: the run stops between lines.
    run_->cancel();
    // One request is enough; a second click would append the stopping text again. start enables
    // the button once the run has ended.
    cancelButton->setEnabled(false);
    progressLabel->setText(progressLabel->text() + tr(" - stopping after this line"));
}

// Esc and the title-bar close button arrive here, so during a run they ask it to stop as Cancel
// does, and the dialog stays open.
void PlanDialog::reject() { cancel(); }

void PlanDialog::saveReport() {
    if (!run_ || running_) return;
    const QString path = chooseReport_(this);
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves an earlier report intact.
    QSaveFile file(path);
    const QByteArray bytes = plan::reportCsv(run_->rows()).toUtf8();
    // The steps run in order and the first failure skips the rest; a short write counts as failure
    // and is never committed. The run's rows are untouched, so saving can be repeated.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        boxes_.information(
            tr("Cannot save the report to %1:\r%2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

}  // namespace dialogs
