// Which of this computer's interfaces a discovery goes out of, and what the user is told when
// none can carry it or every one failed.
#pragma once

#include "common/interface_addresses.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

namespace comm {

// One entry per interface (the first of its addresses, in the kernel's order) that is up, not
// loopback, not point-to-point, can broadcast and has an address and an index. A VPN tunnel
// and the loopback never lead to a price checker; a container bridge or a second adapter may.
QList<common::InterfaceAddress> discoveryInterfaces(const QList<common::InterfaceAddress> &all);

// Shown when no interface can carry a discovery; the program goes on, so that the user can
// plug the cable in and refresh.
QString noInterfaceMessage();

// The endpoint's description of the last failed send, with the interfaces that were tried.
QString failedOnEveryInterfaceText(const QString &lastError, const QStringList &interfacesTried);

}  // namespace comm
