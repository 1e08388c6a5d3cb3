// The one digit loop behind a module's MAC and a plan's addresses.
#include "common/decimal_octets.h"

#include <QStringList>

namespace common {

std::optional<int> decimalOctet(QStringView text) {
    if (text.isEmpty()) return std::nullopt;
    int value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        if (value > 255) return std::nullopt;  // also keeps a long run of digits from overflowing
    }
    return value;
}

std::optional<QList<int>> decimalOctets(const QString &text, qsizetype count) {
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != count) return std::nullopt;
    QList<int> values;
    values.reserve(count);
    for (const QString &part : parts) {
        const std::optional<int> value = decimalOctet(part);
        if (!value) return std::nullopt;
        values << *value;
    }
    return values;
}

}  // namespace common
