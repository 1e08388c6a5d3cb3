// Finding modules by address, where a broadcast cannot reach them (behind a router, over a
// VPN): which addresses a scan's ranges name, which ranges are refused before anything is
// sent, and how fast the scan's "X" datagrams may go. Pure rules, no sockets.
#pragma once

#include "common/interface_addresses.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace comm {

// The most addresses all ranges of a run may name together.
inline constexpr int MaxScanAddresses = 4096;
// At most this many datagrams of a scan go out in any millisecond: a /24 in about 50 ms, and
// no burst that a small router drops.
inline constexpr int ScanDatagramsPerMs = 5;

struct ScanRanges {
    QList<std::uint32_t> addresses;  // host order, ascending, each once
    QString error;                   // why the ranges are refused; empty when they are not
    bool refused() const { return !error.isEmpty(); }
};

// Reads RANGE texts: an address ("10.20.0.7"), a CIDR block ("10.20.0.0/24", without its
// network and broadcast addresses; a /31 or /32 has none), or "first-last". The union of all
// of them is scanned. Refused with a message naming the reason, before anything is sent: a
// text of none of these forms, a range whose first address is above its last, more than
// MaxScanAddresses addresses in all, 255.255.255.255, or the broadcast address of one of
// `interfaces` (a scan would then broadcast after all).
ScanRanges parseScanRanges(const QStringList &ranges, const QList<common::InterfaceAddress> &interfaces);

// Dotted-quad text of a host-order address.
QString scanAddressText(std::uint32_t address);

// Paces a scan: no more than ScanDatagramsPerMs datagrams in any millisecond, by the times
// the datagrams really went out (a late one holds back the ones after it).
class ScanPacer {
public:
    // The earliest moment (ns on the caller's monotonic clock) at which the next datagram may go.
    std::int64_t earliestNextNs() const;
    // The next datagram went out at `atNs`.
    void sent(std::int64_t atNs);

private:
    std::array<std::int64_t, ScanDatagramsPerMs> last_{};  // ring of the last send times
    int count_ = 0;
};

}  // namespace comm
