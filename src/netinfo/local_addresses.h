// The result of local address detection, and the interface of every place the system keeps it in.
#pragma once

#include <QStringList>

namespace netinfo {

// This computer's subnet masks and IP addresses as dotted-quad texts. Entry i of `masks`
// is the mask of entry i of `addresses`; both lists always have the same length.
struct LocalAddresses {
    QStringList masks;
    QStringList addresses;
};

// Where the system keeps this computer's address and mask: the registry on Windows (then its
// network interfaces), the network interfaces on Linux. Tests put their own sources in its place.
class LocalAddressSource {
public:
    virtual ~LocalAddressSource() = default;
    // Reads the settings anew on every call; empty lists when none are found.
    virtual LocalAddresses read() = 0;
    // The address and mask of one network interface (its kernel index), where the system can
    // tell them; empty lists otherwise, and then read() decides.
    virtual LocalAddresses readInterface(int /*index*/) { return {}; }
    // The mask of the interface that holds `address`, where the system can tell; else empty.
    virtual QString maskOf(const QString & /*address*/) { return {}; }
};

}  // namespace netinfo
