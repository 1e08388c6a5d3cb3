// The exchange with fake endpoints and a short time-out: dispatch by kind and sender,
// the time-out, late replies, discovery, closing and the socket error handlers.
#include "comm/exchange.h"
#include "support/comm_metatypes.h"
#include "support/fake_endpoint.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

using namespace comm;
using testsupport::FakeEndpoint;
using testsupport::ShopAnswer;
using testsupport::Turn;

namespace {
constexpr int ShortTimeoutMs = 60;
}

class ExchangeTests : public QObject {
    Q_OBJECT

    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<testsupport::RecordingMessageBoxes> boxes;
    std::unique_ptr<Exchange> exchange;
    std::unique_ptr<testsupport::FakeShop> shop;
    comm::DeviceTable table;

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

    void startsWithNothingExpected() {
        QCOMPARE(exchange->state().status, ReplyStatus::Accepted);
        QCOMPARE(exchange->state().kind, ReplyKind::None);
        QVERIFY(exchange->state().lastReply.isEmpty());
    }

    void replyLetterSettlesAndStopsTimeout_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<ReplyStatus>("status");
        QTest::newRow("A") << QByteArray("A") << ReplyStatus::Accepted;
        QTest::newRow("C") << QByteArray("C") << ReplyStatus::UnknownCommand;
        QTest::newRow("F") << QByteArray("F") << ReplyStatus::InternalError;
        QTest::newRow("D") << QByteArray("D") << ReplyStatus::AccessDenied;
    }
    void replyLetterSettlesAndStopsTimeout() {
        QFETCH(QByteArray, reply);
        QFETCH(ReplyStatus, status);
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        exchange->armTimeout();
        exchange->dispatchReply(reply, "10.0.0.5", ReplyKind::ModuleStatus);
        QCOMPARE(exchange->state().status, status);
        QVERIFY(!exchange->timeoutArmed());
    }

    void unacceptedDatagramLeavesTimeoutToEndTheWait() {
        shop->answer("10.0.0.5", "L",
                     QList<Turn>{{ShopAnswer{"Q"},  // no status letter of a module
                                  ShopAnswer{""},
                                  ShopAnswer{QByteArray::fromHex("02800603"), {}, 0, /*otherEndpoint=*/true}}});
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        QVERIFY(exchange->sendModule("10.0.0.5", "L"));
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        QVERIFY(waited.elapsed() >= ShortTimeoutMs - 5);
    }

    // A reply to an earlier request, still pending when the next one goes out, must not
    // answer it; what arrives after the send does.
    void datagramsPendingBeforeTheRequestAreDropped() {
        module->arrivedUnnoticed("A", "10.0.0.5");
        checker->arrivedUnnoticed(QByteArray::fromHex("02800603"), "10.0.0.5");
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        QVERIFY(exchange->sendModule("10.0.0.5", "SRM1"));
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        QVERIFY(!module->readDatagram() && !checker->readDatagram());

        shop->answer("10.0.0.5", "SRM1", "C");
        module->arrivedUnnoticed("A", "10.0.0.5");
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        QVERIFY(exchange->sendModule("10.0.0.5", "SRM1"));
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::UnknownCommand);
    }

    // Waiting on after an unwanted reply shortens that wait only, never the next exchange's.
    void waitingOnKeepsTheTimeOutOfLaterExchanges() {
        shop->answer("10.0.0.5", "GTP", "A");
        exchange->begin(ReplyKind::ModuleData, "10.0.0.5");
        QVERIFY(exchange->sendModule("10.0.0.5", "GTP"));
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::Accepted);
        exchange->resumeWaiting(1);
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        QCOMPARE(exchange->timeoutMs(), ShortTimeoutMs);

        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        QVERIFY(exchange->sendModule("10.0.0.5", "SRM1"));
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        QVERIFY(waited.elapsed() >= ShortTimeoutMs - 5);
    }

    // A reply that was queued when the time-out came (the program was busy) arrived in time.
    void replyQueuedWhenTheTimeOutComesCounts() {
        shop->answer("10.0.0.5", "SRM1", QList<Turn>{{ShopAnswer{"C", {}, 0, false, /*unnoticed=*/true}}});
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        QVERIFY(exchange->sendModule("10.0.0.5", "SRM1"));
        const int irregularities = exchange->irregularities();
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::UnknownCommand);
        QCOMPARE(exchange->irregularities(), irregularities);
    }

    void checkerEndpointDatagramJudgedAsModuleReply() {
        shop->answer("10.0.0.5", "L", QList<Turn>{{ShopAnswer{"A", {}, 0, /*otherEndpoint=*/true}}});
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        exchange->sendModule("10.0.0.5", "L");
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::Accepted);
    }

    void replyFromAnotherHostIsNotAccepted() {
        shop->answer("10.0.0.5", "GDI", "A", "10.0.0.66");
        exchange->begin(ReplyKind::ModuleData, "10.0.0.5");
        exchange->sendModule("10.0.0.5", "GDI");
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        QVERIFY(exchange->state().lastReply.isEmpty());
    }

    void broadcastRepliesAcceptedFromAnySender() {
        exchange->begin(ReplyKind::ModuleStatus);
        exchange->broadcastModule("Ax//10.0.0.9");
        module->deliver("D", "10.0.0.77");
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::AccessDenied);
    }

    void lateReplyChangesStatusAfterTimeout() {
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        exchange->sendModule("10.0.0.5", "SRM1");
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        module->deliver("C", "10.0.0.5");
        QTRY_COMPARE(exchange->state().status, ReplyStatus::UnknownCommand);
    }

    void nothingIsJudgedBeforeTheFirstExchange() {
        exchange->dispatchReply("A", "10.0.0.5", exchange->state().kind);
        exchange->dispatchReply(QByteArray::fromHex("02800603"), "10.0.0.5", exchange->state().kind);
        QCOMPARE(exchange->state().status, ReplyStatus::Accepted);
        QVERIFY(exchange->state().lastReply.isEmpty());
    }

    void timeoutSetsNoAnswerWhateverTheKind_data() {
        QTest::addColumn<ReplyKind>("kind");
        QTest::newRow("none") << ReplyKind::None;
        QTest::newRow("module status") << ReplyKind::ModuleStatus;
        QTest::newRow("checker type") << ReplyKind::CheckerType;
        QTest::newRow("discovery") << ReplyKind::Discovery;
    }
    void timeoutSetsNoAnswerWhateverTheKind() {
        QFETCH(ReplyKind, kind);
        exchange->begin(kind);
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        QCOMPARE(exchange->state().status, ReplyStatus::NoAnswer);
    }

    // A time-out is no datagram: no sender's text can pass for one.
    void noSenderPassesForTheTimeout() {
        exchange->begin(ReplyKind::ModuleStatus);
        exchange->dispatchReply({}, "TIMEOUT", ReplyKind::ModuleStatus);
        QCOMPARE(exchange->state().status, ReplyStatus::Waiting);
    }

    void typeReplyIsAcknowledgedToItsSender() {
        const QByteArray reply = QByteArray::fromHex("025a3332004000000000"
                                                     "03");
        shop->answer("10.0.0.5", QByteArray::fromHex("02803303"), testsupport::Replies{reply});
        exchange->begin(ReplyKind::CheckerType, "10.0.0.5");
        exchange->sendChecker("10.0.0.5", QByteArray::fromHex("02803303"));
        const comm::Answer answer = exchange->awaitReply();
        QCOMPARE(answer.status, ReplyStatus::Accepted);
        QCOMPARE(answer.reply, reply);
        QCOMPARE(exchange->state().lastReply, reply);
        QCOMPARE(checker->sent.size(), 2);
        QCOMPARE(checker->sent[1].host, QString("10.0.0.5"));
        QCOMPARE(checker->sent[1].port, quint16(1001));
        QCOMPARE(checker->sent[1].data, QByteArray::fromHex("025a0603"));
    }

    void discoveryFillsTableInOrderOfArrival() {
        int disabledSignals = 0;
        connect(exchange.get(), &Exchange::discoveryReplyReceived, this, [&] { ++disabledSignals; });
        shop->onModuleSend = [](const FakeEndpoint::Sent &s) {
            QCOMPARE(s.host, QString("255.255.255.255"));
            QCOMPARE(s.port, quint16(65535));
            QCOMPARE(s.data, QByteArray("X"));
        };
        shop->answerDiscovery({{"A0.36.119.2.5.17/1001/N*AM*/**/o/d", "192.168.1.20"},
                               {"A0.36.119.2.5.18/1001/N*EM*/**/o/d", "192.168.1.10"},
                               {"A0.36.119.2.5.17/1001/N*AM*", "192.168.1.99"},  // known MAC: ignored
                               {"A0.36.119.2.5.19/1001/N*AM*", "192.168.1.30", ShortTimeoutMs * 3}});  // late
        exchange->startDiscovery(table);
        QCOMPARE(module->localPort, quint16(1153));
        QCOMPARE(exchange->state().status, ReplyStatus::Waiting);
        exchange->pause(ShortTimeoutMs * 5);
        const DeviceTable &t = table;
        QCOMPARE(t.count(), 3);
        QCOMPARE(t.row(1).ip, QString("192.168.1.20"));
        QCOMPARE(t.row(2).ip, QString("192.168.1.10"));
        QCOMPARE(t.row(2).badSettings, true);
        QCOMPARE(t.row(3).ip, QString("192.168.1.30"));
        QCOMPARE(exchange->state().status, ReplyStatus::Accepted);
        QCOMPARE(disabledSignals, 4);
    }

    void nonDiscoveryReplySetsNoAnswerButKeepsRows() {
        exchange->startDiscovery(table);
        exchange->dispatchReply("A0.36.119.2.5.1/2/3", "10.0.0.1", ReplyKind::Discovery);
        exchange->dispatchReply("X", "10.0.0.2", ReplyKind::Discovery);
        QCOMPARE(exchange->state().status, ReplyStatus::NoAnswer);
        QCOMPARE(table.count(), 1);
    }

    void secondDiscoveryStartsFromEmptyTable() {
        exchange->startDiscovery(table);
        exchange->dispatchReply("A0.36.119.2.5.1/1/N*EM*", "10.0.0.1", ReplyKind::Discovery);
        table.row(1).routerIp = "10.0.0.254";
        exchange->startDiscovery(table);
        QCOMPARE(table.count(), 0);
        QVERIFY(table.row(1).routerIp.isEmpty());
        QVERIFY(!table.row(1).badSettings);
        QCOMPARE(module->localPort, quint16(1153));
    }

    void closingEndsTheWaitAndRefusesFurtherSends() {
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        exchange->sendModule("10.0.0.5", "L");
        // Closed from within the wait (a queued call: a short timer, being precise, does not wake
        // the event wait under Wine; see Exchange::awaitReply).
        QMetaObject::invokeMethod(
            exchange.get(), [this] { exchange->shutDown(); }, Qt::QueuedConnection);
        QElapsedTimer waited;
        waited.start();
        QCOMPARE(exchange->awaitReply().status, ReplyStatus::NoAnswer);
        QVERIFY(waited.elapsed() < ShortTimeoutMs);
        QVERIFY(!exchange->sendModule("10.0.0.5", "L"));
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
        // Further failing sends while the program ends show no more boxes.
        exchange->begin(ReplyKind::ModuleStatus, "10.0.0.5");
        QVERIFY(!exchange->sendModule("10.0.0.5", "L"));
        QCOMPARE(boxes->shown.size(), 1);
    }

    void checkerBindErrorClosesBothEndpoints() {
        QSignalSpy ended(exchange.get(), &Exchange::endRequested);
        checker->failCode = 10048;
        exchange->begin(ReplyKind::CheckerType, "10.0.0.5");
        QVERIFY(!exchange->sendChecker("10.0.0.5", QByteArray::fromHex("02803303")));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].text.count('\r'), 2);
        QVERIFY(boxes->shown[0].text.contains("qelvaro.exe"));
        QVERIFY(module->closed && checker->closed);
    }
};

QTEST_GUILESS_MAIN(ExchangeTests)
#include "exchange_tests.moc"
