// Where a new address lies against a module's present network (its address and mask): a module
// reached through a router keeps being reached only at an address the router leads to.
#pragma once

#include <QString>

namespace common {

enum class NetworkFit {
    SameNetwork,       // a host address of the present network
    OtherNetwork,      // outside it: reached only if the router leads there too
    NotAHost,          // the present network's own address or its broadcast address
    MaskNotUnderstood  // the mask is no mask (not contiguous, or no address): nothing can be told
};

// `presentIp`, `mask` and `newIp` as dotted addresses (the mask as the module reports it).
// A /31 or /32 network has no network and broadcast addresses of its own.
NetworkFit fitInNetwork(const QString &presentIp, const QString &mask, const QString &newIp);

// The present network as "a.b.c.d/n", for messages; empty when the mask is no mask.
QString networkText(const QString &presentIp, const QString &mask);

// What a module's present network says of a new address for it.
struct NewAddressVerdict {
    NetworkFit fit = NetworkFit::SameNetwork;
    // Why `newIp` may leave the module out of reach; empty for a host of its network.
    QString reason;
    // Its network's own or broadcast address: never given, whatever the user says.
    bool refused() const { return fit == NetworkFit::NotAHost; }
};

// The verdict on `newIp` for the module at `presentIp` with `mask` (as the module reports it).
// `router`: its router, named in the reason; empty when not known.
NewAddressVerdict judgeNewAddress(const QString &presentIp, const QString &mask, const QString &router,
                                  const QString &newIp);

}  // namespace common
