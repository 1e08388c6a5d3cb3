// The program's two endpoints on this computer's network, for the window and for --list alike.
#pragma once

#include "comm/endpoint.h"

#include <memory>

namespace app {

// The module endpoint starts on port 1154, which the first discovery moves to 1153 before its
// first send; it may broadcast.
std::unique_ptr<comm::Endpoint> networkModuleEndpoint();
// The checker endpoint on port 1001.
std::unique_ptr<comm::Endpoint> networkCheckerEndpoint();

}  // namespace app
