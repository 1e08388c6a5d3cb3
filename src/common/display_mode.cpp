// The names of the display modes.
#include "common/display_mode.h"

namespace common {

QString displayModeText(DisplayMode mode) {
    switch (mode) {
    case DisplayMode::ThreeLines: return QStringLiteral("3-lines/free");
    case DisplayMode::TwoLines: return QStringLiteral("2-lines");
    }
    return {};
}

QString displayModeText(std::optional<DisplayMode> mode) { return mode ? displayModeText(*mode) : QString(); }

std::optional<DisplayMode> displayModeFromText(const QString &text) {
    const auto is = [&text](const char *name) { return text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    if (is("3-lines/free") || is("3-lines")) return DisplayMode::ThreeLines;
    if (is("2-lines")) return DisplayMode::TwoLines;
    return std::nullopt;
}

}  // namespace common
