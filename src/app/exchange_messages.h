// What the exchange reports, shown to the user: the warning of a failed socket and the note that
// no interface can carry a discovery. The window and the command line connect it alike.
#pragma once

#include "comm/exchange.h"
#include "common/message_boxes.h"

namespace app {

// Shows in `boxes` what `exchange` reports from now on. Connected before anything else listens,
// so that the box comes first, as the user must read it before the program acts on it.
void showExchangeMessages(comm::Exchange &exchange, common::MessageBoxes &boxes);

}  // namespace app
