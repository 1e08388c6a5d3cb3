// Comma-separated values as RFC 4180 writes them.
#pragma once

#include <QString>
#include <QStringList>

namespace common {

// A field with a comma, a double quote, a CR or an LF goes in double quotes, its double
// quotes doubled; any other field as it is.
QString csvField(const QString &field);
// One record: the fields joined by commas, ended by CRLF.
QString csvRecord(const QStringList &fields);
// A field that a spreadsheet would run as a formula (it starts with =, +, -, @, a tab or a CR)
// gets a leading apostrophe, so that a text from the network or a plan is shown, never run.
QString spreadsheetSafe(const QString &field);

}  // namespace common
