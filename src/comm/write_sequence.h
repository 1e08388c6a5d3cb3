// Writes a complete configuration into one price checker: log-in, new address, the
// addresses entered, the fixed module settings, their read-back, the display mode and the
// closing reboot.
#pragma once

#include "comm/checker_frames.h"
#include "comm/module_commands.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace comm {

struct WriteParameters {
    QString oldIp;                              // present address: the log-in goes there
    QString newIp;                              // address to have: every command after the log-in goes there
    QString mac;                                // as discovery gave it; used to give the module NewIP
    QString serverIp;                           // empty: not written
    QString mask;                               // empty: not written
    QString router;                             // empty: not written
    std::optional<common::DisplayMode> mode{};  // none: the empty mode frame
    bool writeMode = false;                     // the price checker's display mode can be chosen
    int interfaceIndex = 0;  // where the module was found (a new address is given there); 0: the routes decide
    // The device name to write (a valid one, comm::isDeviceName); none: the name is not
    // written. An empty name clears it.
    std::optional<QString> deviceName{};
};

// One module setting of the sequence, and whether its failure ends the sequence.
struct SettingStep {
    QByteArray command;
    bool stopsOnFailure;
};

// The set commands sent after the log-in (and the new address), in order.
QList<SettingStep> settingSteps(const WriteParameters &parameters);

// Message of a setting that the module does not hold after being written again.
QString unconfirmedSettingText(const QByteArray &command);

// How a write ended: Accepted when everything that must succeed did and was confirmed; otherwise the
// status of the failed step (NoAnswer for a setting that could not be confirmed) and the
// message that tells the user why (none once the program is closing: NotSent). Nothing after the
// failed step has been sent.
struct WriteResult {
    ReplyStatus status = ReplyStatus::Accepted;
    QString message;
};

// Runs the whole sequence. Before the reboot every setting written is read back ("G" + its
// code), those whose set may fail too: a status reply carries nothing that ties it to its request, so a late
// or duplicated "A" can pass for the answer to a set that never arrived, while a get
// answers with the value itself. A setting read back with another value is written again; one
// the module cannot report (its get answered "C" at every try) stands on its set's answer.
// The gets carry a command ID for a module that repeats it (probed with the first get, then
// known by its MAC through the exchange's ModuleIdSupport): a reply counts only with the ID of
// its get, so no late or duplicated reply to another get can confirm a setting.
// Every try of a command advances the module commands' progress hook.
Task<WriteResult> writeConfiguration(ModuleCommands &module, CheckerFrames &checker, WriteParameters parameters);

}  // namespace comm
