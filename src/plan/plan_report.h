// The report of a plan's run (or its preview): one row per plan line with the old and new value
// of each setting and what became of the line, and the row's text as a table, CSV or JSON.
#pragma once

#include "plan/plan_classification.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

namespace plan {

enum class LineResult {
    Change,  // the preview's: the line would be applied
    Ok,
    Unchanged,
    NotFound,
    Conflict,
    NotAnswering,
    Busy,            // its module is busy with another programming session
    PasswordNeeded,  // its module has a password that is not known
    Failed,
    Skipped,  // not chosen, or the run was cancelled before it
};
// "change", "ok", "unchanged", "not found", "conflict", "not answering", "busy", "password", "failed",
// "skipped".
QString resultText(LineResult result);
// Ok and Unchanged; in a preview Change too (nothing has been tried yet).
bool succeeded(LineResult result);

struct SettingValues {
    QString oldValue;  // as the refresh found it; empty when not read or not found
    QString newValue;  // as the plan gives it; empty when the plan leaves it as it is
};

struct ReportRow {
    int line = 0;  // the plan line, as an editor numbers it
    QString mac;   // in the module's own form
    QString label;
    QString interfaceName;                  // where its module was found; empty when not found or not known
    std::array<SettingValues, 6> settings;  // indexed by Setting
    LineResult result = LineResult::NotFound;
    QString message;  // why a line failed, conflicts or is skipped

    SettingValues &value(Setting setting) { return settings[std::size_t(setting)]; }
    const SettingValues &value(Setting setting) const { return settings[std::size_t(setting)]; }
};

// The rows before anything is sent: each line's values and its classification.
QList<ReportRow> previewRows(const QList<PlanLine> &lines, const QList<FoundModule> &modules,
                             const PlanClassification &classification);

// True when every row succeeded.
bool allSucceeded(const QList<ReportRow> &rows);

// The CSV columns and JSON keys: line, mac, label, interface, ip_old, ip_new, server_ip_old,
// server_ip_new, router_ip_old, router_ip_new, mask_old, mask_new, display_mode_old,
// display_mode_new, result, message, name_old, name_new (the name came later: it stays last).
QStringList reportColumns();
QStringList reportFields(const ReportRow &row);

QString reportCsv(const QList<ReportRow> &rows);
QString reportJson(const QList<ReportRow> &rows);
// Aligned columns for a terminal; each setting shows "old -> new" where the plan changes it, the
// name after the message.
QString reportTable(const QList<ReportRow> &rows);

}  // namespace plan
