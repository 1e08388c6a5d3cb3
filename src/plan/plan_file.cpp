// The plan file's header, its cells and the checks over the whole plan.
#include "plan/plan_file.h"

#include "comm/device_name.h"
#include "common/address_rules.h"
#include "plan/csv_reader.h"
#include "plan/mac_address.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringDecoder>

#include <optional>

namespace plan {
namespace {

enum class Column { Mac, Ip, ServerIp, RouterIp, Mask, DisplayMode, Name, Label, Ignored };

struct ColumnName {
    const char *name;
    Column column;
};

// The list's JSON keys, the titles of its CSV (IP, MAC, Type, Status, Reached, Connection and
// Firmware read as the keys do), and the plan's own label. What a module says of itself is
// shown, never planned: a saved list's columns of it are read past.
constexpr ColumnName ColumnNames[] = {
    {"mac", Column::Mac},
    {"ip", Column::Ip},
    {"server_ip", Column::ServerIp},
    {"Server's IP", Column::ServerIp},
    {"router_ip", Column::RouterIp},
    {"Router's IP", Column::RouterIp},
    {"mask", Column::Mask},
    {"Subnet mask", Column::Mask},
    {"display_mode", Column::DisplayMode},
    {"Display mode", Column::DisplayMode},
    {"name", Column::Name},  // the list's title "Name" too: titles match in any case
    {"label", Column::Label},
    {"type", Column::Ignored},
    {"status", Column::Ignored},
    {"reached", Column::Ignored},
    {"owner_name", Column::Ignored},
    {"Owner name", Column::Ignored},
    {"connection", Column::Ignored},
    {"address_source", Column::Ignored},
    {"Address from", Column::Ignored},
    {"firmware", Column::Ignored},
};

// Ignores case, so "MAC" finds the "mac" entry. Two spellings of one setting, such as "server_ip"
// and "Server's IP", give the same column and so count as a repeat in one header.
std::optional<Column> columnTitled(const QString &title) {
    for (const ColumnName &name : ColumnNames)
        if (title.compare(QLatin1String(name.name), Qt::CaseInsensitive) == 0) return name.column;
    return std::nullopt;
}

// The first entry for a column wins, so in ColumnNames the key has to stay above the title:
// ServerIp gives "server_ip", not "Server's IP".
QString columnKey(Column column) {
    for (const ColumnName &name : ColumnNames)
        if (name.column == column) return QString::fromLatin1(name.name);
    return {};
}

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A saved list puts "'" before a cell that a spreadsheet would take for a formula ("-till"
// saved as "'-till"): the name is read without it.
QString withoutFormulaGuard(const QString &cell) {
    static const QString formulaStarts = QStringLiteral("=+-@");
    if (cell.size() > 1 && cell.front() == QLatin1Char('\'') && formulaStarts.contains(cell.at(1))) return cell.mid(1);
    return cell;
}

// The file's text; a problem on the first line that is not UTF-8. A UTF-8 sequence never holds
// a line feed byte, so the lines can be decoded one by one to find it.
std::optional<QString> decodedText(const QByteArray &contents, QList<PlanProblem> &problems) {
    // Stateless makes a sequence cut short at the end of the input an error instead of something
    // to finish in a later call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(contents);
    if (!decoder.hasError()) return text;
    const QList<QByteArray> lines = contents.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        // A fresh decoder per line keeps one line's error from counting for the next. decode()
        // returns a lazy object, so it is the conversion to QString that runs the decoding and
        // sets hasError().
        QStringDecoder lineDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        (void)QString(lineDecoder.decode(lines[i]));
        if (lineDecoder.hasError()) {
            problems << PlanProblem{i + 1, QCoreApplication::translate("plan", "not UTF-8 text")};
            return std::nullopt;
        }
    }
    // Reached when no line fails by itself; the file is still refused.
    problems << PlanProblem{1, QCoreApplication::translate("plan", "not UTF-8 text")};
    return std::nullopt;
}

// The header's columns in order (nullopt for one that is not known); its problems go to
// `problems`.
QList<std::optional<Column>> headerColumns(const CsvRecord &header, QList<PlanProblem> &problems) {
    QList<std::optional<Column>> columns;
    QList<Column> seen;
    for (int i = 0; i < header.fields.size(); ++i) {
        const QString title = header.fields[i].trimmed();
        // Each title adds an entry, known or not, so that an index into the columns is also the
        // index of the cell in every record.
        const std::optional<Column> column = title.isEmpty() ? std::nullopt : columnTitled(title);
        columns << column;
        if (title.isEmpty())
            problems << PlanProblem{header.line,
                                    QCoreApplication::translate("plan", "column %1 has no title").arg(i + 1)};
        else if (!column)
            problems << PlanProblem{header.line,
                                    QCoreApplication::translate("plan", "unknown column %1").arg(quoted(title))};
        else if (*column != Column::Ignored && seen.contains(*column))
            problems << PlanProblem{header.line, QCoreApplication::translate("plan", "column %1 is a second %2 column")
                                                     .arg(quoted(title), columnKey(*column))};
        // "mac,ip,MAC" reports the third column as a second mac column. Ignored columns may
        // repeat, since their cells are never read.
        if (column) seen << *column;
    }
    if (!seen.contains(Column::Mac))
        problems << PlanProblem{header.line, QCoreApplication::translate("plan", "no mac column")};
    return columns;
}

// True for a blank line and also for a row of bare commas or blanks.
bool allEmpty(const QStringList &fields) {
    for (const QString &field : fields)
        if (!field.trimmed().isEmpty()) return false;
    return true;
}

// Reads one price checker's cells into `line`; every bad cell is a problem.
void readCells(const QList<std::optional<Column>> &columns, const QStringList &fields, PlanLine &line,
               QList<PlanProblem> &problems) {
    const auto problem = [&](const QString &what) { problems << PlanProblem{line.line, what}; };
    // An address cell: empty, or an address the rule accepts, written as plainAddress writes it.
    const auto address = [&](const QString &cell, bool (*accepted)(const QString &), const char *name) {
        if (cell.isEmpty()) return QString();
        const std::optional<QString> plain = plainAddress(cell);
        if (plain && accepted(*plain)) return *plain;
        problem(QCoreApplication::translate("plan", "bad %1 %2")
                    .arg(QCoreApplication::translate("plan", name), quoted(cell)));
        return QString();
    };
    const auto isSettingAddress = [](const QString &text) { return !common::isBadAddress(text); };

    bool macGiven = false;
    for (int i = 0; i < columns.size(); ++i) {
        if (!columns[i]) continue;
        const QString cell = fields[i].trimmed();
        switch (*columns[i]) {
        case Column::Mac:
            macGiven = !cell.isEmpty();
            if (const std::optional<QString> mac = moduleFormMac(cell))
                line.mac = *mac;
            else if (macGiven)
                problem(QCoreApplication::translate("plan", "bad MAC %1").arg(quoted(cell)));
            break;
        case Column::Ip: line.ip = address(cell, common::isHostAddress, QT_TRANSLATE_NOOP("plan", "IP")); break;
        case Column::ServerIp:
            line.serverIp = address(cell, isSettingAddress, QT_TRANSLATE_NOOP("plan", "server's IP"));
            break;
        case Column::RouterIp:
            line.routerIp = address(cell, isSettingAddress, QT_TRANSLATE_NOOP("plan", "router's IP"));
            break;
        case Column::Mask:
            line.mask = address(cell, common::isSubnetMask, QT_TRANSLATE_NOOP("plan", "subnet mask"));
            break;
        case Column::DisplayMode:
            if (cell.isEmpty()) break;
            line.displayMode = common::displayModeFromText(cell);
            if (!line.displayMode)
                problem(QCoreApplication::translate("plan", "bad display mode %1 (3-lines/free or 2-lines)")
                            .arg(quoted(cell)));
            break;
        case Column::Name:
            if (cell.isEmpty()) break;
            line.name = withoutFormulaGuard(cell);
            if (!comm::isDeviceName(line.name)) {
                problem(QCoreApplication::translate("plan", "bad name %1 (up to 8 letters A-Z, digits, spaces, - or _)")
                            .arg(quoted(cell)));
                line.name.clear();
            }
            break;
        case Column::Label: line.label = cell; break;
        case Column::Ignored: break;
        }
    }
    if (!macGiven) problem(QCoreApplication::translate("plan", "no MAC"));
}

}  // namespace

// The text goes in last, so a "%1" quoted from a cell stays as typed.
QString PlanProblem::text() const { return QCoreApplication::translate("plan", "line %1: %2").arg(line).arg(what); }

PlanFile readPlanFile(const QByteArray &contents) {
    PlanFile plan;
    const std::optional<QString> text = decodedText(contents, plan.problems);
    if (!text) return plan;
    const QList<CsvRecord> records = readCsvRecords(*text);
    if (records.isEmpty() || allEmpty(records.first().fields)) {
        plan.problems << PlanProblem{1, QCoreApplication::translate("plan", "no header line")};
        return plan;
    }
    const CsvRecord &header = records.first();
    if (!header.problem.isEmpty()) {
        plan.problems << PlanProblem{header.problemLine, header.problem};
        return plan;
    }
    const QList<std::optional<Column>> columns = headerColumns(header, plan.problems);
    // Without a mac column every row would add its own "no MAC". Other header problems do not stop
    // the reading, so the rows' problems are shown along with them.
    if (!columns.contains(std::optional<Column>(Column::Mac))) return plan;

    // The first line that asked for each MAC and each address.
    QHash<QString, int> macLines, ipLines;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord &record = records[r];
        // problemLine can lie below the line the record starts on, as a quoted field may span
        // lines.
        if (!record.problem.isEmpty()) {
            plan.problems << PlanProblem{record.problemLine, record.problem};
            continue;
        }
        // Has to come before the count of cells: a blank line has one field and would otherwise
        // fail in a plan of three columns.
        if (allEmpty(record.fields)) continue;
        // readCells takes a cell for each column by index, so a shorter record must not reach it.
        if (record.fields.size() != columns.size()) {
            const QString cells = record.fields.size() == 1 ? QCoreApplication::translate("plan", "1 cell")
                                                            : QCoreApplication::translate("plan", "%1 cells", nullptr,
                                                                                          int(record.fields.size()))
                                                                  .arg(record.fields.size());
            plan.problems << PlanProblem{record.line, QCoreApplication::translate("plan", "%1 where the header has %2")
                                                          .arg(cells)
                                                          .arg(columns.size())};
            continue;
        }
        PlanLine line;
        line.line = record.line;
        readCells(columns, record.fields, line, plan.problems);
        if (!line.mac.isEmpty()) {
            if (const int first = macLines.value(line.mac))
                plan.problems << PlanProblem{
                    line.line,
                    QCoreApplication::translate("plan", "MAC %1 is already on line %2").arg(line.mac).arg(first)};
            else
                macLines.insert(line.mac, line.line);
        }
        // Lines that give no address are left out, so many of them may keep the one they have.
        if (!line.ip.isEmpty()) {
            if (const int first = ipLines.value(line.ip))
                plan.problems << PlanProblem{line.line,
                                             QCoreApplication::translate("plan",
                                                                         "IP %1 is already asked for on line %2")
                                                 .arg(line.ip)
                                                 .arg(first)};
            else
                ipLines.insert(line.ip, line.line);
        }
        plan.lines << line;
    }
    // A header alone is a problem too, shown on the line below it.
    if (plan.lines.isEmpty() && plan.problems.isEmpty())
        plan.problems << PlanProblem{header.line + 1,
                                     QCoreApplication::translate("plan", "no price checker in the plan")};
    // One problem withdraws the whole plan, so a caller never gets just the good lines of a faulty
    // file.
    if (!plan.problems.isEmpty()) plan.lines.clear();
    return plan;
}

}  // namespace plan
