// How a datagram is judged by the kind of reply the current exchange expects: a module's status
// letter (with a get's value) or a price checker's frame. Discovery replies have rules of their own
// (comm/device_table.h).
#pragma once

#include "comm/exchange_state.h"

#include <QByteArray>
#include <cstdint>

namespace comm {

struct ReplyVerdict {
    bool accepted = false;                       // false: the datagram changes nothing
    ReplyStatus status = ReplyStatus::Accepted;  // the status it settles
    bool storesLastReply = false;                // the whole datagram becomes lastReply
    bool needsAck = false;                       // a type reply is acknowledged before it counts
};

// Judges a datagram as a module's or a price checker's reply; for no kind or discovery it accepts
// nothing.
ReplyVerdict judgeReply(ReplyKind kind, const QByteArray &reply);

// The acknowledgement of an accepted type reply: STX, the reply's second byte, ACK, ETX.
QByteArray typeReplyAck(const QByteArray &typeReply);

}  // namespace comm
