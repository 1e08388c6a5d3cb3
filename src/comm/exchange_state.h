// The state of the one request/reply exchange that every conversation with a device goes through.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace comm {

// Outcome of the current exchange: what the device said, or why it said nothing.
enum class ReplyStatus : std::uint8_t {
    Accepted,        // "A", an accepted frame, or a new device found
    UnknownCommand,  // "C": the module does not know the command or setting, or the value is out of range
    InternalError,   // "F": the module failed it (the setting's stored value is invalid or corrupted)
    AccessDenied,    // "D": no session of this host, another host's session, or a wrong password
    NoAnswer,        // the time-out ended the wait
    NotSent,         // the request never went out (a failed send, the program closing)
    Busy,            // "R": another programming session (or serial programming) holds the module
    Waiting,         // a request is out and nothing has settled it
};

// Which reply the current exchange expects; selects how a datagram is judged.
enum class ReplyKind : std::uint8_t {
    None,          // nothing is expected: every datagram is stray
    Discovery,     // the modules' answers to "X", collected into the device table
    ModuleStatus,  // a module's status letter (log-in, set, "I", the assign broadcast)
    ModuleData,    // a module's status letter with a get's value after it
    CheckerType,   // the price checker's type frame
    CheckerAck,    // the price checker's acknowledgement frame
};

// What a wait for a reply ended with.
struct Answer {
    ReplyStatus status = ReplyStatus::NoAnswer;
    // When a datagram settled it: the reply kept (ExchangeState::lastReply), which a get's
    // reply and a price checker frame are; empty when nothing answered.
    QByteArray reply;
};

struct ExchangeState {
    ReplyStatus status = ReplyStatus::Accepted;
    ReplyKind kind = ReplyKind::None;
    // Whole text of the last accepted reply of a get or a price checker frame; of a get whatever
    // its letter (a refusal may carry the get's command ID).
    QByteArray lastReply;
};

// Ports of the two protocols.
constexpr quint16 ModuleLocalPort = 1153;
// Where the program's module endpoint is bound until the first discovery moves it to
// ModuleLocalPort, just before its first send.
constexpr quint16 ModuleStartPort = 1154;
constexpr quint16 ModulePort = 65535;
constexpr quint16 CheckerPort = 1001;
// Longest datagram the endpoints deliver; longer ones are cut to this.
constexpr int MaxDatagramSize = 4096;

}  // namespace comm
