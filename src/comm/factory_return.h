// The return of a module to its factory settings: log-in, "I", then the reboot.
#pragma once

#include "comm/module_commands.h"

#include <QString>
#include <cstdint>

namespace comm {

// Logs in to the module at `ip`, sends "I" and then "E" (whose answer does not matter).
// Returns Accepted when the log-in and "I" were accepted; otherwise the status of the one that was
// not (moduleErrorText tells the user why), and nothing after it has been sent. A program
// that is closing sends nothing more (NotSent).
Task<ReplyStatus> returnToFactorySettings(ModuleCommands &module, QString ip);

}  // namespace comm
