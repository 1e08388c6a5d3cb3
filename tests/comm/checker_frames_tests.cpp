// Price checker frames byte for byte, the type query with its acknowledgement, and the
// mode write, against price checkers scripted through the fake shop with a short time-out.
#include "comm/checker_frames.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

using namespace comm;
using common::DisplayMode;
using testsupport::FakeEndpoint;
using testsupport::FakeShop;
using testsupport::finish;
using testsupport::Replies;

// Drives CheckerFrames over a real Exchange whose two endpoints are fakes: a test scripts the
// price checker's reply to a given frame in the shop, runs the request to its end, then compares
// the result and the datagrams recorded by the checker endpoint. The replies are varied one
// property at a time (length, first, third and last byte, sender) to fix what counts as an answer.
// The count of sent datagrams matters as much as the result, since it shows retries,
// acknowledgements and frames sent too early. The objects are built anew for each case, because
// the endpoints keep a record of what was sent.
Q_DECLARE_METATYPE(std::optional<common::DisplayMode>)

namespace {
// Cases that end without an accepted reply have to wait this time-out out, so it sets how long
// they take.
constexpr int ShortTimeoutMs = 30;
const QString Checker = QStringLiteral("10.0.0.5");
QByteArray hex(const char *bytes) { return QByteArray::fromHex(bytes); }
}  // namespace

class CheckerFramesTests : public QObject {
    Q_OBJECT

    testsupport::RecordingMessageBoxes boxes;
    // Both pointers are filled in by exchangeOverFakes in init() and are not deleted here; they
    // are replaced at the next init().
    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<Exchange> exchange;
    std::unique_ptr<FakeShop> shop;
    std::unique_ptr<CheckerFrames> frames;

private slots:
    // Qt Test calls this before every test function and every row of its table. The order is
    // fixed: the exchange call supplies the endpoints that the shop is built on, and the frames
    // work through the exchange.
    void init() {
        boxes.clear();
        exchange = testsupport::exchangeOverFakes(ShortTimeoutMs, module, checker, boxes);
        shop = std::make_unique<FakeShop>(*module, *checker);
        frames = std::make_unique<CheckerFrames>(*exchange);
    }
    void cleanup() {
        // Taken down in the reverse order of init(), so that the frames and the shop are gone
        // before the exchange they were built over.
        frames.reset();
        shop.reset();
        exchange.reset();
    }

    void framesByteForByte_data() {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("type query") << typeQueryFrame() << hex("02803303");
        QTest::newRow("three lines") << modeWriteFrame(DisplayMode::ThreeLines) << hex("0280391b05aaaaaa03");
        QTest::newRow("two lines") << modeWriteFrame(DisplayMode::TwoLines) << hex("0280391b0595959503");
        // Without a mode the frame is empty, not a frame with a default mode in it.
        QTest::newRow("no mode") << modeWriteFrame(std::nullopt) << QByteArray();
    }
    void framesByteForByte() {
        QFETCH(QByteArray, frame);
        QFETCH(QByteArray, bytes);
        // Compared as spaced hex text, so that a failure prints readable bytes.
        QCOMPARE(frame.toHex(' '), bytes.toHex(' '));
    }

    void typeQuery_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<char>("type");
        QTest::addColumn<bool>("threeLine");
        using testsupport::typeReply;
        QTest::newRow("type 2, three-line") << typeReply('2', 0x40) << ReplyStatus::Accepted << '2' << true;
        QTest::newRow("type 2, two-line") << typeReply('2', 0x00) << ReplyStatus::Accepted << '2' << false;
        // BF is every bit except 40, so this row shows that bit 40 alone decides on three lines.
        QTest::newRow("type 2, every other bit") << typeReply('2', char(0xBF)) << ReplyStatus::Accepted << '2' << false;
        QTest::newRow("type 1") << typeReply('1', 0x00) << ReplyStatus::Accepted << '1' << false;
        QTest::newRow("unknown type") << typeReply('7', 0x40) << ReplyStatus::Accepted << '7' << true;
        // One byte more than the 11 of the rows below is still accepted: the type is read at the
        // fourth byte (32, the character 2) and the display bits at the sixth (40), both counted
        // from the front, while the closing 03 is looked for at the very end.
        QTest::newRow("12 bytes") << hex("02803332004000000000aa03") << ReplyStatus::Accepted << '2' << true;
        // Begins and ends correctly but is one byte short of 11, so it counts as no answer, and
        // type and threeLine keep their empty values.
        QTest::newRow("10 bytes") << hex("028033320040000000"
                                         "03")
                                  << ReplyStatus::NoAnswer << char(0) << false;
        QTest::newRow("first byte not STX") << hex("01803332004000000000"
                                                   "03")
                                            << ReplyStatus::NoAnswer << char(0) << false;
        QTest::newRow("third byte not 3") << hex("02803932004000000000"
                                                 "03")
                                          << ReplyStatus::NoAnswer << char(0) << false;
        QTest::newRow("last byte not ETX") << hex("02803332004000000000"
                                                  "04")
                                           << ReplyStatus::NoAnswer << char(0) << false;
    }
    void typeQuery() {
        QFETCH(QByteArray, reply);
        QFETCH(ReplyStatus, status);
        QFETCH(char, type);
        QFETCH(bool, threeLine);
        shop->answer(Checker, typeQueryFrame(), Replies{reply});
        const CheckerType result = finish(frames->queryCheckerType(Checker));
        QCOMPARE(result.status, status);
        QCOMPARE(result.type, type);
        QCOMPARE(result.threeLine, threeLine);
        // One frame, no retry; an accepted reply, and only that, is acknowledged.
        const QList<QByteArray> sent = checker->sentTo(Checker);
        // Two datagrams are the query and its acknowledgement; one is the query alone, so a
        // rejected reply leads neither to an acknowledgement nor to a second query.
        QCOMPARE(sent.size(), status == ReplyStatus::Accepted ? 2 : 1);
        QCOMPARE(sent.front(), typeQueryFrame());
        QVERIFY(module->sent.isEmpty());
    }

    void acknowledgementEchoesTheSecondByteToTheSender() {
        // C7 differs from the 80 in the query's own second byte, so an acknowledgement that copied
        // from the query or used a constant would show.
        const QByteArray reply = testsupport::typeReply('1', 0, char(0xC7));
        shop->answer(Checker, typeQueryFrame(), Replies{reply});
        // Sent one level below queryCheckerType, because only the Answer carries the raw reply
        // that is compared here.
        const Answer answer = finish(frames->sendCheckerFrame(Checker, typeQueryFrame(), ReplyKind::CheckerType));
        QCOMPARE(answer.status, ReplyStatus::Accepted);
        QCOMPARE(answer.reply, reply);  // the whole frame, for the type and the display mode in it
        QCOMPARE(checker->sent.size(), 2);
        QCOMPARE(checker->sent[1].host, Checker);
        QCOMPARE(checker->sent[1].port, quint16(1001));
        QCOMPARE(checker->sent[1].data.toHex(' '), hex("02c70603").toHex(' '));
    }

    // One frame out per price checker: a mode write begun while the type query waits goes out
    // once the query has ended, and the acknowledgement that answers it (long enough to look
    // like a type frame) was never a type reply.
    void aSecondFrameToTheSamePriceCheckerWaitsForTheFirstToEnd() {
        // Eleven bytes from 02 to 03 with 32 and 40 where a type reply has its type and display
        // bits; only the third byte, 06 instead of 33, tells the two apart. The same bytes do
        // satisfy a mode write.
        const QByteArray longAck = hex("02800632004000000000"
                                       "03");
        shop->answer(Checker, typeQueryFrame(), Replies{longAck});
        shop->answer(Checker, modeWriteFrame(DisplayMode::ThreeLines), Replies{longAck});
        Task<CheckerType> query = frames->queryCheckerType(Checker);
        Task<bool> mode = frames->writeCheckerMode(DisplayMode::ThreeLines, Checker);
        qsizetype sentWhenTheQueryEnded = -1;
        // The query is started first and so has the price checker to itself; its callback notes
        // how many datagrams had left at the moment it ended.
        query.start([&] { sentWhenTheQueryEnded = checker->sent.size(); });
        mode.start([] {});
        QTRY_VERIFY(query.finished() && mode.finished());
        // One means that the mode frame had not left yet and that the long answer was not
        // acknowledged.
        QCOMPARE(sentWhenTheQueryEnded, 1);
        const CheckerType type = query.result();
        QCOMPARE(type.status, ReplyStatus::NoAnswer);
        QCOMPARE(type.type, char(0));
        QCOMPARE(type.threeLine, false);
        QVERIFY(mode.result());
        QCOMPARE(checker->sentData(), (QList<QByteArray>{typeQueryFrame(), modeWriteFrame(DisplayMode::ThreeLines)}));
    }

    void typeReplyFromAnotherAddressIsNeitherAcceptedNorAcknowledged() {
        // The reply itself is a valid one, accepted in the typeQuery table; only the sender's
        // address differs from the address asked.
        shop->answer(Checker, typeQueryFrame(), Replies{testsupport::typeReply('2', 0x40)}, "10.0.0.66");
        QCOMPARE(finish(frames->queryCheckerType(Checker)).status, ReplyStatus::NoAnswer);
        QCOMPARE(checker->sent.size(), 1);
    }

    void modeWrite_data() {
        // QFETCH and addColumn can carry this optional only because its metatype is declared at
        // the top, outside the unnamed namespace.
        QTest::addColumn<std::optional<DisplayMode>>("mode");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<bool>("written");
        const std::optional<DisplayMode> three = DisplayMode::ThreeLines, two = DisplayMode::TwoLines, none;
        QTest::newRow("three lines") << three << hex("02000603") << hex("0280391b05aaaaaa03") << true;
        // Five bytes pass: the 06 is looked for at the third byte and the 03 at the last, whatever
        // lies between. The second byte is free too, 55 here and 00 in the row above.
        QTest::newRow("two lines, longer answer") << two << hex("025506aa03") << hex("0280391b0595959503") << true;
        QTest::newRow("two lines") << two << hex("02550603") << hex("0280391b0595959503") << true;
        // The empty frame is still sent as one datagram, and a valid answer to it makes the write
        // count as done.
        QTest::newRow("no mode: empty datagram, still awaited") << none << hex("02000603") << QByteArray() << true;
        // With three bytes the third is also the last, so it cannot be both 06 and 03.
        QTest::newRow("3-byte answer") << three << hex("020603") << hex("0280391b05aaaaaa03") << false;
        QTest::newRow("third byte not ACK") << three << hex("02001503") << hex("0280391b05aaaaaa03") << false;
        QTest::newRow("last byte not ETX") << three << hex("02000602") << hex("0280391b05aaaaaa03") << false;
        QTest::newRow("silent") << three << QByteArray() << hex("0280391b05aaaaaa03") << false;
    }
    void modeWrite() {
        QFETCH(std::optional<DisplayMode>, mode);
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, frame);
        QFETCH(bool, written);
        // The shop is keyed by the expected frame, so a wrong frame would also go unanswered. An
        // empty answer in the table stands for silence and is passed as nullopt, not as an empty
        // reply.
        shop->answer(Checker, frame, answer.isEmpty() ? Replies{std::nullopt} : Replies{answer});
        QCOMPARE(finish(frames->writeCheckerMode(mode, Checker)), written);
        QCOMPARE(checker->sent.size(), 1);  // nothing is sent back for a mode answer
        QCOMPARE(checker->sent[0].data, frame);
        QCOMPARE(checker->sent[0].port, quint16(1001));
    }

    // A frame that could not leave ends its request at once, inside its start: nothing waits
    // for a reply that cannot come.
    void failedSendReturnsAtOnceWithoutWaiting() {
        // From here on each send by the checker endpoint fails, for all three requests below.
        checker->failCode = 10048;
        // Takes any of the task types. The check uses qFatal because QVERIFY leaves with a plain
        // return, which does not fit a lambda that returns a value; result() is read only once the
        // task has finished.
        const auto endedAtOnce = [](auto task) {
            task.start([] {});
            if (!task.finished()) qFatal("the request waited although its frame was not sent");
            return task.result();
        };
        QCOMPARE(endedAtOnce(frames->sendCheckerFrame(Checker, typeQueryFrame(), ReplyKind::CheckerType)).status,
                 ReplyStatus::NotSent);
        // The mode write reports a bare bool, so a frame that was not sent looks the same here as
        // an answer that never came.
        QVERIFY(!endedAtOnce(frames->writeCheckerMode(DisplayMode::ThreeLines, Checker)));
        QCOMPARE(endedAtOnce(frames->queryCheckerType(Checker)).status, ReplyStatus::NotSent);
        QVERIFY(checker->sent.isEmpty());
    }
};

QTEST_GUILESS_MAIN(CheckerFramesTests)
#include "checker_frames_tests.moc"
