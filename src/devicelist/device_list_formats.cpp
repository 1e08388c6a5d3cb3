// The exported list's text forms.
#include "devicelist/device_list_formats.h"

#include "common/csv.h"
#include "common/text_table.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace devicelist {
namespace {

// Texts from the network go to a terminal or a clipboard line: no control character may
// move the cursor, start an escape sequence or break the line.
QString printable(const QString &text) {
    QString shown = text;
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control) c = QLatin1Char('?');
    return shown;
}

}  // namespace

QString devicesCsv(const QList<ListedDevice> &devices) {
    QString text = common::csvRecord(listedColumnTitles());
    for (const ListedDevice &device : devices) {
        QStringList fields;
        for (const QString &field : listedFields(device)) fields << common::spreadsheetSafe(field);
        text += common::csvRecord(fields);
    }
    return text;
}

QString devicesJson(const QList<ListedDevice> &devices) {
    static const QStringList keys = {QStringLiteral("ip"),        QStringLiteral("mac"),
                                     QStringLiteral("server_ip"), QStringLiteral("router_ip"),
                                     QStringLiteral("type"),      QStringLiteral("display_mode"),
                                     QStringLiteral("status"),    QStringLiteral("reached")};
    QJsonArray array;
    for (const ListedDevice &device : devices) {
        const QStringList fields = listedFields(device);
        QJsonObject object;
        for (int i = 0; i < keys.size(); ++i) object.insert(keys[i], fields[i]);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString devicesTable(const QList<ListedDevice> &devices) {
    QList<QStringList> lines{listedColumnTitles()};
    for (const ListedDevice &device : devices) {
        QStringList fields;
        for (const QString &field : listedFields(device)) fields << printable(field);
        lines << fields;
    }
    return common::alignedTable(lines);
}

QString deviceCopyLine(const ListedDevice &device) {
    QStringList fields;
    for (const QString &field : listedFields(device)) fields << printable(field);
    return fields.join(QLatin1Char('\t'));
}

}  // namespace devicelist
