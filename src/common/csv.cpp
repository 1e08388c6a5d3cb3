// RFC 4180 quoting.
#include "common/csv.h"

namespace common {

QString csvField(const QString &field) {
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    for (QChar c : field) quote = quote || special.contains(c);
    if (!quote) return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString spreadsheetSafe(const QString &field) {
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!field.isEmpty() && formulaStarts.contains(field.front())) return QLatin1Char('\'') + field;
    return field;
}

QString csvRecord(const QStringList &fields) {
    QStringList quoted;
    for (const QString &field : fields) quoted << csvField(field);
    return quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

}  // namespace common
