// A price checker's display mode, as the list names it, a plan gives it and the mode write sends it.
#pragma once

#include <QString>

#include <optional>

namespace common {

enum class DisplayMode { ThreeLines, TwoLines };

// The list's name of a mode: "3-lines/free", "2-lines".
QString displayModeText(DisplayMode mode);
// The same, empty when no mode is known.
QString displayModeText(std::optional<DisplayMode> mode);
// "3-lines/free", "3-lines" or "2-lines", in any case; nullopt for anything else.
std::optional<DisplayMode> displayModeFromText(const QString &text);

}  // namespace common
