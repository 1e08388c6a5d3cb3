// Many price checkers through the write sequence together, over the fake shop
// (support/fake_shop.h): what each target is reported as, which failures leave the others
// written, and what stops the writes (the exchange closing, the caller) with nothing more sent.
#include "comm/write_each.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"
#include "support/write_commands.h"

#include <QtTest>

using namespace comm;
using testsupport::Checker;
using testsupport::FakeEndpoint;
using testsupport::FakeShop;
using testsupport::finish;

namespace {

const QString IpA = QStringLiteral("192.168.1.21");
const QString IpB = QStringLiteral("192.168.1.22");
const QString IpC = QStringLiteral("192.168.1.23");

Checker checkerAt(const QString &ip, const QString &mac) {
    Checker c;
    c.ip = ip;
    c.mac = mac;
    return c;
}

// A target's report as a word: "written", "failed InternalError" (with the failed status),
// "refused AccessDenied".
QString word(const TargetWritten &written) {
    switch (written.outcome) {
    case TargetWritten::Outcome::Written: return QStringLiteral("written");
    case TargetWritten::Outcome::Failed:
        return QStringLiteral("failed %1").arg(nameOf(written.result.status)) +
               (written.result.message.isEmpty() ? QStringLiteral(" without a message") : QString());
    case TargetWritten::Outcome::LogInRefused: return QStringLiteral("refused %1").arg(nameOf(written.result.status));
    }
    return {};
}

struct Case {
    const char *name;
    QString passwordOfA;       // A's module password; empty: none
    bool logInFirstA = false;  // A is written only after a log-in with the password to try
    QMap<QByteArray, QByteArray> repliesOfA;
    QByteArray closeAtA;  // the exchange begins to close when A is sent this; empty: never
    int stopBefore = -1;  // `starting` stops the loop before this target
    bool finished;        // what writeEach returns
    QStringList reports;  // by index: "<index> <word>"
    bool setToA;          // a set command reached A
    int setToB;           // 1: a set command reached B, 0: none did, -1: either (B went on beside A until the closing)
};

const Case Cases[] = {
    {"a module the password to try does not open is skipped with nothing but the log-in sent, the next is written",
     "pw",
     true,
     {},
     {},
     -1,
     true,
     {"0 refused AccessDenied", "1 written"},
     false,
     1},
    {"a failed write is reported with its message, the next is written",
     {},
     false,
     {{"SDI", "F"}},
     {},
     -1,
     true,
     {"0 failed InternalError", "1 written"},
     true,
     1},
    {"closing during a write: the targets under way are not reported, nothing more is sent",
     {},
     false,
     {},
     "SDI",
     -1,
     false,
     {},
     true,
     -1},
    {"closing during the log-in first: not reported as refused, nothing more is sent",
     "pw",
     true,
     {},
     "L",
     -1,
     false,
     {},
     false,
     0},
    {"the caller stops it before a target: nothing is sent to it", {}, false, {}, {}, 1, true, {"0 written"}, true, 0},
};

}  // namespace

class WriteEachTests : public QObject {
    Q_OBJECT
private slots:
    void eachTarget_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(Cases)); ++row) QTest::newRow(Cases[row].name) << row;
    }
    void eachTarget() {
        QFETCH(int, row);
        const Case &c = Cases[row];
        testsupport::RecordingMessageBoxes boxes;
        FakeEndpoint *module = nullptr;
        FakeEndpoint *checker = nullptr;
        const std::unique_ptr<Exchange> exchange = testsupport::exchangeOverFakes(30, module, checker, boxes);
        Checker a = checkerAt(IpA, "0.36.119.2.5.21");
        a.password = c.passwordOfA;
        a.replies = c.repliesOfA;
        FakeShop shop(*module, *checker, {a, checkerAt(IpB, "0.36.119.2.5.22")});
        qsizetype sentAtClosing = -1;
        shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (!c.closeAtA.isEmpty() && s.host == IpA && s.data.startsWith(c.closeAtA) && !exchange->isClosing()) {
                exchange->beginClosing();
                sentAtClosing = module->sent.size();
            }
        };
        QList<WriteTarget> targets;
        for (const Checker &target : {a, checkerAt(IpB, "0.36.119.2.5.22")})
            targets.append({{target.ip, target.ip, target.mac, QStringLiteral("10.0.0.2"), {}, {}}, false});
        targets[0].logInFirst = c.logInFirstA;

        const PasswordToTry trying(exchange->modulePasswords(), QByteArray("wrong"));
        ModuleCommands commands(*exchange);
        CheckerFrames frames(*exchange);
        QMap<int, QString> reports;
        const bool finished = finish(writeEach(commands, frames, targets,
                                               {[&](int index) { return index != c.stopBefore; },
                                                [&](int index, const TargetWritten &written) {
                                                    QVERIFY2(!reports.contains(index), "a target reported twice");
                                                    reports.insert(index, QString::number(index) + ' ' + word(written));
                                                }}));
        QCOMPARE(finished, c.finished);
        QCOMPARE(reports.values(), c.reports);
        const auto setSent = [&](const QString &ip) {
            const QList<QByteArray> sent = module->sentTo(ip);
            return std::any_of(sent.cbegin(), sent.cend(), [](const QByteArray &d) { return d.startsWith('S'); });
        };
        QCOMPARE(setSent(IpA), c.setToA);
        if (c.setToB >= 0) QCOMPARE(setSent(IpB), c.setToB == 1);
        if (c.logInFirstA && !c.setToA)
            for (const QByteArray &sent : module->sentTo(IpA)) QVERIFY2(sent.startsWith('L'), sent.constData());
        if (!c.closeAtA.isEmpty()) {
            // Whatever was still to come (the other module's replies, time-outs) sends nothing more.
            QTest::qWait(100);
            QCOMPARE(module->sent.size(), sentAtClosing);
            QVERIFY(checker->sent.isEmpty());
        }
    }

    // Three modules written together: each one's sequence whole and in its order, their sessions
    // side by side (the second module's log-in goes out before the first one's write has ended),
    // and a module that never answers fails alone, reported last, without holding the others up.
    void severalModulesAreWrittenTogether() {
        testsupport::RecordingMessageBoxes boxes;
        FakeEndpoint *module = nullptr;
        FakeEndpoint *checker = nullptr;
        // C's three silent tries must outlast A's and B's whole writes even on a slow, loaded event
        // loop (Wine's): a time-out far above a fake's answer, which comes at once.
        const std::unique_ptr<Exchange> exchange = testsupport::exchangeOverFakes(250, module, checker, boxes);
        const QList<Checker> shopModules{checkerAt(IpA, "0.36.119.2.5.21"), checkerAt(IpB, "0.36.119.2.5.22"),
                                         checkerAt(IpC, "0.36.119.2.5.23")};
        FakeShop shop(*module, *checker, shopModules);
        shop.find(IpC)->replies["SRM1"] = "-";  // C takes the log-in, then never answers again
        QList<WriteTarget> targets;
        for (const Checker &target : shopModules)
            targets.append({{target.ip, target.ip, target.mac, QStringLiteral("10.0.0.2"), {}, {}}, false});
        // When each module's last command went out, counted in datagrams sent by then.
        QHash<QString, qsizetype> lastSentAt;
        shop.onModuleSend = [&](const FakeEndpoint::Sent &s) { lastSentAt[s.host] = module->sent.size(); };

        ModuleCommands commands(*exchange);
        CheckerFrames frames(*exchange);
        QStringList reports;  // in the order they came
        QHash<int, qsizetype> sentAtEnd;
        const bool finished =
            finish(writeEach(commands, frames, targets, {{}, [&](int index, const TargetWritten &written) {
                                                             reports << QString::number(index) + ' ' + word(written);
                                                             sentAtEnd[index] = module->sent.size();
                                                         }}));
        QVERIFY(finished);
        QCOMPARE(reports.size(), 3);
        QCOMPARE(QSet<QString>(reports.cbegin(), reports.cbegin() + 2), (QSet<QString>{"0 written", "1 written"}));
        QCOMPARE(reports.last(), QString("2 failed NoAnswer"));

        const QList<QByteArray> whole = testsupport::fullWrite("10.0.0.2", {}, {});
        for (const QString &ip : {IpA, IpB}) {
            QList<QByteArray> sent;
            for (const QByteArray &data : module->sentTo(ip)) sent << testsupport::withoutCommandId(data);
            QCOMPARE(sent, whole);
        }
        QCOMPARE(module->sentTo(IpC), (QList<QByteArray>{"L", "SRM1", "SRM1", "SRM1"}));

        // The sessions overlap: B's log-in went out before A's reboot, C's before B's.
        const auto firstTo = [&](const QString &ip) {
            for (qsizetype i = 0; i < module->sent.size(); ++i)
                if (module->sent[i].host == ip) return i;
            return qsizetype(-1);
        };
        QVERIFY(firstTo(IpB) < lastSentAt.value(IpA) - 1);
        QVERIFY(firstTo(IpC) < lastSentAt.value(IpB) - 1);
        // C's silence did not hold the others up: both were done before C's last try went out.
        QVERIFY(sentAtEnd.value(0) < lastSentAt.value(IpC));
        QVERIFY(sentAtEnd.value(1) < lastSentAt.value(IpC));
        QCOMPARE(sentAtEnd.value(2), module->sent.size());
    }
};

QTEST_GUILESS_MAIN(WriteEachTests)
#include "write_each_tests.moc"
