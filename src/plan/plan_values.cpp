// Reading and naming the addresses and display modes of a plan.
#include "plan/plan_values.h"

#include <QStringList>

namespace plan {

// Brings the text of plan cells to one form and refuses what does not fit. Addresses come out in a
// single spelling, so equal ones compare equal as strings; nothing is trimmed here, so a blank
// around an address makes it refused. The mode "3-lines" is read but written back as
// "3-lines/free".
std::optional<QString> plainAddress(const QString &text) {
    const QStringList numbers = text.split(QLatin1Char('.'));
    if (numbers.size() != 4) return std::nullopt;
    QStringList plain;
    for (const QString &number : numbers) {
        // "10..0.1" also splits into four pieces, so the count alone would let it pass.
        if (number.isEmpty()) return std::nullopt;
        int value = 0;
        for (const QChar c : number) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
            value = value * 10 + (c.unicode() - '0');
            if (value > 255) return std::nullopt;  // also keeps a long run of digits from overflowing
        }
        plain << QString::number(value);
    }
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
