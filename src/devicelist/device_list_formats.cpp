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

QStringList titles(MaskColumn masks) {
    QStringList all = listedColumnTitles();
    if (masks == MaskColumn::Included) all << QStringLiteral("Subnet mask");
    return all;
}

QStringList fields(const ListedDevice &device, MaskColumn masks) {
    QStringList all = listedFields(device);
    if (masks == MaskColumn::Included) all << device.mask;
    return all;
}

}  // namespace

QString devicesCsv(const QList<ListedDevice> &devices, MaskColumn masks) {
    QString text = common::csvRecord(titles(masks));
    for (const ListedDevice &device : devices) {
        QStringList safe;
        for (const QString &field : fields(device, masks)) safe << common::spreadsheetSafe(field);
        text += common::csvRecord(safe);
    }
    return text;
}

QString devicesJson(const QList<ListedDevice> &devices, MaskColumn masks) {
    QStringList keys = {QStringLiteral("ip"),         QStringLiteral("mac"),        QStringLiteral("server_ip"),
                        QStringLiteral("router_ip"),  QStringLiteral("type"),       QStringLiteral("display_mode"),
                        QStringLiteral("status"),     QStringLiteral("reached"),    QStringLiteral("device_name"),
                        QStringLiteral("owner_name"), QStringLiteral("connection"), QStringLiteral("address_source"),
                        QStringLiteral("firmware")};
    if (masks == MaskColumn::Included) keys << QStringLiteral("mask");
    QJsonArray array;
    for (const ListedDevice &device : devices) {
        const QStringList values = fields(device, masks);
        QJsonObject object;
        for (int i = 0; i < keys.size(); ++i) object.insert(keys[i], values[i]);
        array.append(object);
    }
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString devicesTable(const QList<ListedDevice> &devices, MaskColumn masks) {
    QList<QStringList> lines{titles(masks)};
    for (const ListedDevice &device : devices) {
        QStringList shown;
        for (const QString &field : fields(device, masks)) shown << printable(field);
        lines << shown;
    }
    return common::alignedTable(lines);
}

QString deviceCopyLine(const ListedDevice &device, MaskColumn masks) {
    QStringList shown;
    for (const QString &field : fields(device, masks)) shown << printable(field);
    return shown.join(QLatin1Char('\t'));
}

}  // namespace devicelist
