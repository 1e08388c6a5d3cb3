// Which replies a wait accepts, and with what status, by the kind of reply it waits for; the
// acknowledgement of a type reply.
#include "comm/exchange_state.h"
#include "comm/reply_rules.h"
#include "support/comm_metatypes.h"

#include <QtTest>

using namespace comm;

// Checks how judgeReply rates a raw reply against the kind being waited for, and which short frame
// typeReplyAck builds. Qt Test runs each _data slot first, then calls the slot of the same name
// without the suffix once per row. Module replies are a leading letter with optional text, while
// checker replies are binary frames judged by length and fixed bytes. A row carries all of its
// input, so rows do not depend on their order.
class ReplyRulesTests : public QObject {
    Q_OBJECT
private slots:
    void moduleReplies_data() {
        QTest::addColumn<ReplyKind>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("A") << ReplyKind::ModuleStatus << QByteArray("A") << true << ReplyStatus::Accepted << false;
        QTest::newRow("A with text, a status reply")
            << ReplyKind::ModuleStatus << QByteArray("Axyz") << true << ReplyStatus::Accepted << false;
        // A refusal still counts as accepted: the flag says that the reply fits the kind awaited,
        // and the status carries what the letter means.
        QTest::newRow("C") << ReplyKind::ModuleStatus << QByteArray("C") << true << ReplyStatus::UnknownCommand
                           << false;
        QTest::newRow("F") << ReplyKind::ModuleData << QByteArray("Fzz") << true << ReplyStatus::InternalError << true;
        QTest::newRow("D") << ReplyKind::ModuleData << QByteArray("D") << true << ReplyStatus::AccessDenied << true;
        // The kind, not the letter, decides whether the reply is kept: the same bytes give false
        // here for a status and true in the next row for a get.
        QTest::newRow("C with an ID, a status reply")
            << ReplyKind::ModuleStatus << QByteArray("C|k3Zq") << true << ReplyStatus::UnknownCommand << false;
        QTest::newRow("C with an ID, a get's reply")
            << ReplyKind::ModuleData << QByteArray("C|k3Zq") << true << ReplyStatus::UnknownCommand << true;
        QTest::newRow("A with a value, a get's reply")
            << ReplyKind::ModuleData << QByteArray("A192.168.1.7") << true << ReplyStatus::Accepted << true;
        QTest::newRow("R: busy") << ReplyKind::ModuleStatus << QByteArray("R") << true << ReplyStatus::Busy << false;
        QTest::newRow("R with an ID, a get's reply")
            << ReplyKind::ModuleData << QByteArray("R|k3Zq") << true << ReplyStatus::Busy << true;
        QTest::newRow("unknown letter") << ReplyKind::ModuleStatus << QByteArray("Q") << false << ReplyStatus::Accepted
                                        << false;
        QTest::newRow("lower-case a") << ReplyKind::ModuleStatus << QByteArray("a") << false << ReplyStatus::Accepted
                                      << false;
        QTest::newRow("empty") << ReplyKind::ModuleData << QByteArray() << false << ReplyStatus::Accepted << false;
        QTest::newRow("nothing expected")
            << ReplyKind::None << QByteArray("A") << false << ReplyStatus::Accepted << false;
        // The cast yields a value without an enumerator, so judgeReply must reject it even though
        // "A" is a valid letter.
        QTest::newRow("no such kind (6)") << ReplyKind(6) << QByteArray("A") << false << ReplyStatus::Accepted << false;
        QTest::newRow("no such kind (255)")
            << ReplyKind(255) << QByteArray("A") << false << ReplyStatus::Accepted << false;
    }
    void moduleReplies() {
        QFETCH(ReplyKind, kind);
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QFETCH(ReplyStatus, status);
        QFETCH(bool, keeps);
        const ReplyVerdict verdict = judgeReply(kind, reply);
        QCOMPARE(verdict.accepted, accepted);
        // Status and keeps count only for an accepted reply; rejected rows fill those columns with
        // placeholders that are not compared.
        if (verdict.accepted) {
            QCOMPARE(verdict.status, status);
            QCOMPARE(verdict.storesLastReply, keeps);
        }
    }
    void checkerFrames_data() {
        QTest::addColumn<ReplyKind>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        // Ten bytes and a closing 03 make eleven. Index 0 is STX (02), index 2 is the character 3
        // (0x33) and index 10 is ETX (03); the rows below spoil one of these at a time.
        const QByteArray type11 = QByteArray::fromHex("02773332004000000000"
                                                      "03");
        QTest::newRow("type reply of 11 bytes") << ReplyKind::CheckerType << type11 << true;
        // The start, third byte and end are right here, so only the length of 10 can cause the
        // rejection.
        QTest::newRow("type reply of 10 bytes") << ReplyKind::CheckerType
                                                << QByteArray::fromHex("027733320040000000"
                                                                       "03")
                                                << false;
        // replace() changes the array in place, so each row alters its own copy and type11 stays
        // intact.
        QTest::newRow("type reply without STX")
            << ReplyKind::CheckerType << QByteArray(type11).replace(0, 1, "\x01") << false;
        QTest::newRow("type reply, third byte not 3")
            << ReplyKind::CheckerType << QByteArray(type11).replace(2, 1, "4") << false;
        QTest::newRow("type reply without ETX")
            << ReplyKind::CheckerType << QByteArray(type11).replace(10, 1, "\x04") << false;
        QTest::newRow("mode answer of 4 bytes") << ReplyKind::CheckerAck << QByteArray::fromHex("02990603") << true;
        QTest::newRow("mode answer, longer")
            << ReplyKind::CheckerAck << QByteArray::fromHex("0280060000000003") << true;
        QTest::newRow("mode answer of 3 bytes") << ReplyKind::CheckerAck << QByteArray::fromHex("020603") << false;
        QTest::newRow("mode answer, third not ACK")
            << ReplyKind::CheckerAck << QByteArray::fromHex("02800503") << false;
        QTest::newRow("mode answer as type reply")
            << ReplyKind::CheckerType << QByteArray::fromHex("02800603") << false;
        QTest::newRow("module letter as frame") << ReplyKind::CheckerAck << QByteArray("A") << false;
        QTest::newRow("empty") << ReplyKind::CheckerType << QByteArray() << false;
    }
    void checkerFrames() {
        QFETCH(ReplyKind, kind);
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        const ReplyVerdict verdict = judgeReply(kind, reply);
        QCOMPARE(verdict.accepted, accepted);
        if (accepted) {
            QCOMPARE(verdict.storesLastReply, true);
            // Both checker kinds keep their reply, but only a type reply has to be acknowledged.
            QCOMPARE(verdict.needsAck, kind == ReplyKind::CheckerType);
        }
    }
    void ackEchoesSecondByte() {
        // The second byte, ab, is carried over between STX and ACK, ETX. It differs from the 77
        // used in the table, so a fixed answer would not pass.
        QCOMPARE(typeReplyAck(QByteArray::fromHex("02ab3332004000000000"
                                                  "03")),
                 QByteArray::fromHex("02ab0603"));
    }
};

QTEST_GUILESS_MAIN(ReplyRulesTests)
#include "reply_rules_tests.moc"
