// What the window's commands changed in this run (settings, "S&et all", "&Change IP",
// "&Auto IP", a return to factory settings): one row per price checker and command, kept as a
// plan's report keeps its lines, so that File > "Save report..." writes the plan report's CSV.
#pragma once

#include "plan/plan_report.h"

namespace plan {

class ChangeRecord {
public:
    // A new row, numbered after the last: `command` names what the technician gave (kept in
    // the report's label column), `mac` the price checker. Fill in its values and result.
    ReportRow &add(const QString &command, const QString &mac);
    const QList<ReportRow> &rows() const { return rows_; }
    bool isEmpty() const { return rows_.isEmpty(); }
    // The plan report's CSV of every row so far.
    QString csv() const { return reportCsv(rows_); }

private:
    QList<ReportRow> rows_;
};

}  // namespace plan
