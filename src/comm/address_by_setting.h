// A new address for a module that only a unicast reaches (found by its address, behind a router
// or over a VPN). The assign broadcast does not cross a router, so the module's own IP setting
// is written, read back and taken at its reboot; the module is then asked at its new address.
#pragma once

#include "comm/module_commands.h"
#include "comm/tries.h"

#include <QString>

namespace comm {

// How long a module is asked at its new address after its reboot, and how often.
inline constexpr int NewAddressWaitMs = tries::NewAddressWaitMs;
inline constexpr int NewAddressAskEveryMs = tries::NewAddressAskEveryMs;

struct AddressChange {
    ReplyStatus status = ReplyStatus::Accepted;
    QString message;  // why it failed, for the user; empty once the program is closing
    bool succeeded() const { return status == ReplyStatus::Accepted; }
};

// Logs in to the module at `presentIp` (MAC `mac`), makes sure it does not take its address
// from DHCP ("DH" on), sets "IP" to `newIp`, reads it back, sends "E" and asks "X" at `newIp`
// until the module with that MAC answers there. A failure before the reboot writes the IP
// setting it had back and logs out, so that no later reboot moves the module unasked. Once it
// answers at `newIp`, it is reached through `interfaceIndex` and is among the exchange's scan
// addresses for the program's run, so that every refresh finds it there.
// `waitMs`: how long it is asked at `newIp` in all.
Task<AddressChange> giveAddressBySetting(ModuleCommands &module, QString presentIp, QString mac, QString newIp,
                                         int interfaceIndex, int waitMs = NewAddressWaitMs);

// Asks "X" at `ip` every NewAddressAskEveryMs until the module with `mac` answers from there,
// for at most `waitMs`. Accepted once it answered there, NoAnswer when it did not, NotSent when
// the program is closing or nothing could be sent there.
Task<ReplyStatus> awaitModuleAt(Exchange &exchange, QString ip, QString mac, int waitMs);

// The network a module found by its address is on now, read before its address is changed:
// its mask and its router (read only when `knownRouter` is empty).
struct PresentNetwork {
    ReplyStatus status = ReplyStatus::NoAnswer;  // Accepted once the mask is read
    QString mask;
    QString router;  // empty when it could not be read
};
Task<PresentNetwork> readPresentNetwork(ModuleCommands &module, QString ip, QString mac, QString knownRouter);

// "The price checker did not answer at its new address %1 after the change"
QString notAtNewAddressText(const QString &newIp);

}  // namespace comm
