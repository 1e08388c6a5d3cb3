// Lines of fields as an aligned text table, for a terminal: the list of --list, the plan's report.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace common {

// Each column as wide as its widest field, two spaces between columns, no trailing spaces, each
// line ended by LF.
QString alignedTable(const QList<QStringList> &lines);

}  // namespace common
