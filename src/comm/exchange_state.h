// The state of the one request/reply exchange that every conversation with a device goes through.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace comm {

// Outcome of the current exchange.
namespace ReplyStatus {
constexpr std::uint8_t Accepted = 0;   // "A", an accepted frame, or a new device found
constexpr std::uint8_t ReplyC = 1;     // the module replied "C"
constexpr std::uint8_t ReplyF = 2;     // the module replied "F"
constexpr std::uint8_t ReplyD = 3;     // the module replied "D"
constexpr std::uint8_t NoAnswer = 4;   // the time-out ended the wait
constexpr std::uint8_t NotSent = 5;    // never produced by an exchange; has a text of its own
constexpr std::uint8_t Waiting = 100;  // a request is out and nothing has settled it
}  // namespace ReplyStatus

// Which reply the current exchange expects; selects how a datagram is judged.
namespace ReplyKind {
constexpr std::uint8_t None = 0;
constexpr std::uint8_t Discovery = 1;
constexpr std::uint8_t ModuleStatus = 2;
constexpr std::uint8_t ModuleData = 3;
constexpr std::uint8_t CheckerType = 4;
constexpr std::uint8_t CheckerAck = 5;
}  // namespace ReplyKind

struct ExchangeState {
    std::uint8_t ReplyStatus = 0;
    std::uint8_t ReplyKind = 0;
    QByteArray lastReply;  // whole text of the last accepted reply of kinds 3 to 5
};

// Ports of the two protocols.
constexpr quint16 ModuleLocalPort = 1153;
constexpr quint16 ModulePort = 65535;
constexpr quint16 CheckerPort = 1001;
// Longest datagram the endpoints deliver; longer ones are cut to this.
constexpr int MaxDatagramSize = 4096;

}  // namespace comm
