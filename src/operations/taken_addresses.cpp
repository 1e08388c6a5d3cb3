// Addresses compared as inet_addr reads them, as every address a technician types is checked.
#include "operations/taken_addresses.h"

#include "common/dotted_quad.h"
#include "common/mac_address.h"
#include "common/network_fit.h"

#include <QCoreApplication>

#include <bit>

namespace operations {
namespace {

bool sameAddress(const QString &text, std::uint32_t address) {
    const std::optional<std::uint32_t> other = common::parseDottedQuad(text);
    return other && *other == address;
}

QSet<QString> comparable(const QSet<QString> &macs) {
    QSet<QString> result;
    for (const QString &mac : macs) result.insert(common::comparableMac(mac));
    return result;
}

}  // namespace

TakenAddresses::TakenAddresses(QList<ListedModule> listed, QList<common::InterfaceAddress> computer)
    : listed_(std::move(listed)), computer_(std::move(computer)) {}

QList<ListedModule> TakenAddresses::listedIn(const comm::DeviceTable &table) {
    QList<ListedModule> listed;
    for (int k = 1; k <= comm::DeviceTable::Rows && table.row(k).inUse(); ++k) {
        const comm::DeviceRow &row = table.row(k);
        listed << ListedModule{row.ip, row.mac, row.serverIp, row.routerIp};
    }
    return listed;
}

QString TakenAddresses::whyTaken(const AddressClaim &claim, const QSet<QString> &leaving) const {
    const std::optional<std::uint32_t> address = common::parseDottedQuad(claim.newIp);
    if (!address) return {};  // no address at all: the address rules say so
    const QString claimant = common::comparableMac(claim.mac);
    const QSet<QString> gone = comparable(leaving);
    for (const ListedModule &module : listed_) {
        const QString mac = common::comparableMac(module.mac);
        if (mac == claimant || gone.contains(mac) || !sameAddress(module.ip, *address)) continue;
        return QCoreApplication::translate("operations", "%1 is held by another price checker (%2)")
            .arg(claim.newIp, module.mac);
    }
    if (const QString computer = heldByComputer(*address, claim); !computer.isEmpty()) return computer;
    for (const ListedModule &module : listed_) {
        if (sameAddress(module.serverIp, *address))
            return QCoreApplication::translate("operations", "%1 is the server's address of the price checker %2")
                .arg(claim.newIp, module.ip);
        if (sameAddress(module.routerIp, *address))
            return QCoreApplication::translate("operations", "%1 is the router's address of the price checker %2")
                .arg(claim.newIp, module.ip);
    }
    return {};
}

QString TakenAddresses::heldByComputer(std::uint32_t address, const AddressClaim &claim) const {
    for (const common::InterfaceAddress &own : computer_)
        if (sameAddress(own.address, address))
            return QCoreApplication::translate("operations", "%1 is this computer's address (%2)")
                .arg(claim.newIp, own.name);
    if (claim.foundByAddress) return {};
    for (const common::InterfaceAddress &own : computer_) {
        if (claim.interfaceIndex != 0 && own.index != claim.interfaceIndex) continue;
        if (own.loopback || own.pointToPoint) continue;
        const std::optional<std::uint32_t> ip = common::parseDottedQuad(own.address);
        const std::optional<std::uint32_t> mask = common::parseDottedQuad(own.mask);
        if (!ip || !mask) continue;
        const int ones = std::countl_one(*mask);
        if ((ones < 32 && (*mask << ones) != 0) || ones > 30) continue;  // no mask, or no network of hosts
        if ((address & *mask) != (*ip & *mask)) continue;
        const QString network = common::networkText(own.address, own.mask);
        if ((address & ~*mask) == 0)
            return QCoreApplication::translate("operations", "%1 is the address of this computer's network %2 (%3)")
                .arg(claim.newIp, network, own.name);
        if ((address & ~*mask) == ~*mask)
            return QCoreApplication::translate("operations",
                                               "%1 is the broadcast address of this computer's network %2 (%3)")
                .arg(claim.newIp, network, own.name);
    }
    return {};
}

}  // namespace operations
