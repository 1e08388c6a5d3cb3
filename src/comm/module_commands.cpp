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

constexpr std::uint8_t LogInTries = 3;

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

ReplyStatus ModuleCommands::sendModuleCommand(const QString &ip, const QByteArray &command, std::uint8_t tries,
                                              bool progress) {
    // Zero tries send nothing, which must not pass for the previous exchange's result.
    ReplyStatus status = ReplyStatus::NotSent;
    for (int attempt = 0; attempt < tries && !exchange_.isClosing(); ++attempt) {
        if (progress && progress_) progress_();
        exchange_.begin(ReplyKind::ModuleStatus, ip);
        exchange_.sendModule(ip, command);  // a failed send was reported by the endpoint; the wait ends it
        status = exchange_.awaitReply().status;
        // Any refusal is tried again, just like silence; a busy module is not asked again: its
        // session of higher priority does not end between two tries.
        if (status == ReplyStatus::Accepted || status == ReplyStatus::Busy) break;
    }
    return status;
}

namespace {

ModuleCommands::ReadResult getSetting(ModuleCommands &commands, Exchange &exchange, const QString &ip,
                                      const QString &mac, const QByteArray &getCommand, std::uint8_t tries,
                                      LogIn logIn) {
    // The log-in is refused or unanswered: the user is to be told where the getter says so.
    // Before the first get nothing was read; after one, the value of the failed get stands.
    auto failedLogIn = [&](ReplyStatus status, bool valueRead) {
        // A busy module has a status of its own: whoever asked tells the user (or marks it).
        const bool report =
            status != ReplyStatus::Busy && (logIn == LogIn::OnceAlwaysReported ||
                                            (logIn == LogIn::OnceQuietWhenSilent && status != ReplyStatus::NoAnswer));
        // A program that is ending tells nothing more.
        return ModuleCommands::ReadResult{.status = status,
                                          .valueRead = valueRead,
                                          .tellLogInFailure = report && !exchange.isClosing()};
    };

    if (logIn != LogIn::BeforeEveryGet) {
        const ReplyStatus status = commands.logIn(ip, mac, LogInTries);
        if (status != ReplyStatus::Accepted) return failedLogIn(status, false);
        return commands.readLoggedIn(ip, getCommand, tries);
    }
    ModuleCommands::ReadResult result;
    for (int attempt = 0; attempt < tries && !exchange.isClosing(); ++attempt) {
        const ReplyStatus logInStatus = commands.logIn(ip, mac, tries);
        if (logInStatus != ReplyStatus::Accepted) return failedLogIn(logInStatus, attempt > 0);
        result = commands.readLoggedIn(ip, getCommand, 1);
        if (result.status == ReplyStatus::Accepted || result.status == ReplyStatus::Busy) break;
    }
    return result;
}

}  // namespace

ReplyStatus ModuleCommands::logIn(const QString &ip, const QString &mac, std::uint8_t tries, bool progress) {
    ReplyStatus status = sendModuleCommand(ip, QByteArrayLiteral("L"), tries, progress);
    // "D": the module has a password. The one it was opened with before, or the one a command
    // was given to try; a password accepted is kept for its MAC.
    if (status != ReplyStatus::AccessDenied) return status;
    ModulePasswords &passwords = exchange_.modulePasswords();
    for (const QByteArray &password : passwords.candidates(mac)) {
        status = sendModuleCommand(ip, "L" + password, tries, progress);
        if (status == ReplyStatus::Accepted) passwords.remember(mac, password);
        if (status != ReplyStatus::AccessDenied) break;
    }
    return status;
}

ModuleCommands::ReadResult ModuleCommands::readLoggedIn(const QString &ip, const QByteArray &getCommand,
                                                        std::uint8_t tries) {
    ReadResult result;
    for (int attempt = 0; attempt < tries && !exchange_.isClosing(); ++attempt) {
        exchange_.begin(ReplyKind::ModuleData, ip);
        exchange_.sendModule(ip, getCommand);
        const Answer answer = exchange_.awaitReply();
        result.status = answer.status;
        // The value follows the status letter.
        result.value = answer.status == ReplyStatus::Accepted ? QString::fromLatin1(answer.reply.mid(1)) : QString();
        if (result.status == ReplyStatus::Accepted || result.status == ReplyStatus::Busy) break;
    }
    return result;
}

ModuleCommands::ReadResult ModuleCommands::readServerIp(const QString &ip, std::uint8_t tries, const QString &mac) {
    return getSetting(*this, exchange_, ip, mac, QByteArrayLiteral("GDI"), tries, LogIn::OnceQuietWhenSilent);
}

ModuleCommands::ReadResult ModuleCommands::readRouterIp(const QString &ip, std::uint8_t tries, const QString &mac) {
    return getSetting(*this, exchange_, ip, mac, QByteArrayLiteral("GGI"), tries, LogIn::OnceAlwaysReported);
}

ModuleCommands::ReadResult ModuleCommands::readSubnetMask(const QString &ip, std::uint8_t tries, const QString &mac) {
    return readSetting(ip, QByteArrayLiteral("GNM"), tries, mac);
}

ModuleCommands::ReadResult ModuleCommands::readSetting(const QString &ip, const QByteArray &getCommand,
                                                       std::uint8_t tries, const QString &mac) {
    return getSetting(*this, exchange_, ip, mac, getCommand, tries, LogIn::BeforeEveryGet);
}

ModuleCommands::SettingCheck ModuleCommands::checkSetting(const QString &ip, const QByteArray &code,
                                                          const QByteArray &value, std::uint8_t tries) {
    ReadBackRules rules(code, value, tries, exchange_.irregularities());
    return runReadBack(ip, rules);
}

ModuleCommands::SettingCheck ModuleCommands::checkSetting(const QString &ip, const QByteArray &code,
                                                          const QByteArray &value, std::uint8_t tries,
                                                          ReadBackIds &ids) {
    ReadBackRules rules(code, value, tries, ids, exchange_.irregularities());
    return runReadBack(ip, rules);
}

ModuleCommands::SettingCheck ModuleCommands::runReadBack(const QString &ip, ReadBackRules &rules) {
    while (!rules.finished()) {
        if (exchange_.isClosing()) {
            rules.closing();
            break;
        }
        QElapsedTimer sent;
        sent.start();
        exchange_.begin(ReplyKind::ModuleData, ip);
        exchange_.sendModule(ip, rules.startTry(exchange_.irregularities()));
        for (;;) {
            const Answer answer = exchange_.awaitReply();
            if (exchange_.isClosing()) break;
            if (answer.status == ReplyStatus::NoAnswer) {
                rules.timedOut(exchange_.irregularities());
                break;
            }
            if (rules.reply(answer.status, answer.reply, exchange_.irregularities()) == ReadBackRules::Step::TryOver)
                break;
            // Not the answer: the rest of the try's time-out is waited for it.
            exchange_.resumeWaiting(exchange_.timeoutMs() - int(sent.elapsed()));
        }
    }
    exchange_.moduleIdSupport().strayRejected(rules.straysRejected());
    return rules.verdict();
}

ReplyStatus ModuleCommands::assignModuleIp(const QString &newIP, const QString &mac, std::uint8_t tries,
                                           int interfaceIndex, const QString &presentIp) {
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
        if (exchange_.isClosing()) return ReplyStatus::NotSent;
        exchange_.begin(ReplyKind::ModuleStatus, senders);
        if (!exchange_.broadcastModule(text, interfaceIndex)) return ReplyStatus::NotSent;
        status = exchange_.awaitReply().status;
        // Silence: the address is taken. A refusal ("C", "F", "D", "R") is the module's answer
        // and ends the tries: a later broadcast that went unanswered must not turn it into a
        // success. Only "A" is asked again while tries remain.
        if (status != ReplyStatus::Accepted) break;
    }
    if (status == ReplyStatus::NoAnswer && !exchange_.isClosing()) status = ReplyStatus::Accepted;
    if (status == ReplyStatus::Accepted) exchange_.deviceMoved(newIP, interfaceIndex);
    return status;
}

}  // namespace comm
