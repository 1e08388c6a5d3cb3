// A module's MAC in the module's own form, and how a discovered MAC is compared with a plan's.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace common {

// A MAC as every module writes it: six decimal numbers from 0 to 255 joined by dots, leading
// zeros allowed ("0.36.119.2.5.17", "000.036.119.002.005.017").
bool isModuleMac(const QString &text);

// A MAC in the module's form written without leading zeros ("000.036.119.002.005.017" gives
// "0.36.119.2.5.17"); nullopt for a text not in that form.
std::optional<QString> plainModuleMac(const QString &text);

// A discovered MAC as a plan's line holds it, so that the two compare as texts: the plain module
// form of the text without the spaces around it. A text not in the module's form is returned as
// it is; it equals no plan line's MAC.
QString comparableMac(const QString &mac);

// The spellings of a MAC in the module's form that a technician may type or copy from a label,
// a list or another tool, the forms a plan accepts: the module's form without and with leading
// zeros ("0.36.119.2.5.17", "000.036.119.002.005.017") and the hexadecimal ones, lower case
// ("00:24:77:02:05:11", "00-24-77-02-05-11", "002477020511"). A text not in the module's form
// is its only spelling.
QStringList macSpellings(const QString &mac);

}  // namespace common
