// Rows of the record, numbered in the order the commands ended.
#include "plan/change_record.h"

namespace plan {

ReportRow &ChangeRecord::add(const QString &command, const QString &mac) {
    ReportRow row;
    row.line = int(rows_.size()) + 1;
    row.mac = mac;
    row.label = command;
    rows_ << row;
    return rows_.last();
}

}  // namespace plan
