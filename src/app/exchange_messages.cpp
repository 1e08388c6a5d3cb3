// The exchange's reports connected to the message boxes.
#include "app/exchange_messages.h"

#include "comm/endpoint_error_messages.h"

namespace app {

void showExchangeMessages(comm::Exchange &exchange, common::MessageBoxes &boxes) {
    QObject::connect(&exchange, &comm::Exchange::endRequested, &exchange,
                     [&boxes](const QString &message) { boxes.warning(comm::endpointErrorCaption(), message); });
    QObject::connect(&exchange, &comm::Exchange::noNetworkInterface, &exchange,
                     [&boxes](const QString &message) { boxes.information(message); });
    QObject::connect(&exchange, &comm::Exchange::scanNotSent, &exchange,
                     [&boxes](const QString &message) { boxes.information(message); });
}

}  // namespace app
