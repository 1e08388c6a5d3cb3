// Socket errors as the Windows Sockets numbers that the program's messages are built on. The
// endpoints report these numbers on every platform (socket_errors_posix.h maps errno onto them).
#pragma once

#include <QCoreApplication>
#include <QString>

namespace comm {

namespace WsaError {
constexpr int Access = 10013;        // e.g. binding a port below 1024 without the right
constexpr int MessageSize = 10040;   // a datagram longer than the receive buffer
constexpr int AddressInUse = 10048;  // the local port is taken by another program
constexpr int AddressNotAvailable = 10049;
constexpr int NetworkDown = 10050;
constexpr int NetworkUnreachable = 10051;
constexpr int NoBuffers = 10055;
constexpr int HostUnreachable = 10065;
}  // namespace WsaError

// What --help says about the right to use the price checkers' ports on this platform.
QString portRightsNote();

}  // namespace comm
