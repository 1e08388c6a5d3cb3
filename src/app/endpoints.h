// The program's two endpoints and its interfaces on this computer's network, for the window and
// for --list alike.
#pragma once

#include "comm/endpoint.h"
#include "comm/exchange.h"

#include <memory>

namespace app {

// The module endpoint starts on port 1154, which the first discovery moves to 1153 before its
// first send; it may broadcast.
std::unique_ptr<comm::Endpoint> networkModuleEndpoint();
// The checker endpoint on port 1001.
std::unique_ptr<comm::Endpoint> networkCheckerEndpoint();
// Discovery goes out of every suitable interface of this computer, whatever the routes say.
void useThisComputersInterfaces(comm::Exchange &exchange);

}  // namespace app
