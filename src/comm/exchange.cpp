// Requests and their waits, the reply dispatch, discovery and the endpoints' error handling.
#include "comm/exchange.h"

#include "comm/discovery_interfaces.h"
#include "comm/endpoint_error_messages.h"
#include "comm/exchange_waits.h"
#include "comm/reply_rules.h"
#include "common/dotted_quad.h"

#include <QCoreApplication>
#include <QPointer>
#include <algorithm>

namespace comm {

// Frees a host taken for one request when the request ends, however it ends (also after the
// exchange has gone).
class Exchange::HostHold {
public:
    HostHold(Exchange &exchange, QString host) : exchange_(&exchange), host_(std::move(host)) {}
    ~HostHold() {
        if (taken && exchange_) exchange_->releaseHost(host_);
    }
    HostHold(const HostHold &) = delete;
    HostHold &operator=(const HostHold &) = delete;
    bool taken = false;

private:
    QPointer<Exchange> exchange_;
    QString host_;
};

Exchange::Exchange(std::unique_ptr<Endpoint> moduleEndpoint, std::unique_ptr<Endpoint> checkerEndpoint, int timeoutMs,
                   QObject *parent)
    : QObject(parent), module_(std::move(moduleEndpoint)), checker_(std::move(checkerEndpoint)), timeoutMs_(timeoutMs) {
    clock_.start();
    slotTimer_.setSingleShot(true);
    slotTimer_.setTimerType(Qt::PreciseTimer);
    connect(&slotTimer_, &QTimer::timeout, this, &Exchange::wakeNextSlot);
    connect(module_.get(), &Endpoint::dataAvailable, this, [this] { readOne(*module_, Channel::Module); });
    connect(checker_.get(), &Endpoint::dataAvailable, this, [this] { readOne(*checker_, Channel::Checker); });
    connect(module_.get(), &Endpoint::errorOccurred, this, &Exchange::moduleEndpointError);
    connect(checker_.get(), &Endpoint::errorOccurred, this, &Exchange::checkerEndpointError);
}

Exchange::~Exchange() {
    module_->disconnect(this);
    checker_->disconnect(this);
    // Sessions that outlive the exchange are never resumed; their waits no longer point here.
    for (Wait *wait : waits_ + hostQueue_ + slotQueue_) wait->registered = false;
}

// --- requests --------------------------------------------------------------------------------

Task<Answer> Exchange::ask(Request request) {
    if (closing_) co_return Answer{ReplyStatus::NotSent, {}};
    // One command out per module: a broadcast to one module (the assign) takes the module's
    // present address.
    const QString host = request.host.isEmpty() ? request.senders.value(0) : request.host;
    HostHold hold(*this, host);
    if (!host.isEmpty()) {
        if (!co_await HostTurnAwaiter(*this, host)) co_return Answer{ReplyStatus::NotSent, {}};
        hold.taken = true;
    }
    co_await SlotAwaiter(*this);
    if (closing_) co_return Answer{ReplyStatus::NotSent, {}};
    co_return co_await ReplyAwaiter(*this, request, true);
}

Task<Answer> Exchange::listen(ReplyKind kind, Channel channel, QStringList senders, int waitMs) {
    if (closing_) co_return Answer{ReplyStatus::NotSent, {}};
    Request request{.kind = kind, .channel = channel, .senders = std::move(senders), .waitMs = std::max(waitMs, 0)};
    co_return co_await ReplyAwaiter(*this, request, false);
}

Task<bool> Exchange::sleep(int ms) {
    const bool slept = co_await TimerAwaiter(*this, ms);
    co_return slept;
}

Task<void> Exchange::sendSlot() { co_await SlotAwaiter(*this); }

bool Exchange::sendRequest(const Request &request) {
    if (closing_) return false;
    if (request.channel == Channel::Checker)
        return checker_->sendText(request.host, CheckerPort, request.data, interfaceOf(request.host));
    if (request.host.isEmpty()) return module_->broadcastText(ModulePort, request.data, request.interfaceIndex);
    return module_->sendText(request.host, ModulePort, request.data, interfaceOf(request.host));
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

// --- waits -------------------------------------------------------------------------------------

void Exchange::armDeadline(Wait &wait, int ms) {
    Wait *const waiting = &wait;
    connect(&wait.precise, &QTimer::timeout, this, [this, waiting] { waitExpired(waiting); });
    connect(&wait.backstop, &QTimer::timeout, this, [this, waiting] { waitExpired(waiting); });
    wait.deadlineNs = clock_.nsecsElapsed() + qint64(ms) * 1000000;
    wait.precise.setSingleShot(true);
    wait.precise.setTimerType(Qt::PreciseTimer);
    wait.precise.start(ms);
    wait.backstop.setSingleShot(true);
    wait.backstop.setTimerType(Qt::CoarseTimer);
    wait.backstop.start(ms + 2);
}

Exchange::Wait *Exchange::queuedFor(const QString &host) const {
    const auto first =
        std::find_if(hostQueue_.cbegin(), hostQueue_.cend(), [&host](const Wait *w) { return w->host == host; });
    return first == hostQueue_.cend() ? nullptr : *first;
}

void Exchange::registerWait(Wait *wait) {
    wait->registered = true;
    // A wait that any sender may settle comes after those of one host, so that it never takes
    // the answer of another session.
    if (wait->senders.isEmpty()) {
        waits_.append(wait);
        return;
    }
    const auto firstOpen =
        std::find_if(waits_.begin(), waits_.end(), [](const Wait *w) { return w->senders.isEmpty(); });
    waits_.insert(firstOpen, wait);
}

void Exchange::unregisterWait(Wait *wait) {
    if (!wait->registered) return;
    wait->registered = false;
    wait->precise.stop();
    wait->backstop.stop();
    waits_.removeOne(wait);
    hostQueue_.removeOne(wait);
    slotQueue_.removeOne(wait);
}

void Exchange::resumeFromReply(Wait *wait) {
    const bool outer = answering_;
    answering_ = true;
    resumeSettled(wait);
    answering_ = outer;
}

void Exchange::resumeSettled(Wait *wait) {
    unregisterWait(wait);
    wait->settled = true;
    wait->handle.resume();
}

Exchange::ReplyAwaiter::ReplyAwaiter(Exchange &exchange, const Request &request, bool send)
    : exchange_(exchange), request_(request), send_(send) {
    wait_.what = Wait::What::Reply;
    wait_.kind = request.kind;
    wait_.channel = request.channel;
    wait_.senders = request.senders.isEmpty() && !request.host.isEmpty() ? QStringList{request.host} : request.senders;
    wait_.host = request.host.isEmpty() ? request.senders.value(0) : request.host;
}

Exchange::ReplyAwaiter::~ReplyAwaiter() {
    if (wait_.registered) exchange_.unregisterWait(&wait_);
}

bool Exchange::ReplyAwaiter::await_suspend(std::coroutine_handle<> handle) {
    wait_.handle = handle;
    // What this host sent before the request goes out cannot answer it: a late or duplicated
    // reply to an earlier request would otherwise settle it.
    if (send_) {
        if (exchange_.collectingLate_) exchange_.stopDiscovery();
        exchange_.setAsideBefore(wait_);
    }
    // Registered before it goes out: a reply may come back during the send itself.
    exchange_.registerWait(&wait_);
    if (send_) {
        wait_.sending = true;
        const bool sent = exchange_.sendRequest(request_);
        wait_.sending = false;
        if (wait_.settled) return false;
        if (exchange_.closing_ || (!sent && !request_.failedSendIsSilence)) {
            exchange_.unregisterWait(&wait_);
            wait_.answer = {ReplyStatus::NotSent, {}};
            return false;
        }
    }
    exchange_.armDeadline(wait_, request_.waitMs < 0 ? exchange_.timeoutMs_ : request_.waitMs);
    return true;
}

Exchange::TimerAwaiter::TimerAwaiter(Exchange &exchange, int ms) : exchange_(exchange), ms_(ms) {
    wait_.what = Wait::What::Timer;
}

Exchange::TimerAwaiter::~TimerAwaiter() {
    if (wait_.registered) exchange_.unregisterWait(&wait_);
}

void Exchange::TimerAwaiter::await_suspend(std::coroutine_handle<> handle) {
    wait_.handle = handle;
    exchange_.registerWait(&wait_);
    exchange_.armDeadline(wait_, ms_);
}

Exchange::HostTurnAwaiter::HostTurnAwaiter(Exchange &exchange, const QString &host) : exchange_(exchange) {
    wait_.what = Wait::What::HostTurn;
    wait_.host = host;
}

Exchange::HostTurnAwaiter::~HostTurnAwaiter() {
    if (wait_.registered) exchange_.unregisterWait(&wait_);
}

bool Exchange::HostTurnAwaiter::await_ready() {
    if (exchange_.closing_) {
        wait_.answer.status = ReplyStatus::NotSent;
        return true;
    }
    const QString &host = wait_.host;
    if (exchange_.hostsTaken_.contains(host) || exchange_.queuedFor(host)) return false;
    exchange_.hostsTaken_.insert(host);
    wait_.answer.status = ReplyStatus::Accepted;
    return true;
}

void Exchange::HostTurnAwaiter::await_suspend(std::coroutine_handle<> handle) {
    wait_.handle = handle;
    wait_.registered = true;
    exchange_.hostQueue_.append(&wait_);
}

void Exchange::releaseHost(const QString &host) {
    hostsTaken_.remove(host);
    if (!queuedFor(host)) return;
    // The next session of this host goes on from the event loop, not from inside the request
    // that just ended.
    QTimer::singleShot(0, this, [this, host] {
        Wait *const wait = queuedFor(host);
        if (hostsTaken_.contains(host) || !wait) return;
        hostsTaken_.insert(host);
        wait->answer.status = ReplyStatus::Accepted;
        resumeSettled(wait);
    });
}

Exchange::SlotAwaiter::SlotAwaiter(Exchange &exchange) : exchange_(exchange) { wait_.what = Wait::What::Slot; }

Exchange::SlotAwaiter::~SlotAwaiter() {
    if (wait_.registered) exchange_.unregisterWait(&wait_);
}

bool Exchange::SlotAwaiter::await_ready() {
    if (exchange_.closing_) return true;
    const qint64 now = exchange_.clock_.nsecsElapsed();
    if (exchange_.answering_) {
        exchange_.pacer_.sent(now);  // it counts for those that wait
        return true;
    }
    if (!exchange_.slotQueue_.isEmpty() || exchange_.pacer_.earliestNextNs() > now) return false;
    exchange_.pacer_.sent(now);
    return true;
}

void Exchange::SlotAwaiter::await_suspend(std::coroutine_handle<> handle) {
    wait_.handle = handle;
    wait_.registered = true;
    exchange_.slotQueue_.append(&wait_);
    if (!exchange_.slotTimer_.isActive()) {
        const qint64 wait = exchange_.pacer_.earliestNextNs() - exchange_.clock_.nsecsElapsed();
        exchange_.slotTimer_.start(wait > 0 ? int((wait + 999999) / 1000000) : 0);
    }
}

void Exchange::wakeNextSlot() {
    while (!slotQueue_.isEmpty()) {
        const qint64 now = clock_.nsecsElapsed();
        const qint64 next = pacer_.earliestNextNs();
        if (next > now) {
            slotTimer_.start(int((next - now + 999999) / 1000000));
            return;
        }
        pacer_.sent(now);
        resumeSettled(slotQueue_.first());
    }
}

void Exchange::waitExpired(Wait *wait) {
    if (!wait->registered) return;
    const qint64 left = wait->deadlineNs - clock_.nsecsElapsed();
    if (left > 0) {  // the backstop came first: the precise timer ends the wait
        if (!wait->precise.isActive()) wait->precise.start(int((left + 999999) / 1000000));
        return;
    }
    if (wait->what == Wait::What::Timer) {
        resumeSettled(wait);
        return;
    }
    // A reply already queued when the time-out comes (the program was busy, or both events
    // came in the same turn of the loop) arrived in time: it is read before the time-out counts.
    dispatchSetAside();
    if (!waits_.contains(wait) || wait->settled) return;
    Endpoint &endpoint = wait->channel == Channel::Checker ? *checker_ : *module_;
    for (int read = 0; read < MaxPendingReads && waits_.contains(wait) && !wait->settled; ++read)
        if (!readOne(endpoint, wait->channel)) break;
    if (!waits_.contains(wait) || wait->settled) return;
    countIrregular(wait->host);
    wait->answer = {ReplyStatus::NoAnswer, {}};
    resumeSettled(wait);
}

void Exchange::countIrregular(const QString &host) {
    ++irregularities_;
    if (!host.isEmpty()) ++hostIrregularities_[host];
}

// --- dispatch ----------------------------------------------------------------------------------

void Exchange::readAllPending() {
    for (int read = 0; read < MaxPendingReads && readOne(*module_, Channel::Module); ++read) {
    }
    for (int read = 0; read < MaxPendingReads && readOne(*checker_, Channel::Checker); ++read) {
    }
    dispatchSetAside();
}

bool Exchange::readOne(Endpoint &endpoint, Channel channel) {
    std::optional<Datagram> datagram = endpoint.readDatagram();
    if (!datagram) return false;
    // Datagrams set aside go first, in the order they came.
    if (!setAside_.isEmpty()) {
        setAside_.append({*datagram, channel});
        return true;
    }
    // A datagram longer than the buffer is judged by its first bytes like any other.
    dispatch(*datagram, channel);
    return true;
}

void Exchange::setAsideBefore(const Wait &wait) {
    // Bounded, so that a flood cannot hold a request here. The others' datagrams are dispatched
    // once this request is out, from the event loop: dispatching them here would resume their
    // sessions in the middle of this one's send.
    bool setAny = false;
    for (auto [endpoint, channel] :
         {std::pair{module_.get(), Channel::Module}, std::pair{checker_.get(), Channel::Checker}})
        for (int read = 0; read < MaxPendingReads; ++read) {
            std::optional<Datagram> datagram = endpoint->readDatagram();
            if (!datagram) break;
            const bool fromThisHost = datagram->sender == wait.host || wait.senders.contains(datagram->sender);
            if (fromThisHost && !hasModuleReplyForm(datagram->data)) {
                countIrregular(datagram->sender);
                continue;
            }
            setAside_.append({*datagram, channel});
            setAny = true;
        }
    if (setAny) QTimer::singleShot(0, this, &Exchange::dispatchSetAside);
}

void Exchange::dispatchSetAside() {
    while (!setAside_.isEmpty()) {
        const auto [datagram, channel] = setAside_.takeFirst();
        dispatch(datagram, channel);
    }
}

void Exchange::dispatch(const Datagram &datagram, Channel channel) {
    if (channel == Channel::Module && discoveryTable_) emit discoveryReplyReceived();
    if (settleWait(datagram, channel)) return;
    if (channel == Channel::Module && discoveryTable_ && storeDiscovery(datagram)) return;
    countIrregular(datagram.sender);
}

bool Exchange::settleWait(const Datagram &datagram, Channel channel) {
    const bool announcement = hasModuleReplyForm(datagram.data);
    for (Wait *wait : std::as_const(waits_)) {
        if (wait->what != Wait::What::Reply || wait->channel != channel) continue;
        if (!wait->senders.isEmpty() && !wait->senders.contains(datagram.sender)) continue;
        if (wait->kind == ReplyKind::Discovery) {
            // A module asked "X" at one address: only its answer in the module's own form.
            if (!announcement) continue;
            wait->answer = {ReplyStatus::Accepted, datagram.data};
            resumeFromReply(wait);
            return true;
        }
        // A module's answer to "X" is no status reply, whoever it comes from.
        if (announcement && channel == Channel::Module) continue;
        const ReplyVerdict verdict = judgeReply(wait->kind, datagram.data);
        if (!verdict.accepted) continue;
        if (verdict.needsAck && !sendChecker(datagram.sender, typeReplyAck(datagram.data))) continue;
        wait->answer = {verdict.status, verdict.storesLastReply ? datagram.data : QByteArray()};
        resumeFromReply(wait);
        return true;
    }
    return false;
}

// Returns true when the datagram was a module's answer to the running discovery.
bool Exchange::storeDiscovery(const Datagram &datagram) {
    const QString &sender = datagram.sender;
    switch (discoveryTable_->storeDiscoveryReply(datagram.data, sender, datagram.interfaceIndex,
                                                 scanned_.contains(sender))) {
    case DeviceTable::StoreResult::NotAReply: return true;  // no module: ignored, as before any discovery
    case DeviceTable::StoreResult::Stored:
        // Later datagrams to it go out where its reply came in (the first one, when
        // two modules share the address).
        if (datagram.interfaceIndex > 0 && !reachedOn_.contains(sender))
            reachedOn_.insert(sender, datagram.interfaceIndex);
        if (!collectingLate_) emit moduleFound(parseDiscoveryFields(datagram.data).mac);
        return true;
    case DeviceTable::StoreResult::Known:
    case DeviceTable::StoreResult::TableFull: return true;
    }
    return true;
}

// --- discovery ---------------------------------------------------------------------------------

void Exchange::startDiscovery(DeviceTable &table) {
    // What arrived before the request goes out cannot answer it: a late or duplicated answer to
    // an earlier "X" (a module asked at its new address) would otherwise pass for an answer to
    // this broadcast.
    discoveryTable_ = nullptr;
    collectingLate_ = false;
    readAllPending();
    table.clear();
    reachedOn_.clear();
    scanned_.clear();
    discoveryTable_ = &table;
    module_->setLocalPort(ModuleLocalPort);
    broadcastDiscovery();
}

void Exchange::endCollectionWindow() {
    if (discoveryTable_) collectingLate_ = true;
}

void Exchange::stopDiscovery() {
    discoveryTable_ = nullptr;
    collectingLate_ = false;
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

Task<bool> Exchange::scanForModules() {
    const QByteArray request = QByteArrayLiteral("X");
    // The broadcast's answers come first, so that a module that answers it is known as one the
    // broadcast reaches before its own address is asked.
    co_await sleep(BroadcastAnswersFirstMs);
    int notSent = 0;
    QString firstNotSent, why;
    const QList<std::uint32_t> addresses = scanAddresses_;
    for (const std::uint32_t address : addresses) {
        co_await sendSlot();
        if (closing_) co_return false;
        const QString host = scanAddressText(address);
        // An address this computer has no route to is passed over and told once, at the end;
        // only a failed bind ends the program (the endpoint has reported it).
        const int via = interfaceOf(host);  // a module found before is asked where it answered
        const bool sent =
            via > 0 ? module_->sendText(host, ModulePort, request, via) : module_->probeText(host, ModulePort, request);
        if (sent) {
            scanned_.insert(host);
        } else {
            if (closing_) co_return false;
            if (notSent++ == 0) {
                firstNotSent = host;
                why = module_->errorText();
            }
        }
    }
    if (notSent > 0 && !closing_)
        emit scanNotSent(QCoreApplication::translate("comm", "%1 of the %2 addresses to search could not be sent to, "
                                                             "from %3 on (%4): no price checker there was asked.")
                             .arg(notSent)
                             .arg(addresses.size())
                             .arg(firstNotSent, why));
    co_return !closing_;
}

// --- closing and errors ------------------------------------------------------------------------

void Exchange::endEveryWait() {
    // One at a time: a session that ends may end others with it, and their waits then leave. A
    // request that is going out right now ends itself once its send returns.
    for (;;) {
        Wait *next = nullptr;
        for (QList<Wait *> *list : {&waits_, &hostQueue_, &slotQueue_}) {
            const auto ending = std::find_if(list->cbegin(), list->cend(), [](const Wait *w) { return !w->sending; });
            if (ending != list->cend()) {
                next = *ending;
                break;
            }
        }
        if (!next) break;
        next->answer = {ReplyStatus::NotSent, {}};
        resumeSettled(next);
    }
}

void Exchange::beginClosing() {
    closing_ = true;
    slotTimer_.stop();
    endEveryWait();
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
    // Closing first keeps further failing sends from reporting again while the owner shows this
    // one. The failure came from inside a send of some session: every wait ends from the event
    // loop, once that send has returned.
    if (!closing_) {
        closing_ = true;
        slotTimer_.stop();
        QTimer::singleShot(0, this, &Exchange::endEveryWait);
    }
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
