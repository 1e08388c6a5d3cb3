// The save dialog and the CSV file of the record of changes.
#include "dialogs/report_saving.h"

#include "mainwindow/device_list_window.h"

#include <QDir>
#include <QFileDialog>
#include <QSaveFile>

namespace dialogs {
namespace {

QString platformSaveDialog(QWidget *parent) {
    return QFileDialog::getSaveFileName(parent, ReportSaving::tr("Save report"),
                                        QDir::home().filePath(QStringLiteral("price-checker-changes.csv")),
                                        ReportSaving::tr("CSV files (*.csv);;All files (*)"));
}

}  // namespace

ReportSaving::ReportSaving(mainwindow::DeviceListWindow &main, const plan::ChangeRecord &record,
                           common::MessageBoxes &boxes)
    : main_(main), record_(record), boxes_(boxes), chooseFile_(platformSaveDialog) {}

void ReportSaving::saveReport() {
    if (record_.isEmpty()) {
        boxes_.information(tr("Nothing has been changed from this window yet: there is no report to save."));
        return;
    }
    const QString csv = record_.csv();  // the record as it is when the command is given
    const QString path = chooseFile_(&main_.dialogParent());
    if (path.isEmpty()) return;
    QSaveFile file(path);
    const QByteArray bytes = csv.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        boxes_.information(
            tr("Cannot save the report to %1:\r%2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return;
    }
    main_.tellDone(tr("Report saved to %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace dialogs
