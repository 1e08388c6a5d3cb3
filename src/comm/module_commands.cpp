// Module commands over the one exchange: tries, the getters' log-in rules, the assign broadcast.
#include "comm/module_commands.h"

#include "comm/setting_values.h"

#include <QElapsedTimer>
#include <QSet>

#include <algorithm>
#include <optional>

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
        status = exchange_.awaitReply();
        // Any refusal is tried again, just like silence; a busy module is not asked again: its
        // session of higher priority does not end between two tries.
        if (status == ReplyStatus::Accepted || status == ReplyStatus::Busy) break;
    }
    return status;
}

namespace {

ReplyStatus getSetting(ModuleCommands &commands, Exchange &exchange, QString &value, const QString &ip,
                       const QString &mac, const QByteArray &getCommand, std::uint8_t tries, LogIn logIn) {
    // The log-in is refused or unanswered: tell the user where the getter says so.
    auto failedLogIn = [&](ReplyStatus status) {
        // A busy module has a status of its own: whoever asked tells the user (or marks it).
        const bool report =
            status != ReplyStatus::Busy && (logIn == LogIn::OnceAlwaysReported ||
                                            (logIn == LogIn::OnceQuietWhenSilent && status != ReplyStatus::NoAnswer));
        // A program that is ending shows nothing more.
        if (report && !exchange.isClosing()) exchange.messageBoxes().information(moduleErrorText(status));
        return status;
    };

    if (logIn != LogIn::BeforeEveryGet) {
        const ReplyStatus status = commands.logIn(ip, mac, LogInTries);
        if (status != ReplyStatus::Accepted) return failedLogIn(status);
        return commands.readLoggedIn(value, ip, getCommand, tries);
    }
    ReplyStatus status = ReplyStatus::NotSent;
    for (int attempt = 0; attempt < tries && !exchange.isClosing(); ++attempt) {
        const ReplyStatus logInStatus = commands.logIn(ip, mac, tries);
        if (logInStatus != ReplyStatus::Accepted) return failedLogIn(logInStatus);
        status = commands.readLoggedIn(value, ip, getCommand, 1);
        if (status == ReplyStatus::Accepted || status == ReplyStatus::Busy) break;
    }
    if (status != ReplyStatus::Accepted) value.clear();
    return status;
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

ReplyStatus ModuleCommands::readLoggedIn(QString &value, const QString &ip, const QByteArray &getCommand,
                                         std::uint8_t tries) {
    ReplyStatus status = ReplyStatus::NotSent;
    for (int attempt = 0; attempt < tries && !exchange_.isClosing(); ++attempt) {
        exchange_.begin(ReplyKind::ModuleData, ip);
        exchange_.sendModule(ip, getCommand);
        status = exchange_.awaitReply();
        if (status == ReplyStatus::Accepted || status == ReplyStatus::Busy) break;
    }
    if (status != ReplyStatus::Accepted) {
        value.clear();
        return status;
    }
    // The value follows the status letter.
    value = QString::fromLatin1(exchange_.state().lastReply.mid(1));
    return ReplyStatus::Accepted;
}

ReplyStatus ModuleCommands::readServerIp(QString &value, const QString &ip, std::uint8_t tries, const QString &mac) {
    return getSetting(*this, exchange_, value, ip, mac, QByteArrayLiteral("GDI"), tries, LogIn::OnceQuietWhenSilent);
}

ReplyStatus ModuleCommands::readRouterIp(QString &value, const QString &ip, std::uint8_t tries, const QString &mac) {
    return getSetting(*this, exchange_, value, ip, mac, QByteArrayLiteral("GGI"), tries, LogIn::OnceAlwaysReported);
}

ReplyStatus ModuleCommands::readSubnetMask(QString &value, const QString &ip, std::uint8_t tries, const QString &mac) {
    return readSetting(value, ip, QByteArrayLiteral("GNM"), tries, mac);
}

ReplyStatus ModuleCommands::readSetting(QString &value, const QString &ip, const QByteArray &getCommand,
                                        std::uint8_t tries, const QString &mac) {
    return getSetting(*this, exchange_, value, ip, mac, getCommand, tries, LogIn::BeforeEveryGet);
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
                (status == ReplyStatus::UnknownCommand ? unknownName : otherRefusal) = true;
                // Every reply so far answered its own request: this refusal answers this get. A
                // busy module is not asked again.
                if (!passedOver && exchange_.irregularities() == irregularitiesBefore) {
                    if (status == ReplyStatus::Busy) return check;
                    break;
                }
            }
            passedOver = true;
            exchange_.moduleIdSupport().strayRejected();
            exchange_.resumeWaiting(exchange_.timeoutMs() - int(sent.elapsed()));
        }
        // Another value, and nothing better until the time-out: the module holds that one.
        if (check.otherValue) return check;
        if (unknownName && !otherRefusal) ++triesRefusedAsUnknown;
    }
    check.unreportable = tries > 0 && attempt == tries && triesRefusedAsUnknown == tries && !exchange_.isClosing();
    return check;
}

ModuleCommands::SettingCheck ModuleCommands::checkSetting(const QString &ip, const QByteArray &code,
                                                          const QByteArray &value, std::uint8_t tries,
                                                          ReadBackIds &ids) {
    if (ids.support == IdSupport::None) return checkSetting(ip, code, value, tries);
    return checkSettingWithIds(ip, code, value, tries, ids);
}

ModuleCommands::SettingCheck ModuleCommands::checkSettingWithIds(const QString &ip, const QByteArray &code,
                                                                 const QByteArray &value, std::uint8_t tries,
                                                                 ReadBackIds &ids) {
    SettingCheck check;
    int triesRefusedAsUnknown = 0;     // tries refused "C" by the module itself
    bool askedAgain = false;           // a probe answered only without its ID on an irregular path was sent again
    QList<QByteArray> earlierProbes;   // replies without an ID to the probes sent before this try
    QList<QByteArray> barProbe;        // what the probe after "|" was answered, once the byte 166 is probed
    bool barProbeClean = false;        // ... on a regular path, with one reply
    QSet<QByteArray> triesOfThisRead;  // the IDs of this read's gets
    // Exchange::irregularities() up to which the path counts as regular: the write's start, then
    // the end of a clean probe after "|" (whose try was waited out, as a probe's is).
    int regularUpTo = ids.irregularitiesAtStart;
    int attempt = 0;
    for (; attempt < tries && !exchange_.isClosing(); ++attempt) {
        QElapsedTimer sent;
        sent.start();
        const QByteArray id = ids.ids.next();
        triesOfThisRead.insert(id);
        exchange_.begin(ReplyKind::ModuleData, ip);
        const int irregularitiesAtTry = exchange_.irregularities();
        const bool regularSoFar = irregularitiesAtTry == regularUpTo;
        exchange_.sendModule(ip, withCommandId("G" + code, id, ids.separator));
        QList<QByteArray> withoutId;  // while probing: the replies without an ID, judged once the try is over
        ReplyStatus answer = ReplyStatus::NoAnswer;
        std::optional<ReplyStatus> refusalWithoutId;  // of a module that repeats IDs, after a stray
        bool passedOver = false;
        for (;;) {
            const ReplyStatus status = exchange_.awaitReply();
            if (status == ReplyStatus::NoAnswer || exchange_.isClosing()) break;
            const QByteArray &reply = exchange_.state().lastReply;
            const ReplyWithId split = splitCommandId(reply);
            const IdMatch match = matchCommandId(reply, id);
            // The answer to this get, or a late one to an earlier get of this write: either
            // shows that the module repeats IDs (after that separator), and what came without
            // one was a stray.
            if (match == IdMatch::Echoed || (match == IdMatch::OtherId && ids.ids.used(split.id))) {
                if (ids.support == IdSupport::NotProbed) ids.verdictToRemember = true;
                ids.support = IdSupport::Echoes;
                ids.separator = split.separator;
                for (qsizetype i = 0; i < withoutId.size() + earlierProbes.size() + barProbe.size(); ++i)
                    exchange_.moduleIdSupport().strayRejected();
                withoutId.clear();
                earlierProbes.clear();
                barProbe.clear();
            }
            if (match == IdMatch::Echoed) {
                answer = status;
                break;
            }
            // A late answer to an earlier try of this read: it asked the same setting after its
            // set was acknowledged, so the value it carries was held. Any other answer of it is
            // passed over: this try's own answer is awaited.
            if (match == IdMatch::OtherId && status == ReplyStatus::Accepted && triesOfThisRead.contains(split.id) &&
                sameSettingValue(value, split.body.mid(1)))
                return SettingCheck{.held = true};
            // A module may leave the ID off its refusals. While every reply since this get went
            // out has answered its own request, a refusal can only be this get's; after a stray
            // it may be another's, and counts only when nothing better comes.
            if (match == IdMatch::NoId && ids.support == IdSupport::Echoes && status != ReplyStatus::Accepted) {
                if (!passedOver && exchange_.irregularities() == irregularitiesAtTry) {
                    answer = status;
                    break;
                }
                refusalWithoutId = status;
            }
            if (match == IdMatch::NoId && ids.support == IdSupport::NotProbed)
                withoutId << reply;
            else
                exchange_.moduleIdSupport().strayRejected();
            passedOver = true;
            exchange_.resumeWaiting(exchange_.timeoutMs() - int(sent.elapsed()));
        }
        if (exchange_.isClosing()) break;
        if (answer != ReplyStatus::NoAnswer) {
            if (answer == ReplyStatus::Accepted) {
                check.held = sameSettingValue(value, splitCommandId(exchange_.state().lastReply).body.mid(1));
                check.otherValue = !check.held;
                return check;
            }
            // The module's own refusal of this get; a busy module is not asked again.
            check.status = answer;
            if (answer == ReplyStatus::Busy) return check;
            if (answer == ReplyStatus::UnknownCommand) ++triesRefusedAsUnknown;
            continue;
        }
        // Only a refusal that may have been another get's: this try is refused, but it does not
        // show a setting the module cannot report.
        if (refusalWithoutId) {
            check.status = *refusalWithoutId;
            if (check.status == ReplyStatus::Busy) return check;
            continue;
        }
        if (withoutId.isEmpty() || ids.support != IdSupport::NotProbed) continue;  // silence: try again
        // Answered, and never with the ID within the whole try. On a path that was irregular,
        // that one reply may have been a stray while the module's own answer was lost or late:
        // the probe is sent once more first (a late answer with the first ID counts then too).
        const bool clean = regularSoFar && withoutId.size() == 1;
        if (!clean && !askedAgain && attempt + 1 < tries) {
            askedAgain = true;
            earlierProbes << withoutId;
            continue;
        }
        // Not after "|": the module may take the byte 166.
        if (ids.separator == CommandIdSeparator && attempt + 1 < tries) {
            ids.separator = BrokenBarSeparator;
            barProbe = earlierProbes + withoutId;
            barProbeClean = clean;
            if (clean) regularUpTo = exchange_.irregularities();
            earlierProbes.clear();
            askedAgain = false;
            continue;
        }
        // After neither: the module has no IDs. Its answers are judged as a read without IDs
        // judges a try: those to the last probe, or, when that was only refused, those to the
        // one after "|" (a module that takes the command before a "|" and drops the ID).
        ids.support = IdSupport::None;
        ids.separator = CommandIdSeparator;
        ids.verdictToRemember = clean && (barProbe.isEmpty() || barProbeClean);
        const bool onlyRefused = std::none_of(withoutId.cbegin(), withoutId.cend(),
                                              [](const QByteArray &reply) { return reply.startsWith('A'); });
        const QList<QByteArray> judged = onlyRefused && barProbeClean ? barProbe : withoutId;
        bool refused = false;
        for (const QByteArray &reply : judged) {
            if (!reply.startsWith('A'))
                refused = true;
            else if (sameSettingValue(value, reply.mid(1)))
                return SettingCheck{.held = true};
            else
                check.otherValue = true;
        }
        if (refused || !check.otherValue) return checkSetting(ip, code, value, tries);
        return check;
    }
    check.unreportable = tries > 0 && attempt == tries && triesRefusedAsUnknown == tries && !exchange_.isClosing();
    return check;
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
        status = exchange_.awaitReply();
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
