// The one request/reply exchange through which the program talks to every device:
// the two endpoints, the exchange state, the time-out, the reply dispatcher and discovery.
#pragma once

#include "comm/device_table.h"
#include "comm/endpoint.h"
#include "comm/exchange_state.h"
#include "comm/module_id_support.h"
#include "comm/module_passwords.h"

#include "common/interface_addresses.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

namespace comm {

class Exchange : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = 2000;
    // The most datagrams read at once from what is pending: when a request goes out, when a
    // time-out comes.
    static constexpr int MaxPendingReads = 4096;
    // How long a scan by address lets the broadcast's answers come before its first "X".
    static constexpr int BroadcastAnswersFirstMs = 250;

    // The module endpoint talks to the modules' port 65535 and may broadcast; the
    // checker endpoint talks to the price checkers' firmware on port 1001. What the user must
    // know (no interface, a failed socket) is reported by the signals below; the owner shows it.
    Exchange(std::unique_ptr<Endpoint> moduleEndpoint, std::unique_ptr<Endpoint> checkerEndpoint,
             int timeoutMs = DefaultTimeoutMs, QObject *parent = nullptr);
    ~Exchange() override;

    ExchangeState &state() { return state_; }
    const ExchangeState &state() const { return state_; }
    Endpoint &moduleEndpoint() { return *module_; }
    Endpoint &checkerEndpoint() { return *checker_; }
    int timeoutMs() const { return timeoutMs_; }
    // What each module has shown about command IDs, for the program's run.
    ModuleIdSupport &moduleIdSupport() { return idSupport_; }
    // The passwords of the modules that refuse the empty log-in, for the program's run.
    ModulePasswords &modulePasswords() { return passwords_; }

    // Starts an exchange: status Waiting, the kind expected; datagrams still pending from
    // before are dropped unread. When the request goes to one
    // device, only datagrams from `expectedSender` can settle it; an empty sender (a
    // broadcast) accepts any.
    void begin(ReplyKind kind, const QString &expectedSender = {});
    // The same for a request that any of `expectedSenders` may answer (none: any sender).
    void begin(ReplyKind kind, const QStringList &expectedSenders);
    // This computer's interface addresses, for discovery to go out of every suitable one.
    // Without a source discovery sends one broadcast where the routes say.
    using InterfaceSource = std::function<QList<common::InterfaceAddress>()>;
    void setInterfaceSource(InterfaceSource source) { interfaces_ = std::move(source); }

    // Sends of an exchange; false when the send failed or the program is closing. A datagram
    // to a device goes out of the interface on which it was found; a failure there is no
    // more than a device that does not answer, any other failure has been reported.
    bool sendModule(const QString &host, const QByteArray &data);
    bool broadcastModule(const QByteArray &data, int interfaceIndex = 0);
    bool sendChecker(const QString &host, const QByteArray &data);
    // The interface through which the device at `ip` is reached; 0 (the routes decide) for a
    // device that no discovery found.
    int interfaceOf(const QString &ip) const { return reachedOn_.value(ip, 0); }
    // A device that took a new address is still reached through the same interface.
    void deviceMoved(const QString &newIP, int interfaceIndex);
    // Arms the time-out (an armed one keeps its interval) and waits, processing events,
    // until the status leaves Waiting. A wait cut short by closing ends with NoAnswer, as
    // does the time-out.
    Answer awaitReply();
    void armTimeout();
    // Waits on after a reply that was not the one wanted: the exchange is Waiting again and
    // the time-out ends it `remainingMs` from now.
    void resumeWaiting(int remainingMs);
    bool timeoutArmed() const { return timeout_.isActive(); }

    // Settles the exchange from one datagram (arrived on interface `interfaceIndex`).
    void dispatchReply(const QByteArray &reply, const QString &sender, ReplyKind kind, int interfaceIndex = 0);

    // Empties `table`, broadcasts the discovery request out of every suitable interface and
    // arms the time-out; returns at once. The replies that arrive until the next exchange
    // begins are stored in `table`, which must outlive that. With no interface to send on,
    // noNetworkInterface reports it and the program goes on; a broadcast that fails on every
    // interface ends it (endRequested).
    void startDiscovery(DeviceTable &table);

    // Addresses (host order) that every discovery also asks one by one, for modules that no
    // broadcast reaches (behind a router, over a VPN); for the program's run. The caller has
    // checked them (parseScanRanges): nothing outside them is sent.
    void setScanAddresses(QList<std::uint32_t> addresses) { scanAddresses_ = std::move(addresses); }
    const QList<std::uint32_t> &scanAddresses() const { return scanAddresses_; }
    // A module found by its address took `ip`: every refresh asks it there too (once).
    void addScanAddress(const QString &ip);
    // After startDiscovery: BroadcastAnswersFirstMs for the broadcast's answers, then one "X"
    // from the module endpoint to each scan address, paced (ScanPacer), processing events in
    // between; the replies go into the discovery's table like the broadcast's. Returns once the
    // last one is out; false when the program began to close.
    bool scanForModules();

    // How many exchanges have ended without an answer and how many datagrams have answered
    // nothing (late, duplicated or foreign). While it stays the same, every reply so far has
    // been the one answer to its own request, and none can still be on its way.
    int irregularities() const { return irregularities_; }

    // Processes events for `ms` milliseconds, or until the program is closing.
    void pause(int ms);

    // The program is ending: every wait ends at once and no exchange is sent any more.
    void beginClosing();
    // While closing: one last datagram to the module at `host`, out of `interfaceIndex`. A
    // failure is not reported, the program is ending.
    void sendLastWord(const QString &host, const QByteArray &data, int interfaceIndex);
    // Closes both endpoints (closing first, when that has not begun).
    void shutDown();
    // True once the program is ending: waits end at once and no exchange is sent.
    bool isClosing() const { return closing_; }

signals:
    // A datagram arrived while discovery replies are expected (the list is disabled for each).
    void discoveryReplyReceived();
    // A socket failed: the user is to be told `message` in a warning captioned
    // endpointErrorCaption(), and the program is to end. Closing has begun already, so no
    // further failure is reported.
    void endRequested(const QString &message);
    // No interface could carry a discovery: the user is to be told `message`; the program goes on.
    void noNetworkInterface(const QString &message);
    // Some addresses of a search by address could not be sent to (this computer has no route
    // there): the user is to be told `message`; the search and the program go on.
    void scanNotSent(const QString &message);

private:
    bool readPending(Endpoint &endpoint);  // false when nothing was pending
    void timeoutExpired();
    void settleByTimeout();
    void moduleEndpointError();
    void checkerEndpointError();
    void reportAndEnd(const QString &text);
    bool settleByKind(const QByteArray &reply, const QString &sender, ReplyKind kind, int interfaceIndex);
    void broadcastDiscovery();

    std::unique_ptr<Endpoint> module_;
    std::unique_ptr<Endpoint> checker_;
    QTimer timeout_;
    const int timeoutMs_;
    ExchangeState state_;
    DeviceTable *discoveryTable_ = nullptr;  // where discovery replies go while one is collected
    QStringList expectedSenders_;
    InterfaceSource interfaces_;
    QHash<QString, int> reachedOn_;  // device address -> interface index
    QList<std::uint32_t> scanAddresses_;
    QSet<QString> scanned_;  // addresses the running discovery has sent its "X" to
    bool closing_ = false;
    int irregularities_ = 0;
    ModuleIdSupport idSupport_;
    ModulePasswords passwords_;
};

}  // namespace comm
