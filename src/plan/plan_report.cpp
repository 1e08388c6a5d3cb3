// The report's rows from a classification, and their three printed forms.
#include "plan/plan_report.h"

#include "common/csv.h"
#include "common/text_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace plan {
namespace {

constexpr Setting AllSettings[] = {Setting::Ip,   Setting::ServerIp,    Setting::RouterIp,
                                   Setting::Mask, Setting::DisplayMode, Setting::Name};
// The settings whose columns stand before the result; those added later follow the message.
constexpr Setting SettingsBeforeResult[] = {Setting::Ip, Setting::ServerIp, Setting::RouterIp, Setting::Mask,
                                            Setting::DisplayMode};
constexpr Setting SettingsAfterMessage[] = {Setting::Name};

QString givenValue(const PlanLine &line, Setting setting) {
    switch (setting) {
    case Setting::Ip: return line.ip;
    case Setting::ServerIp: return line.serverIp;
    case Setting::RouterIp: return line.routerIp;
    case Setting::Mask: return line.mask;
    case Setting::DisplayMode: return common::displayModeText(line.displayMode);
    case Setting::Name: return line.name;
    }
    return {};
}

QString foundValue(const FoundModule &module, Setting setting) {
    switch (setting) {
    case Setting::Ip: return module.ip;
    case Setting::ServerIp: return module.serverIp;
    case Setting::RouterIp: return module.routerIp;
    case Setting::Mask: return module.mask;
    case Setting::DisplayMode: return common::displayModeText(module.displayMode);
    case Setting::Name: return module.deviceName;
    }
    return {};
}

LineResult resultOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::Unchanged: return LineResult::Unchanged;
    case Outcome::Change: return LineResult::Change;
    case Outcome::NotFound: return LineResult::NotFound;
    case Outcome::NotAnswering: return LineResult::NotAnswering;
    case Outcome::Busy: return LineResult::Busy;
    case Outcome::PasswordNeeded: return LineResult::PasswordNeeded;
    case Outcome::Invalid: return LineResult::Failed;
    case Outcome::Conflict: return LineResult::Conflict;
    }
    return LineResult::Failed;
}

// A terminal shows a label's line ends and tabs as blanks.
QString printable(QString text) {
    // Each control character becomes one blank, so "a\tb" gives "a b"; a line end left in the text
    // would split the table's row.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
    return text;
}

}  // namespace

QString resultText(LineResult result) {
    switch (result) {
    case LineResult::Change: return QStringLiteral("change");
    case LineResult::Ok: return QStringLiteral("ok");
    case LineResult::Unchanged: return QStringLiteral("unchanged");
    case LineResult::NotFound: return QStringLiteral("not found");
    case LineResult::Conflict: return QStringLiteral("conflict");
    case LineResult::NotAnswering: return QStringLiteral("not answering");
    case LineResult::Busy: return QStringLiteral("busy");
    case LineResult::PasswordNeeded: return QStringLiteral("password");
    case LineResult::Failed: return QStringLiteral("failed");
    case LineResult::Skipped: return QStringLiteral("skipped");
    }
    return {};
}

bool succeeded(LineResult result) {
    return result == LineResult::Ok || result == LineResult::Unchanged || result == LineResult::Change;
}

QList<ReportRow> previewRows(const QList<PlanLine> &lines, const QList<FoundModule> &modules,
                             const PlanClassification &classification) {
    QList<ReportRow> rows;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PlanLine &line = lines[i];
        // Entry i of the classification belongs to line i of the plan. The rows keep that index as
        // well, and PlanRun reaches a line's row by it, so no line may be dropped or moved here.
        const LineClassification &found = classification.lines.at(i);
        ReportRow row;
        row.line = line.line;
        row.mac = line.mac;
        row.label = line.label;
        for (Setting setting : AllSettings) row.value(setting).newValue = givenValue(line, setting);
        // A negative index means that no module was matched: the interface and the old values then
        // stay empty.
        if (found.module >= 0) {
            const FoundModule &module = modules.at(found.module);
            row.interfaceName = module.interfaceName;
            for (Setting setting : AllSettings) row.value(setting).oldValue = foundValue(module, setting);
        }
        row.result = resultOf(found.outcome);
        row.message = found.reason;
        rows << row;
    }
    return rows;
}

bool allSucceeded(const QList<ReportRow> &rows) {
    // An empty list counts as succeeded, since all_of is true when there is nothing to test.
    return std::all_of(rows.cbegin(), rows.cend(), [](const ReportRow &row) { return succeeded(row.result); });
}

QStringList reportColumns() {
    QStringList columns{QStringLiteral("line"), QStringLiteral("mac"), QStringLiteral("label"),
                        QStringLiteral("interface")};
    const auto settingColumns = [&columns](Setting setting) {
        columns << settingKey(setting) + QStringLiteral("_old") << settingKey(setting) + QStringLiteral("_new");
    };
    for (Setting setting : SettingsBeforeResult) settingColumns(setting);
    columns << QStringLiteral("result") << QStringLiteral("message");
    for (Setting setting : SettingsAfterMessage) settingColumns(setting);
    return columns;
}

QStringList reportFields(const ReportRow &row) {
    QStringList fields{QString::number(row.line), row.mac, row.label, row.interfaceName};
    for (Setting setting : SettingsBeforeResult) fields << row.value(setting).oldValue << row.value(setting).newValue;
    fields << resultText(row.result) << row.message;
    for (Setting setting : SettingsAfterMessage) fields << row.value(setting).oldValue << row.value(setting).newValue;
    return fields;
}

QString reportCsv(const QList<ReportRow> &rows) {
    QString text = common::csvRecord(reportColumns());
    for (const ReportRow &row : rows) {
        QStringList fields;
        for (const QString &field : reportFields(row)) fields << common::spreadsheetSafe(field);
        text += common::csvRecord(fields);
    }
    return text;
}

QString reportJson(const QList<ReportRow> &rows) {
    const QStringList keys = reportColumns();
    QJsonArray array;
    for (const ReportRow &row : rows) {
        const QStringList fields = reportFields(row);
        QJsonObject object;
        object.insert(keys.first(), row.line);  // a number, as an editor counts lines
        // Starts at 1 because the line is already in as a number; index 0 would overwrite it with
        // its text. QJsonObject keeps its keys sorted, so the output does not follow the column
        // order.
        for (qsizetype i = 1; i < keys.size(); ++i) object.insert(keys[i], fields[i]);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString reportTable(const QList<ReportRow> &rows) {
    QStringList titles{QStringLiteral("line"), QStringLiteral("mac"), QStringLiteral("label"),
                       QStringLiteral("interface")};
    for (Setting setting : SettingsBeforeResult) titles << settingKey(setting);
    titles << QStringLiteral("result") << QStringLiteral("message");
    for (Setting setting : SettingsAfterMessage) titles << settingKey(setting);
    QList<QStringList> lines{titles};
    for (const ReportRow &row : rows) {
        const auto shown = [&row](Setting setting) {
            const SettingValues &v = row.value(setting);
            return v.newValue.isEmpty() || v.newValue == v.oldValue
                       ? printable(v.oldValue)
                       : (v.oldValue.isEmpty() ? QStringLiteral("?") : printable(v.oldValue)) + QStringLiteral(" -> ") +
                             v.newValue;
        };
        QStringList fields{QString::number(row.line), row.mac, printable(row.label), row.interfaceName};
        for (Setting setting : SettingsBeforeResult) fields << shown(setting);
        fields << resultText(row.result) << printable(row.message);
        for (Setting setting : SettingsAfterMessage) fields << shown(setting);
        lines << fields;
    }
    return common::alignedTable(lines);
}

}  // namespace plan
