// The new address by the module's IP setting: the log-in, the DHCP check, the set and its
// read-back, the reboot, the search at the new address, and the undoing of a set not confirmed.
#include "comm/address_by_setting.h"

#include "comm/device_table.h"
#include "comm/write_sequence.h"
#include "common/dotted_quad.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace comm {
namespace {

constexpr std::uint8_t Tries = 3;
constexpr std::uint8_t ReadBackTries = 5;
constexpr int Rewrites = 2;

// A get after the log-in, asked again only while it goes unanswered: "C" (a setting this module
// does not have) is as much an answer as a value.
ModuleCommands::ReadResult readOnce(ModuleCommands &module, const QString &ip, const QByteArray &get) {
    ModuleCommands::ReadResult result;
    for (int attempt = 0; attempt < Tries && !module.exchange().isClosing(); ++attempt) {
        result = module.readLoggedIn(ip, get, 1);
        if (result.status != ReplyStatus::NoAnswer) break;
    }
    return result;
}

QString dhcpText() {
    return QCoreApplication::translate("comm", "The price checker takes its address from a DHCP server (its setting "
                                               "DH is on): an address set here would not be used.");
}

}  // namespace

QString notAtNewAddressText(const QString &newIp) {
    return QCoreApplication::translate("comm",
                                       "The price checker did not answer at its new address %1 after the change")
        .arg(newIp);
}

PresentNetwork readPresentNetwork(ModuleCommands &module, const QString &ip, const QString &mac,
                                  const QString &knownRouter) {
    PresentNetwork network;
    const ModuleCommands::ReadResult mask = module.readSubnetMask(ip, Tries, mac);
    network.status = mask.status;
    if (mask.status != ReplyStatus::Accepted) return network;
    network.mask = mask.value;
    network.router = knownRouter;
    if (network.router.isEmpty()) {
        const ModuleCommands::ReadResult router = module.readRouterIp(ip, Tries, mac);
        if (router.status == ReplyStatus::Accepted) network.router = router.value;
    }
    return network;
}

bool awaitModuleAt(Exchange &exchange, const QString &ip, const QString &mac, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    while (!exchange.isClosing() && waited.elapsed() < waitMs) {
        QElapsedTimer asked;
        asked.start();
        const int thisTry = int(std::min<qint64>(NewAddressAskEveryMs, waitMs - waited.elapsed()));
        exchange.begin(ReplyKind::ModuleData, ip);
        if (!exchange.sendModule(ip, QByteArrayLiteral("X"))) return false;
        exchange.resumeWaiting(thisTry);
        const Answer answer = exchange.awaitReply();
        if (answer.status == ReplyStatus::Accepted && parseDiscoveryFields(answer.reply).mac == mac) return true;
        // Another answer (or a refusal) ends the try early: the rest of it is waited, so that the
        // address is asked no more often than every NewAddressAskEveryMs.
        exchange.pause(int(std::max<qint64>(0, thisTry - asked.elapsed())));
    }
    return false;
}

AddressChange giveAddressBySetting(ModuleCommands &module, const QString &presentIp, const QString &mac,
                                   const QString &newIp, int interfaceIndex, int waitMs) {
    Exchange &exchange = module.exchange();
    const auto failed = [&](ReplyStatus status, const QString &message) {
        return AddressChange{status == ReplyStatus::Accepted ? ReplyStatus::NoAnswer : status,
                             exchange.isClosing() ? QString() : message};
    };
    if (ReplyStatus s = module.logIn(presentIp, mac, Tries); s != ReplyStatus::Accepted)
        return failed(s, moduleErrorText(s));
    // A module that takes its address from DHCP ignores the IP setting at its start; one that
    // does not know "DH" has no DHCP.
    const ModuleCommands::ReadResult dhcp = readOnce(module, presentIp, QByteArrayLiteral("GDH"));
    if (exchange.isClosing()) return failed(ReplyStatus::NoAnswer, {});
    if (dhcp.status == ReplyStatus::Accepted && dhcp.value.trimmed() == QLatin1String("1")) {
        module.sendModuleCommand(presentIp, QByteArrayLiteral("O"), 1, false);
        return failed(ReplyStatus::NoAnswer, dhcpText());
    }
    // What the setting held, to be written back if the new one cannot be confirmed.
    const ModuleCommands::ReadResult before = readOnce(module, presentIp, QByteArrayLiteral("GIP"));
    const auto undo = [&](ReplyStatus status, const QString &message) {
        const bool known = before.status == ReplyStatus::Accepted && common::parseDottedQuad(before.value);
        if (known) module.sendModuleCommand(presentIp, "SIP" + before.value.toLatin1(), Tries, false);
        module.sendModuleCommand(presentIp, QByteArrayLiteral("O"), 1, false);
        return failed(status, message);
    };

    const QByteArray set = "SIP" + newIp.toLatin1();
    ReplyStatus status = module.sendModuleCommand(presentIp, set, Tries, false);
    for (int rewrite = 0; status == ReplyStatus::Accepted; ++rewrite) {
        const ModuleCommands::SettingCheck check =
            module.checkSetting(presentIp, QByteArrayLiteral("IP"), newIp.toLatin1(), ReadBackTries);
        if (check.held || check.unreportable) break;
        if (!check.otherValue) {
            status = check.status;
            break;
        }
        if (rewrite == Rewrites) return undo(ReplyStatus::NoAnswer, unconfirmedSettingText(set));
        status = module.sendModuleCommand(presentIp, set, Tries, false);
    }
    if (exchange.isClosing()) return failed(ReplyStatus::NoAnswer, {});
    if (status != ReplyStatus::Accepted) return undo(status, moduleErrorText(status));

    // The reboot has no answer. Should it be lost, the module still holds this host's session at
    // its present address: it is sent once more halfway through the wait.
    exchange.deviceMoved(newIp, interfaceIndex);
    exchange.sendModule(presentIp, QByteArrayLiteral("E"));
    bool answered = awaitModuleAt(exchange, newIp, mac, waitMs / 2);
    if (!answered && !exchange.isClosing()) {
        exchange.sendModule(presentIp, QByteArrayLiteral("E"));
        answered = awaitModuleAt(exchange, newIp, mac, waitMs / 2);
    }
    if (exchange.isClosing()) return failed(ReplyStatus::NoAnswer, {});
    if (!answered) return failed(ReplyStatus::NoAnswer, notAtNewAddressText(newIp));
    exchange.addScanAddress(newIp);
    return {};
}

}  // namespace comm
