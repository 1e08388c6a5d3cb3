// SettingsDialog's "&Set": the checks of the mode in use, the write to one or to every listed
// price checker, the pause after it and the refresh of the main list.
#include "dialogs/settings_dialog.h"

#include "comm/device_name.h"
#include "comm/module_commands.h"
#include "comm/write_each.h"
#include "comm/write_sequence.h"
#include "controls/ip_address_edit.h"
#include "dialogs/job_wait.h"
#include "dialogs/password_prompt.h"
#include "dialogs/settings_checks.h"
#include "mainwindow/device_list_window.h"
#include "plan/change_record.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace dialogs {

void SettingsDialog::writeSettings() {
    if (busy()) return;  // one write at a time through the one exchange
    if (forAllCheckers())
        writeAllCheckers();
    else
        writeOneChecker();
}

void SettingsDialog::writeOneChecker() {
    const QString ip = ipEdit->text();
    const QString mask = maskEdit->addressText();
    const QString server = serverEdit->addressText();
    const QString router = routerEdit->addressText();
    if (const QString message = oneCheckerMessage(ip, mask, router, server); !message.isEmpty()) {
        boxes_.information(message);
        return;
    }
    // A name is checked only when it changed: one the module sent is written back only if edited.
    const std::optional<QString> name = changedName();
    if (const QString problem = name ? comm::deviceNameProblem(*name) : QString(); !problem.isEmpty()) {
        boxes_.information(problem);
        return;
    }
    const int row = main_.focusedRow();
    if (row == 0) return;  // the list cannot change while the dialog is shown modally
    const comm::DeviceRow device = main_.table().row(row);
    comm::Exchange &exchange = commands_.exchange();
    cancelButton->hide();  // from here on the write goes through to its end
    writeProgress->show();
    comm::ReplyStatus status;
    QString sentence;
    {
        const Conversation talking(*this);
        const comm::WriteParameters parameters{
            device.ip, ip, device.mac, server, mask, router, modeValue(), device.modeSelectable, device.interfaceIndex,
            name};
        const comm::WriteResult result = waitForJob(comm::writeConfiguration(commands_, frames_, parameters));
        status = result.status;
        if (status == comm::ReplyStatus::NotSent) return;  // the program is closing
        const bool written = status == comm::ReplyStatus::Accepted;
        recordWrite(QStringLiteral("Set"), device, readMask_, parameters,
                    written ? plan::LineResult::Ok : plan::LineResult::Failed, written ? QString() : result.message);
        sentence = written ? writtenText(device.ip, device.modeSelectable && modeValue())
                           : tr("%1: not written: %2").arg(device.ip, result.message);
        if (!written) {
            boxes_.information(result.message);
            boxes_.information(tr("Error during writing parametres to price checker"));
        } else {
            hide();
            if (!waitForJob(exchange.sleep(pauseAfterWriteMs_))) return;
        }
    }
    closeAndRefresh(status == comm::ReplyStatus::Accepted ? QDialog::Accepted : QDialog::Rejected);
    main_.tellDone(sentence);
}

QString SettingsDialog::writtenText(const QString &ip, bool withMode) {
    return withMode ? tr("%1: server, router, mask and display mode written and read back").arg(ip)
                    : tr("%1: server, router and mask written and read back").arg(ip);
}

QString SettingsDialog::allWrittenText(int written, int count, int notAnswering, int failed, int locked) {
    QString text = tr("Set all: %1 of %2 written").arg(written).arg(count);
    if (notAnswering > 0) text += tr(", %n not answering", "", notAnswering);
    if (failed > 0) text += tr(", %n failed", "", failed);
    if (locked > 0) text += tr(", %n with a password not known", "", locked);
    return text;
}

void SettingsDialog::recordWrite(const QString &command, const comm::DeviceRow &device, const QString &oldMask,
                                 const comm::WriteParameters &written, plan::LineResult result,
                                 const QString &message) {
    if (!record_) return;
    plan::ReportRow &row = record_->add(command, device.mac);
    row.value(plan::Setting::Ip) = {device.ip, QString()};
    if (!written.serverIp.isEmpty()) row.value(plan::Setting::ServerIp) = {device.serverIp, written.serverIp};
    if (!written.router.isEmpty()) row.value(plan::Setting::RouterIp) = {device.routerIp, written.router};
    if (!written.mask.isEmpty()) row.value(plan::Setting::Mask) = {oldMask, written.mask};
    if (written.mode && device.modeSelectable)
        row.value(plan::Setting::DisplayMode) = {common::displayModeText(device.displayMode()),
                                                 common::displayModeText(written.mode)};
    if (written.deviceName) row.value(plan::Setting::Name) = {device.status.deviceName, *written.deviceName};
    row.result = result;
    row.message = message;
}

void SettingsDialog::writeAllCheckers() {
    // A value whose "Change" box is not ticked is not written.
    const QString server = writeServerCheck->isChecked() ? serverEdit->addressText() : QString();
    const QString mask = writeMaskCheck->isChecked() ? maskEdit->addressText() : QString();
    const QString router = writeRouterCheck->isChecked() ? routerEdit->addressText() : QString();
    if (const QString message = allCheckersMessage(server, mask, router); !message.isEmpty()) {
        boxes_.information(message);
        return;
    }
    const std::optional<common::DisplayMode> mode = modeValue();
    comm::Exchange &exchange = commands_.exchange();
    QString sentence;
    {
        const Conversation talking(*this);
        const std::optional<QByteArray> password = passwordForAll();
        if (!password) return;  // cancelled: nothing is sent
        const comm::PasswordToTry trying(exchange.modulePasswords(), password);
        // The rows of the opening, in list order (the list cannot change while the dialog is shown modally).
        QList<comm::WriteTarget> targets;
        QList<comm::DeviceRow> devices;
        for (int k : std::as_const(allRows_)) {
            const comm::DeviceRow &device = main_.table().row(k);
            if (!device.inUse()) continue;
            devices << device;
            // A module with a password is written only when a log-in with it is accepted.
            targets.append({{device.ip, device.ip, device.mac, server, mask, router, mode, device.modeSelectable,
                             device.interfaceIndex},
                            device.access == comm::ModuleAccess::PasswordNeeded});
        }
        writeProgress->show();
        writeProgress->setRange(0, int(targets.size()));
        writeProgress->setValue(0);
        QStringList skipped;
        // The price checkers are written together; those that fail are told in one box at the
        // end, each with its message, in list order.
        QList<QString> failures(targets.size());
        int ended = 0;
        int writtenCount = 0;
        const auto endedOne = [&](int index, const comm::TargetWritten &written) {
            const comm::WriteParameters &device = targets[index].parameters;
            plan::LineResult result = plan::LineResult::Ok;
            QString message;
            if (written.outcome == comm::TargetWritten::Outcome::LogInRefused) {
                skipped << PasswordPrompt::moduleName(device.oldIp, device.mac);
                result = plan::LineResult::PasswordNeeded;
            } else if (written.outcome == comm::TargetWritten::Outcome::Failed) {
                failures[index] = PasswordPrompt::moduleFailure(device.oldIp, device.mac, written.result.message);
                result = plan::LineResult::Failed;
                message = written.result.message;
            } else {
                ++writtenCount;
            }
            recordWrite(QStringLiteral("Set all"), devices[index], QString(), device, result, message);
            writeProgress->setValue(++ended);
        };
        cancelButton->hide();  // from here on the write goes through to its end
        if (!waitForJob(comm::writeEach(commands_, frames_, targets, {{}, endedOne}))) return;
        failures.removeAll(QString());
        sentence = allWrittenText(writtenCount, int(targets.size()) + leftOutRows_, leftOutRows_, int(failures.size()),
                                  int(skipped.size()));
        if (!failures.isEmpty())
            boxes_.information(tr("These price checkers were not written:") + QLatin1Char('\r') +
                               failures.join(QLatin1Char('\r')));
        if (!skipped.isEmpty()) boxes_.information(PasswordPrompt::skippedText(skipped));
        writeProgress->hide();
        hide();
        if (!waitForJob(exchange.sleep(pauseAfterWriteMs_))) return;
    }
    closeAndRefresh(QDialog::Accepted);
    main_.tellDone(sentence);
}

void SettingsDialog::closeAndRefresh(int result) {
    writeProgress->hide();
    done(result);
    main_.refresh();
}

}  // namespace dialogs
