// The write sequence: which commands go out, in which order, which failures stop it, and
// the read-back of the settings before the reboot.
#include "comm/write_sequence.h"

#include "comm/tries.h"

#include <span>

namespace comm {
namespace {

constexpr std::uint8_t Tries = tries::Set;
constexpr bool WithProgress = true;
constexpr int Rewrites = tries::Rewrites;
constexpr std::uint8_t ReadBackTries = tries::ReadBack;
constexpr int LateArrivalWaits = tries::LateArrivalWaits;

// A setting that every write gives the same value.
struct FixedSetting {
    const char *code;
    const char *value;
    const char *what;  // from the module's documentation; "not documented" where it has no word of it
    bool mustSucceed;  // a failed set ends the write; otherwise only its read-back judges it
};

// The write's fixed settings, in the order they are sent: the routing mode before the addresses
// entered, the others after them.
constexpr FixedSetting FixedSettings[] = {
    {"RM", "1", "routing mode (0 to 2)", true},
    {"TP", "0", "not documented", true},
    {"CT", "255", "connection timeout (documented as 0 to 99 minutes; 255 as always written)", true},
    {"RC", "0", "documented, 0 to 255", true},
    {"SE", "0", "not documented", true},
    {"PW", "", "password: none", true},
    {"BR", "4", "baud rate: 19200 bps", true},
    {"PN", "1001", "not documented", true},
    {"DP", "1001", "not documented", true},
    {"PR", "0", "not documented", true},
    {"BB", "1", "not documented", true},
    {"FC", "0", "not documented", true},
    {"MD", "0", "documented, 0 to 255", true},
    {"SA", "0", "not documented", true},
    {"F1", "1", "documented, 0 to 255", true},
    // No page of the documentation names F2, F3, U2 and U3; a module may not know them.
    {"F2", "0", "not documented", false},
    {"F3", "0", "not documented", false},
    {"S1", "2", "documented, 0 to 255", true},
    {"U1", "1", "documented, 0 to 255", true},
    {"U2", "0", "not documented", false},
    {"U3", "0", "not documented", false},
    {"E1", "3", "documented, 0 to 255", true},
};

SettingStep setStep(const FixedSetting &setting) {
    return {QByteArray("S") + setting.code + setting.value, setting.mustSucceed};
}

QByteArray withValue(const char *code, const QString &value) { return QByteArray(code) + value.toLatin1(); }

// Reads a written setting back and writes it again while the module holds another value.
// Returns Accepted once the value is confirmed, or when the module cannot report the setting (every
// get answered "C"): its set was acknowledged, and that is all such a module can tell.
// Otherwise the status, and `message` to show.
Task<ReplyStatus> confirmSetting(ModuleCommands &module, QString ip, QByteArray command, QString &message,
                                 ModuleCommands::ReadBackIds &ids) {
    const QByteArray code = command.mid(1, 2), value = command.mid(3);
    for (int rewrite = 0;; ++rewrite) {
        const ModuleCommands::SettingCheck check = co_await module.checkSetting(ip, code, value, ReadBackTries, ids);
        if (check.status == ReplyStatus::NotSent) co_return ReplyStatus::NotSent;  // closing
        if (check.held || check.unreportable) co_return ReplyStatus::Accepted;
        ReplyStatus s = check.status;
        if (check.otherValue && rewrite == Rewrites) {
            message = unconfirmedSettingText(command);
            co_return ReplyStatus::NoAnswer;
        }
        if (check.otherValue) s = co_await module.sendModuleCommand(ip, command, Tries, WithProgress);
        if (s != ReplyStatus::Accepted) {
            message = moduleErrorText(s);
            co_return s;
        }
    }
}

}  // namespace

QString unconfirmedSettingText(const QByteArray &command) {
    return QCoreApplication::translate("comm", "Setting not confirmed by price checker: ") +
           QString::fromLatin1(command);
}

QList<SettingStep> settingSteps(const WriteParameters &p) {
    const std::span<const FixedSetting> fixed(FixedSettings);
    QList<SettingStep> steps{setStep(fixed.front())};
    if (!p.serverIp.isEmpty()) steps << SettingStep{withValue("SDI", p.serverIp), true};
    // The gateway is written whenever one is given, and never as an empty value.
    if (!p.router.isEmpty()) steps << SettingStep{withValue("SGI", p.router), true};
    if (!p.mask.isEmpty()) steps << SettingStep{withValue("SNM", p.mask), true};
    for (const FixedSetting &setting : fixed.subspan(1)) steps << setStep(setting);
    // The name last: it is the technician's own, never part of the fixed set.
    if (p.deviceName) steps << SettingStep{withValue("SDN", *p.deviceName), true};
    return steps;
}

Task<WriteResult> writeConfiguration(ModuleCommands &module, CheckerFrames &checker, WriteParameters p) {
    Exchange &exchange = module.exchange();
    // A failed step that must succeed ends the sequence with its text; a program that is closing
    // (NotSent) shows none.
    auto failedWith = [](ReplyStatus status, const QString &message) {
        return WriteResult{status, status == ReplyStatus::NotSent ? QString() : message};
    };
    auto failed = [&](ReplyStatus status) { return failedWith(status, moduleErrorText(status)); };
    // What went wrong on this module's own path, at its present and its new address.
    const auto irregularities = [&exchange, &p] {
        return exchange.irregularitiesOf(p.oldIp) + (p.newIp != p.oldIp ? exchange.irregularitiesOf(p.newIp) : 0);
    };

    const int irregularitiesBefore = irregularities();
    if (ReplyStatus s = co_await module.logIn(p.oldIp, p.mac, Tries, WithProgress); s != ReplyStatus::Accepted)
        co_return failed(s);
    if (p.oldIp != p.newIp) {
        if (ReplyStatus s = co_await module.assignModuleIp(p.newIp, p.mac, Tries, p.interfaceIndex, p.oldIp);
            s != ReplyStatus::Accepted)
            co_return failed(s);
    }
    const QList<SettingStep> steps = settingSteps(p);
    for (const SettingStep &step : steps) {
        const ReplyStatus s = co_await module.sendModuleCommand(p.newIp, step.command, Tries, WithProgress);
        if (s != ReplyStatus::Accepted && (step.stopsOnFailure || s == ReplyStatus::NotSent)) co_return failed(s);
    }
    // A try that went unanswered, or a reply that answered nothing, means that requests and
    // replies may still be on their way: a set arriving late, or a late "A" read as a get's
    // answer. They are let arrive (and dropped) before the settings are read back.
    if (irregularities() != irregularitiesBefore) {
        const bool waited = co_await exchange.sleep(LateArrivalWaits * exchange.timeoutMs());
        if (!waited) co_return failed(ReplyStatus::NotSent);
    }
    // The gets carry command IDs while the module is known to repeat them or is not probed yet;
    // what it shows is remembered by its MAC.
    ModuleIdSupport &known = exchange.moduleIdSupport();
    ModuleCommands::ReadBackIds ids;
    ids.support = known.of(p.mac);
    ids.separator = known.separatorOf(p.mac);
    ids.irregularitiesAtStart = exchange.irregularitiesOf(p.newIp) - (irregularities() - irregularitiesBefore);
    // Every setting written is read back, also those whose set may fail (F2, F3, U2, U3): a
    // module that does not know one answers its get "C" and is trusted, as for any setting it
    // cannot report; one that knows it must hold it.
    for (const SettingStep &step : steps) {
        QString message;
        const ReplyStatus s = co_await confirmSetting(module, p.newIp, step.command, message, ids);
        if (ids.verdictToRemember) known.remember(p.mac, ids.support, ids.separator);
        if (s != ReplyStatus::Accepted) co_return failedWith(s, message);
    }
    if (p.writeMode) co_await checker.writeCheckerMode(p.mode, p.newIp);
    // A program that began to close meanwhile ends the write here: the module keeps its session
    // and gets the closing word with the others.
    if (exchange.isClosing()) co_return failed(ReplyStatus::NotSent);
    // The reboot is sent once and not awaited: the module restarts with its new settings, its
    // password among them ("SPW": none).
    exchange.sendModule(p.newIp, QByteArrayLiteral("E"));
    exchange.modulePasswords().forget(p.mac);
    co_return WriteResult{};
}

}  // namespace comm
