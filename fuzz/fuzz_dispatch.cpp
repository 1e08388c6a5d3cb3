// Fuzzing of dispatchReply: datagrams of any content for every reply kind (0 to 255), from the
// addressed device, another host or any text as sender, dispatched directly or
// arriving on either endpoint, with exchanges begun for one device or a broadcast, failing
// sends and discovery in between. An Exchange over fake endpoints: no sockets.
//
// Input: operations, each an operation byte followed by its arguments (see the switch below).
#include "comm/exchange.h"
#include "comm/reply_rules.h"
#include "fuzz_input.h"
#include "support/fake_endpoint.h"
#include "support/recording_message_boxes.h"
#include "support/shown_reports.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

using namespace comm;
using testsupport::FakeEndpoint;

namespace {

const QString Device = QStringLiteral("192.168.1.20");
const QString Other = QStringLiteral("192.168.1.250");
constexpr int NeverMs = 1000000;  // the time-out is armed but never fires during a run

QString sender(fuzzing::Input &in) {
    switch (in.byte() % 4) {
    case 0: return Device;
    case 1: return Other;
    case 2: return QString::fromLatin1(in.text(16));  // any text: none passes for the time-out
    default: {  // any other host: the endpoints give every sender as a dotted quad
        const std::uint32_t a = in.u32();
        return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg(a >> 16 & 0xFF).arg(a >> 8 & 0xFF).arg(a & 0xFF);
    }
    }
}

struct Snapshot {
    comm::ReplyStatus status;
    QByteArray lastReply;
    int rowsInUse;
    qsizetype moduleSent, checkerSent;
    bool timeoutArmed;
    bool closing;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    new QCoreApplication(*argc, *argv);  // lives until the process ends: no teardown at exit
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    testsupport::RecordingMessageBoxes boxes;  // what the exchange tells the user
    auto moduleOwned = std::make_unique<FakeEndpoint>();
    auto checkerOwned = std::make_unique<FakeEndpoint>();
    FakeEndpoint &module = *moduleOwned, &checker = *checkerOwned;
    Exchange exchange(std::move(moduleOwned), std::move(checkerOwned), NeverMs);
    testsupport::showReportsIn(exchange, boxes);
    DeviceTable table;        // what discovery fills
    bool collecting = false;  // a discovery of ours is collecting into the table
    ExchangeState &state = exchange.state();
    QString expected;  // the device the current exchange's request went to; empty for a broadcast

    fuzzing::Input in(data, size);
    for (int step = 0; step < 64 && !in.done(); ++step) {
        const Snapshot before{state.status,        state.lastReply,         table.count(),       module.sent.size(),
                              checker.sent.size(), exchange.timeoutArmed(), exchange.isClosing()};
        const std::uint8_t op = in.byte() % 8;
        if (op == 0) {
            const comm::ReplyKind kind = comm::ReplyKind(in.byte());
            expected = in.byte() % 2 ? Device : QString();
            exchange.begin(kind, expected);
            collecting = false;
            FUZZ_CHECK(state.status == ReplyStatus::Waiting && state.kind == kind);
            continue;
        }
        if (op == 1) {
            exchange.armTimeout();
            continue;
        }
        if (op == 2) {
            checker.failCode = checker.failCode ? 0 : 10065;
            continue;
        }
        if (op == 3) {
            exchange.startDiscovery(table);
            collecting = true;
            expected.clear();
            FUZZ_CHECK(table.count() == 0 && state.kind == ReplyKind::Discovery);
            continue;
        }

        const QString from = sender(in);
        const QByteArray reply = in.text(MaxDatagramSize);
        const comm::ReplyKind kind = state.kind;
        if (op == 4 || op == 5) {
            (op == 4 ? module : checker).deliver(reply, from);
            QCoreApplication::processEvents();
        } else {
            exchange.dispatchReply(reply, from, op == 6 ? kind : comm::ReplyKind(in.byte()));
            if (op == 7) continue;  // a kind other than the current one: only no crash is asked
        }

        // What one datagram may change, by the kind of the exchange under way.
        const bool changed = state.status != before.status || state.lastReply != before.lastReply;
        if (kind == ReplyKind::Discovery && !collecting) {
            FUZZ_CHECK(!changed && table.count() == before.rowsInUse);  // no table: nothing is stored
        } else if (kind == ReplyKind::Discovery) {
            FUZZ_CHECK(state.lastReply == before.lastReply);
            // Anything without a module reply's form (its own fuzzer checks the form) stores nothing.
            if (!hasModuleReplyForm(reply))
                FUZZ_CHECK(state.status == ReplyStatus::NoAnswer && table.count() == before.rowsInUse);
            else if (state.status == ReplyStatus::Accepted && before.status != ReplyStatus::Accepted)
                FUZZ_CHECK(table.count() >= before.rowsInUse);
        } else if (kind >= ReplyKind::ModuleStatus && kind <= ReplyKind::CheckerAck) {
            const ReplyVerdict verdict = judgeReply(kind, reply);
            const bool fromAddressed = expected.isEmpty() || from == expected;
            const bool settles = verdict.accepted && fromAddressed;
            if (!settles) {
                // A stranger's datagram, or one the kind does not accept, changes nothing.
                FUZZ_CHECK(!changed && module.sent.size() == before.moduleSent &&
                           checker.sent.size() == before.checkerSent);
                FUZZ_CHECK(exchange.timeoutArmed() == before.timeoutArmed);
            } else if (kind == ReplyKind::CheckerType && (checker.failCode || checker.closed || before.closing)) {
                FUZZ_CHECK(!changed);  // an acknowledgement that could not leave: not accepted
            } else {
                FUZZ_CHECK(state.status == verdict.status && !exchange.timeoutArmed());
                FUZZ_CHECK(state.lastReply == (verdict.storesLastReply ? reply : before.lastReply));
                if (kind == ReplyKind::CheckerType) {
                    FUZZ_CHECK(reply.size() > 10 && reply.front() == 0x02 && reply[2] == '3' && reply.back() == 0x03);
                    FUZZ_CHECK(checker.sent.size() == before.checkerSent + 1);
                    const FakeEndpoint::Sent &ack = checker.sent.back();
                    FUZZ_CHECK(ack.host == from && ack.port == CheckerPort && ack.data == typeReplyAck(reply));
                    FUZZ_CHECK(ack.data.size() == 4 && ack.data[1] == reply[1]);
                }
                if (kind == ReplyKind::CheckerAck)
                    FUZZ_CHECK(reply.size() > 3 && reply.front() == 0x02 && reply[2] == 0x06 && reply.back() == 0x03);
                if (kind <= ReplyKind::ModuleData) FUZZ_CHECK(QByteArray("ACFDR").contains(reply.front()));
            }
        } else {
            FUZZ_CHECK(!changed && exchange.timeoutArmed() == before.timeoutArmed);  // no exchange expects it
        }
        const comm::ReplyStatus s = state.status;
        FUZZ_CHECK(s <= ReplyStatus::NoAnswer || s == ReplyStatus::Busy || s == ReplyStatus::Waiting);
    }
    // A failed send ends the program after one warning; nothing else shows a box.
    FUZZ_CHECK(boxes.shown.size() <= 1);
    return 0;
}
