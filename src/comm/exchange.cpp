// Exchange steps, reply dispatch, time-out, discovery and the endpoints' error handling.
#include "comm/exchange.h"

#include "comm/discovery_interfaces.h"
#include "comm/endpoint_error_messages.h"
#include "comm/reply_rules.h"
#include "comm/scan_ranges.h"
#include "common/dotted_quad.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>

namespace comm {

Exchange::Exchange(std::unique_ptr<Endpoint> moduleEndpoint, std::unique_ptr<Endpoint> checkerEndpoint, int timeoutMs,
                   QObject *parent)
    : QObject(parent), module_(std::move(moduleEndpoint)), checker_(std::move(checkerEndpoint)), timeoutMs_(timeoutMs) {
    timeout_.setSingleShot(true);
    timeout_.setTimerType(Qt::PreciseTimer);
    connect(&timeout_, &QTimer::timeout, this, &Exchange::timeoutExpired);
    connect(module_.get(), &Endpoint::dataAvailable, this, [this] { readPending(*module_); });
    connect(checker_.get(), &Endpoint::dataAvailable, this, [this] { readPending(*checker_); });
    connect(module_.get(), &Endpoint::errorOccurred, this, &Exchange::moduleEndpointError);
    connect(checker_.get(), &Endpoint::errorOccurred, this, &Exchange::checkerEndpointError);
}

Exchange::~Exchange() {
    module_->disconnect(this);
    checker_->disconnect(this);
}

void Exchange::begin(ReplyKind kind, const QString &expectedSender) {
    begin(kind, expectedSender.isEmpty() ? QStringList() : QStringList{expectedSender});
}

void Exchange::begin(ReplyKind kind, const QStringList &expectedSenders) {
    // What arrived before this request goes out cannot answer it: a late or duplicated reply
    // to an earlier request would otherwise settle it. Bounded, so a flood cannot hold us here.
    for (Endpoint *endpoint : {module_.get(), checker_.get()})
        for (int read = 0; read < MaxPendingReads && endpoint->readDatagram(); ++read) ++irregularities_;
    state_.status = ReplyStatus::Waiting;
    state_.kind = kind;
    expectedSenders_ = expectedSenders;
    discoveryTable_ = nullptr;  // startDiscovery names the table of its own
}

bool Exchange::sendModule(const QString &host, const QByteArray &data) {
    return !closing_ && module_->sendText(host, ModulePort, data, interfaceOf(host));
}

bool Exchange::broadcastModule(const QByteArray &data, int interfaceIndex) {
    return !closing_ && module_->broadcastText(ModulePort, data, interfaceIndex);
}

bool Exchange::sendChecker(const QString &host, const QByteArray &data) {
    return !closing_ && checker_->sendText(host, CheckerPort, data, interfaceOf(host));
}

void Exchange::deviceMoved(const QString &newIP, int interfaceIndex) {
    if (interfaceIndex > 0) reachedOn_.insert(newIP, interfaceIndex);
}

void Exchange::addScanAddress(const QString &ip) {
    const std::optional<std::uint32_t> address = common::parseDottedQuad(ip);
    if (address && !scanAddresses_.contains(*address)) scanAddresses_ << *address;
}

void Exchange::armTimeout() {
    if (!timeout_.isActive()) timeout_.start(timeoutMs_);
}

void Exchange::resumeWaiting(int remainingMs) {
    state_.status = ReplyStatus::Waiting;
    timeout_.start(std::max(remainingMs, 0));  // this wait only: the next one is armed with timeoutMs_
}

// A precise timer keeps the waits on time, but not every event loop wakes when one fires: the
// Windows loop is woken by a precise timer's event posted from its timer thread, which Wine's
// does not notice until something else wakes it. A coarse timer, which every loop notices,
// armed for the same moment makes sure the wait returns then and the precise timer's event is
// handled; where the precise timer wakes the loop itself, the backstop changes nothing.
namespace {
void wakeNoLaterThan(QTimer &backstop, const QTimer &precise) {
    if (precise.isActive()) backstop.start(precise.remainingTime() + 1);
}
}  // namespace

Answer Exchange::awaitReply() {
    armTimeout();
    QTimer backstop;
    backstop.setSingleShot(true);
    while (state_.status == ReplyStatus::Waiting && !closing_) {
        wakeNoLaterThan(backstop, timeout_);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (state_.status == ReplyStatus::Waiting) state_.status = ReplyStatus::NoAnswer;
    if (state_.status == ReplyStatus::NoAnswer) return {};
    return {state_.status, state_.lastReply};
}

void Exchange::pause(int ms) {
    // Linux may end a long wait up to 0.1 % late (2 ms of a 2000 ms pause), so the pause
    // wakes FinalWaitMs before its end and waits the rest in a short wait that ends on time.
    constexpr qint64 FinalWaitMs = 10;
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;  // makes sure the event wait returns when the time is up
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QTimer backstop;
    backstop.setSingleShot(true);
    while (!closing_) {
        const qint64 left = ms - elapsed.elapsed();
        if (left <= 0) break;
        wake.start(int(left > FinalWaitMs ? left - FinalWaitMs : left));
        wakeNoLaterThan(backstop, wake);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

bool Exchange::readPending(Endpoint &endpoint) {
    std::optional<Datagram> datagram = endpoint.readDatagram();
    if (!datagram) return false;
    // A datagram longer than the buffer is judged by its first bytes like any other.
    const bool waiting = state_.status == ReplyStatus::Waiting;
    dispatchReply(datagram->data, datagram->sender, state_.kind, datagram->interfaceIndex);
    const bool answered = waiting && state_.status != ReplyStatus::Waiting;
    if (!answered && state_.kind != ReplyKind::Discovery) ++irregularities_;
    return true;
}

void Exchange::timeoutExpired() {
    timeout_.stop();
    // A reply already queued when the time-out comes (the program was busy, or both events
    // came in the same turn of the loop) arrived in time: it is read before the time-out counts.
    for (Endpoint *endpoint : {module_.get(), checker_.get()})
        for (int read = 0; read < MaxPendingReads && state_.status == ReplyStatus::Waiting; ++read)
            if (!readPending(*endpoint)) break;
    if (state_.status != ReplyStatus::Waiting) return;
    ++irregularities_;
    settleByTimeout();
}

void Exchange::settleByTimeout() { state_.status = ReplyStatus::NoAnswer; }

void Exchange::dispatchReply(const QByteArray &reply, const QString &sender, ReplyKind kind, int interfaceIndex) {
    if (settleByKind(reply, sender, kind, interfaceIndex)) timeout_.stop();
}

// Returns true when the datagram set the status.
bool Exchange::settleByKind(const QByteArray &reply, const QString &sender, ReplyKind kind, int interfaceIndex) {
    if (kind == ReplyKind::Discovery) {
        emit discoveryReplyReceived();
        if (!discoveryTable_) return false;  // no discovery of ours is collecting
        switch (discoveryTable_->storeDiscoveryReply(reply, sender, interfaceIndex, scanned_.contains(sender))) {
        case DeviceTable::StoreResult::NotAReply: state_.status = ReplyStatus::NoAnswer; return true;
        case DeviceTable::StoreResult::Stored:
            // Later datagrams to it go out where its reply came in (the first one, when
            // two modules share the address).
            if (interfaceIndex > 0 && !reachedOn_.contains(sender)) reachedOn_.insert(sender, interfaceIndex);
            state_.status = ReplyStatus::Accepted;
            return true;
        case DeviceTable::StoreResult::Known:
        case DeviceTable::StoreResult::TableFull: return false;
        }
        return false;
    }
    const ReplyVerdict verdict = judgeReply(kind, reply);
    if (!verdict.accepted) return false;
    // A request to one device is settled only by that device.
    if (!expectedSenders_.isEmpty() && !expectedSenders_.contains(sender)) return false;
    if (verdict.needsAck && !sendChecker(sender, typeReplyAck(reply))) return false;
    state_.status = verdict.status;
    if (verdict.storesLastReply) state_.lastReply = reply;
    return true;
}

void Exchange::startDiscovery(DeviceTable &table) {
    table.clear();
    reachedOn_.clear();
    scanned_.clear();
    begin(ReplyKind::Discovery);
    discoveryTable_ = &table;
    module_->setLocalPort(ModuleLocalPort);
    broadcastDiscovery();
    armTimeout();
}

void Exchange::broadcastDiscovery() {
    const QByteArray request = QByteArrayLiteral("X");
    if (!interfaces_) {
        broadcastModule(request);  // a failed send has been reported by the endpoint
        return;
    }
    // The interfaces are read anew every time: one may have come, gone or lost its address.
    const QList<common::InterfaceAddress> chosen = discoveryInterfaces(interfaces_());
    if (chosen.isEmpty()) {
        emit noNetworkInterface(noInterfaceMessage());
        return;
    }
    // One interface that cannot send (down, unplugged, no route) does not stop the others;
    // only a broadcast that left through none of them means the network cannot be used.
    QStringList tried;
    bool sentOnAny = false;
    for (const common::InterfaceAddress &entry : chosen) {
        tried << entry.name;
        if (broadcastModule(request, entry.index)) sentOnAny = true;
        if (closing_) return;  // the endpoint could not even be opened: already reported
    }
    if (!sentOnAny)
        reportAndEnd(
            moduleEndpointErrorMessage(module_->errorCode(), failedOnEveryInterfaceText(module_->errorText(), tried)));
}

bool Exchange::scanForModules() {
    const QByteArray request = QByteArrayLiteral("X");
    QElapsedTimer clock;
    clock.start();
    ScanPacer pacer;
    QTimer wake;  // ends the event wait when the next datagram may go
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QTimer backstop;
    backstop.setSingleShot(true);
    // The broadcast's answers come first, so that a module that answers it is known as one the
    // broadcast reaches before its own address is asked.
    pause(BroadcastAnswersFirstMs);
    int notSent = 0;
    QString firstNotSent, why;
    for (const std::uint32_t address : scanAddresses_) {
        while (!closing_) {
            const std::int64_t left = pacer.earliestNextNs() - clock.nsecsElapsed();
            if (left <= 0) break;
            wake.start(int((left + 999999) / 1000000));
            wakeNoLaterThan(backstop, wake);
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        if (closing_) return false;
        const QString host = scanAddressText(address);
        // An address this computer has no route to is passed over and told once, at the end;
        // only a failed bind ends the program (the endpoint has reported it).
        const int via = interfaceOf(host);  // a module found before is asked where it answered
        const bool sent =
            via > 0 ? module_->sendText(host, ModulePort, request, via) : module_->probeText(host, ModulePort, request);
        if (sent) {
            scanned_.insert(host);
        } else {
            if (closing_) return false;
            if (notSent++ == 0) {
                firstNotSent = host;
                why = module_->errorText();
            }
        }
        pacer.sent(clock.nsecsElapsed());
    }
    if (notSent > 0 && !closing_)
        emit scanNotSent(QCoreApplication::translate("comm", "%1 of the %2 addresses to search could not be sent to, "
                                                             "from %3 on (%4): no price checker there was asked.")
                             .arg(notSent)
                             .arg(scanAddresses_.size())
                             .arg(firstNotSent, why));
    return !closing_;
}

void Exchange::beginClosing() {
    closing_ = true;
    timeout_.stop();
}

void Exchange::sendLastWord(const QString &host, const QByteArray &data, int interfaceIndex) {
    module_->sendText(host, ModulePort, data, interfaceIndex);
}

void Exchange::shutDown() {
    beginClosing();
    module_->closeEndpoint();
    checker_->closeEndpoint();
}

void Exchange::reportAndEnd(const QString &text) {
    // Closing first ends every wait and keeps further failing sends from reporting again while
    // the owner shows this one.
    closing_ = true;
    timeout_.stop();
    emit endRequested(text);
}

void Exchange::moduleEndpointError() {
    if (closing_) return;  // the program is already ending; one message is enough
    reportAndEnd(moduleEndpointErrorMessage(module_->errorCode(), module_->errorText()));
}

void Exchange::checkerEndpointError() {
    if (closing_) return;
    const QString text = checkerEndpointErrorMessage(checker_->errorCode(), checker_->errorText());
    checker_->closeEndpoint();
    module_->closeEndpoint();
    reportAndEnd(text);
}

}  // namespace comm
