// The start of every test class that runs in the test network: it skips outside the network
// and gives each test a fresh message-box recorder to build its program with. Built into every
// NETWORK test (moc).
#pragma once

#include "support/recording_message_boxes.h"
#include "support/simulated_shop.h"

#include <QObject>
#include <QtTest>
#include <memory>

namespace testsupport {

class NetworkTestCase : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<RecordingMessageBoxes> boxes;

private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
    }
    void init() { boxes = std::make_unique<RecordingMessageBoxes>(); }
};

}  // namespace testsupport
