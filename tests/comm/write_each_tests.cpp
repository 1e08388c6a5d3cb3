// One price checker after another through the write sequence, over the fake shop
// (support/fake_shop.h): what each target is reported as, which failures leave the next one
// written, and what stops the loop (the exchange closing, the caller) with nothing more sent.
#include "comm/write_each.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

using namespace comm;
using testsupport::Checker;
using testsupport::FakeEndpoint;
using testsupport::FakeShop;

namespace {

const QString IpA = QStringLiteral("192.168.1.21");
const QString IpB = QStringLiteral("192.168.1.22");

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
    QStringList reports;  // in order: "<index> <word>"
    bool setToA;          // a set command reached A
    bool setToB;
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
     true},
    {"a failed write is reported with its message, the next is written",
     {},
     false,
     {{"SDI", "F"}},
     {},
     -1,
     true,
     {"0 failed InternalError", "1 written"},
     true,
     true},
    {"closing during a write: the target under way is not reported, nothing more is sent",
     {},
     false,
     {},
     "SDI",
     -1,
     false,
     {},
     true,
     false},
    {"closing during the log-in first: not reported as refused, nothing more is sent",
     "pw",
     true,
     {},
     "L",
     -1,
     false,
     {},
     false,
     false},
    {"the caller stops it before a target: nothing is sent to it",
     {},
     false,
     {},
     {},
     1,
     true,
     {"0 written"},
     true,
     false},
};

}  // namespace

class WriteEachTests : public QObject {
    Q_OBJECT
private slots:
    void eachTargetInTurn_data() {
        QTest::addColumn<int>("row");
        for (int row = 0; row < int(std::size(Cases)); ++row) QTest::newRow(Cases[row].name) << row;
    }
    void eachTargetInTurn() {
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
        shop.onModuleSend = [&](const FakeEndpoint::Sent &s) {
            if (!c.closeAtA.isEmpty() && s.host == IpA && s.data.startsWith(c.closeAtA)) exchange->beginClosing();
        };
        QList<WriteTarget> targets;
        for (const Checker &target : {a, checkerAt(IpB, "0.36.119.2.5.22")})
            targets.append({{target.ip, target.ip, target.mac, QStringLiteral("10.0.0.2"), {}, {}}, false});
        targets[0].logInFirst = c.logInFirstA;

        const PasswordToTry trying(exchange->modulePasswords(), QByteArray("wrong"));
        ModuleCommands commands(*exchange);
        CheckerFrames frames(*exchange);
        QStringList reports;
        const bool finished = writeEach(commands, frames, targets,
                                        {[&](int index) { return index != c.stopBefore; },
                                         [&](int index, const TargetWritten &written) {
                                             reports << QString::number(index) + ' ' + word(written);
                                         }});
        QCOMPARE(finished, c.finished);
        QCOMPARE(reports, c.reports);
        const auto setSent = [&](const QString &ip) {
            const QList<QByteArray> sent = module->sentTo(ip);
            return std::any_of(sent.cbegin(), sent.cend(), [](const QByteArray &d) { return d.startsWith('S'); });
        };
        QCOMPARE(setSent(IpA), c.setToA);
        QCOMPARE(setSent(IpB), c.setToB);
        if (c.logInFirstA && !c.setToA)
            for (const QByteArray &sent : module->sentTo(IpA)) QVERIFY2(sent.startsWith('L'), sent.constData());
    }
};

QTEST_GUILESS_MAIN(WriteEachTests)
#include "write_each_tests.moc"
