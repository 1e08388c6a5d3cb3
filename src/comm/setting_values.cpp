// Comparing written and read-back setting values.
#include "comm/setting_values.h"

#include <QList>
#include <optional>

namespace comm {
namespace {

bool allDigits(const QByteArray &text) {
    if (text.isEmpty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// The digits without their leading zeros ("000" gives "0"), so that numbers of any
// length compare without overflowing.
QByteArray numberValue(const QByteArray &digits) {
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == '0') ++first;
    return digits.mid(first);
}

// The four numbers of a dotted quad, or nothing when the text is not one.
// Not common::parseDottedQuad: modules pad decimal numbers with zeros ("010" is ten, not octal 8).
std::optional<QList<QByteArray>> dottedQuad(const QByteArray &text) {
    const QList<QByteArray> parts = text.split('.');
    if (parts.size() != 4) return std::nullopt;
    QList<QByteArray> numbers;
    for (const QByteArray &part : parts) {
        if (!allDigits(part)) return std::nullopt;
        numbers << numberValue(part);
    }
    return numbers;
}

}  // namespace

bool sameSettingValue(const QByteArray &written, const QByteArray &read) {
    const QByteArray held = read.trimmed();
    if (allDigits(written)) return allDigits(held) && numberValue(written) == numberValue(held);
    if (const auto quad = dottedQuad(written)) return quad == dottedQuad(held);
    return written == held;
}

bool sameSettingValue(const QByteArray &code, const QByteArray &written, const QByteArray &read) {
    if (code != "DN" && code != "ON") return sameSettingValue(written, read);
    QByteArray held = read;
    while (held.endsWith('\n') || held.endsWith('\r')) held.chop(1);
    return written == held;
}

}  // namespace comm
