// Reading and naming the addresses and display modes of a plan.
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

QString displayModeText(DisplayMode mode) {
    switch (mode) {
    case DisplayMode::ThreeLines: return QStringLiteral("3-lines/free");
    case DisplayMode::TwoLines: return QStringLiteral("2-lines");
    }
    return {};
}

std::optional<DisplayMode> displayModeFromText(const QString &text) {
    const auto is = [&text](const char *name) { return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("3-lines/free") || is("3-lines")) return DisplayMode::ThreeLines;
    if (is("2-lines")) return DisplayMode::TwoLines;
    return std::nullopt;
}

}  // namespace plan
