// The write sequence: which commands go out, in which order, which failures stop it, and
// the read-back of the settings before the reboot.
#include "comm/write_sequence.h"

namespace comm {
namespace {

constexpr std::uint8_t Tries = 3;
constexpr bool WithProgress = true;
// How often a setting read back with another value is written again.
constexpr int Rewrites = 2;
// Tries of each read-back. More than a set's: the read-back is what a flaky network meets most
// (25 reads more), and a write must not fail more often for being checked.
constexpr std::uint8_t ReadBackTries = 5;
// Time-outs to wait, after an irregular exchange, for what may still be on its way: a request
// and then its reply may each come as late as a time-out.
constexpr int LateArrivalWaits = 2;

// The same for every price checker, after the addresses.
const char *const FixedSettings[] = {"STP0",    "SCT255", "SRC0", "SSE0", "SPW",  "SBR4", "SPN1001",
                                     "SDP1001", "SPR0",   "SBB1", "SFC0", "SMD0", "SSA0", "SF11"};

QByteArray withValue(const char *code, const QString &value) { return QByteArray(code) + value.toLatin1(); }

// Reads a written setting back and writes it again while the module holds another value.
// Returns Accepted once the value is confirmed, or when the module cannot report the setting (every
// get answered "C"): its set was acknowledged, and that is all such a module can tell.
// Otherwise the status, and `message` to show.
ReplyStatus confirmSetting(ModuleCommands &module, const QString &ip, const QByteArray &command, QString &message,
                           ModuleCommands::ReadBackIds &ids) {
    const QByteArray code = command.mid(1, 2), value = command.mid(3);
    for (int rewrite = 0;; ++rewrite) {
        const ModuleCommands::SettingCheck check = module.checkSetting(ip, code, value, ReadBackTries, ids);
        if (check.held || check.unreportable) return ReplyStatus::Accepted;
        ReplyStatus s = check.status;
        if (check.otherValue && rewrite == Rewrites) {
            message = unconfirmedSettingText(command);
            return ReplyStatus::NoAnswer;
        }
        if (check.otherValue) s = module.sendModuleCommand(ip, command, Tries, WithProgress);
        if (s != ReplyStatus::Accepted) {
            message = moduleErrorText(s);
            return s;
        }
    }
}

}  // namespace

QString unconfirmedSettingText(const QByteArray &command) {
    return QCoreApplication::translate("comm", "Setting not confirmed by price checker: ") +
           QString::fromLatin1(command);
}

QList<SettingStep> settingSteps(const WriteParameters &p) {
    QList<SettingStep> steps{{"SRM1", true}};
    if (!p.serverIp.isEmpty()) steps << SettingStep{withValue("SDI", p.serverIp), true};
    // The gateway is written whenever one is given, and never as an empty value.
    if (!p.router.isEmpty()) steps << SettingStep{withValue("SGI", p.router), true};
    if (!p.mask.isEmpty()) steps << SettingStep{withValue("SNM", p.mask), true};
    for (const char *setting : FixedSettings) steps << SettingStep{setting, true};
    steps << SettingStep{"SF20", false} << SettingStep{"SF30", false};
    steps << SettingStep{"SS12", true} << SettingStep{"SU11", true};
    steps << SettingStep{"SU20", false} << SettingStep{"SU30", false};
    steps << SettingStep{"SE13", true};
    return steps;
}

WriteResult writeConfiguration(ModuleCommands &module, CheckerFrames &checker, const WriteParameters &p) {
    Exchange &exchange = module.exchange();
    // A failed step that must succeed ends the sequence with its text, which a program that
    // is closing no longer shows.
    auto failedWith = [&exchange](ReplyStatus status, const QString &message) {
        return WriteResult{status, exchange.isClosing() ? QString() : message};
    };
    auto failed = [&](ReplyStatus status) { return failedWith(status, moduleErrorText(status)); };

    const int irregularitiesBefore = exchange.irregularities();
    if (ReplyStatus s = module.logIn(p.oldIp, p.mac, Tries, WithProgress); s != ReplyStatus::Accepted) return failed(s);
    if (p.oldIp != p.newIp) {
        if (ReplyStatus s = module.assignModuleIp(p.newIp, p.mac, Tries, p.interfaceIndex, p.oldIp);
            s != ReplyStatus::Accepted)
            return failed(s);
    }
    const QList<SettingStep> steps = settingSteps(p);
    for (const SettingStep &step : steps) {
        const ReplyStatus s = module.sendModuleCommand(p.newIp, step.command, Tries, WithProgress);
        if (s != ReplyStatus::Accepted && (step.stopsOnFailure || exchange.isClosing())) return failed(s);
    }
    // A try that went unanswered, or a reply that answered nothing, means that requests and
    // replies may still be on their way: a set arriving late, or a late "A" read as a get's
    // answer. They are let arrive (and dropped) before the settings are read back.
    if (exchange.irregularities() != irregularitiesBefore) exchange.pause(LateArrivalWaits * exchange.timeoutMs());
    // The gets carry command IDs while the module is known to repeat them or is not probed yet;
    // what it shows is remembered by its MAC.
    ModuleIdSupport &known = exchange.moduleIdSupport();
    ModuleCommands::ReadBackIds ids;
    ids.support = known.of(p.mac);
    ids.separator = known.separatorOf(p.mac);
    ids.irregularitiesAtStart = irregularitiesBefore;
    // Every setting written is read back, also those whose set may fail (F2, F3, U2, U3): a
    // module that does not know one answers its get "C" and is trusted, as for any setting it
    // cannot report; one that knows it must hold it.
    for (const SettingStep &step : steps) {
        QString message;
        const ReplyStatus s = confirmSetting(module, p.newIp, step.command, message, ids);
        if (ids.verdictToRemember) known.remember(p.mac, ids.support, ids.separator);
        if (s != ReplyStatus::Accepted) return failedWith(s, message);
    }
    if (p.writeMode) checker.writeCheckerMode(p.mode, p.newIp);
    if (exchange.isClosing()) return WriteResult{ReplyStatus::NoAnswer, {}};
    // The reboot is sent once and not awaited: the module restarts with its new settings, its
    // password among them ("SPW": none).
    exchange.sendModule(p.newIp, QByteArrayLiteral("E"));
    exchange.modulePasswords().forget(p.mac);
    return {};
}

}  // namespace comm
