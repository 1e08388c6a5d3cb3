// `hostAddresses`: the host-name lookup of the local computer.
#pragma once

#include <QString>
#include <QStringList>

namespace netinfo {

// The first IPv4 address of host `name` (the empty name: this computer) in dotted form, as
// a list of one entry; an empty list when the lookup fails.
QStringList hostAddresses(const QString &name);

}  // namespace netinfo
