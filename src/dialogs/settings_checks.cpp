// The settings dialog's address checks, in their order, and its local settings message.
#include "dialogs/settings_checks.h"

#include <QStringList>

#include <arpa/inet.h>

namespace dialogs {

bool IsBadAddress(const QString &text) {
    // A NUL would hide the rest of the text from inet_addr, and that rest would still be
    // sent to the module; characters outside Latin-1 become '?', which it refuses.
    const QByteArray bytes = text.toLatin1();
    if (bytes.contains('\0')) return true;
    const in_addr_t value = inet_addr(bytes.constData());
    return value == 0 || value == INADDR_NONE;
}

QString oneCheckerMessage(const QString &ip, const QString &mask, const QString &router, const QString &server) {
    if (IsBadAddress(ip)) return QStringLiteral("Bad price checker's IP");
    if (IsBadAddress(mask)) return QStringLiteral("Bad subnet mask");
    if (IsBadAddress(router)) return QStringLiteral("Bad router's IP");
    if (IsBadAddress(server)) return QStringLiteral("Bad server's IP");
    return {};
}

QString allCheckersMessage(const QString &server, const QString &mask, const QString &router) {
    if (server.isEmpty() && mask.isEmpty() && router.isEmpty()) return QStringLiteral("No data to set");
    if (!mask.isEmpty() && IsBadAddress(mask)) return QStringLiteral("Bad subnet mask");
    if (!server.isEmpty() && IsBadAddress(server)) return QStringLiteral("Bad server's IP");
    if (!router.isEmpty() && IsBadAddress(router)) return QStringLiteral("Bad router's IP");
    return {};
}

QString localSettingsMessage(bool addressFound, bool maskFound) {
    if (addressFound && maskFound) return {};
    QStringList lines;
    if (!addressFound) lines << QStringLiteral("IP address  not recognized.");
    if (!maskFound) lines << QStringLiteral("Subnet mask not recognized.");
    lines << QStringLiteral("You should write it manually.");
    return lines.join(QLatin1Char('\n'));
}

}  // namespace dialogs
