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

}  // namespace common
