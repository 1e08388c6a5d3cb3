// The read-back's rules told the replies and time-outs of a scripted module, try by try, with
// no exchange and no timers: the gets they ask for, the verdict and what the module showed.
#include "comm/command_ids.h"
#include "comm/read_back_rules.h"
#include "comm/reply_rules.h"
#include "support/comm_metatypes.h"

#include <QtTest>

using namespace comm;

namespace {

constexpr std::uint8_t Tries = 3;

// What a read-back against a scripted module came to.
struct Outcome {
    SettingCheck check;
    QByteArray gets;  // "#" a get with an ID after "|", "$" after the byte 166, "." none
    QSet<QByteArray> idsSent;
    int strays = 0;
    int timeOuts = 0;
};

// Runs `rules` against a module that answers the n-th get carrying an ID with the n-th entry
// of `suffixed` and the n-th get without one with the n-th of `plain` (";" between gets, the
// last repeats; "," between the replies to one get, in the order they come; "-" or nothing:
// silence). "#" at the end of a reply appends the get's own ID, "@" that of the get with an
// ID before it (or another one), after the get's separator. The exchange's irregularities
// are counted as it counts them: a time-out, and a datagram that settles nothing (one that
// is no reply, or comes after its try is over).
Outcome run(ReadBackRules &rules, const QByteArray &suffixed, const QByteArray &plain, int &irregularities) {
    Outcome outcome;
    const QList<QByteArray> suffixedPerGet = suffixed.split(';'), plainPerGet = plain.split(';');
    int suffixedGets = 0, plainGets = 0;
    QByteArray previousId = "zzzz";
    while (!rules.finished()) {
        const ReplyWithId get = splitCommandId(rules.startTry(irregularities));
        [&] { QCOMPARE(get.body, QByteArray("GPN")); }();
        outcome.gets += get.id.isEmpty() ? '.' : get.separator == BrokenBarSeparator ? '$' : '#';
        if (!get.id.isEmpty()) outcome.idsSent.insert(get.id);
        const QByteArray script = get.id.isEmpty()
                                      ? plainPerGet.at(std::min<int>(plainGets++, plainPerGet.size() - 1))
                                      : suffixedPerGet.at(std::min<int>(suffixedGets++, suffixedPerGet.size() - 1));
        bool tryOver = false;
        for (QByteArray reply : script.split(',')) {
            if (reply.isEmpty() || reply == "-") continue;
            if (reply.endsWith('#')) reply = withCommandId(reply.chopped(1), get.id, get.separator);
            if (reply.endsWith('@')) reply = withCommandId(reply.chopped(1), previousId, get.separator);
            const ReplyVerdict verdict = judgeReply(ReplyKind::ModuleData, reply);
            if (tryOver || !verdict.accepted) {
                ++irregularities;
                continue;
            }
            tryOver = rules.reply(verdict.status, reply, irregularities) == ReadBackRules::Step::TryOver;
        }
        if (!tryOver) {
            ++irregularities;
            ++outcome.timeOuts;
            rules.timedOut(irregularities);
        }
        if (!get.id.isEmpty()) previousId = get.id;
    }
    outcome.check = rules.verdict();
    outcome.strays = rules.straysRejected();
    return outcome;
}

}  // namespace

class ReadBackRulesTests : public QObject {
    Q_OBJECT

private slots:
    // Each row: the module's ID support before the check (after "|" unless the row's name
    // begins with "166"), its scripts (see run()), the verdict, the gets sent, the support
    // after the check, whether the verdict is to be remembered, the replies passed over.
    void readBack_data() {
        QTest::addColumn<IdSupport>("known");
        QTest::addColumn<QByteArray>("suffixed");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("otherValue");
        QTest::addColumn<bool>("unreportable");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<QByteArray>("gets");
        QTest::addColumn<IdSupport>("support");
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<int>("strays");
        constexpr IdSupport notProbed = IdSupport::NotProbed, echoes = IdSupport::Echoes, none = IdSupport::None;
        constexpr ReplyStatus accepted = ReplyStatus::Accepted, unknown = ReplyStatus::UnknownCommand,
                              denied = ReplyStatus::AccessDenied, failed = ReplyStatus::InternalError,
                              busy = ReplyStatus::Busy, noAnswer = ReplyStatus::NoAnswer;
        // A module known to have no IDs: the value, or another one, or refusals.
        QTest::newRow("plain: value at once") << none << QByteArray() << QByteArray("A1001") << true << false << false
                                              << accepted << QByteArray(".") << none << false << 0;
        QTest::newRow("plain: module's spelling") << none << QByteArray() << QByteArray("A01001") << true << false
                                                  << false << accepted << QByteArray(".") << none << false << 0;
        QTest::newRow("plain: late ack and refusal first")
            << none << QByteArray() << QByteArray("A,C,A1001") << true << false << false << accepted << QByteArray(".")
            << none << false << 2;
        QTest::newRow("plain: another value first") << none << QByteArray() << QByteArray("A1,A1001") << true << false
                                                    << false << accepted << QByteArray(".") << none << false << 1;
        QTest::newRow("plain: another value only") << none << QByteArray() << QByteArray("A1") << false << true << false
                                                   << accepted << QByteArray(".") << none << false << 1;
        QTest::newRow("plain: refused") << none << QByteArray() << QByteArray("D") << false << false << false << denied
                                        << QByteArray("...") << none << false << 0;
        QTest::newRow("plain: internal error") << none << QByteArray() << QByteArray("F") << false << false << false
                                               << failed << QByteArray("...") << none << false << 0;
        QTest::newRow("plain: busy, not asked again") << none << QByteArray() << QByteArray("R") << false << false
                                                      << false << busy << QByteArray(".") << none << false << 0;
        QTest::newRow("plain: late ack and busy first")
            << none << QByteArray() << QByteArray("A,R,A1001") << true << false << false << accepted << QByteArray(".")
            << none << false << 2;
        QTest::newRow("plain: silent") << none << QByteArray() << QByteArray() << false << false << false << noAnswer
                                       << QByteArray("...") << none << false << 0;
        // Only a module that answers every try "C" and nothing else cannot report the setting.
        QTest::newRow("plain: C at every try") << none << QByteArray() << QByteArray("C") << false << false << true
                                               << unknown << QByteArray("...") << none << false << 0;
        QTest::newRow("plain: one try silent") << none << QByteArray() << QByteArray("C;-;C") << false << false << false
                                               << unknown << QByteArray("...") << none << false << 1;
        QTest::newRow("plain: last try silent") << none << QByteArray() << QByteArray("C;C;-") << false << false
                                                << false << unknown << QByteArray("...") << none << false << 0;
        QTest::newRow("plain: one try refused") << none << QByteArray() << QByteArray("C;D;C") << false << false
                                                << false << unknown << QByteArray("...") << none << false << 0;
        QTest::newRow("plain: value at the second try")
            << none << QByteArray() << QByteArray("C;A1001") << true << false << false << accepted << QByteArray("..")
            << none << false << 0;
        // After a time-out the path is irregular: a refusal may be another request's, and the
        // try is waited out; it still counts as refused.
        QTest::newRow("plain: refusals after a time-out wait their try out")
            << none << QByteArray() << QByteArray("-;C") << false << false << false << unknown << QByteArray("...")
            << none << false << 2;
        // A module known to repeat IDs.
        QTest::newRow("value with the ID") << echoes << QByteArray("A1001#") << QByteArray() << true << false << false
                                           << accepted << QByteArray("#") << echoes << false << 0;
        QTest::newRow("stray with another ID and the value, then the answer")
            << echoes << QByteArray("A1001@,A1#") << QByteArray() << false << true << false << accepted
            << QByteArray("#") << echoes << false << 1;
        QTest::newRow("stray without an ID and the value, then the answer")
            << echoes << QByteArray("A1001,A1#") << QByteArray() << false << true << false << accepted
            << QByteArray("#") << echoes << false << 1;
        QTest::newRow("strays only") << echoes << QByteArray("A1001,A1@") << QByteArray() << false << false << false
                                     << noAnswer << QByteArray("###") << echoes << false << 6;
        QTest::newRow("late answer to the try before, with the value")
            << echoes << QByteArray("-;A1001@") << QByteArray() << true << false << false << accepted
            << QByteArray("##") << echoes << false << 0;
        QTest::newRow("late answer to the try before, another value, then the answer")
            << echoes << QByteArray("-;A1@,A1001#") << QByteArray() << true << false << false << accepted
            << QByteArray("##") << echoes << false << 1;
        QTest::newRow("refused with the ID") << echoes << QByteArray("D#") << QByteArray() << false << false << false
                                             << denied << QByteArray("###") << echoes << false << 0;
        QTest::newRow("unknown name with the ID at every try")
            << echoes << QByteArray("C#") << QByteArray() << false << false << true << unknown << QByteArray("###")
            << echoes << false << 0;
        QTest::newRow("unknown name, one try silent")
            << echoes << QByteArray("C#;-;C#") << QByteArray() << false << false << false << unknown
            << QByteArray("###") << echoes << false << 0;
        // A module that leaves the ID off its refusals: on a regular path the refusal is the
        // get's own; after a stray it refuses the try, but shows no setting it cannot report.
        QTest::newRow("unknown name without the ID at every try")
            << echoes << QByteArray("C") << QByteArray() << false << false << true << unknown << QByteArray("###")
            << echoes << false << 0;
        QTest::newRow("busy without the ID") << echoes << QByteArray("R") << QByteArray() << false << false << false
                                             << busy << QByteArray("#") << echoes << false << 0;
        QTest::newRow("a stray, then a refusal without the ID")
            << echoes << QByteArray("A1,C") << QByteArray() << false << false << false << unknown << QByteArray("###")
            << echoes << false << 6;
        QTest::newRow("a refusal without the ID, then the value with it")
            << echoes << QByteArray("A1,D,A1001#") << QByteArray() << true << false << false << accepted
            << QByteArray("#") << echoes << false << 2;
        QTest::newRow("166: value with the ID") << echoes << QByteArray("A1001#") << QByteArray() << true << false
                                                << false << accepted << QByteArray("$") << echoes << false << 0;
        // The probe of a module not asked yet.
        QTest::newRow("probe: value with the ID") << notProbed << QByteArray("A1001#") << QByteArray() << true << false
                                                  << false << accepted << QByteArray("#") << echoes << true << 0;
        QTest::newRow("probe: a stray without an ID first does not switch IDs off")
            << notProbed << QByteArray("A1,A1001#") << QByteArray() << true << false << false << accepted
            << QByteArray("#") << echoes << true << 1;
        QTest::newRow("probe: silent, then the value with the ID")
            << notProbed << QByteArray("-;A1001#") << QByteArray() << true << false << false << accepted
            << QByteArray("##") << echoes << true << 0;
        QTest::newRow("probe: the first try's late answer shows IDs")
            << notProbed << QByteArray("-;A1@,A1") << QByteArray() << false << false << false << noAnswer
            << QByteArray("###") << echoes << true << 2 + 2;
        // Answered without the ID after "|": probed again after the byte 166.
        QTest::newRow("probe: the value with the ID after 166")
            << notProbed << QByteArray("C;A1001#") << QByteArray() << true << false << false << accepted
            << QByteArray("#$") << echoes << true << 1;
        QTest::newRow("probe: plain value") << notProbed << QByteArray("A1001") << QByteArray() << true << false
                                            << false << accepted << QByteArray("#$") << none << true << 0;
        QTest::newRow("probe: plain other value") << notProbed << QByteArray("A1") << QByteArray() << false << true
                                                  << false << accepted << QByteArray("#$") << none << true << 0;
        QTest::newRow("probe: the ID after | dropped, 166 refused")
            << notProbed << QByteArray("A1001;C") << QByteArray() << true << false << false << accepted
            << QByteArray("#$") << none << true << 0;
        // Two replies to one probe: one was a stray, and the module's own answer may have been lost.
        QTest::newRow("probe: two plain replies, asked again, no verdict to remember")
            << notProbed << QByteArray("A1,A1001") << QByteArray() << true << false << false << accepted
            << QByteArray("##$") << none << false << 0;
        QTest::newRow("probe: two plain replies, then the value with the ID")
            << notProbed << QByteArray("A1,A1001;A1001#") << QByteArray() << true << false << false << accepted
            << QByteArray("##") << echoes << true << 2;
        QTest::newRow("probe refused: asked again without the ID")
            << notProbed << QByteArray("C") << QByteArray("A1001") << true << false << false << accepted
            << QByteArray("#$.") << none << true << 0;
        QTest::newRow("probe refused: read as before, other value")
            << notProbed << QByteArray("C") << QByteArray("A1") << false << true << false << accepted
            << QByteArray("#$.") << none << true << 1;
        QTest::newRow("probe refused: a module that cannot report it")
            << notProbed << QByteArray("C") << QByteArray("C") << false << false << true << unknown
            << QByteArray("#$...") << none << true << 0;
        // A module known to have none: the gets go out as always.
        QTest::newRow("no IDs") << none << QByteArray("A1001#") << QByteArray("A1001") << true << false << false
                                << accepted << QByteArray(".") << none << false << 0;
    }
    void readBack() {
        QFETCH(IdSupport, known);
        QFETCH(QByteArray, suffixed);
        QFETCH(QByteArray, plain);
        QFETCH(bool, held);
        QFETCH(bool, otherValue);
        QFETCH(bool, unreportable);
        QFETCH(ReplyStatus, status);
        QFETCH(QByteArray, gets);
        QFETCH(IdSupport, support);
        QFETCH(bool, remembered);
        QFETCH(int, strays);
        ReadBackIds ids;
        ids.support = known;
        if (QByteArray(QTest::currentDataTag()).startsWith("166")) ids.separator = BrokenBarSeparator;
        int irregularities = 7;  // what came before the write
        ids.irregularitiesAtStart = irregularities;
        ReadBackRules rules("PN", "1001", Tries, ids, irregularities);
        const Outcome outcome = run(rules, suffixed, plain, irregularities);
        QCOMPARE(outcome.check.held, held);
        QCOMPARE(outcome.check.otherValue, otherValue);
        QCOMPARE(outcome.check.unreportable, unreportable);
        if (!held && !otherValue) QCOMPARE(outcome.check.status, status);
        QCOMPARE(outcome.gets, gets);
        // A module that repeats IDs keeps the separator of the get it answered.
        if (support == IdSupport::Echoes)
            QCOMPARE(ids.separator, gets.endsWith('$') ? BrokenBarSeparator : CommandIdSeparator);
        QCOMPARE(outcome.idsSent.size(), int(gets.count('#') + gets.count('$')));  // a fresh ID for every get
        QCOMPARE(ids.support, support);
        QCOMPARE(ids.verdictToRemember, remembered);
        QCOMPARE(outcome.strays, strays);
        // On a path where every reply answered its own request, a "C" ends its try at once.
        if (unreportable && known != IdSupport::NotProbed) QCOMPARE(outcome.timeOuts, 0);
    }

    // Rules made without IDs read as a module known to have none is read.
    void readWithoutIdsSendsPlainGets() {
        int irregularities = 0;
        ReadBackRules rules("PN", "1001", Tries, irregularities);
        const Outcome outcome = run(rules, QByteArray("A1001#"), QByteArray("A1,A1001"), irregularities);
        QVERIFY(outcome.check.held);
        QCOMPARE(outcome.gets, QByteArray("."));
        QCOMPARE(outcome.strays, 1);
    }

    // No tries: nothing is asked and nothing is known.
    void zeroTriesAskNothing() {
        ReadBackIds ids;
        ReadBackRules rules("PN", "1001", 0, ids, 0);
        QVERIFY(rules.finished());
        QCOMPARE(rules.verdict().status, ReplyStatus::NoAnswer);
        QVERIFY(!rules.verdict().unreportable);
        QCOMPARE(ids.support, IdSupport::NotProbed);
    }

    // A program that closes ends the read: a module that so far answered only "C" is not
    // taken for one that cannot report the setting, and the verdict says the read was cut short
    // (NotSent), so that nothing is told of it.
    void closingEndsTheReadWithoutUnreportable_data() {
        QTest::addColumn<IdSupport>("known");
        QTest::newRow("without IDs") << IdSupport::None;
        QTest::newRow("with IDs") << IdSupport::Echoes;
    }
    void closingEndsTheReadWithoutUnreportable() {
        QFETCH(IdSupport, known);
        ReadBackIds ids;
        ids.support = known;
        ReadBackRules rules("PN", "1001", Tries, ids, 0);
        for (int attempt = 0; attempt < Tries - 1; ++attempt) {
            const ReplyWithId get = splitCommandId(rules.startTry(0));
            const QByteArray refusal = get.id.isEmpty() ? QByteArray("C") : withCommandId("C", get.id, get.separator);
            QCOMPARE(rules.reply(ReplyStatus::UnknownCommand, refusal, 0), ReadBackRules::Step::TryOver);
        }
        QVERIFY(!rules.finished());
        rules.closing();
        QVERIFY(rules.finished());
        QCOMPARE(rules.verdict().status, ReplyStatus::NotSent);
        QVERIFY(!rules.verdict().unreportable);
    }
};

QTEST_GUILESS_MAIN(ReadBackRulesTests)
#include "read_back_rules_tests.moc"
