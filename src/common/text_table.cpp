#include "common/text_table.h"

#include <algorithm>

namespace common {

QString alignedTable(const QList<QStringList> &lines) {
    QList<qsizetype> widths;
    for (const QStringList &line : lines) {
        if (widths.size() < line.size()) widths.resize(line.size(), 0);
        for (qsizetype i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
    }
    QString text;
    for (const QStringList &line : lines) {
        QString out;
        for (qsizetype i = 0; i < line.size(); ++i) out += line[i].leftJustified(widths[i]) + QStringLiteral("  ");
        while (out.endsWith(QLatin1Char(' '))) out.chop(1);
        text += out + QLatin1Char('\n');
    }
    return text;
}

}  // namespace common
