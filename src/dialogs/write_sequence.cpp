// The write sequence: which commands go out, in which order, and which failures stop it.
#include "dialogs/write_sequence.h"

#include "common/message_boxes.h"

namespace dialogs {
namespace {

constexpr std::uint8_t Tries = 3;
constexpr bool WithProgress = true;

// The same for every price checker, after the addresses.
const char *const FixedSettings[] = {"STP0", "SCT255", "SRC0",    "SSE0", "SPW",  "SBR4", "SPN1001",
                                     "SDP1001", "SPR0", "SBB1", "SFC0", "SMD0", "SSA0", "SF11"};

QByteArray withValue(const char *code, const QString &value) { return QByteArray(code) + value.toLatin1(); }

}  // namespace

QList<SettingStep> settingSteps(const WriteParameters &p) {
    QList<SettingStep> steps{{"SRM1", true}};
    if (!p.ServerIP.isEmpty()) steps << SettingStep{withValue("SDI", p.ServerIP), true};
    // The gateway is written whenever one is given, and never as an empty value.
    if (!p.Router.isEmpty()) steps << SettingStep{withValue("SGI", p.Router), true};
    if (!p.Mask.isEmpty()) steps << SettingStep{withValue("SNM", p.Mask), true};
    for (const char *setting : FixedSettings) steps << SettingStep{setting, true};
    steps << SettingStep{"SF20", false} << SettingStep{"SF30", false};
    steps << SettingStep{"SS12", true} << SettingStep{"SU11", true};
    steps << SettingStep{"SU20", false} << SettingStep{"SU30", false};
    steps << SettingStep{"SE13", true};
    return steps;
}

std::uint8_t WriteConfiguration(comm::ModuleCommands &module, comm::CheckerFrames &checker, comm::Exchange &exchange,
                                const WriteParameters &p) {
    // A failed step that must succeed shows its text and ends the sequence; nothing is
    // shown once the program is closing.
    auto failed = [&exchange](std::uint8_t status) {
        if (!exchange.isClosing()) common::messageBoxes().information(comm::ModuleErrorText(status));
        return status;
    };

    if (std::uint8_t s = module.SendModuleCommand(p.OldIP, "L", Tries, WithProgress)) return failed(s);
    if (p.OldIP != p.NewIP) {
        if (std::uint8_t s = module.AssignModuleIP(p.NewIP, p.MAC, Tries)) return failed(s);
    }
    for (const SettingStep &step : settingSteps(p)) {
        const std::uint8_t s = module.SendModuleCommand(p.NewIP, step.command, Tries, WithProgress);
        if (s != 0 && (step.stopsOnFailure || exchange.isClosing())) return failed(s);
    }
    if (p.WriteMode) checker.WriteCheckerMode(p.Mode, p.NewIP);
    if (exchange.isClosing()) return comm::ReplyStatus::NoAnswer;
    // The reboot is sent once and not awaited: the module restarts with its new settings.
    exchange.sendModule(p.NewIP, QByteArrayLiteral("E"));
    return 0;
}

}  // namespace dialogs
