// Command IDs: their form, how a reply carries one after either separator, how they are drawn.
#include "comm/command_ids.h"
#include "support/comm_metatypes.h"

#include <QtTest>

using namespace comm;

// Checks the ID that a command carries and a reply echoes, with no socket involved: its form, the
// cut of a reply into body and ID, the appending of an ID to a command and the drawing of new
// ones. Qt Test calls a slot ending in _data first and then runs its partner once for every row,
// which QFETCH reads by column name. The slots share no state, so they can run alone or in any
// order.
class CommandIdsTests : public QObject {
    Q_OBJECT
private slots:
    void commandIdForm_data() {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four") << QByteArray("k3Zq") << true;
        // The length may be one to four, so a shorter ID is complete in itself and not a cut-off
        // one.
        QTest::newRow("one") << QByteArray("7") << true;
        QTest::newRow("every kind") << QByteArray("0aZ9") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("five") << QByteArray("k3Zq1") << false;
        QTest::newRow("dash") << QByteArray("k-3") << false;
        QTest::newRow("blank") << QByteArray("k 3") << false;
        QTest::newRow("byte 166") << QByteArray("k\xa6") << false;
        QTest::newRow("separator") << QByteArray("|") << false;
    }
    void commandIdForm() {
        QFETCH(QByteArray, id);
        QFETCH(bool, valid);
        QCOMPARE(isCommandId(id), valid);
    }
    // A reply split into body and ID, and how it stands to the ID "k3Zq" of the get under way.
    void repliesWithCommandIds_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<IdMatch>("match");
        constexpr IdMatch echoed = IdMatch::Echoed, other = IdMatch::OtherId, none = IdMatch::NoId;
        QTest::newRow("value with the ID") << QByteArray("A0|k3Zq") << QByteArray("A0") << QByteArray("k3Zq") << echoed;
        QTest::newRow("letter with the ID") << QByteArray("A|k3Zq") << QByteArray("A") << QByteArray("k3Zq") << echoed;
        QTest::newRow("refusal with the ID") << QByteArray("C|k3Zq") << QByteArray("C") << QByteArray("k3Zq") << echoed;
        QTest::newRow("another ID") << QByteArray("A0|k3Zr") << QByteArray("A0") << QByteArray("k3Zr") << other;
        // Also a valid ID, so it is cut off the body, but it only begins like k3Zq: the match
        // compares whole IDs, not prefixes.
        QTest::newRow("a shorter ID") << QByteArray("A0|k3Z") << QByteArray("A0") << QByteArray("k3Z") << other;
        QTest::newRow("no ID") << QByteArray("A0") << QByteArray("A0") << QByteArray() << none;
        QTest::newRow("empty value, no ID") << QByteArray("A") << QByteArray("A") << QByteArray() << none;
        // Nothing valid follows the bar, so it is not taken for a separator and stays in the body.
        // The next two rows keep theirs for the same reason.
        QTest::newRow("separator alone") << QByteArray("A0|") << QByteArray("A0|") << QByteArray() << none;
        QTest::newRow("too long for an ID") << QByteArray("A0|k3Zqq") << QByteArray("A0|k3Zqq") << QByteArray() << none;
        QTest::newRow("not an ID") << QByteArray("A0|k.3") << QByteArray("A0|k.3") << QByteArray() << none;
        QTest::newRow("after the byte 166")
            << QByteArray("A0\xa6k3Zq") << QByteArray("A0") << QByteArray("k3Zq") << echoed;
        // The cut is at the later of the two separators. Cutting at the bar would leave six bytes
        // after it, too many for an ID, and the reply would count as having none.
        QTest::newRow("the last separator of either")
            << QByteArray("A0|x\xa6k3Zq") << QByteArray("A0|x") << QByteArray("k3Zq") << echoed;
        QTest::newRow("166 before a bar")
            << QByteArray("A0\xa6x|k3Zr") << QByteArray("A0\xa6x") << QByteArray("k3Zr") << other;
        QTest::newRow("separator in the value")
            << QByteArray("Aa|b|k3Zq") << QByteArray("Aa|b") << QByteArray("k3Zq") << echoed;
        QTest::newRow("the ID's text as value") << QByteArray("Ak3Zq") << QByteArray("Ak3Zq") << QByteArray() << none;
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << none;
    }
    void repliesWithCommandIds() {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, id);
        QFETCH(IdMatch, match);
        const ReplyWithId split = splitCommandId(reply);
        QCOMPARE(split.body, body);
        QCOMPARE(split.id, id);
        QCOMPARE(matchCommandId(reply, "k3Zq"), match);
    }
    void commandIdIsAppendedAfterTheSeparator() {
        QCOMPARE(withCommandId("GSA", "k3Zq"), QByteArray("GSA|k3Zq"));
        QCOMPARE(withCommandId("GSA", "k3Zq", BrokenBarSeparator), QByteArray("GSA\xa6k3Zq"));
        QCOMPARE(splitCommandId(withCommandId("GPW", "0")).body, QByteArray("GPW"));
        QCOMPARE(splitCommandId(withCommandId("GPW", "0", BrokenBarSeparator)).separator, BrokenBarSeparator);
        QCOMPARE(splitCommandId(withCommandId("GPW", "0")).separator, CommandIdSeparator);
    }
    void commandIdsFromRandomBits_data() {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("zero") << quint32(0) << QByteArray("0000");
        QTest::newRow("last character") << quint32(61) << QByteArray("z000");
        // The lowest digit comes first: 62 is 0 + 1 * 62, which gives 0, then 1, then two zeros as
        // padding.
        QTest::newRow("second digit") << quint32(62) << QByteArray("0100");
        QTest::newRow("highest of four digits") << quint32(62 * 62 * 62 * 62 - 1) << QByteArray("zzzz");
        // 62 to the fourth power is 14776336, one more than four digits can hold, so the count
        // starts again at 0000.
        QTest::newRow("beyond four digits wraps") << quint32(62 * 62 * 62 * 62) << QByteArray("0000");
        // 0xffffffff leaves 9829855 after that division. The expected ID comes from the function
        // under test, so this row checks the wrap alone and the rows above fix the digits.
        QTest::newRow("all bits") << quint32(0xffffffff) << commandIdFrom(0xffffffffu % (62 * 62 * 62 * 62));
    }
    void commandIdsFromRandomBits() {
        QFETCH(quint32, bits);
        QFETCH(QByteArray, id);
        QCOMPARE(commandIdFrom(bits), id);
        QVERIFY(isCommandId(commandIdFrom(bits)));
    }
    // A random source that repeats itself still gives no ID twice within a write.
    void noCommandIdTwiceWithinAWrite() {
        // The first ID takes draw 5; the second skips the repeated 5 and takes 7; the third skips
        // 5 and 7 and takes 9. That uses all six draws, and one more would reach past the list's
        // end.
        const QList<quint32> draws{5, 5, 7, 5, 7, 9};
        int drawn = 0;
        WriteCommandIds ids([&] { return draws.at(drawn++); });
        QCOMPARE(ids.next(), commandIdFrom(5));
        QCOMPARE(ids.next(), commandIdFrom(7));
        QVERIFY(ids.used(commandIdFrom(7)));
        QVERIFY(!ids.used(commandIdFrom(9)));
        QCOMPARE(ids.next(), commandIdFrom(9));
        QCOMPARE(drawn, 6);
        // The system's source: four characters, never the same twice in a write.
        WriteCommandIds system;
        // A set of its own, so the check does not rest on used(). Repeats are rare here, 1000
        // draws among 14776336 IDs, which is why the fixed draws above are needed to test the
        // redrawing.
        QSet<QByteArray> seen;
        for (int i = 0; i < 1000; ++i) {
            const QByteArray id = system.next();
            QCOMPARE(id.size(), 4);
            QVERIFY(isCommandId(id));
            QVERIFY(!seen.contains(id));
            seen.insert(id);
        }
    }
};

QTEST_GUILESS_MAIN(CommandIdsTests)
#include "command_ids_tests.moc"
