// Status line texts.
#include "mainwindow/refresh_progress.h"

#include <QStringList>

namespace mainwindow {

QString searchingText() { return QStringLiteral("Searching..."); }

QString askingText(const QString &ip, int number, int count) {
    return QStringLiteral("Asking %1 (%2 of %3)").arg(ip).arg(number).arg(count);
}

QString foundText(const QList<DeviceStatus> &statuses) {
    if (statuses.isEmpty()) return QStringLiteral("No price checkers found");
    QStringList parts{statuses.size() == 1 ? QStringLiteral("1 price checker")
                                           : QStringLiteral("%1 price checkers").arg(statuses.size())};
    const struct {
        DeviceStatus status;
        const char *text;
    } counted[] = {{DeviceStatus::NotAnswering, "%1 not answering"},
                   {DeviceStatus::InvalidSettings, "%1 with invalid settings"},
                   {DeviceStatus::AddressShared, "%1 sharing an address"}};
    for (const auto &c : counted)
        if (const qsizetype n = statuses.count(c.status)) parts << QString::fromLatin1(c.text).arg(n);
    return parts.join(QStringLiteral(", "));
}

}  // namespace mainwindow
