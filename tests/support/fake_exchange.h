// An exchange over two fake endpoints, for unit tests with a short time-out.
#pragma once

#include "comm/device_table.h"
#include "comm/exchange.h"
#include "support/fake_endpoint.h"
#include "support/fake_shop.h"
#include "support/recording_message_boxes.h"
#include "support/shown_reports.h"

#include <memory>

namespace testsupport {

// Builds the exchange, what it reports shown in `boxes`, and hands back its two endpoints,
// which it owns.
inline std::unique_ptr<comm::Exchange> exchangeOverFakes(int timeoutMs, FakeEndpoint *&module, FakeEndpoint *&checker,
                                                         common::MessageBoxes &boxes) {
    auto m = std::make_unique<FakeEndpoint>();
    auto c = std::make_unique<FakeEndpoint>();
    module = m.get();
    checker = c.get();
    auto exchange = std::make_unique<comm::Exchange>(std::move(m), std::move(c), timeoutMs);
    showReportsIn(*exchange, boxes);
    return exchange;
}

// An exchange over two fake endpoints with scripted devices behind them, the table that its
// discovery fills and the boxes that record what it reports: where the fixtures of the refresh
// cycle, the detail queries and the main window's list start.
struct ScriptedExchange {
    explicit ScriptedExchange(int timeoutMs)
        : exchange(exchangeOverFakes(timeoutMs, module, checker, boxes)), shop(*module, *checker) {}

    RecordingMessageBoxes boxes;
    comm::DeviceTable table;
    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<comm::Exchange> exchange;
    FakeShop shop;
};

}  // namespace testsupport
