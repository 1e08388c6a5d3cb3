// Reading the dotted decimal numbers of a module's MAC and of an address as a module or a plan
// writes them: decimal digits only, 0 to 255 each.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace common {

// One number of a dotted text: one or more of the digits 0-9, leading zeros allowed and read as
// decimal ("010" is ten), up to 255. nullopt for an empty text, any other character (a sign, a
// space, a digit of another script) or a larger number.
std::optional<int> decimalOctet(QStringView text);

// `count` numbers joined by single dots, each read as decimalOctet reads it, in their order;
// nullopt when the text has another number of parts or any part is refused.
std::optional<QList<int>> decimalOctets(const QString &text, qsizetype count);

}  // namespace common
