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

constexpr std::uint8_t Tries = tries::Set;
constexpr std::uint8_t ReadBackTries = tries::ReadBack;
constexpr int Rewrites = tries::Rewrites;

// A get after the log-in, asked again only while it goes unanswered: "C" (a setting this module
// does not have) is as much an answer as a value.
Task<ModuleCommands::ReadResult> readOnce(ModuleCommands &module, QString ip, QByteArray get) {
    ModuleCommands::ReadResult result;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        result = co_await module.readLoggedIn(ip, get, 1);
        if (result.status != ReplyStatus::NoAnswer) break;
    }
    co_return result;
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

Task<PresentNetwork> readPresentNetwork(ModuleCommands &module, QString ip, QString mac, QString knownRouter) {
    PresentNetwork network;
    const ModuleCommands::ReadResult mask = co_await module.readSubnetMask(ip, Tries, mac);
    network.status = mask.status;
    if (mask.status != ReplyStatus::Accepted) co_return network;
    network.mask = mask.value;
    network.router = knownRouter;
    if (network.router.isEmpty()) {
        const ModuleCommands::ReadResult router = co_await module.readRouterIp(ip, Tries, mac);
        if (router.status == ReplyStatus::Accepted) network.router = router.value;
    }
    co_return network;
}

Task<ReplyStatus> awaitModuleAt(Exchange &exchange, QString ip, QString mac, int waitMs) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < waitMs) {
        QElapsedTimer asked;
        asked.start();
        const int thisTry = int(std::min<qint64>(NewAddressAskEveryMs, waitMs - waited.elapsed()));
        // Named, not a braced temporary inside the co_await: GCC 12 destroys such a temporary
        // twice (here its strings).
        // A send that fails is waited out as silence: only a closing program ends the asking.
        const Request request{.kind = ReplyKind::Discovery,
                              .host = ip,
                              .data = QByteArrayLiteral("X"),
                              .waitMs = thisTry};
        const Answer answer = co_await exchange.ask(request);
        if (answer.status == ReplyStatus::NotSent) co_return ReplyStatus::NotSent;
        if (answer.status == ReplyStatus::Accepted && parseDiscoveryFields(answer.reply).mac == mac)
            co_return ReplyStatus::Accepted;
        // Another module's answer ends the try early: the rest of it is waited, so that the
        // address is asked no more often than every NewAddressAskEveryMs.
        const bool slept = co_await exchange.sleep(int(std::max<qint64>(0, thisTry - asked.elapsed())));
        if (!slept) co_return ReplyStatus::NotSent;
    }
    co_return ReplyStatus::NoAnswer;
}

Task<AddressChange> giveAddressBySetting(ModuleCommands &module, QString presentIp, QString mac, QString newIp,
                                         int interfaceIndex, int waitMs) {
    Exchange &exchange = module.exchange();
    // A program that is closing (NotSent) tells nothing more.
    const auto failed = [](ReplyStatus status, const QString &message) {
        return AddressChange{status == ReplyStatus::Accepted ? ReplyStatus::NoAnswer : status,
                             status == ReplyStatus::NotSent ? QString() : message};
    };
    if (ReplyStatus s = co_await module.logIn(presentIp, mac, Tries); s != ReplyStatus::Accepted)
        co_return failed(s, moduleErrorText(s));
    // A module that takes its address from DHCP ignores the IP setting at its start; one that
    // does not know "DH" has no DHCP.
    const ModuleCommands::ReadResult dhcp = co_await readOnce(module, presentIp, QByteArrayLiteral("GDH"));
    if (dhcp.status == ReplyStatus::NotSent) co_return failed(ReplyStatus::NotSent, {});
    if (dhcp.status == ReplyStatus::Accepted && dhcp.value.trimmed() == QLatin1String("1")) {
        co_await module.sendModuleCommand(presentIp, QByteArrayLiteral("O"), 1, false);
        co_return failed(ReplyStatus::NoAnswer, dhcpText());
    }
    // What the setting held, to be written back if the new one cannot be confirmed.
    const ModuleCommands::ReadResult before = co_await readOnce(module, presentIp, QByteArrayLiteral("GIP"));
    const bool beforeKnown = before.status == ReplyStatus::Accepted && common::parseDottedQuad(before.value);

    const QByteArray set = "SIP" + newIp.toLatin1();
    ReplyStatus status = co_await module.sendModuleCommand(presentIp, set, Tries, false);
    QString undoMessage;
    for (int rewrite = 0; status == ReplyStatus::Accepted; ++rewrite) {
        const ModuleCommands::SettingCheck check =
            co_await module.checkSetting(presentIp, QByteArrayLiteral("IP"), newIp.toLatin1(), ReadBackTries);
        if (check.held || check.unreportable) break;
        if (!check.otherValue) {
            status = check.status;
            break;
        }
        if (rewrite == Rewrites) {
            status = ReplyStatus::NoAnswer;
            undoMessage = unconfirmedSettingText(set);
            break;
        }
        status = co_await module.sendModuleCommand(presentIp, set, Tries, false);
    }
    if (status == ReplyStatus::NotSent) co_return failed(ReplyStatus::NotSent, {});
    if (status != ReplyStatus::Accepted) {
        // Undone, so that no later reboot moves the module unasked.
        if (beforeKnown) co_await module.sendModuleCommand(presentIp, "SIP" + before.value.toLatin1(), Tries, false);
        co_await module.sendModuleCommand(presentIp, QByteArrayLiteral("O"), 1, false);
        co_return failed(status, undoMessage.isEmpty() ? moduleErrorText(status) : undoMessage);
    }

    // The reboot has no answer. Should it be lost, the module still holds this host's session at
    // its present address: it is sent once more halfway through the wait.
    exchange.deviceMoved(newIp, interfaceIndex);
    exchange.sendModule(presentIp, QByteArrayLiteral("E"));
    ReplyStatus there = co_await awaitModuleAt(exchange, newIp, mac, waitMs / 2);
    if (there == ReplyStatus::NoAnswer) {
        exchange.sendModule(presentIp, QByteArrayLiteral("E"));
        there = co_await awaitModuleAt(exchange, newIp, mac, waitMs / 2);
    }
    if (there != ReplyStatus::Accepted)
        co_return failed(there, there == ReplyStatus::NotSent ? QString() : notAtNewAddressText(newIp));
    exchange.addScanAddress(newIp);
    co_return AddressChange{};
}

}  // namespace comm
