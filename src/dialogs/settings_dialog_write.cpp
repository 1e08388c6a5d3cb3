// SettingsDialog's "&Set": the checks of the mode in use, the write to one or to every listed
// price checker, the pause after it and the refresh of the main list.
#include "dialogs/settings_dialog.h"

#include "comm/module_commands.h"
#include "comm/write_each.h"
#include "comm/write_sequence.h"
#include "controls/ip_address_edit.h"
#include "dialogs/job_wait.h"
#include "dialogs/password_prompt.h"
#include "dialogs/settings_checks.h"
#include "mainwindow/device_list_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace dialogs {

void SettingsDialog::writeSettings() {
    if (busy()) return;  // one write at a time through the one exchange
    cancelButton->hide();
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
    const int row = main_.focusedRow();
    if (row == 0) return;  // the list cannot change while the dialog is shown modally
    const comm::DeviceRow device = main_.table().row(row);
    comm::Exchange &exchange = commands_.exchange();
    writeProgress->show();
    comm::ReplyStatus status;
    {
        const Conversation talking(*this);
        const comm::WriteResult result =
            waitForJob(comm::writeConfiguration(commands_, frames_,
                                                {device.ip, ip, device.mac, server, mask, router, modeValue(),
                                                 device.modeSelectable, device.interfaceIndex}));
        status = result.status;
        if (status == comm::ReplyStatus::NotSent) return;  // the program is closing
        if (status != comm::ReplyStatus::Accepted) {
            boxes_.information(result.message);
            boxes_.information(tr("Error during writing parametres to price checker"));
        } else {
            hide();
            if (!waitForJob(exchange.sleep(pauseAfterWriteMs_))) return;
        }
    }
    closeAndRefresh(status == comm::ReplyStatus::Accepted ? QDialog::Accepted : QDialog::Rejected);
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
    {
        const Conversation talking(*this);
        const std::optional<QByteArray> password = passwordForAll();
        if (!password) return;  // cancelled: nothing is sent
        const comm::PasswordToTry trying(exchange.modulePasswords(), password);
        // Every row in use, in list order (the list cannot change while the dialog is shown modally).
        QList<comm::WriteTarget> targets;
        for (int k = 1; k <= comm::DeviceTable::Rows; ++k) {
            const comm::DeviceRow &device = main_.table().row(k);
            if (!device.inUse()) continue;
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
        const auto endedOne = [&](int index, const comm::TargetWritten &written) {
            const comm::WriteParameters &device = targets[index].parameters;
            if (written.outcome == comm::TargetWritten::Outcome::LogInRefused)
                skipped << PasswordPrompt::moduleName(device.oldIp, device.mac);
            else if (written.outcome == comm::TargetWritten::Outcome::Failed)
                failures[index] = PasswordPrompt::moduleFailure(device.oldIp, device.mac, written.result.message);
            writeProgress->setValue(++ended);
        };
        if (!waitForJob(comm::writeEach(commands_, frames_, targets, {{}, endedOne}))) return;
        failures.removeAll(QString());
        if (!failures.isEmpty())
            boxes_.information(tr("These price checkers were not written:") + QLatin1Char('\r') +
                               failures.join(QLatin1Char('\r')));
        if (!skipped.isEmpty()) boxes_.information(PasswordPrompt::skippedText(skipped));
        writeProgress->hide();
        hide();
        if (!waitForJob(exchange.sleep(pauseAfterWriteMs_))) return;
    }
    closeAndRefresh(QDialog::Accepted);
}

void SettingsDialog::closeAndRefresh(int result) {
    writeProgress->hide();
    done(result);
    main_.refresh();
}

}  // namespace dialogs
