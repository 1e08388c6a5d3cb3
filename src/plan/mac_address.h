// A module's MAC as a plan may spell it, brought to the form the module itself reports, so that
// a plan line and a found module compare as texts.
#pragma once

#include <QString>

#include <optional>

namespace plan {

// The MAC in the module's own form: six decimal numbers without leading zeros joined by dots
// ("0.36.119.2.5.21"). Read from that form (leading zeros allowed: "000.036.119.002.005.021")
// and from the hexadecimal ones, any case: "00:24:77:02:05:15", "00-24-77-02-05-15",
// "002477020515". nullopt for anything else.
std::optional<QString> moduleFormMac(const QString &text);

}  // namespace plan
