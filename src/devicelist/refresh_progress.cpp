// Status line texts.
#include "devicelist/refresh_progress.h"

#include <QCoreApplication>
#include <QStringList>

namespace devicelist {

QString searchingText() { return QCoreApplication::translate("StatusLine", "Searching..."); }

QString askingText(int done, int count) {
    return count == 1 ? QCoreApplication::translate("StatusLine", "Asking 1 price checker: %1 done").arg(done)
                      : QCoreApplication::translate("StatusLine", "Asking %1 price checkers: %2 done", nullptr, count)
                            .arg(count)
                            .arg(done);
}

QString foundText(const QList<DeviceStatus> &statuses, int notReachingServer) {
    if (statuses.isEmpty()) return QCoreApplication::translate("StatusLine", "No price checkers found");
    const int found = int(statuses.size());
    QStringList parts{found == 1
                          ? QCoreApplication::translate("StatusLine", "1 price checker")
                          : QCoreApplication::translate("StatusLine", "%1 price checkers", nullptr, found).arg(found)};
    const struct {
        DeviceStatus status;
        const char *text;
    } counted[] = {{DeviceStatus::NotAnswering, QT_TRANSLATE_N_NOOP("StatusLine", "%1 not answering")},
                   {DeviceStatus::InvalidSettings, QT_TRANSLATE_N_NOOP("StatusLine", "%1 with invalid settings")},
                   {DeviceStatus::AddressShared, QT_TRANSLATE_N_NOOP("StatusLine", "%1 sharing an address")},
                   {DeviceStatus::Busy, QT_TRANSLATE_N_NOOP("StatusLine", "%1 busy")},
                   {DeviceStatus::PasswordNeeded, QT_TRANSLATE_N_NOOP("StatusLine", "%1 with a password")}};
    for (const auto &c : counted)
        if (const int n = int(statuses.count(c.status)))
            parts << QCoreApplication::translate("StatusLine", c.text, nullptr, n).arg(n);
    if (notReachingServer > 0)
        parts << QCoreApplication::translate("StatusLine", "%1 not reaching their server", nullptr, notReachingServer)
                     .arg(notReachingServer);
    return parts.join(QStringLiteral(", "));
}

}  // namespace devicelist
