// Reading comma-separated values as RFC 4180 writes them, keeping the line each record starts
// on so that a problem can be shown where an editor shows it.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plan {

struct CsvRecord {
    int line = 0;  // the physical line the record starts on, from 1
    QStringList fields;
    // Empty when the record was read whole. Otherwise what is wrong with its quoting, found on
    // problemLine; the record then ends with that physical line (or with the text, for a quote
    // that is never closed).
    QString problem;
    int problemLine = 0;
};

// Every record of `text`. Records end with CRLF or LF; a field in double quotes may hold commas,
// doubled double quotes and line ends. Blanks around a quoted field are allowed and dropped; a
// field that does not start with a quote may not hold one. A UTF-8 byte order mark at the start
// is ignored, and a line end after the last record adds no record. A blank line is a record of
// one empty field.
QList<CsvRecord> readCsvRecords(const QString &text);

}  // namespace plan
