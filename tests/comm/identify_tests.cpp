// "B" to one module: which answers make its lights blink (only the module's own "A" from its
// address), how often it is asked, and that nothing but "B" goes out: no log-in, no reboot, no
// broadcast.
#include "comm/identify.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/finish.h"

#include <QtTest>

using namespace comm;
using testsupport::FakeEndpoint;
using testsupport::ShopAnswer;
using testsupport::Turn;
Q_DECLARE_METATYPE(QList<testsupport::Turn>)

namespace {
constexpr int ShortTimeoutMs = 30;
const QString Module = QStringLiteral("192.168.1.22");
const QString OtherHost = QStringLiteral("192.168.1.66");
}  // namespace

class IdentifyTests : public QObject {
    Q_OBJECT
private slots:
    // turns: what comes back for each "B", in turn; sends: how many "B" went out.
    void judgesTheAnswer_data() {
        QTest::addColumn<QList<Turn>>("turns");
        QTest::addColumn<int>("sends");
        QTest::addColumn<ReplyStatus>("status");
        const auto from = [](const char *reply, const QString &sender) { return ShopAnswer{reply, sender}; };
        QTest::newRow("the module's A") << QList<Turn>{{from("A", Module)}} << 1 << ReplyStatus::Accepted;
        QTest::newRow("another host's A")
            << QList<Turn>{{from("A", OtherHost)}} << int(tries::Identify) << ReplyStatus::NoAnswer;
        QTest::newRow("another host's A, then the module's")
            << QList<Turn>{{from("A", OtherHost), from("A", Module)}} << 1 << ReplyStatus::Accepted;
        QTest::newRow("C") << QList<Turn>{{from("C", Module)}} << int(tries::Identify) << ReplyStatus::UnknownCommand;
        QTest::newRow("D") << QList<Turn>{{from("D", Module)}} << int(tries::Identify) << ReplyStatus::AccessDenied;
        QTest::newRow("F") << QList<Turn>{{from("F", Module)}} << int(tries::Identify) << ReplyStatus::InternalError;
        // A session of higher priority does not end between two tries.
        QTest::newRow("R: not asked again") << QList<Turn>{{from("R", Module)}} << 1 << ReplyStatus::Busy;
        QTest::newRow("silence") << QList<Turn>{Turn{}} << int(tries::Identify) << ReplyStatus::NoAnswer;
        QTest::newRow("silence, then the module's A")
            << QList<Turn>{Turn{}, {from("A", Module)}} << 2 << ReplyStatus::Accepted;
        QTest::newRow("a letter that is no answer")
            << QList<Turn>{{from("Q", Module)}} << int(tries::Identify) << ReplyStatus::NoAnswer;
    }
    void judgesTheAnswer() {
        QFETCH(QList<Turn>, turns);
        QFETCH(int, sends);
        QFETCH(ReplyStatus, status);
        testsupport::ScriptedExchange fakes(ShortTimeoutMs);
        fakes.shop.answer(Module, "B", turns);
        ModuleCommands commands(*fakes.exchange);
        QCOMPARE(testsupport::finish(identifyModule(commands, Module)), status);
        QCOMPARE(fakes.module->sent.size(), sends);
        for (const FakeEndpoint::Sent &sent : fakes.module->sent) {
            QCOMPARE(sent.host, Module);
            QCOMPARE(sent.port, quint16(65535));
            QCOMPARE(sent.data, QByteArray("B"));
        }
        QVERIFY(fakes.checker->sent.isEmpty());
        QVERIFY(fakes.boxes.shown.isEmpty());
    }

    // A program that is closing sends nothing more.
    void closingSendsNothing() {
        testsupport::ScriptedExchange fakes(ShortTimeoutMs);
        fakes.exchange->beginClosing();
        ModuleCommands commands(*fakes.exchange);
        QCOMPARE(testsupport::finish(identifyModule(commands, Module)), ReplyStatus::NotSent);
        QVERIFY(fakes.module->sent.isEmpty());
    }
};

QTEST_GUILESS_MAIN(IdentifyTests)
#include "identify_tests.moc"
