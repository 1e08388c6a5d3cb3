// What an exchange reports, shown in the message boxes as the program shows it
// (app::showExchangeMessages, which the unit tests of the engines do not link): a failed
// socket's warning, and the note that no interface can carry a discovery.
#pragma once

#include "comm/endpoint_error_messages.h"
#include "comm/exchange.h"
#include "common/message_boxes.h"

namespace testsupport {

inline void showReportsIn(comm::Exchange &exchange, common::MessageBoxes &boxes) {
    QObject::connect(&exchange, &comm::Exchange::endRequested, &exchange,
                     [&boxes](const QString &message) { boxes.warning(comm::endpointErrorCaption(), message); });
    QObject::connect(&exchange, &comm::Exchange::noNetworkInterface, &exchange,
                     [&boxes](const QString &message) { boxes.information(message); });
    QObject::connect(&exchange, &comm::Exchange::scanNotSent, &exchange,
                     [&boxes](const QString &message) { boxes.information(message); });
}

}  // namespace testsupport
