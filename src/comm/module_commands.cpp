// Module commands over the one exchange: tries, the getters' log-in rules, the assign broadcast.
#include "comm/module_commands.h"

#include <QElapsedTimer>

namespace comm {
namespace {

// How a getter logs in, and which failed log-ins it tells the user about.
enum class LogIn {
    OnceQuietWhenSilent,  // once before the gets; a module that is silent is not told of
    OnceAlwaysReported,   // once before the gets; every failure is told of
    BeforeEveryGet,       // before each get, with the getter's tries; nothing is told of
};

constexpr std::uint8_t LogInTries = tries::LogIn;

}  // namespace

QString moduleErrorText(ReplyStatus status) {
    switch (status) {
    case ReplyStatus::Accepted: return {};
    case ReplyStatus::UnknownCommand:
        return QCoreApplication::translate("comm", "Incorrect name or function parameter");
    case ReplyStatus::InternalError: return QCoreApplication::translate("comm", "Internal error");
    case ReplyStatus::AccessDenied:
        return QCoreApplication::translate("comm", "No access - probably incorrect password");
    case ReplyStatus::NoAnswer: return QCoreApplication::translate("comm", "No answer from price checker");
    case ReplyStatus::NotSent: return QCoreApplication::translate("comm", "Sequence was not sent");
    case ReplyStatus::Busy:
        return QCoreApplication::translate("comm", "Price checker busy - another programming session in progress");
    default: return QCoreApplication::translate("comm", "Out of range error");
    }
}

Task<ReplyStatus> ModuleCommands::sendModuleCommand(QString ip, QByteArray command, std::uint8_t tries, bool progress) {
    // Zero tries send nothing, which must not pass for the previous exchange's result.
    ReplyStatus status = ReplyStatus::NotSent;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (progress && progress_) progress_();
        // A failed send was reported by the endpoint; the time-out ends it.
        // Every request is a named Request: GCC 12 destroys a braced temporary that is an
        // argument inside a co_await twice.
        const Request request{.kind = ReplyKind::ModuleStatus, .host = ip, .data = command};
        status = (co_await exchange_.ask(request)).status;
        // Any refusal is tried again, just like silence; a busy module is not asked again: its
        // session of higher priority does not end between two tries. A program that is closing
        // sends nothing more.
        if (status == ReplyStatus::Accepted || status == ReplyStatus::Busy || status == ReplyStatus::NotSent) break;
    }
    co_return status;
}

namespace {

Task<ModuleCommands::ReadResult> getSetting(ModuleCommands &commands, QString ip, QString mac, QByteArray getCommand,
                                            std::uint8_t tries, LogIn logIn) {
    // The log-in is refused or unanswered: the user is to be told where the getter says so.
    // Before the first get nothing was read; after one, the value of the failed get stands.
    auto failedLogIn = [&](ReplyStatus status, bool valueRead) {
        // A busy module has a status of its own: whoever asked tells the user (or marks it); a
        // program that is ending tells nothing more.
        const bool report = status != ReplyStatus::Busy && status != ReplyStatus::NotSent &&
                            (logIn == LogIn::OnceAlwaysReported ||
                             (logIn == LogIn::OnceQuietWhenSilent && status != ReplyStatus::NoAnswer));
        return ModuleCommands::ReadResult{.status = status, .valueRead = valueRead, .tellLogInFailure = report};
    };

    if (logIn != LogIn::BeforeEveryGet) {
        const ReplyStatus status = co_await commands.logIn(ip, mac, LogInTries);
        if (status != ReplyStatus::Accepted) co_return failedLogIn(status, false);
        co_return co_await commands.readLoggedIn(ip, getCommand, tries);
    }
    ModuleCommands::ReadResult result;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const ReplyStatus logInStatus = co_await commands.logIn(ip, mac, tries);
        if (logInStatus != ReplyStatus::Accepted) co_return failedLogIn(logInStatus, attempt > 0);
        result = co_await commands.readLoggedIn(ip, getCommand, 1);
        if (result.status == ReplyStatus::Accepted || result.status == ReplyStatus::Busy ||
            result.status == ReplyStatus::NotSent)
            break;
    }
    co_return result;
}

}  // namespace

Task<ReplyStatus> ModuleCommands::logIn(QString ip, QString mac, std::uint8_t tries, bool progress) {
    ReplyStatus status = co_await sendModuleCommand(ip, QByteArrayLiteral("L"), tries, progress);
    // "D": the module has a password. The one it was opened with before, or the one a command
    // was given to try; a password accepted is kept for its MAC.
    if (status != ReplyStatus::AccessDenied) co_return status;
    ModulePasswords &passwords = exchange_.modulePasswords();
    for (const QByteArray &password : passwords.candidates(mac)) {
        status = co_await sendModuleCommand(ip, "L" + password, tries, progress);
        if (status == ReplyStatus::Accepted) passwords.remember(mac, password);
        if (status != ReplyStatus::AccessDenied) break;
    }
    co_return status;
}

Task<ModuleCommands::ReadResult> ModuleCommands::readLoggedIn(QString ip, QByteArray getCommand, std::uint8_t tries) {
    ReadResult result;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const Request request{.kind = ReplyKind::ModuleData, .host = ip, .data = getCommand};
        const Answer answer = co_await exchange_.ask(request);
        result.status = answer.status;
        // The value follows the status letter.
        result.value = answer.status == ReplyStatus::Accepted ? QString::fromLatin1(answer.reply.mid(1)) : QString();
        if (result.status == ReplyStatus::Accepted || result.status == ReplyStatus::Busy ||
            result.status == ReplyStatus::NotSent)
            break;
    }
    co_return result;
}

Task<ModuleCommands::ReadResult> ModuleCommands::readServerIp(QString ip, std::uint8_t tries, QString mac) {
    return getSetting(*this, ip, mac, QByteArrayLiteral("GDI"), tries, LogIn::OnceQuietWhenSilent);
}

Task<ModuleCommands::ReadResult> ModuleCommands::readRouterIp(QString ip, std::uint8_t tries, QString mac) {
    return getSetting(*this, ip, mac, QByteArrayLiteral("GGI"), tries, LogIn::OnceAlwaysReported);
}

Task<ModuleCommands::ReadResult> ModuleCommands::readSubnetMask(QString ip, std::uint8_t tries, QString mac) {
    return readSetting(ip, QByteArrayLiteral("GNM"), tries, mac);
}

Task<ModuleCommands::ReadResult> ModuleCommands::readSetting(QString ip, QByteArray getCommand, std::uint8_t tries,
                                                             QString mac) {
    return getSetting(*this, ip, mac, getCommand, tries, LogIn::BeforeEveryGet);
}

Task<ModuleCommands::SettingCheck> ModuleCommands::checkSetting(QString ip, QByteArray code, QByteArray value,
                                                                std::uint8_t tries) {
    ReadBackRules rules(code, value, tries, exchange_.irregularitiesOf(ip));
    co_return co_await runReadBack(ip, rules);
}

Task<ModuleCommands::SettingCheck> ModuleCommands::checkSetting(QString ip, QByteArray code, QByteArray value,
                                                                std::uint8_t tries, ReadBackIds &ids) {
    ReadBackRules rules(code, value, tries, ids, exchange_.irregularitiesOf(ip));
    co_return co_await runReadBack(ip, rules);
}

Task<ModuleCommands::SettingCheck> ModuleCommands::runReadBack(QString ip, ReadBackRules &rules) {
    while (!rules.finished()) {
        QElapsedTimer sent;
        sent.start();
        // The rules see this module's own irregularities: another module's late reply says
        // nothing of this one's path.
        const QByteArray get = rules.startTry(exchange_.irregularitiesOf(ip));
        const Request request{.kind = ReplyKind::ModuleData, .host = ip, .data = get};
        Answer answer = co_await exchange_.ask(request);
        for (;;) {
            if (answer.status == ReplyStatus::NotSent) {
                // The program is closing: no more gets, and nothing is shown as a setting it
                // cannot report.
                rules.closing();
                break;
            }
            if (answer.status == ReplyStatus::NoAnswer) {
                rules.timedOut(exchange_.irregularitiesOf(ip));
                break;
            }
            if (rules.reply(answer.status, answer.reply, exchange_.irregularitiesOf(ip)) ==
                ReadBackRules::Step::TryOver)
                break;
            // Not the answer: the rest of the try's time-out is waited for it.
            answer = co_await exchange_.listen(ReplyKind::ModuleData, Channel::Module, QStringList(ip),
                                               exchange_.timeoutMs() - int(sent.elapsed()));
        }
    }
    exchange_.moduleIdSupport().strayRejected(rules.straysRejected());
    co_return rules.verdict();
}

Task<ReplyStatus> ModuleCommands::assignModuleIp(QString newIP, QString mac, std::uint8_t tries, int interfaceIndex,
                                                 QString presentIp) {
    // The password field stays, empty for a module that has none (or whose password is not known).
    const QByteArray password = exchange_.modulePasswords().of(mac).value_or(QByteArray());
    const QByteArray text = "A" + mac.toLatin1() + "/" + password + "/" + newIP.toLatin1();
    // The module answers from its present address or, having taken it, from the new one; no
    // other host can answer for it. Without its present address any sender counts.
    const QStringList senders = presentIp.isEmpty() ? QStringList() : QStringList{presentIp, newIP};
    // Silence is the module's way of taking the address, so a broadcast that never left
    // (or no broadcast at all) must not count as silence.
    ReplyStatus status = ReplyStatus::NotSent;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const Request request{.kind = ReplyKind::ModuleStatus,
                              .data = text,
                              .interfaceIndex = interfaceIndex,
                              .senders = senders,
                              .failedSendIsSilence = false};
        status = (co_await exchange_.ask(request)).status;
        if (status == ReplyStatus::NotSent) co_return status;
        // Silence: the address is taken. A refusal ("C", "F", "D", "R") is the module's answer
        // and ends the tries: a later broadcast that went unanswered must not turn it into a
        // success. Only "A" is asked again while tries remain.
        if (status != ReplyStatus::Accepted) break;
    }
    if (status == ReplyStatus::NoAnswer) status = ReplyStatus::Accepted;
    if (status == ReplyStatus::Accepted) exchange_.deviceMoved(newIP, interfaceIndex);
    co_return status;
}

}  // namespace comm
