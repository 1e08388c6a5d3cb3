// The UDP endpoints the program uses on the real network.
#include "app/endpoints.h"

#include "comm/exchange_state.h"
#include "comm/udp_endpoint.h"
#include "common/interface_addresses.h"

namespace app {

std::unique_ptr<comm::Endpoint> networkModuleEndpoint() {
    return std::make_unique<comm::UdpEndpoint>(comm::ModuleStartPort, comm::UdpEndpoint::Broadcasts::Allowed);
}

std::unique_ptr<comm::Endpoint> networkCheckerEndpoint() {
    return std::make_unique<comm::UdpEndpoint>(comm::CheckerPort, comm::UdpEndpoint::Broadcasts::NotAllowed);
}

void useThisComputersInterfaces(comm::Exchange &exchange) {
    exchange.setInterfaceSource(common::systemInterfaceAddresses);
}

}  // namespace app
