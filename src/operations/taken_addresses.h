// The one rule on a new address for a price checker, for Change IP, Auto IP and a plan alike:
// an address that something on the network already holds is never given, since the price
// checker would then share it (and this computer would lose it, or every module its server).
// Pure: what holds addresses is handed in, as the last refresh and this computer know them.
#pragma once

#include "comm/device_table.h"
#include "common/interface_addresses.h"

#include <QList>
#include <QSet>
#include <QString>

namespace operations {

// A listed price checker's addresses.
struct ListedModule {
    QString ip;
    QString mac;
    QString serverIp;  // empty when not read
    QString routerIp;  // empty when not read
};

// The price checker that is to take `newIp`.
struct AddressClaim {
    QString mac;
    QString newIp;
    int interfaceIndex = 0;       // where it was found; 0 when not known
    bool foundByAddress = false;  // its own network is judged by its module's mask instead
};

class TakenAddresses {
public:
    TakenAddresses(QList<ListedModule> listed, QList<common::InterfaceAddress> computer);
    // The rows of a refresh.
    static QList<ListedModule> listedIn(const comm::DeviceTable &table);

    // Why `claim.newIp` cannot be given, naming what holds it; empty when it is free. The
    // claimant's own present address is free. `leaving`: MACs (any spelling) of listed modules
    // that the same run moves away before the claimant takes its address: theirs are free.
    // Held: by another listed price checker; by this computer, on any interface; as the server's
    // or router's address of a listed price checker; as the network or broadcast address of
    // this computer's network on the interface the claimant was found on (on every interface
    // when that is not known; not for one found by its address).
    QString whyTaken(const AddressClaim &claim, const QSet<QString> &leaving = {}) const;

private:
    QString heldByComputer(std::uint32_t address, const AddressClaim &claim) const;

    QList<ListedModule> listed_;
    QList<common::InterfaceAddress> computer_;
};

}  // namespace operations
