// An exchange over two fake endpoints, for unit tests with a short time-out.
#pragma once

#include "app/message_box_notices.h"
#include "comm/exchange.h"
#include "support/fake_endpoint.h"

#include <memory>

namespace testsupport {

// Builds the exchange and hands back its two endpoints, which it owns.
inline std::unique_ptr<comm::Exchange> exchangeOverFakes(int timeoutMs, FakeEndpoint *&module, FakeEndpoint *&checker) {
    auto m = std::make_unique<FakeEndpoint>();
    auto c = std::make_unique<FakeEndpoint>();
    module = m.get();
    checker = c.get();
    auto exchange = std::make_unique<comm::Exchange>(std::move(m), std::move(c), timeoutMs);
    // As in the program: what the user is told is shown by the message boxes installed.
    exchange->setNotices(&app::messageBoxNotices());
    return exchange;
}

}  // namespace testsupport
