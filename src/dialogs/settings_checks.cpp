// The settings dialog's address checks, in their order, and its local settings message.
#include "dialogs/settings_checks.h"

#include "common/address_rules.h"

#include <QCoreApplication>
#include <QStringList>

namespace dialogs {

using common::isBadAddress;
using common::isSubnetMask;

QString oneCheckerMessage(const QString &ip, const QString &mask, const QString &router, const QString &server) {
    if (isBadAddress(ip)) return QCoreApplication::translate("dialogs::SettingsDialog", "Bad price checker's IP");
    if (!isSubnetMask(mask)) return QCoreApplication::translate("dialogs::SettingsDialog", "Bad subnet mask");
    if (isBadAddress(router)) return QCoreApplication::translate("dialogs::SettingsDialog", "Bad router's IP");
    if (isBadAddress(server)) return QCoreApplication::translate("dialogs::SettingsDialog", "Bad server's IP");
    return {};
}

QString allCheckersMessage(const QString &server, const QString &mask, const QString &router) {
    if (server.isEmpty() && mask.isEmpty() && router.isEmpty())
        return QCoreApplication::translate("dialogs::SettingsDialog", "No data to set");
    if (!mask.isEmpty() && !isSubnetMask(mask))
        return QCoreApplication::translate("dialogs::SettingsDialog", "Bad subnet mask");
    if (!server.isEmpty() && isBadAddress(server))
        return QCoreApplication::translate("dialogs::SettingsDialog", "Bad server's IP");
    if (!router.isEmpty() && isBadAddress(router))
        return QCoreApplication::translate("dialogs::SettingsDialog", "Bad router's IP");
    return {};
}

// Unlike the checks above, this gathers every failure: a found address with no mask gives the mask
// line followed by the advice to write it manually.
QString localSettingsMessage(bool addressFound, bool maskFound) {
    if (addressFound && maskFound) return {};
    QStringList lines;
    // The literal is also the translation key, so changing even a space in it loses the
    // translation.
    if (!addressFound) lines << QCoreApplication::translate("dialogs::SettingsDialog", "IP address  not recognized.");
    if (!maskFound) lines << QCoreApplication::translate("dialogs::SettingsDialog", "Subnet mask not recognized.");
    lines << QCoreApplication::translate("dialogs::SettingsDialog", "You should write it manually.");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace dialogs
