// The request/reply exchange through which the program talks to every device: the two
// endpoints, the waits of every module's session in flight, the reply dispatcher, the pacing of
// new datagrams and discovery.
//
// Each module is a host of its own: its session has one command out at a time (the module's
// documentation: one command, one reply), its own time-out and its own tries, while the sessions
// of other modules go on beside it. A datagram settles only the wait of the host it came from;
// anything else is stray, counted and never accepted.
#pragma once

#include "comm/device_table.h"
#include "comm/endpoint.h"
#include "comm/exchange_state.h"
#include "comm/module_id_support.h"
#include "comm/module_passwords.h"
#include "comm/scan_ranges.h"
#include "comm/task.h"
#include "comm/tries.h"

#include "common/interface_addresses.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <coroutine>
#include <functional>
#include <memory>

namespace comm {

// Which endpoint a datagram goes out of and comes back on.
enum class Channel : std::uint8_t {
    Module,   // the modules' programming protocol, port 65535 (local port 1153)
    Checker,  // the price checkers' firmware, port 1001
};

// One request of a session: what goes out, and which reply settles it.
struct Request {
    ReplyKind kind = ReplyKind::ModuleStatus;
    Channel channel = Channel::Module;
    QString host{};     // where it goes; empty: a broadcast out of `interfaceIndex`
    QByteArray data{};  // what goes out
    int interfaceIndex = 0;
    // Who may answer; empty: `host` (or, for a broadcast, anyone).
    QStringList senders{};
    // How long the reply is waited for; negative: the exchange's time-out.
    int waitMs = -1;
    // A unicast that could not be sent is a device that does not answer: its time-out is waited
    // out as for silence (NoAnswer). Otherwise the request ends at once with NotSent.
    bool failedSendIsSilence = true;
};

class Exchange : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultTimeoutMs = tries::ReplyTimeoutMs;
    // The most datagrams read at once from what is pending when a time-out comes.
    static constexpr int MaxPendingReads = 4096;
    // How long a scan by address lets the broadcast's answers come before its first "X".
    static constexpr int BroadcastAnswersFirstMs = tries::BroadcastAnswersFirstMs;

    // The module endpoint talks to the modules' port 65535 and may broadcast; the
    // checker endpoint talks to the price checkers' firmware on port 1001. What the user must
    // know (no interface, a failed socket) is reported by the signals below; the owner shows it.
    Exchange(std::unique_ptr<Endpoint> moduleEndpoint, std::unique_ptr<Endpoint> checkerEndpoint,
             int timeoutMs = DefaultTimeoutMs, QObject *parent = nullptr);
    ~Exchange() override;

    Endpoint &moduleEndpoint() { return *module_; }
    Endpoint &checkerEndpoint() { return *checker_; }
    int timeoutMs() const { return timeoutMs_; }
    // What each module has shown about command IDs, for the program's run.
    ModuleIdSupport &moduleIdSupport() { return idSupport_; }
    // The passwords of the modules that refuse the empty log-in, for the program's run.
    ModulePasswords &modulePasswords() { return passwords_; }

    // This computer's interface addresses, for discovery to go out of every suitable one.
    // Without a source discovery sends one broadcast where the routes say.
    using InterfaceSource = std::function<QList<common::InterfaceAddress>()>;
    void setInterfaceSource(InterfaceSource source) { interfaces_ = std::move(source); }

    // One request of a session: waits its host's turn (one command out per module), its pacing
    // slot, sends, and waits for the reply that settles it or for its time-out. NotSent when the
    // program is closing or the send failed (see Request::failedSendIsSilence).
    Task<Answer> ask(Request request);
    // Waits on, without sending, for another reply of `kind` from `senders` (an earlier one was
    // not the one wanted), for at most `waitMs`.
    Task<Answer> listen(ReplyKind kind, Channel channel, QStringList senders, int waitMs);
    // Waits `ms` milliseconds; false when the program is closing (which ends the wait at once).
    Task<bool> sleep(int ms);
    // Waits until one more new datagram may go: at most ScanDatagramsPerMs in any millisecond,
    // whoever sends them. A request that a reply has just let go (the next step of the session
    // the reply settled, or a session that takes the place of one that ended with it) goes at
    // once: one datagram out for one in, so it cannot make a burst. What starts sessions on its
    // own, a try after a time-out and the scan's "X" wait for their slot.
    Task<void> sendSlot();

    // Sends without waiting for an answer (the reboot, the log-out); false when it failed or the
    // program is closing.
    bool sendModule(const QString &host, const QByteArray &data);
    bool broadcastModule(const QByteArray &data, int interfaceIndex = 0);
    bool sendChecker(const QString &host, const QByteArray &data);
    // The interface through which the device at `ip` is reached; 0 (the routes decide) for a
    // device that no discovery found.
    int interfaceOf(const QString &ip) const { return reachedOn_.value(ip, 0); }
    // A device that took a new address is still reached through the same interface.
    void deviceMoved(const QString &newIP, int interfaceIndex);

    // Empties `table`, broadcasts the discovery request out of every suitable interface and
    // returns at once. Until stopDiscovery the replies are stored in `table` (which must outlive
    // that) and moduleFound tells each new one. With no interface to send on, noNetworkInterface
    // reports it and the program goes on; a broadcast that fails on every interface ends it
    // (endRequested).
    void startDiscovery(DeviceTable &table);
    // The collection window is over: a late answer is still stored until the next request goes
    // out (as the next exchange always ended the collecting), but tells no moduleFound.
    void endCollectionWindow();
    // No more answers are stored: later ones are stray.
    void stopDiscovery();
    // The same, when `table` is the one collecting (its owner is going).
    void stopDiscoveryInto(const DeviceTable &table) {
        if (discoveryTable_ == &table) stopDiscovery();
    }
    bool discovering() const { return discoveryTable_ != nullptr; }

    // Addresses (host order) that every discovery also asks one by one, for modules that no
    // broadcast reaches (behind a router, over a VPN); for the program's run. The caller has
    // checked them (parseScanRanges): nothing outside them is sent.
    void setScanAddresses(QList<std::uint32_t> addresses) { scanAddresses_ = std::move(addresses); }
    const QList<std::uint32_t> &scanAddresses() const { return scanAddresses_; }
    // A module found by its address took `ip`: every refresh asks it there too (once).
    void addScanAddress(const QString &ip);
    // After startDiscovery: BroadcastAnswersFirstMs for the broadcast's answers, then one "X"
    // from the module endpoint to each scan address, paced; the replies go into the discovery's
    // table like the broadcast's. Ends once the last one is out; false when the program began to
    // close.
    Task<bool> scanForModules();

    // How many requests have ended without an answer and how many datagrams have answered
    // nothing (late, duplicated or foreign), in all and of one host. While a host's count stays
    // the same, every reply from it so far has been the one answer to its own request, and none
    // can still be on its way.
    int irregularities() const { return irregularities_; }
    int irregularitiesOf(const QString &host) const { return hostIrregularities_.value(host, 0); }

    // The program is ending: every wait in flight ends at once (NotSent), and nothing is sent
    // any more.
    void beginClosing();
    // While closing: one last datagram to the module at `host`, out of `interfaceIndex`. A
    // failure is not reported, the program is ending.
    void sendLastWord(const QString &host, const QByteArray &data, int interfaceIndex);
    // Closes both endpoints (closing first, when that has not begun).
    void shutDown();
    // True once the program is ending.
    bool isClosing() const { return closing_; }

    // Reads and dispatches what is pending on both endpoints now (tests: a datagram that arrived
    // unnoticed).
    void readAllPending();

signals:
    // A datagram arrived while discovery replies are collected.
    void discoveryReplyReceived();
    // A new module answered the running discovery; its row in the table has `mac`.
    void moduleFound(const QString &mac);
    // A socket failed: the user is to be told `message` in a warning captioned
    // endpointErrorCaption(), and the program is to end. Closing has begun already, so no
    // further failure is reported.
    void endRequested(const QString &message);
    // No interface could carry a discovery: the user is to be told `message`; the program goes on.
    void noNetworkInterface(const QString &message);
    // Some addresses of a search by address could not be sent to (this computer has no route
    // there): the user is to be told `message`; the search and the program go on.
    void scanNotSent(const QString &message);

public:
    // The waits in flight, as the awaiters below register them (exchange_waits.cpp).
    struct Wait;
    class ReplyAwaiter;
    class TimerAwaiter;
    class HostTurnAwaiter;
    class SlotAwaiter;
    class HostHold;

private:
    bool readOne(Endpoint &endpoint, Channel channel);  // false when nothing was pending
    void dispatch(const Datagram &datagram, Channel channel);
    bool settleWait(const Datagram &datagram, Channel channel);
    bool storeDiscovery(const Datagram &datagram);
    void waitExpired(Wait *wait);
    void countIrregular(const QString &host);
    void registerWait(Wait *wait);
    // Arms the wait's time-out `ms` from now (its precise timer and the coarse backstop).
    void armDeadline(Wait &wait, int ms);
    // The first wait for `host`'s turn, or null.
    Wait *queuedFor(const QString &host) const;
    void unregisterWait(Wait *wait);
    void resumeSettled(Wait *wait);
    void resumeFromReply(Wait *wait);
    bool sendRequest(const Request &request);
    void releaseHost(const QString &host);
    void wakeNextSlot();
    void moduleEndpointError();
    void checkerEndpointError();
    void reportAndEnd(const QString &text);
    void broadcastDiscovery();
    void endEveryWait();
    void setAsideBefore(const Wait &wait);
    void dispatchSetAside();

    std::unique_ptr<Endpoint> module_;
    std::unique_ptr<Endpoint> checker_;
    const int timeoutMs_;
    DeviceTable *discoveryTable_ = nullptr;  // where discovery replies go while one is collected
    InterfaceSource interfaces_;
    QHash<QString, int> reachedOn_;  // device address -> interface index
    QList<std::uint32_t> scanAddresses_;
    QSet<QString> scanned_;  // addresses the running discovery has sent its "X" to
    bool closing_ = false;
    bool answering_ = false;       // a session is going on from the reply that settled its wait
    bool collectingLate_ = false;  // the window is over: the next request ends the collecting
    int irregularities_ = 0;
    QHash<QString, int> hostIrregularities_;
    ModuleIdSupport idSupport_;
    ModulePasswords passwords_;

    QList<std::pair<Datagram, Channel>> setAside_;  // read before a request went out, not yet dispatched
    QList<Wait *> waits_;                           // every wait in flight, oldest first
    QSet<QString> hostsTaken_;                      // hosts with a request out
    QList<Wait *> hostQueue_;                       // waits for a host's turn, oldest first
    QList<Wait *> slotQueue_;                       // waits for a pacing slot, oldest first
    QTimer slotTimer_;                              // wakes the first of slotQueue_
    ScanPacer pacer_;
    QElapsedTimer clock_;
};

}  // namespace comm
