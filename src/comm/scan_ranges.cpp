// The scan's ranges, their refusals and its pacing.
#include "comm/scan_ranges.h"

#include "common/dotted_quad.h"
#include "common/inet_functions.h"

#include <QCoreApplication>

#include <algorithm>
#include <optional>
#include <utility>

namespace comm {

namespace {

using Interval = std::pair<std::uint64_t, std::uint64_t>;  // first, last (inclusive), host order

QString rangeFormsText(const QString &range) {
    return QCoreApplication::translate("comm", "\"%1\" is not an address, a block such as 10.20.0.0/24 or a range "
                                               "such as 10.20.0.1-10.20.0.40")
        .arg(range);
}

// An address as inet_addr reads it, but only a text of digits and dots: a range's parts are
// split at "/" and "-", so no whitespace or other tail may hide in them.
std::optional<std::uint32_t> readAddress(const QString &text) {
    if (text.isEmpty()) return std::nullopt;
    // Hexadecimal digits and the "x" of a 0x prefix pass this filter too; whether the text forms
    // an address is left to parseDottedQuad.
    for (const QChar c : text)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('x') && c != QLatin1Char('X') &&
            !(c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            return std::nullopt;
    return common::parseDottedQuad(text);
}

std::optional<Interval> readRange(const QString &text) {
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash >= 0) {
        const std::optional<std::uint32_t> base = readAddress(text.left(slash));
        const QString prefixText = text.mid(slash + 1);
        // Checking for digits keeps out a sign, which toInt would accept; at most two characters
        // also refuses "/024". A failed check becomes -1 and is refused with the out-of-range
        // prefixes.
        bool ok = !prefixText.isEmpty() && prefixText.size() <= 2;
        for (const QChar c : prefixText) ok = ok && c.isDigit();
        const int prefix = ok ? prefixText.toInt() : -1;
        if (!base || prefix < 0 || prefix > 32) return std::nullopt;
        // 64 bits are needed: for /0 the size is 2^32, which a 32-bit value cannot hold.
        const std::uint64_t size = std::uint64_t(1) << (32 - prefix);
        const std::uint64_t network = *base & ~(size - 1);
        if (size <= 2) return Interval{network, network + size - 1};  // /31, /32: every address is a host
        return Interval{network + 1, network + size - 2};
    }
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        const std::optional<std::uint32_t> first = readAddress(text.left(dash));
        const std::optional<std::uint32_t> last = readAddress(text.mid(dash + 1));
        if (!first || !last) return std::nullopt;
        // The ends may be in the wrong order here; parseScanRanges checks that, to give it a
        // message of its own.
        return Interval{*first, *last};
    }
    const std::optional<std::uint32_t> single = readAddress(text);
    if (!single) return std::nullopt;
    return Interval{*single, *single};
}

bool contains(const QList<Interval> &merged, std::uint64_t address) {
    for (const Interval &i : merged)
        if (address >= i.first && address <= i.second) return true;
    return false;
}

ScanRanges refusal(const QString &text) { return ScanRanges{{}, text}; }

}  // namespace

QString scanAddressText(std::uint32_t address) {
    in_addr a{};
    a.s_addr = common::toNetworkOrder(address);
    // inet_ntoa returns a buffer that a later call may overwrite, so the text is copied at once.
    return QString::fromLatin1(inet_ntoa(a));
}

ScanRanges parseScanRanges(const QStringList &ranges, const QList<common::InterfaceAddress> &interfaces) {
    QList<Interval> intervals;
    for (const QString &range : ranges) {
        const QString text = range.trimmed();
        const std::optional<Interval> interval = readRange(text);
        if (!interval) return refusal(rangeFormsText(range));
        if (interval->first > interval->second)
            return refusal(
                QCoreApplication::translate("comm", "The range \"%1\" ends below its first address").arg(range));
        intervals << *interval;
    }
    // The union: sorted, overlapping and adjoining intervals joined.
    std::sort(intervals.begin(), intervals.end());
    QList<Interval> merged;
    for (const Interval &i : intervals) {
        // The + 1 joins neighbours: an interval ending at .5 and one starting at .6 become one. In
        // 64 bits it cannot wrap, even after 255.255.255.255.
        if (!merged.isEmpty() && i.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, i.second);
        else
            merged << i;
    }
    std::uint64_t total = 0;
    for (const Interval &i : merged) total += i.second - i.first + 1;
    // Checked on the interval lengths, before any address is listed, so a huge block costs no
    // memory.
    if (total > std::uint64_t(MaxScanAddresses))
        return refusal(QCoreApplication::translate("comm", "The ranges hold %1 addresses; at most %2 can be searched")
                           .arg(total)
                           .arg(MaxScanAddresses));
    if (contains(merged, common::AllOnesAddress))
        return refusal(QCoreApplication::translate(
            "comm", "255.255.255.255 is the broadcast address; the search by address sends to single addresses"));
    for (const common::InterfaceAddress &entry : interfaces) {
        const std::optional<std::uint32_t> address = common::parseDottedQuad(entry.address);
        const std::optional<std::uint32_t> mask = common::parseDottedQuad(entry.mask);
        if (!address || !mask || entry.mask.isEmpty() || *mask == 0 || (~*mask & 0xFFFFFFFEu) == 0) continue;
        const std::uint32_t broadcast = *address | ~*mask;
        if (contains(merged, broadcast))
            return refusal(
                QCoreApplication::translate("comm", "%1 is the broadcast address of the network of interface %2")
                    .arg(scanAddressText(broadcast), entry.name));
    }
    ScanRanges result;
    result.addresses.reserve(qsizetype(total));
    for (const Interval &i : merged)
        for (std::uint64_t a = i.first; a <= i.second; ++a) result.addresses << std::uint32_t(a);
    return result;
}

std::int64_t ScanPacer::earliestNextNs() const {
    // The first five datagrams may go at once, as the ring is not yet full.
    if (count_ < ScanDatagramsPerMs) return 0;
    // The datagram ScanDatagramsPerMs back must be at least a millisecond old.
    return last_[std::size_t(count_ % ScanDatagramsPerMs)] + 1000000;
}

// Call once per datagram, in sending order: the slot at count_ % 5 holds the oldest time, which
// this overwrites.
void ScanPacer::sent(std::int64_t atNs) {
    last_[std::size_t(count_ % ScanDatagramsPerMs)] = atNs;
    ++count_;
}

}  // namespace comm
