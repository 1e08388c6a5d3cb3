// Texts a module sends of itself (its names, its firmware version) as the window shows them,
// and its MAC in the form printed on the unit's label. Pure.
#pragma once

#include <QString>

namespace devicelist {

// `text` with every control or format character (a line break, an escape, a direction
// override) replaced by U+FFFD, so that a name is shown as the text it is and moves nothing.
QString shownModuleText(const QString &text);

// A MAC in the module's form ("0.36.119.2.5.17") as the label prints it: its six numbers in
// two-digit upper-case hexadecimal joined by colons ("00:24:77:02:05:11"). A text not in the
// module's form is returned as it is.
QString macOnLabel(const QString &mac);

}  // namespace devicelist
