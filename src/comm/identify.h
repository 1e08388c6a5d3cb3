// "B" (buzz) to one module: its status lights play a fast, recognisable pattern, so that the
// technician can tell which of many identical price checkers has the address on the screen.
// No log-in is needed and nothing else is sent.
#pragma once

#include "comm/module_commands.h"

#include <QString>

namespace comm {

// Sends "B" to the module at `ip` by unicast (a broadcast "B" is ignored by every module) with
// tries::Identify tries; only an "A" from `ip` itself counts. Accepted: its lights blink; a
// refusal's status or NoAnswer otherwise; NotSent when the program is closing.
Task<ReplyStatus> identifyModule(ModuleCommands &commands, QString ip);

}  // namespace comm
