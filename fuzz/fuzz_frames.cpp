// Fuzzing of the price checker frame rules: judgeReply for every kind, the acknowledgement of a
// type reply, and queryCheckerType with any answers arriving in its wait, from the price checker
// or another host, on either endpoint, with a mode write of the same price checker started in
// between (it waits for the query to end: one command out per device).
//
// Input: a byte of flags (1: the price checker's sends fail; 2: a mode write is started before
// the answer numbered by bits 2-3; bit 4: its mode, bit 5: no mode), then the answers: a sender
// byte (bits 0-1 3: another host, else the price checker; bit 2: arrives on the module endpoint;
// bit 3: noticed through the event loop, else read as pending) and a length-prefixed frame each.
#include "comm/checker_frames.h"
#include "comm/reply_rules.h"
#include "fuzz_input.h"
#include "support/fake_endpoint.h"
#include "support/recording_message_boxes.h"
#include "support/shown_reports.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace comm;
using common::DisplayMode;
using testsupport::FakeEndpoint;

namespace {

const QString Checker = QStringLiteral("192.168.1.20");
const QString Other = QStringLiteral("192.168.1.250");
constexpr int NeverMs = 1000000;  // the exchange's time-out: never comes during a run

void checkRules(const QByteArray &frame) {
    for (int kind = 0; kind <= 255; ++kind) {
        const ReplyKind k = ReplyKind(kind);
        const ReplyVerdict v = judgeReply(k, frame);
        if (k < ReplyKind::ModuleStatus || k > ReplyKind::CheckerAck) FUZZ_CHECK(!v.accepted);
    }
    const ReplyVerdict type = judgeReply(ReplyKind::CheckerType, frame);
    FUZZ_CHECK(type.accepted ==
               (frame.size() > 10 && frame.front() == 0x02 && frame[2] == 0x33 && frame.back() == 0x03));
    if (type.accepted) {
        FUZZ_CHECK(type.status == ReplyStatus::Accepted && type.storesLastReply && type.needsAck);
        const QByteArray ack = typeReplyAck(frame);
        FUZZ_CHECK(ack.size() == 4 && ack[0] == 0x02 && ack[1] == frame[1] && ack[2] == 0x06 && ack[3] == 0x03);
    }
    const ReplyVerdict mode = judgeReply(ReplyKind::CheckerAck, frame);
    FUZZ_CHECK(mode.accepted ==
               (frame.size() > 3 && frame.front() == 0x02 && frame[2] == 0x06 && frame.back() == 0x03));
}

bool hasTypeReplyForm(const QByteArray &frame) {
    return frame.size() > 10 && frame.front() == 0x02 && frame[2] == 0x33 && frame.back() == 0x03;
}

bool hasAckForm(const QByteArray &frame) {
    return frame.size() > 3 && frame.front() == 0x02 && frame[2] == 0x06 && frame.back() == 0x03;
}

struct Arriving {
    QString from;
    QByteArray frame;
    bool onModule;  // on the module endpoint, where no price checker frame is waited for
    bool noticed;   // through the event loop, else read as pending
    bool fromChecker() const { return from == Checker && !onModule; }
};

void runEvents() {
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    new QCoreApplication(*argc, *argv);  // lives until the process ends: no teardown at exit
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    testsupport::RecordingMessageBoxes boxes;  // what the exchange tells the user
    fuzzing::Input in(data, size);
    const std::uint8_t flags = in.byte();
    QList<Arriving> answers;
    while (!in.done() && answers.size() < 8) {
        const std::uint8_t how = in.byte();
        answers.append({how % 4 == 3 ? Other : Checker, in.text(MaxDatagramSize), bool(how & 4), bool(how & 8)});
        checkRules(answers.back().frame);
    }
    const bool sendsFail = flags & 1;
    const bool writes = flags & 2;
    const int writeBefore = flags >> 2 & 3;
    const std::optional<DisplayMode> mode =
        flags & 32 ? std::nullopt : std::optional(flags & 16 ? DisplayMode::TwoLines : DisplayMode::ThreeLines);

    auto moduleOwned = std::make_unique<FakeEndpoint>();
    auto checkerOwned = std::make_unique<FakeEndpoint>();
    FakeEndpoint &module = *moduleOwned, &checker = *checkerOwned;
    Exchange exchange(std::move(moduleOwned), std::move(checkerOwned), NeverMs);
    testsupport::showReportsIn(exchange, boxes);
    CheckerFrames frames(exchange);
    if (sendsFail) checker.failCode = 10065;

    bool queryDone = false, writeDone = false;
    Task<CheckerType> query = frames.queryCheckerType(Checker);
    query.start([&queryDone] { queryDone = true; });
    // What was asked: the type query goes out at once.
    FUZZ_CHECK(sendsFail ? checker.sent.isEmpty()
                         : checker.sent.size() == 1 && checker.sent[0].data == typeQueryFrame());
    FUZZ_CHECK(queryDone == sendsFail);

    Task<bool> write;
    int writeOutFrom = -1;  // the first answer that came after the mode write went out
    int queryEndedAt = -1;  // the answer that ended the query
    const QByteArray writeFrame = modeWriteFrame(mode);
    auto writeWentOut = [&] {
        for (const FakeEndpoint::Sent &sent : checker.sent)
            if (sent.data == writeFrame) return true;
        return false;
    };
    for (int i = 0; i <= answers.size(); ++i) {
        if (writes && i == writeBefore) {
            write = frames.writeCheckerMode(mode, Checker);
            write.start([&writeDone] { writeDone = true; });
            runEvents();
            // It waits for the query to end.
            FUZZ_CHECK(writeWentOut() == (queryDone && !exchange.isClosing()));
        }
        if (writes && writeOutFrom < 0 && writeWentOut()) writeOutFrom = i;
        if (i == answers.size()) break;
        const Arriving &a = answers[i];
        FakeEndpoint &endpoint = a.onModule ? module : checker;
        if (a.noticed) {
            endpoint.deliver(a.frame, a.from);
        } else {
            endpoint.arrivedUnnoticed(a.frame, a.from);
            exchange.readAllPending();
        }
        runEvents();
        if (queryDone && queryEndedAt < 0) queryEndedAt = i;
    }
    const bool queryWaited = !queryDone;
    const bool wrote = write.valid();  // fewer answers than the write was to come before: none
    exchange.beginClosing();           // what still waits ends
    FUZZ_CHECK(queryDone && (!wrote || writeDone));

    const CheckerType result = query.result();
    // The first type reply from the price checker that was asked answers the query.
    int expected = -1;
    if (!sendsFail)
        for (int i = 0; i < answers.size() && expected < 0; ++i)
            if (answers[i].fromChecker() && hasTypeReplyForm(answers[i].frame)) expected = i;
    if (result.status == ReplyStatus::Accepted) {
        FUZZ_CHECK(expected >= 0 && queryEndedAt == expected);
        const QByteArray &reply = answers[expected].frame;
        FUZZ_CHECK(judgeReply(ReplyKind::CheckerType, reply).accepted);
        FUZZ_CHECK(result.type == reply[3] && result.threeLine == ((reply[5] & 0x40) != 0));
    } else {
        FUZZ_CHECK(result.status == ReplyStatus::NotSent && (sendsFail || queryWaited));
        FUZZ_CHECK(expected < 0 && result.type == 0 && !result.threeLine);
    }

    // Acknowledgements go only to the price checker that was asked, one for its type reply.
    int acks = 0;
    for (const FakeEndpoint::Sent &sent : checker.sent) {
        FUZZ_CHECK(sent.host == Checker && sent.port == CheckerPort);
        if (sent.data.size() == 4 && sent.data[2] == 0x06) {
            FUZZ_CHECK(result.status == ReplyStatus::Accepted && sent.data == typeReplyAck(answers[expected].frame));
            ++acks;
        }
    }
    FUZZ_CHECK(acks == (result.status == ReplyStatus::Accepted ? 1 : 0));
    FUZZ_CHECK(module.sent.isEmpty());

    if (wrote) {
        // Acknowledged by the first acknowledgement from the price checker after it went out.
        bool acknowledged = false;
        if (writeOutFrom >= 0)
            for (int i = writeOutFrom; i < answers.size() && !acknowledged; ++i)
                acknowledged = answers[i].fromChecker() && hasAckForm(answers[i].frame);
        FUZZ_CHECK(write.result() == acknowledged);
    }
    // A failed send ends the program after one warning; nothing else shows a box.
    FUZZ_CHECK(boxes.shown.size() == (sendsFail ? 1 : 0));
    runEvents();  // nothing of this run is left for the next
    return 0;
}
