// The interface rule of a discovery and its two texts.
#include "comm/discovery_interfaces.h"

#include <QSet>

namespace comm {

// Filters the computer's address list down to one entry per usable interface, keeping the order
// given, and words the messages for when none is left or every send failed.
QList<common::InterfaceAddress> discoveryInterfaces(const QList<common::InterfaceAddress> &all) {
    QList<common::InterfaceAddress> chosen;
    QSet<int> seen;
    for (const common::InterfaceAddress &entry : all) {
        if (!entry.up || entry.loopback || entry.pointToPoint || !entry.broadcast) continue;
        // An entry refused here is not marked as seen, so a later address of the same interface
        // can still stand for it.
        if (entry.index <= 0 || entry.address.isEmpty() || seen.contains(entry.index)) continue;
        seen.insert(entry.index);
        chosen << entry;
    }
    return chosen;
}

QString noInterfaceMessage() {
    return QCoreApplication::translate("comm", "No network connection - connect this computer to the price "
                                               "checkers' network and press Refresh");
}

// "Network down" with eth0 and wlan0 gives "Network down (interfaces tried: eth0, wlan0)".
QString failedOnEveryInterfaceText(const QString &lastError, const QStringList &interfacesTried) {
    return lastError + QCoreApplication::translate("comm", " (interfaces tried: ") +
           interfacesTried.join(QStringLiteral(", ")) + QLatin1Char(')');
}

}  // namespace comm
