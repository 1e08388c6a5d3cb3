// How a datagram is judged by the kind of reply the current exchange expects (kinds 2 to 5).
#pragma once

#include <QByteArray>
#include <cstdint>

namespace comm {

struct ReplyVerdict {
    bool accepted = false;         // false: the datagram changes nothing
    std::uint8_t status = 0;       // the status it settles
    bool storesLastReply = false;  // the whole datagram becomes LastReply
    bool needsAck = false;         // a type reply is acknowledged before it counts
};

// Judges a datagram for kinds 2 to 5; every other kind accepts nothing.
ReplyVerdict judgeReply(std::uint8_t kind, const QByteArray &reply);

// The acknowledgement of an accepted type reply: STX, the reply's second byte, ACK, ETX.
QByteArray typeReplyAck(const QByteArray &typeReply);

}  // namespace comm
