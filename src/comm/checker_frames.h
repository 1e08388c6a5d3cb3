// The price checker firmware's frames on port 1001: the type query with its
// acknowledgement, and the display mode write.
#pragma once

#include "comm/exchange.h"
#include "common/display_mode.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace comm {

// The 4-byte type query: STX 0x80 '3' ETX.
QByteArray typeQueryFrame();
// The 9-byte mode write of `mode`; empty when no mode is given.
QByteArray modeWriteFrame(std::optional<common::DisplayMode> mode);

struct CheckerType {
    ReplyStatus status = ReplyStatus::NoAnswer;  // 0 when the price checker answered
    char type = 0;                               // position 4 of the reply: '1', '2' or other
    bool threeLine = false;                      // bit 0x40 of position 6
};

class CheckerFrames {
public:
    explicit CheckerFrames(Exchange &exchange) : exchange_(exchange) {}

    // One try: sends the frame to port 1001 of `ip` and waits for a reply of `kind`
    // (4 type reply, 5 acknowledgement). NotSent at once, without waiting, when the send
    // failed; NoAnswer when nothing came.
    // The answer carries the reply frame.
    Task<Answer> sendCheckerFrame(QString ip, QByteArray frame, ReplyKind kind);
    Task<CheckerType> queryCheckerType(QString ip);
    // True when the mode write was acknowledged.
    Task<bool> writeCheckerMode(std::optional<common::DisplayMode> mode, QString ip);

private:
    Exchange &exchange_;
};

}  // namespace comm
