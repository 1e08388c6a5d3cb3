// "Apply plan...": reads a shop plan, previews it in a table with a check box per line, applies
// the chosen lines with each line's state shown as it goes, and saves the report as CSV.
#pragma once

#include "comm/device_table.h"
#include "comm/exchange.h"
#include "common/message_boxes.h"
#include "mainwindow/device_list_window.h"
#include "plan/plan_run.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableWidget;

namespace dialogs {

class PasswordPrompt;

class PlanDialog : public QDialog {
    Q_OBJECT
public:
    // The run fills `table`, the one the main list shows; `interfaces` names the interfaces
    // the modules were found on; `passwords` asks once for a password to try on the plan's
    // modules that have one.
    PlanDialog(mainwindow::DeviceListWindow &main, comm::Exchange &exchange, comm::DeviceTable &table,
               common::MessageBoxes &boxes, plan::PlanRun::InterfaceSource interfaces, PasswordPrompt &passwords);
    ~PlanDialog() override;

    // Asks for a file; an empty name means the user cancelled. The platform's file dialogs
    // unless a test put others in.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void setPlanChooser(FileChooser chooser) { choosePlan_ = std::move(chooser); }
    void setReportChooser(FileChooser chooser) { chooseReport_ = std::move(chooser); }
    // Passed to each run (tests shorten them).
    void setCollectionWindowMs(int ms) { collectionWindowMs_ = ms; }
    void setSettleMs(int ms) { settleMs_ = ms; }

    // The main window's "Apply plan...": the file, then the preview, shown modally. A plan
    // with problems shows them all and sends nothing. The list is rebuilt when it closes.
    void openPlan();
    // Applies the checked lines; the table then shows the report.
    void start();
    // During the run: stops after the line under way. Otherwise closes the dialog.
    void cancel();
    // Writes the report as CSV where the user says.
    void saveReport();

    // The table's columns.
    enum Column { ApplyColumn, LabelColumn, MacColumn, FoundColumn, FirstSettingColumn, ActionColumn = 9 };

    QTableWidget *lines;
    QLabel *progressLabel;
    QPushButton *startButton;
    QPushButton *cancelButton;
    QPushButton *saveButton;

protected:
    void reject() override;

private:
    bool preview(const QByteArray &contents);
    void showRows();
    void showLineState(int index, plan::PlanRun::LineState state);
    void updateStart();
    QList<bool> chosen() const;

    mainwindow::DeviceListWindow &main_;
    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    common::MessageBoxes &boxes_;
    plan::PlanRun::InterfaceSource interfaces_;
    PasswordPrompt &passwords_;
    FileChooser choosePlan_;
    FileChooser chooseReport_;
    int collectionWindowMs_ = 0;  // 0: the run's own
    int settleMs_ = -1;           // negative: the run's own
    std::unique_ptr<plan::PlanRun> run_;
    QList<bool> chosen_;  // the lines Start applied
    bool running_ = false;
    bool finished_ = false;
};

}  // namespace dialogs
