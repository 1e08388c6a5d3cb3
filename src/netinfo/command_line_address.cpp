// Tests of the command-line address and mask, and the two globals they fill.
#include "netinfo/command_line_address.h"

#include "common/message_boxes.h"

#include <QCoreApplication>
#include <cstdint>
#include <optional>

#ifdef _WIN32
#include <winsock2.h>
#else
#include <arpa/inet.h>
#endif

namespace netinfo {

QString ComputerIP;
QString ComputerMask;

namespace {

constexpr std::uint32_t AllOnes = 0xFFFFFFFFu;

// inet_addr of the text; a text that is no address gives the all-ones value.
std::uint32_t addressValue(const QString &text) {
    const QByteArray bytes = text.toLocal8Bit();
    return static_cast<std::uint32_t>(inet_addr(bytes.constData()));
}

// An address value refused as this computer's address: none, class D/E or broadcast,
// or a network address (host part all zeros) of class A, B or C.
bool isRefusedAddress(std::uint32_t value) {
    const std::uint32_t host = ntohl(value);
    const unsigned a = host >> 24, b = (host >> 16) & 0xFF, c = (host >> 8) & 0xFF, d = host & 0xFF;
    return value == 0 || a >= 224 || (a < 128 && b == 0 && c == 0 && d == 0) ||
           (a >= 128 && c == 0 && d == 0) || (a >= 192 && d == 0);
}

}  // namespace

bool ReadCommandLineAddress(const QStringList &arguments) {
    if (arguments.size() < 2) return false;
    const QString &address = arguments.at(0);
    const QString &mask = arguments.at(1);
    if (isRefusedAddress(addressValue(address))) {
        common::messageBoxes().information(QStringLiteral("Computer IP (") + address + QStringLiteral(") out of range"));
        return false;
    }
    if (addressValue(mask) == AllOnes) {
        common::messageBoxes().information(QStringLiteral("Subnet mask (") + mask + QStringLiteral(") out of range"));
        return false;
    }
    ComputerMask = mask;
    ComputerIP = address;
    return true;
}

namespace {
std::optional<QStringList> &givenArguments() {
    static std::optional<QStringList> arguments;
    return arguments;
}
}  // namespace

QStringList programArguments() {
    if (givenArguments()) return *givenArguments();
    return QCoreApplication::arguments().mid(1);
}

void setProgramArguments(const QStringList &arguments) { givenArguments() = arguments; }

}  // namespace netinfo
