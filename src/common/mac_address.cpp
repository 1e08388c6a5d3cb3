// The module's form of a MAC, read with the digit loop of every dotted decimal text.
#include "common/mac_address.h"

#include "common/decimal_octets.h"

#include <QStringList>

namespace common {
namespace {
constexpr qsizetype MacBytes = 6;
}

bool isModuleMac(const QString &text) { return decimalOctets(text, MacBytes).has_value(); }

std::optional<QString> plainModuleMac(const QString &text) {
    const std::optional<QList<int>> bytes = decimalOctets(text, MacBytes);
    if (!bytes) return std::nullopt;
    QStringList numbers;
    for (int byte : *bytes) numbers << QString::number(byte);
    return numbers.join(QLatin1Char('.'));
}

QString comparableMac(const QString &mac) {
    const std::optional<QString> plain = plainModuleMac(mac.trimmed());
    return plain ? *plain : mac;
}

QStringList macSpellings(const QString &mac) {
    const std::optional<QList<int>> bytes = decimalOctets(mac.trimmed(), MacBytes);
    if (!bytes) return {mac};
    QStringList plain, padded, hex;
    for (int byte : *bytes) {
        plain << QString::number(byte);
        padded << QStringLiteral("%1").arg(byte, 3, 10, QLatin1Char('0'));
        hex << QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    }
    return {plain.join(QLatin1Char('.')), padded.join(QLatin1Char('.')), hex.join(QLatin1Char(':')),
            hex.join(QLatin1Char('-')), hex.join(QString())};
}

}  // namespace common
