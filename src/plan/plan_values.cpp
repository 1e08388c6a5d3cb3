// Reading the addresses of a plan.
#include "plan/plan_values.h"

#include "common/decimal_octets.h"

#include <QStringList>

namespace plan {

std::optional<QString> plainAddress(const QString &text) {
    const std::optional<QList<int>> numbers = common::decimalOctets(text, 4);
    if (!numbers) return std::nullopt;
    QStringList plain;
    for (int number : *numbers) plain << QString::number(number);
    return plain.join(QLatin1Char('.'));
}

}  // namespace plan
