// The exchange's notices shown as the program's message boxes: information in a plain box,
// a socket failure in the warning that ends the program.
#pragma once

#include "comm/user_notices.h"
#include "common/message_boxes.h"

namespace app {

class MessageBoxNotices final : public comm::UserNotices {
public:
    void information(const QString &text) override { common::messageBoxes().information(text); }
    void fatalEndpointError(const QString &caption, const QString &text) override {
        common::messageBoxes().warning(caption, text);
    }
};

// The one instance the program and its tests connect exchanges to.
inline MessageBoxNotices &messageBoxNotices() {
    static MessageBoxNotices notices;
    return notices;
}

}  // namespace app
