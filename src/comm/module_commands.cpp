// Module commands over the one exchange: tries, the getters' log-in rules, the assign broadcast.
#include "comm/module_commands.h"

#include "comm/setting_values.h"

#include <QElapsedTimer>

namespace comm {
namespace {

// How a getter logs in, and which failed log-ins it tells the user about.
enum class LogIn {
    OnceQuietWhenSilent,  // once before the gets; a module that is silent is not reported
    OnceAlwaysReported,   // once before the gets; every failure is reported
    BeforeEveryGet,       // before each get, with the getter's tries; nothing is reported
};

constexpr std::uint8_t LogInTries = 3;

}  // namespace

QString moduleErrorText(ReplyStatus status) {
    switch (status) {
    case ReplyStatus::Accepted: return {};
    case ReplyStatus::ReplyC: return QCoreApplication::translate("comm", "Incorrect name or function parameter");
    case ReplyStatus::ReplyF: return QCoreApplication::translate("comm", "Internal error");
    case ReplyStatus::ReplyD: return QCoreApplication::translate("comm", "No access - probably incorrect password");
    case ReplyStatus::NoAnswer: return QCoreApplication::translate("comm", "No answer from price checker");
    case ReplyStatus::NotSent: return QCoreApplication::translate("comm", "Sequence was not sent");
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
        status = exchange_.awaitReply();
        // Any refusal is tried again, just like silence.
        if (status == ReplyStatus::Accepted) break;
    }
    return status;
}

namespace {

ReplyStatus getSetting(ModuleCommands &commands, Exchange &exchange, QString &value, const QString &ip,
                       const QByteArray &getCommand, std::uint8_t tries, LogIn logIn) {
    // The log-in is refused or unanswered: tell the user where the getter says so.
    auto failedLogIn = [&](ReplyStatus status) {
        const bool report = logIn == LogIn::OnceAlwaysReported ||
                            (logIn == LogIn::OnceQuietWhenSilent && status != ReplyStatus::NoAnswer);
        // A program that is ending shows nothing more.
        if (report && !exchange.isClosing()) exchange.messageBoxes().information(moduleErrorText(status));
        return status;
    };

    if (logIn != LogIn::BeforeEveryGet) {
        const ReplyStatus status = commands.sendModuleCommand(ip, QByteArrayLiteral("L"), LogInTries, false);
        if (status != ReplyStatus::Accepted) return failedLogIn(status);
    }
    ReplyStatus status = ReplyStatus::NotSent;
    for (int attempt = 0; attempt < tries && !exchange.isClosing(); ++attempt) {
        if (logIn == LogIn::BeforeEveryGet) {
            const ReplyStatus logInStatus = commands.sendModuleCommand(ip, QByteArrayLiteral("L"), tries, false);
            if (logInStatus != ReplyStatus::Accepted) return failedLogIn(logInStatus);
        }
        if (exchange.isClosing()) break;
        exchange.begin(ReplyKind::ModuleData, ip);
        exchange.sendModule(ip, getCommand);
        status = exchange.awaitReply();
        if (status == ReplyStatus::Accepted) break;
    }
    if (status != ReplyStatus::Accepted) {
        value.clear();
        return status;
    }
    // The value follows the status letter.
    value = QString::fromLatin1(exchange.state().lastReply.mid(1));
    return ReplyStatus::Accepted;
}

}  // namespace

ReplyStatus ModuleCommands::readServerIp(QString &value, const QString &ip, std::uint8_t tries) {
    return getSetting(*this, exchange_, value, ip, QByteArrayLiteral("GDI"), tries, LogIn::OnceQuietWhenSilent);
}

ReplyStatus ModuleCommands::readRouterIp(QString &value, const QString &ip, std::uint8_t tries) {
    return getSetting(*this, exchange_, value, ip, QByteArrayLiteral("GGI"), tries, LogIn::OnceAlwaysReported);
}

ReplyStatus ModuleCommands::readSubnetMask(QString &value, const QString &ip, std::uint8_t tries) {
    return getSetting(*this, exchange_, value, ip, QByteArrayLiteral("GNM"), tries, LogIn::BeforeEveryGet);
}

ModuleCommands::SettingCheck ModuleCommands::checkSetting(const QString &ip, const QByteArray &code,
                                                          const QByteArray &value, std::uint8_t tries) {
    SettingCheck check;
    const int irregularitiesBefore = exchange_.irregularities();
    bool passedOver = false;        // a reply of this check was not the one wanted
    int triesRefusedAsUnknown = 0;  // tries whose only answers were "C"
    int attempt = 0;
    for (; attempt < tries && !exchange_.isClosing(); ++attempt) {
        QElapsedTimer sent;
        sent.start();
        exchange_.begin(ReplyKind::ModuleData, ip);
        exchange_.sendModule(ip, "G" + code);
        bool unknownName = false, otherRefusal = false;
        for (;;) {
            const ReplyStatus status = exchange_.awaitReply();
            if (status == ReplyStatus::NoAnswer || exchange_.isClosing()) break;
            if (status == ReplyStatus::Accepted && sameSettingValue(value, exchange_.state().lastReply.mid(1)))
                return SettingCheck{.held = true};
            if (status == ReplyStatus::Accepted) {
                check.otherValue = true;
            } else {
                check.status = status;
                (status == ReplyStatus::ReplyC ? unknownName : otherRefusal) = true;
                // Every reply so far answered its own request: this refusal answers this get.
                if (!passedOver && exchange_.irregularities() == irregularitiesBefore) break;
            }
            passedOver = true;
            exchange_.resumeWaiting(exchange_.timeoutMs() - int(sent.elapsed()));
        }
        // Another value, and nothing better until the time-out: the module holds that one.
        if (check.otherValue) return check;
        if (unknownName && !otherRefusal) ++triesRefusedAsUnknown;
    }
    check.unreportable = tries > 0 && attempt == tries && triesRefusedAsUnknown == tries && !exchange_.isClosing();
    return check;
}

ReplyStatus ModuleCommands::assignModuleIp(const QString &newIP, const QString &mac, std::uint8_t tries,
                                           int interfaceIndex) {
    const QByteArray text = (QStringLiteral("A") + mac + QStringLiteral("//") + newIP).toLatin1();
    // Silence is the module's way of taking the address, so a broadcast that never left
    // (or no broadcast at all) must not count as silence.
    ReplyStatus status = ReplyStatus::NotSent;
    for (int attempt = 0; attempt < tries; ++attempt) {
        if (exchange_.isClosing()) return ReplyStatus::NotSent;
        exchange_.begin(ReplyKind::ModuleStatus);  // any module may answer a broadcast
        if (!exchange_.broadcastModule(text, interfaceIndex)) return ReplyStatus::NotSent;
        status = exchange_.awaitReply();
        if (status == ReplyStatus::NoAnswer) break;
    }
    if (status == ReplyStatus::NoAnswer && !exchange_.isClosing()) status = ReplyStatus::Accepted;
    if (status == ReplyStatus::Accepted) exchange_.deviceMoved(newIP, interfaceIndex);
    return status;
}

}  // namespace comm
