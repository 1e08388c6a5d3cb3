// Fuzzing of the price checker frame rules: judgeReply for every kind, the acknowledgement of a
// type reply, and queryCheckerType's reading of lastReply after its exchange, also when other
// datagrams or another exchange (a user's command run inside the wait) come between.
//
// Input: a byte of flags (1: lastReply holds the first datagram beforehand; 2: a mode write
// is started inside the wait, before the datagram numbered by bits 2-3; bit 4: its mode), then datagrams that
// arrive in the type query's wait: a sender byte and a length-prefixed frame each.
#include "comm/checker_frames.h"
#include "comm/reply_rules.h"
#include "fuzz_input.h"
#include "support/fake_endpoint.h"
#include "support/recording_message_boxes.h"
#include "support/shown_reports.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

using namespace comm;
using common::DisplayMode;
using testsupport::FakeEndpoint;

namespace {

const QString Checker = QStringLiteral("192.168.1.20");
const QString Other = QStringLiteral("192.168.1.250");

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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    new QCoreApplication(*argc, *argv);  // lives until the process ends: no teardown at exit
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    testsupport::RecordingMessageBoxes boxes;  // what the exchange tells the user, unread
    fuzzing::Input in(data, size);
    const std::uint8_t flags = in.byte();
    QList<QPair<QString, QByteArray>> answers;
    while (!in.done() && answers.size() < 8) {
        const QString from = in.byte() % 4 == 3 ? Other : Checker;
        answers.append({from, in.text(MaxDatagramSize)});
        checkRules(answers.back().second);
    }

    auto checkerOwned = std::make_unique<FakeEndpoint>();
    FakeEndpoint &checker = *checkerOwned;
    Exchange exchange(std::make_unique<FakeEndpoint>(), std::move(checkerOwned), /*timeoutMs=*/0);
    testsupport::showReportsIn(exchange, boxes);
    CheckerFrames frames(exchange);
    if (flags & 1) exchange.state().lastReply = answers.value(0).second;  // left by an earlier exchange
    // The datagrams arrive in the type query's wait, the first event it processes after its send.
    for (int i = 0; i <= answers.size(); ++i) {
        // A command of the user, run inside the wait, takes over the one exchange.
        if ((flags & 2) && i == (flags >> 2 & 3))
            QTimer::singleShot(0, &exchange, [&] {
                frames.writeCheckerMode(flags >> 4 & 1 ? DisplayMode::TwoLines : DisplayMode::ThreeLines, Checker);
            });
        if (i < answers.size()) checker.deliver(answers[i].second, answers[i].first);
    }

    const CheckerType result = frames.queryCheckerType(Checker);
    const QByteArray &last = exchange.state().lastReply;
    if (result.status == ReplyStatus::Accepted) {
        // The type and flag come from a type reply that the kind-4 rules accept.
        FUZZ_CHECK(judgeReply(ReplyKind::CheckerType, last).accepted);
        FUZZ_CHECK(result.type == last[3] && result.threeLine == ((last[5] & 0x40) != 0));
    } else {
        FUZZ_CHECK(result.type == 0 && !result.threeLine);
    }
    // Acknowledgements go only to the price checker that was asked.
    for (const FakeEndpoint::Sent &sent : checker.sent) FUZZ_CHECK(sent.host == Checker);
    QCoreApplication::processEvents();  // nothing of this run is left for the next
    return 0;
}
