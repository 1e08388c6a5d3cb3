// What a module's own texts look like in the window.
#include "devicelist/module_text.h"

#include "common/decimal_octets.h"

#include <QStringList>

namespace devicelist {

QString shownModuleText(const QString &text) {
    QString shown = text;
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = QChar::ReplacementCharacter;
    return shown;
}

QString macOnLabel(const QString &mac) {
    const std::optional<QList<int>> octets = common::decimalOctets(mac.trimmed(), 6);
    if (!octets) return mac;
    QStringList hex;
    for (int octet : *octets) hex << QStringLiteral("%1").arg(octet, 2, 16, QLatin1Char('0')).toUpper();
    return hex.join(QLatin1Char(':'));
}

}  // namespace devicelist
