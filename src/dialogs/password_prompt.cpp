// The password asked for, tried and remembered.
#include "dialogs/password_prompt.h"

#include "comm/module_commands.h"
#include "comm/tries.h"
#include "dialogs/job_wait.h"
#include "dialogs/password_dialog.h"

namespace dialogs {
namespace {

constexpr std::uint8_t LogInTries = comm::tries::LogIn;

}  // namespace

PasswordPrompt::PasswordPrompt(common::MessageBoxes &boxes) : boxes_(boxes), question_(&PasswordDialog::ask) {}

bool PasswordPrompt::openModule(QWidget *parent, comm::ModuleCommands &commands, const QString &ip,
                                const QString &mac) {
    comm::Exchange &exchange = commands.exchange();
    const QString prompt = tr("The price checker %1 is protected by a password:").arg(ip);
    for (;;) {
        const std::optional<QByteArray> password = question_(parent, prompt);
        if (!password) return false;
        const comm::ReplyStatus status = waitForJob(commands.sendModuleCommand(ip, "L" + *password, LogInTries, false));
        if (status == comm::ReplyStatus::NotSent) return false;  // the program is closing
        if (status == comm::ReplyStatus::Accepted) {
            exchange.modulePasswords().remember(mac, *password);
            return true;
        }
        boxes_.information(comm::moduleErrorText(status));
        if (status != comm::ReplyStatus::AccessDenied) return false;  // only a wrong password is asked again
    }
}

std::optional<QByteArray> PasswordPrompt::askForMany(QWidget *parent) {
    return question_(parent, tr("Some price checkers are protected by a password. The password to try on them:"));
}

QString PasswordPrompt::moduleName(const QString &ip, const QString &mac) {
    return QStringLiteral("%1 (%2)").arg(ip, mac);
}

QString PasswordPrompt::moduleFailure(const QString &ip, const QString &mac, const QString &message) {
    return moduleName(ip, mac) + QStringLiteral(": ") + message;
}

QString PasswordPrompt::skippedText(const QStringList &modules) {
    return tr("The password did not open these price checkers; they were skipped:") + QLatin1Char('\r') +
           modules.join(QLatin1Char('\r'));
}

}  // namespace dialogs
