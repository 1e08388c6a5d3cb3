// File > "Save report...": the record of what the window's commands changed in this run, written
// as the plan report's CSV, to keep with the shop's papers or to compare with a plan.
#pragma once

#include "common/message_boxes.h"
#include "plan/change_record.h"

#include <QObject>

#include <functional>

class QWidget;

namespace mainwindow {
class DeviceListWindow;
}

namespace dialogs {

class ReportSaving : public QObject {
    Q_OBJECT
public:
    ReportSaving(mainwindow::DeviceListWindow &main, const plan::ChangeRecord &record, common::MessageBoxes &boxes);

    // Asks where to save; an empty name means the user cancelled. The platform's save dialog
    // unless a test put another chooser in.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // Nothing changed yet is said, and nothing asked; a file that cannot be written is told in
    // a box; a saved one in the status line.
    void saveReport();

private:
    mainwindow::DeviceListWindow &main_;
    const plan::ChangeRecord &record_;
    common::MessageBoxes &boxes_;
    FileChooser chooseFile_;
};

}  // namespace dialogs
