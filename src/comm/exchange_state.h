// The state of the one request/reply exchange that every conversation with a device goes through.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace comm {

// Outcome of the current exchange.
enum class ReplyStatus : std::uint8_t {
    Accepted = 0,   // "A", an accepted frame, or a new device found
    ReplyC = 1,     // the module replied "C"
    ReplyF = 2,     // the module replied "F"
    ReplyD = 3,     // the module replied "D"
    NoAnswer = 4,   // the time-out ended the wait
    NotSent = 5,    // never produced by an exchange; has a text of its own
    Busy = 6,       // the module replied "R": another programming session (or serial programming) holds it
    Waiting = 100,  // a request is out and nothing has settled it
};

// Which reply the current exchange expects; selects how a datagram is judged.
enum class ReplyKind : std::uint8_t {
    None = 0,
    Discovery = 1,
    ModuleStatus = 2,
    ModuleData = 3,
    CheckerType = 4,
    CheckerAck = 5,
};

struct ExchangeState {
    ReplyStatus status = ReplyStatus::Accepted;
    ReplyKind kind = ReplyKind::None;
    // Whole text of the last accepted reply of kinds ModuleData to CheckerAck; of ModuleData whatever
    // its letter (a refusal may carry the get's command ID).
    QByteArray lastReply;
};

// Ports of the two protocols.
constexpr quint16 ModuleLocalPort = 1153;
constexpr quint16 ModulePort = 65535;
constexpr quint16 CheckerPort = 1001;
// Longest datagram the endpoints deliver; longer ones are cut to this.
constexpr int MaxDatagramSize = 4096;

}  // namespace comm
