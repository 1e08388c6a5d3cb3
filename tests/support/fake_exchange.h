// An exchange over two fake endpoints, for unit tests with a short time-out.
#pragma once

#include "app/message_box_notices.h"
#include "comm/exchange.h"
#include "support/fake_endpoint.h"
#include "support/scripted_devices.h"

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

// An exchange over two fake endpoints with scripted devices behind them: where the fixtures of
// the refresh cycle, the detail queries and the main window's list start.
struct ScriptedExchange {
    explicit ScriptedExchange(int timeoutMs)
        : exchange(exchangeOverFakes(timeoutMs, module, checker)), devices(*module, *checker) {}

    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<comm::Exchange> exchange;
    ScriptedDevices devices;
};

}  // namespace testsupport
