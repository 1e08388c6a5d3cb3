// The exchange with fake endpoints and a short time-out: replies judged by kind and matched to
// their host, the time-out, late and stray datagrams, many requests in flight together (each
// host's in turn, all of them paced), discovery and the scan, closing and the socket error
// handlers.
#include "comm/exchange.h"
#include "support/comm_metatypes.h"
#include "support/fake_endpoint.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"

#include <QElapsedTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

using namespace comm;
using testsupport::FakeEndpoint;
using testsupport::ShopAnswer;
using testsupport::Turn;

Q_DECLARE_METATYPE(comm::Channel)

namespace {

constexpr int ShortTimeoutMs = 40;
const QString Host = QStringLiteral("10.0.0.5");
const QString OtherHost = QStringLiteral("10.0.0.6");
const QByteArray CheckerAck = QByteArray::fromHex("02800603");

Request moduleRequest(const QString &host, const QByteArray &data, ReplyKind kind = ReplyKind::ModuleStatus) {
    Request request;
    request.kind = kind;
    request.host = host;
    request.data = data;
    return request;
}

// A request started beside others: its answer once it has ended.
class InFlight {
public:
    explicit InFlight(Task<Answer> task) : task_(std::move(task)) {
        task_.start([this] {
            ended_ = true;
            answer_ = task_.result();
        });
    }
    InFlight(const InFlight &) = delete;
    InFlight &operator=(const InFlight &) = delete;

    bool ended() const { return ended_; }
    ReplyStatus status() const { return answer_.status; }
    QByteArray reply() const { return answer_.reply; }
    // Ends the request where it stands, as a session that is given up.
    void destroy() { task_ = Task<Answer>(); }

private:
    Task<Answer> task_;
    bool ended_ = false;
    Answer answer_;
};

}  // namespace

class ExchangeTests : public QObject {
    Q_OBJECT

    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<testsupport::RecordingMessageBoxes> boxes;
    std::unique_ptr<Exchange> exchange;
    std::unique_ptr<testsupport::FakeShop> shop;
    // init() does not reset the table, so it keeps its rows from test to test. Tests that read it
    // call startDiscovery() first, which empties it.
    comm::DeviceTable table;

    Answer ask(const Request &request) { return testsupport::finish(exchange->ask(request)); }
    void pause(int ms) { testsupport::finish(exchange->sleep(ms)); }

private slots:
    void init() {
        boxes = std::make_unique<testsupport::RecordingMessageBoxes>();
        exchange = testsupport::exchangeOverFakes(ShortTimeoutMs, module, checker, *boxes);
        shop = std::make_unique<testsupport::FakeShop>(*module, *checker);
    }
    void cleanup() {
        shop.reset();
        exchange.reset();
    }

    // --- one request -------------------------------------------------------------------------

    void replyLetterSettlesTheRequest_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<ReplyStatus>("status");
        QTest::newRow("A") << QByteArray("A") << ReplyStatus::Accepted;
        QTest::newRow("C") << QByteArray("C") << ReplyStatus::UnknownCommand;
        QTest::newRow("F") << QByteArray("F") << ReplyStatus::InternalError;
        QTest::newRow("D") << QByteArray("D") << ReplyStatus::AccessDenied;
        QTest::newRow("R") << QByteArray("R") << ReplyStatus::Busy;
    }
    void replyLetterSettlesTheRequest() {
        QFETCH(QByteArray, reply);
        QFETCH(ReplyStatus, status);
        shop->answer(Host, "SRM1", testsupport::Replies{reply});
        const Answer answer = ask(moduleRequest(Host, "SRM1"));
        QCOMPARE(answer.status, status);
        QVERIFY(answer.reply.isEmpty());  // a status reply keeps nothing
        QCOMPARE(module->sentTo(Host), QList<QByteArray>{"SRM1"});
        // Its time-out was stopped: nothing ends without an answer once it would have come.
        pause(ShortTimeoutMs * 2);
        QCOMPARE(exchange->irregularities(), 0);
    }

    void getReplyIsKeptWhateverItsLetter_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<ReplyStatus>("status");
        QTest::newRow("value") << QByteArray("A192.168.1.2") << ReplyStatus::Accepted;
        QTest::newRow("refusal with its ID") << QByteArray("C~17") << ReplyStatus::UnknownCommand;
    }
    void getReplyIsKeptWhateverItsLetter() {
        QFETCH(QByteArray, reply);
        QFETCH(ReplyStatus, status);
        shop->answer(Host, "GDI", testsupport::Replies{reply});
        const Answer answer = ask(moduleRequest(Host, "GDI", ReplyKind::ModuleData));
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.reply, reply);
    }

    // What is no answer to the request is counted as stray; the time-out ends the wait.
    void unacceptedDatagramsLeaveTheTimeOutToEndTheWait() {
        shop->answer(Host, "L",
                     QList<Turn>{{ShopAnswer{"Q", {}},  // no status letter of a module
                                  ShopAnswer{"", {}},
                                  ShopAnswer{"A0.36.119.2.5.17/1001/N*AM*", {}},  // an answer to "X"
                                  ShopAnswer{CheckerAck, {}, 0, /*otherEndpoint=*/true},
                                  // A module's letter on the price checkers' endpoint
                                  ShopAnswer{"A", {}, 0, /*otherEndpoint=*/true}}});
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(ask(moduleRequest(Host, "L")).status, ReplyStatus::NoAnswer);
        QVERIFY(waited.elapsed() >= ShortTimeoutMs - 5);
        // The five datagrams and the request that ended without an answer.
        QCOMPARE(exchange->irregularitiesOf(Host), 6);
        QCOMPARE(exchange->irregularities(), 6);
    }

    // A reply that was queued when the time-out came (the program was busy) arrived in time.
    void replyQueuedWhenTheTimeOutComesCounts() {
        shop->answer(Host, "SRM1", QList<Turn>{{ShopAnswer{"C", {}, 0, false, /*unnoticed=*/true}}});
        QCOMPARE(ask(moduleRequest(Host, "SRM1")).status, ReplyStatus::UnknownCommand);
        QCOMPARE(exchange->irregularities(), 0);
    }

    void replyFromAnotherHostIsNotAccepted() {
        shop->answer(Host, "GDI", "A192.168.1.2", OtherHost);
        const Answer answer = ask(moduleRequest(Host, "GDI", ReplyKind::ModuleData));
        QCOMPARE(answer.status, ReplyStatus::NoAnswer);
        QVERIFY(answer.reply.isEmpty());
        QCOMPARE(exchange->irregularitiesOf(OtherHost), 1);
        QCOMPARE(exchange->irregularitiesOf(Host), 1);  // its time-out
    }

    // A broadcast is answered by anyone, or by the senders it names (the assign: the module at
    // its present address).
    void broadcastIsSettledByItsSenders_data() {
        QTest::addColumn<QStringList>("senders");
        QTest::addColumn<QString>("from");
        QTest::addColumn<ReplyStatus>("status");
        QTest::newRow("anyone") << QStringList{} << QString("10.0.0.77") << ReplyStatus::AccessDenied;
        QTest::newRow("the one named") << QStringList{Host} << Host << ReplyStatus::AccessDenied;
        QTest::newRow("not the one named") << QStringList{Host} << QString("10.0.0.77") << ReplyStatus::NoAnswer;
    }
    void broadcastIsSettledByItsSenders() {
        QFETCH(QStringList, senders);
        QFETCH(QString, from);
        QFETCH(ReplyStatus, status);
        shop->answer(FakeEndpoint::Broadcast, "Ax//10.0.0.9", "D", from);
        Request request = moduleRequest({}, "Ax//10.0.0.9");
        request.senders = senders;
        QCOMPARE(ask(request).status, status);
        QCOMPARE(module->sentTo(FakeEndpoint::Broadcast), QList<QByteArray>{"Ax//10.0.0.9"});
    }

    // Once the request has ended, whatever else its host sends is stray and counted.
    void lateOrRepeatedReplyIsStray_data() {
        QTest::addColumn<int>("replyAfterMs");
        QTest::addColumn<int>("againAfterMs");  // negative: once only
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<int>("irregularities");
        QTest::newRow("late") << ShortTimeoutMs * 2 << -1 << ReplyStatus::NoAnswer << 2;
        QTest::newRow("repeated") << 0 << 5 << ReplyStatus::Accepted << 1;
    }
    void lateOrRepeatedReplyIsStray() {
        QFETCH(int, replyAfterMs);
        QFETCH(int, againAfterMs);
        QFETCH(ReplyStatus, status);
        QFETCH(int, irregularities);
        Turn turn{ShopAnswer{"A", {}, replyAfterMs}};
        if (againAfterMs >= 0) turn << ShopAnswer{"A", {}, againAfterMs};
        shop->answer(Host, "SRM1", QList<Turn>{turn});
        QCOMPARE(ask(moduleRequest(Host, "SRM1")).status, status);
        QTRY_COMPARE(exchange->irregularitiesOf(Host), irregularities);
        QCOMPARE(exchange->irregularities(), irregularities);
    }

    void datagramWhileNothingIsAwaitedIsStray() {
        module->arrivedUnnoticed("A", Host);
        checker->arrivedUnnoticed(CheckerAck, Host);
        exchange->readAllPending();
        QCOMPARE(exchange->irregularitiesOf(Host), 2);
        QCOMPARE(exchange->irregularities(), 2);
    }

    void timeOutGivesNoAnswerWhateverTheKind_data() {
        QTest::addColumn<ReplyKind>("kind");
        QTest::addColumn<Channel>("channel");
        QTest::newRow("module status") << ReplyKind::ModuleStatus << Channel::Module;
        QTest::newRow("module data") << ReplyKind::ModuleData << Channel::Module;
        QTest::newRow("discovery") << ReplyKind::Discovery << Channel::Module;
        QTest::newRow("checker type") << ReplyKind::CheckerType << Channel::Checker;
        QTest::newRow("checker ack") << ReplyKind::CheckerAck << Channel::Checker;
    }
    void timeOutGivesNoAnswerWhateverTheKind() {
        QFETCH(ReplyKind, kind);
        QFETCH(Channel, channel);
        Request request = moduleRequest(Host, "?", kind);
        request.channel = channel;
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(ask(request).status, ReplyStatus::NoAnswer);
        QVERIFY(waited.elapsed() >= ShortTimeoutMs - 5);
        QCOMPARE((channel == Channel::Checker ? checker : module)->sentTo(Host), QList<QByteArray>{"?"});
        QCOMPARE(exchange->irregularitiesOf(Host), 1);
    }

    void requestOwnWaitOverridesTheTimeOut() {
        Request request = moduleRequest(Host, "SRM1");
        request.waitMs = ShortTimeoutMs * 3;
        shop->answer(Host, "SRM1", "A", {}, ShortTimeoutMs * 2);  // after the exchange's time-out
        QCOMPARE(ask(request).status, ReplyStatus::Accepted);
    }

    // Waiting on after an unwanted reply shortens that wait only, never the next request's.
    void listeningOnKeepsTheTimeOutOfLaterRequests() {
        shop->answer(Host, "GTP", "A");
        QCOMPARE(ask(moduleRequest(Host, "GTP", ReplyKind::ModuleData)).status, ReplyStatus::Accepted);
        QCOMPARE(testsupport::finish(exchange->listen(ReplyKind::ModuleData, Channel::Module, {Host}, 1)).status,
                 ReplyStatus::NoAnswer);

        QElapsedTimer waited;
        waited.start();
        QCOMPARE(ask(moduleRequest(Host, "SRM1")).status, ReplyStatus::NoAnswer);
        QVERIFY(waited.elapsed() >= ShortTimeoutMs - 5);
    }

    void listeningTakesTheNextReplyOfItsSenders() {
        module->deliver("A1", OtherHost, 5);  // not one of its senders
        module->deliver("A2", Host, 10);
        const Answer answer =
            testsupport::finish(exchange->listen(ReplyKind::ModuleData, Channel::Module, {Host}, ShortTimeoutMs));
        QCOMPARE(answer.status, ReplyStatus::Accepted);
        QCOMPARE(answer.reply, QByteArray("A2"));
        QCOMPARE(module->sent.size(), 0);
        QCOMPARE(exchange->irregularitiesOf(OtherHost), 1);
    }

    void typeReplyIsAcknowledgedToItsSender() {
        const QByteArray reply = QByteArray::fromHex("025a3332004000000000"
                                                     "03");
        shop->answer(Host, QByteArray::fromHex("02803303"), testsupport::Replies{reply});
        Request request = moduleRequest(Host, QByteArray::fromHex("02803303"), ReplyKind::CheckerType);
        request.channel = Channel::Checker;
        const Answer answer = ask(request);
        QCOMPARE(answer.status, ReplyStatus::Accepted);
        QCOMPARE(answer.reply, reply);
        QCOMPARE(checker->sent.size(), 2);
        QCOMPARE(checker->sent[1].host, Host);
        QCOMPARE(checker->sent[1].port, quint16(1001));
        QCOMPARE(checker->sent[1].data, QByteArray::fromHex("025a0603"));
        QCOMPARE(module->sent.size(), 0);
    }

    // A unicast that could not go out is waited out as silence, unless the caller wants to
    // know at once.
    void failedSend_data() {
        QTest::addColumn<bool>("failedSendIsSilence");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<int>("irregularities");
        QTest::newRow("as silence") << true << ReplyStatus::NoAnswer << 1;
        QTest::newRow("told at once") << false << ReplyStatus::NotSent << 0;
    }
    void failedSend() {
        QFETCH(bool, failedSendIsSilence);
        QFETCH(ReplyStatus, status);
        QFETCH(int, irregularities);
        exchange->deviceMoved(Host, 3);
        module->downInterfaces << 3;
        Request request = moduleRequest(Host, "SRM1");
        request.failedSendIsSilence = failedSendIsSilence;
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(ask(request).status, status);
        QCOMPARE(waited.elapsed() >= ShortTimeoutMs - 5, failedSendIsSilence);
        QCOMPARE(exchange->irregularitiesOf(Host), irregularities);
        QVERIFY(module->sent.isEmpty());
        QVERIFY(!exchange->isClosing());  // a named interface's failure ends nothing
        // The host is free for the next request.
        module->downInterfaces.clear();
        shop->answer(Host, "L", "A");
        QCOMPARE(ask(moduleRequest(Host, "L")).status, ReplyStatus::Accepted);
    }

    // --- many requests in flight -------------------------------------------------------------

    // Each request is settled by its own host's reply, in whatever order they come.
    void requestsToTwoHostsAreInFlightTogether() {
        InFlight first(exchange->ask(moduleRequest(Host, "GDI", ReplyKind::ModuleData)));
        InFlight second(exchange->ask(moduleRequest(OtherHost, "GDI", ReplyKind::ModuleData)));
        QCOMPARE(module->sentTo(Host), QList<QByteArray>{"GDI"});
        QCOMPARE(module->sentTo(OtherHost), QList<QByteArray>{"GDI"});

        module->deliver("A192.168.1.6", OtherHost);
        QTRY_VERIFY(second.ended());
        QVERIFY(!first.ended());
        QCOMPARE(second.status(), ReplyStatus::Accepted);
        QCOMPARE(second.reply(), QByteArray("A192.168.1.6"));

        module->deliver("C", Host);
        QTRY_VERIFY(first.ended());
        QCOMPARE(first.status(), ReplyStatus::UnknownCommand);
        QCOMPARE(first.reply(), QByteArray("C"));
        QCOMPARE(exchange->irregularities(), 0);
    }

    // One command out per module: the next request to it goes once the one before has ended,
    // answered or not.
    void requestsToOneHostGoInTurn_data() {
        QTest::addColumn<bool>("firstAnswered");
        QTest::addColumn<ReplyStatus>("firstStatus");
        QTest::newRow("first answered") << true << ReplyStatus::Accepted;
        QTest::newRow("first timed out") << false << ReplyStatus::NoAnswer;
    }
    void requestsToOneHostGoInTurn() {
        QFETCH(bool, firstAnswered);
        QFETCH(ReplyStatus, firstStatus);
        if (firstAnswered) shop->answer(Host, "SRM1", "A", {}, ShortTimeoutMs / 2);
        shop->answer(Host, "SRM2", "C");
        std::optional<InFlight> first;
        std::optional<bool> firstEndedWhenSecondWent;
        shop->onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (s.data == "SRM2") firstEndedWhenSecondWent = first->ended();
        };
        first.emplace(exchange->ask(moduleRequest(Host, "SRM1")));
        InFlight second(exchange->ask(moduleRequest(Host, "SRM2")));
        QCOMPARE(module->sentTo(Host), QList<QByteArray>{"SRM1"});

        QTRY_VERIFY(second.ended());
        QCOMPARE(first->status(), firstStatus);
        QCOMPARE(second.status(), ReplyStatus::UnknownCommand);
        QVERIFY(firstEndedWhenSecondWent.has_value() && *firstEndedWhenSecondWent);
        QCOMPARE(module->sentTo(Host), (QList<QByteArray>{"SRM1", "SRM2"}));
    }

    void strayFromOneHostIsNotCountedOfAnother() {
        InFlight request(exchange->ask(moduleRequest(Host, "SRM1")));
        module->arrivedUnnoticed("A", OtherHost);
        exchange->readAllPending();
        QVERIFY(!request.ended());
        QCOMPARE(exchange->irregularitiesOf(OtherHost), 1);
        QCOMPARE(exchange->irregularitiesOf(Host), 0);

        module->deliver("A", Host);
        QTRY_VERIFY(request.ended());
        QCOMPARE(request.status(), ReplyStatus::Accepted);
        QCOMPARE(exchange->irregularitiesOf(Host), 0);
        QCOMPARE(exchange->irregularities(), 1);
    }

    // However many sessions ask at once, at most ScanDatagramsPerMs datagrams go out in any
    // millisecond.
    void aBurstOfRequestsIsPaced() {
        constexpr int Hosts = 20;
        QElapsedTimer clock;
        clock.start();
        QList<qint64> sentAtNs;
        module->onSend = [&](const FakeEndpoint::Sent &s) {
            sentAtNs << clock.nsecsElapsed();
            module->deliver("A", s.host);
        };
        std::vector<std::unique_ptr<InFlight>> requests;
        for (int i = 1; i <= Hosts; ++i)
            requests.push_back(
                std::make_unique<InFlight>(exchange->ask(moduleRequest(QString("10.0.1.%1").arg(i), "L"))));
        QTRY_VERIFY(std::all_of(requests.cbegin(), requests.cend(), [](const auto &r) { return r->ended(); }));
        for (const auto &r : requests) QCOMPARE(r->status(), ReplyStatus::Accepted);
        QCOMPARE(sentAtNs.size(), Hosts);
        // The pacer times a datagram as its slot is given and the send follows a moment later:
        // a little of the millisecond may be lost between two sends, never most of it.
        constexpr qint64 SlackNs = 200000;
        for (int i = ScanDatagramsPerMs; i < Hosts; ++i)
            QVERIFY2(sentAtNs[i] - sentAtNs[i - ScanDatagramsPerMs] >= 1000000 - SlackNs,
                     qPrintable(QString("datagrams %1 to %2 went out within %3 ns")
                                    .arg(i - ScanDatagramsPerMs + 1)
                                    .arg(i + 1)
                                    .arg(sentAtNs[i] - sentAtNs[i - ScanDatagramsPerMs])));
    }

    // A session that is given up while it waits leaves nothing behind: its host's later reply
    // is stray, its time-out never comes, and the host is free.
    void destroyedWaitLeavesTheExchangeClean() {
        auto request = std::make_unique<InFlight>(exchange->ask(moduleRequest(Host, "SRM1")));
        QCOMPARE(module->sentTo(Host), QList<QByteArray>{"SRM1"});
        request.reset();
        module->deliver("A", Host);
        QTRY_COMPARE(exchange->irregularitiesOf(Host), 1);
        pause(ShortTimeoutMs * 2);
        QCOMPARE(exchange->irregularities(), 1);

        shop->answer(Host, "SRM2", "C");
        QCOMPARE(ask(moduleRequest(Host, "SRM2")).status, ReplyStatus::UnknownCommand);
    }

    // A request given up while it waits for its host's turn never goes out, and the one after
    // it still does.
    void requestDestroyedBeforeItsTurnIsNeverSent() {
        shop->answer(Host, "SRM1", "A", {}, 5);
        shop->answer(Host, "SRM3", "A");
        InFlight first(exchange->ask(moduleRequest(Host, "SRM1")));
        InFlight second(exchange->ask(moduleRequest(Host, "SRM2")));
        InFlight third(exchange->ask(moduleRequest(Host, "SRM3")));
        second.destroy();
        QTRY_VERIFY(third.ended());
        QCOMPARE(first.status(), ReplyStatus::Accepted);
        QCOMPARE(third.status(), ReplyStatus::Accepted);
        QCOMPARE(module->sentTo(Host), (QList<QByteArray>{"SRM1", "SRM3"}));
        QCOMPARE(exchange->irregularities(), 0);
    }

    // --- closing and errors ------------------------------------------------------------------

    // Every wait ends at once: replies, hosts' turns, pacing slots, listening and sleeping.
    void closingEndsEveryWaitAtOnce() {
        std::vector<std::unique_ptr<InFlight>> requests;
        for (int i = 1; i <= ScanDatagramsPerMs + 2; ++i)  // the last ones wait for a slot
            requests.push_back(
                std::make_unique<InFlight>(exchange->ask(moduleRequest(QString("10.0.1.%1").arg(i), "L"))));
        requests.push_back(std::make_unique<InFlight>(exchange->ask(moduleRequest("10.0.1.1", "GDI"))));  // its turn
        requests.push_back(std::make_unique<InFlight>(
            exchange->listen(ReplyKind::ModuleStatus, Channel::Module, {OtherHost}, ShortTimeoutMs)));
        bool slept = false;
        Task<bool> sleep = exchange->sleep(60000);
        sleep.start([&] { slept = true; });
        const qsizetype sent = module->sent.size();

        exchange->beginClosing();
        for (const auto &r : requests) {
            QVERIFY(r->ended());
            QCOMPARE(r->status(), ReplyStatus::NotSent);
        }
        QVERIFY(slept);
        // Nothing more goes out, and no time-out counts afterwards.
        QTest::qWait(ShortTimeoutMs * 2);
        QCOMPARE(module->sent.size(), sent);
        QCOMPARE(exchange->irregularities(), 0);
        QCOMPARE(ask(moduleRequest(Host, "L")).status, ReplyStatus::NotSent);
        QVERIFY(!exchange->sendModule(Host, "L"));
    }

    void shutDownFromWithinTheWaitEndsItAtOnce() {
        // A queued call: the wait is in flight when it comes.
        QMetaObject::invokeMethod(
            exchange.get(), [this] { exchange->shutDown(); }, Qt::QueuedConnection);
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(ask(moduleRequest(Host, "L")).status, ReplyStatus::NotSent);
        QVERIFY(waited.elapsed() < ShortTimeoutMs);
        QCOMPARE(module->sentTo(Host), QList<QByteArray>{"L"});
        QVERIFY(module->closed && checker->closed);
        QVERIFY(!exchange->sendModule(Host, "L"));
    }

    void moduleSendErrorShowsWarningAndRequestsEnd() {
        QSignalSpy ended(exchange.get(), &Exchange::endRequested);
        module->failCode = 10051;
        exchange->startDiscovery(table);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].kind, testsupport::ShownMessage::Warning);
        QCOMPARE(boxes->shown[0].caption, QString("UWAGA"));
        QVERIFY(boxes->shown[0].text.endsWith("(połączenie lokalne jest włączone)."));
        QVERIFY(exchange->isClosing());
        QVERIFY(!module->closed);  // the module endpoint's handler closes nothing
        // Further requests while the program ends send nothing and show no more boxes.
        QCOMPARE(ask(moduleRequest(Host, "L")).status, ReplyStatus::NotSent);
        QVERIFY(!exchange->sendModule(Host, "L"));
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(ended.size(), 1);
    }

    // The failure comes from inside a request's send: that request ends at once, and so does
    // every other wait.
    void checkerBindErrorEndsEveryRequestAndClosesBothEndpoints() {
        QSignalSpy ended(exchange.get(), &Exchange::endRequested);
        InFlight other(exchange->ask(moduleRequest(OtherHost, "L")));
        checker->failCode = 10048;
        Request request = moduleRequest(Host, QByteArray::fromHex("02803303"), ReplyKind::CheckerType);
        request.channel = Channel::Checker;
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(ask(request).status, ReplyStatus::NotSent);
        QTRY_VERIFY(other.ended());
        QVERIFY(waited.elapsed() < ShortTimeoutMs);
        QCOMPARE(other.status(), ReplyStatus::NotSent);
        QCOMPARE(ended.size(), 1);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].text.count('\r'), 2);
        QVERIFY(boxes->shown[0].text.contains("qelvaro.exe"));
        QVERIFY(module->closed && checker->closed);
    }

    // --- discovery ---------------------------------------------------------------------------

    void discoveryFillsTableInOrderOfArrival() {
        int received = 0;
        connect(exchange.get(), &Exchange::discoveryReplyReceived, this, [&] { ++received; });
        QSignalSpy found(exchange.get(), &Exchange::moduleFound);
        shop->onModuleSend = [](const FakeEndpoint::Sent &s) {
            QCOMPARE(s.host, FakeEndpoint::Broadcast);
            QCOMPARE(s.port, quint16(65535));
            QCOMPARE(s.data, QByteArray("X"));
        };
        shop->answerDiscovery({{"A0.36.119.2.5.17/1001/N*AM*/**/o/d", "192.168.1.20"},
                               {"A0.36.119.2.5.18/1001/N*EM*/**/o/d", "192.168.1.10"},
                               {"A0.36.119.2.5.17/1001/N*AM*", "192.168.1.99"},  // known MAC: ignored
                               {"A0.36.119.2.5.19/1001/N*AM*", "192.168.1.30", ShortTimeoutMs * 2}});  // late
        exchange->startDiscovery(table);
        QVERIFY(exchange->discovering());
        QCOMPARE(module->localPort, quint16(1153));
        QTRY_COMPARE(table.count(), 3);
        exchange->stopDiscovery();
        const DeviceTable &t = table;
        QCOMPARE(t.row(1).ip, QString("192.168.1.20"));
        QCOMPARE(t.row(2).ip, QString("192.168.1.10"));
        QCOMPARE(t.row(2).badSettings, true);
        QCOMPARE(t.row(3).ip, QString("192.168.1.30"));
        QCOMPARE(received, 4);
        QCOMPARE(found.size(), 3);
        QCOMPARE(found[2][0].toString(), QString("0.36.119.2.5.19"));
        QCOMPARE(exchange->irregularities(), 0);

        // Once the collection window is over, an answer to "X" is stray.
        module->arrivedUnnoticed("A0.36.119.2.5.20/1001/N*AM*", "192.168.1.40");
        exchange->readAllPending();
        QVERIFY(!exchange->discovering());
        QCOMPARE(t.count(), 3);
        QCOMPARE(exchange->irregularitiesOf("192.168.1.40"), 1);
        QCOMPARE(received, 4);
    }

    void onlyModuleAnswersFillTheTable() {
        QSignalSpy found(exchange.get(), &Exchange::moduleFound);
        exchange->startDiscovery(table);
        module->arrivedUnnoticed("A0.36.119.2.5.1/2/3", "10.0.0.1");
        module->arrivedUnnoticed("X", "10.0.0.2");
        module->arrivedUnnoticed("A", "10.0.0.3");
        exchange->readAllPending();
        QCOMPARE(table.count(), 1);
        QCOMPARE(table.row(1).ip, QString("10.0.0.1"));
        QCOMPARE(found.size(), 1);
    }

    void secondDiscoveryStartsFromEmptyTable() {
        exchange->startDiscovery(table);
        module->arrivedUnnoticed("A0.36.119.2.5.1/1/N*EM*", "10.0.0.1");
        exchange->readAllPending();
        QCOMPARE(table.count(), 1);
        table.row(1).routerIp = "10.0.0.254";
        exchange->startDiscovery(table);
        QCOMPARE(table.count(), 0);
        QVERIFY(table.row(1).routerIp.isEmpty());
        QVERIFY(!table.row(1).badSettings);
        QCOMPARE(module->localPort, quint16(1153));
        QCOMPARE(module->sentTo(FakeEndpoint::Broadcast), (QList<QByteArray>{"X", "X"}));
    }

    // A discovery request to one address (Discovery kind) is settled by the module's answer at
    // that address only.
    void discoveryRequestToOneAddress() {
        shop->answer(Host, "X",
                     QList<Turn>{{ShopAnswer{"A", {}},  // a status letter is no answer to "X"
                                  ShopAnswer{"A0.36.119.2.5.9/1001/N*AM*", OtherHost},
                                  ShopAnswer{"A0.36.119.2.5.8/1001/N*AM*", {}, 5}}});
        const Answer answer = ask(moduleRequest(Host, "X", ReplyKind::Discovery));
        QCOMPARE(answer.status, ReplyStatus::Accepted);
        QCOMPARE(answer.reply, QByteArray("A0.36.119.2.5.8/1001/N*AM*"));
        QCOMPARE(exchange->irregularitiesOf(Host), 1);
        QCOMPARE(exchange->irregularitiesOf(OtherHost), 1);
    }

    // The scan asks every address after the broadcast's answers, passes over those without a
    // route (told once) and its answers go into the discovery's table.
    void scanAsksEveryAddressAfterTheBroadcast() {
        QSignalSpy notSent(exchange.get(), &Exchange::scanNotSent);
        exchange->setScanAddresses({0x0A000101, 0x0A000102, 0x0A000103});  // 10.0.1.1 .. 10.0.1.3
        module->unreachableHosts << "10.0.1.2";
        shop->answer("10.0.1.3", "X", testsupport::Replies{"A0.36.119.2.5.3/1001/N*AM*"});
        exchange->startDiscovery(table);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(testsupport::finish(exchange->scanForModules()));
        QVERIFY(waited.elapsed() >= Exchange::BroadcastAnswersFirstMs - 5);
        QStringList hosts;
        for (const FakeEndpoint::Sent &s : module->sent) hosts << s.host;
        QCOMPARE(hosts, (QStringList{FakeEndpoint::Broadcast, "10.0.1.1", "10.0.1.3"}));
        QCOMPARE(notSent.size(), 1);
        QVERIFY(notSent[0][0].toString().startsWith("1 of the 3 addresses"));
        QVERIFY(notSent[0][0].toString().contains("10.0.1.2"));
        QTRY_COMPARE(table.count(), 1);
        QCOMPARE(table.row(1).ip, QString("10.0.1.3"));
        QVERIFY(!exchange->isClosing());
    }

    void scanEndsWhenTheProgramCloses() {
        exchange->setScanAddresses({0x0A000101});
        exchange->startDiscovery(table);
        QMetaObject::invokeMethod(
            exchange.get(), [this] { exchange->beginClosing(); }, Qt::QueuedConnection);
        QElapsedTimer waited;
        waited.start();
        QVERIFY(!testsupport::finish(exchange->scanForModules()));
        QVERIFY(waited.elapsed() < Exchange::BroadcastAnswersFirstMs);
        QCOMPARE(module->sentTo("10.0.1.1"), QList<QByteArray>{});
    }
};

// Message boxes are recorded and not shown, so a QCoreApplication with its event loop is enough
// and no display is needed.
QTEST_GUILESS_MAIN(ExchangeTests)
#include "exchange_tests.moc"
