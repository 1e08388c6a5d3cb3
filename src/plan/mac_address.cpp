// Reading the MAC spellings a technician copies from a label, a list or another tool.
#include "plan/mac_address.h"

#include "common/mac_address.h"

#include <QStringList>

#include <array>

namespace plan {
namespace {

using MacBytes = std::array<int, 6>;

QString moduleForm(const MacBytes &bytes) {
    QStringList numbers;
    for (int byte : bytes) numbers << QString::number(byte);
    return numbers.join(QLatin1Char('.'));
}

int hexDigit(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - '0';
    if (c >= QLatin1Char('a') && c <= QLatin1Char('f')) return c.unicode() - 'a' + 10;
    if (c >= QLatin1Char('A') && c <= QLatin1Char('F')) return c.unicode() - 'A' + 10;
    return -1;
}

// Twelve hexadecimal digits, in pairs: "002477020515", or the pairs of "00:24:..." once
// their separators are checked and taken out.
std::optional<MacBytes> fromHexDigits(const QString &digits) {
    if (digits.size() != 12) return std::nullopt;
    MacBytes bytes{};
    for (int i = 0; i < 6; ++i) {
        const int high = hexDigit(digits[2 * i]), low = hexDigit(digits[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = high * 16 + low;
    }
    return bytes;
}

// Six groups of two digits joined by one separator throughout.
std::optional<MacBytes> fromSeparatedHex(const QString &text, QChar separator) {
    const QStringList groups = text.split(separator);
    if (groups.size() != 6) return std::nullopt;
    for (const QString &group : groups)
        if (group.size() != 2) return std::nullopt;
    return fromHexDigits(groups.join(QString()));
}

}  // namespace

std::optional<QString> moduleFormMac(const QString &text) {
    if (text.contains(QLatin1Char('.'))) return common::plainModuleMac(text);
    std::optional<MacBytes> bytes;
    if (text.contains(QLatin1Char(':')))
        bytes = fromSeparatedHex(text, QLatin1Char(':'));
    else if (text.contains(QLatin1Char('-')))
        bytes = fromSeparatedHex(text, QLatin1Char('-'));
    else
        bytes = fromHexDigits(text);
    if (!bytes) return std::nullopt;
    return moduleForm(*bytes);
}

}  // namespace plan
