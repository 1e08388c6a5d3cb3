// Fuzzing of the reply dispatch: requests of every kind (0 to 5) in flight together, to one
// device or as a broadcast with or without named senders, on either channel, and datagrams of
// any content from the device, another host or any sender arriving on either endpoint between
// them; failing sends, a down interface, discovery, sessions ended mid-way and closing in
// between. An Exchange over fake endpoints, with a time-out that never comes: no sockets.
//
// Input: operations, each an operation byte followed by its arguments (see the switch below).
#include "comm/checker_frames.h"
#include "comm/exchange.h"
#include "comm/reply_rules.h"
#include "fuzz_input.h"
#include "support/fake_endpoint.h"
#include "support/recording_message_boxes.h"
#include "support/shown_reports.h"

#include <QCoreApplication>
#include <QThread>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace comm;
using testsupport::FakeEndpoint;

namespace {

const QString Device = QStringLiteral("192.168.1.20");
const QString Other = QStringLiteral("192.168.1.250");
constexpr int NeverMs = 1000000;  // the exchange's time-out: never comes during a run
constexpr int MaxTasks = 24;      // requests started in one run
constexpr int MaxSteps = 128;
constexpr int MaxPauses = 1;  // waits for the pacing's next millisecond in one run

QString sender(fuzzing::Input &in) {
    switch (in.byte() % 4) {
    case 0: return Device;
    case 1: return Other;
    case 2: return QString::fromLatin1(in.text(16));  // any text, also none
    default: {  // any other host: the endpoints give every sender as a dotted quad
        const std::uint32_t a = in.u32();
        return QStringLiteral("%1.%2.%3.%4").arg(a >> 24).arg(a >> 16 & 0xFF).arg(a >> 8 & 0xFF).arg(a & 0xFF);
    }
    }
}

// The form of a type reply's acknowledgement: STX, any byte, ACK, ETX.
bool hasAckForm(const QByteArray &data) {
    return data.size() == 4 && data[0] == 0x02 && data[2] == 0x06 && data[3] == 0x03;
}

// Every request's text ends with "#" and its number, which tells its sends apart from the others
// (and from an acknowledgement, whose third byte is ACK).
constexpr char TagMark = '#';
int taggedNumber(const QByteArray &data) {
    return data.size() >= 2 && data[data.size() - 2] == TagMark ? std::uint8_t(data.back()) : -1;
}

// One request started by the run, and what became of it.
struct Started {
    Request request;
    Task<Answer> task;
    bool finished = false;   // its callback came
    bool destroyed = false;  // ended mid-way by destroying its task
    bool seen = false;       // its answer has been checked
    bool sent = false;       // it went out
    Answer answer;
    // The host whose one command out it is; empty for a broadcast that anyone may answer.
    QString host() const { return request.host.isEmpty() ? request.senders.value(0) : request.host; }
};

// Who may answer a request.
bool mayAnswer(const Request &request, const QString &from) {
    if (!request.senders.isEmpty()) return request.senders.contains(from);
    return request.host.isEmpty() || request.host == from;
}

// Whether a datagram sent is the request as it was asked.
bool sentAsAsked(const Request &request, const FakeEndpoint::Sent &sent, Channel channel) {
    const bool onChecker = request.channel == Channel::Checker;
    const QString to = request.host.isEmpty() && !onChecker ? FakeEndpoint::Broadcast : request.host;
    return channel == request.channel && sent.host == to && sent.data == request.data &&
           sent.port == (onChecker ? CheckerPort : ModulePort);
}

// Runs what the event loop has for now: posted events and timers that are due, also those that
// they post in turn.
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
    DeviceTable table;                         // what discovery fills; outlives the exchange
    auto moduleOwned = std::make_unique<FakeEndpoint>();
    auto checkerOwned = std::make_unique<FakeEndpoint>();
    FakeEndpoint &module = *moduleOwned, &checker = *checkerOwned;
    auto exchange = std::make_unique<Exchange>(std::move(moduleOwned), std::move(checkerOwned), NeverMs);
    testsupport::showReportsIn(*exchange, boxes);
    bool collecting = false;  // a discovery of ours is collecting into the table
    // Ended before the exchange, so that their waits leave it as a session's do.
    std::array<std::unique_ptr<Started>, MaxTasks> started;
    int count = 0;
    int pauses = 0;
    // Each request goes out once, as it was asked.
    auto watchSends = [&](FakeEndpoint &endpoint, Channel channel) {
        endpoint.onSend = [&started, &count, channel](const FakeEndpoint::Sent &sent) {
            const int number = taggedNumber(sent.data);
            if (number < 0) return;
            FUZZ_CHECK(number < count);
            Started &s = *started[number];
            FUZZ_CHECK(!s.sent && !s.finished && !s.destroyed && sentAsAsked(s.request, sent, channel));
            s.sent = true;
        };
    };
    watchSends(module, Channel::Module);
    watchSends(checker, Channel::Checker);

    // Reads the answers of the requests that finished; returns those that a datagram settled.
    auto collect = [&](bool closingBefore) {
        QList<Started *> answered;
        for (int i = 0; i < count; ++i) {
            Started &s = *started[i];
            if (s.destroyed || s.seen) continue;
            FUZZ_CHECK(s.finished == s.task.finished());
            if (!s.finished) continue;
            s.seen = true;
            s.answer = s.task.result();
            // The time-out never comes.
            FUZZ_CHECK(s.answer.status != ReplyStatus::NoAnswer && s.answer.status != ReplyStatus::Waiting);
            if (s.answer.status == ReplyStatus::NotSent) {
                // Not sent while the program went on: only a failed send that is no silence.
                FUZZ_CHECK(exchange->isClosing() || (!s.request.failedSendIsSilence && !s.sent));
                FUZZ_CHECK(s.answer.reply.isEmpty());
                continue;
            }
            // Once closing has begun, every wait ends with NotSent; only a request out is answered.
            FUZZ_CHECK(!closingBefore && s.sent);
            answered << &s;
        }
        return answered;
    };
    // What holds after every operation.
    auto checkAfter = [&] {
        FUZZ_CHECK(exchange->discovering() == collecting);
        // One command out per host.
        for (int i = 0; i < count; ++i) {
            const Started &a = *started[i];
            if (!a.sent || a.finished || a.destroyed || a.host().isEmpty()) continue;
            for (int j = i + 1; j < count; ++j) {
                const Started &b = *started[j];
                FUZZ_CHECK(!b.sent || b.finished || b.destroyed || b.host() != a.host());
            }
        }
        // Closing ends every wait in flight.
        if (exchange->isClosing())
            for (int i = 0; i < count; ++i) FUZZ_CHECK(started[i]->destroyed || started[i]->finished);
    };

    fuzzing::Input in(data, size);
    for (int step = 0; step < MaxSteps && !in.done(); ++step) {
        const bool closingBefore = exchange->isClosing();
        const int rowsBefore = table.count();
        const qsizetype checkerSentBefore = checker.sent.size();
        const int irregularBefore = exchange->irregularities();
        const std::uint8_t op = in.byte() % 10;

        if (op <= 1) {  // a request, started and kept
            Request request;
            request.kind = ReplyKind(in.byte() % 6);
            request.channel = in.byte() % 2 ? Channel::Checker : Channel::Module;
            const std::uint8_t to = in.byte();
            request.host = to % 3 == 0 ? Device : to % 3 == 1 ? Other : QString();
            switch (to / 3 % 4) {
            case 1: request.senders = {Device}; break;
            case 2: request.senders = {Other}; break;
            case 3: request.senders = {Device, Other}; break;
            default: break;
            }
            switch (in.byte() % 5) {
            case 0: request.data = QByteArrayLiteral("X"); break;
            case 1: request.data = QByteArrayLiteral("L"); break;
            case 2: request.data = typeQueryFrame(); break;
            case 3: request.data = modeWriteFrame(common::DisplayMode::ThreeLines); break;
            default: request.data = in.text(64); break;
            }
            request.failedSendIsSilence = in.byte() % 2;
            if (count == MaxTasks) continue;
            request.data.append(TagMark).append(char(count));
            started[count] = std::make_unique<Started>();
            Started *s = started[count++].get();
            s->request = request;
            s->task = exchange->ask(request);
            s->task.start([s] {
                FUZZ_CHECK(!s->destroyed && !s->finished);
                s->finished = true;
            });
            if (closingBefore) FUZZ_CHECK(s->finished);
            runEvents();
            FUZZ_CHECK(collect(closingBefore).isEmpty());  // nothing came that could have settled it
        } else if (op == 2) {                              // sends start or stop failing on one endpoint
            FakeEndpoint &endpoint = in.byte() % 2 ? checker : module;
            endpoint.failCode = endpoint.failCode ? 0 : 10065;
        } else if (op == 3) {  // interface 1 goes down or comes back
            const bool down = in.byte() % 2;
            for (FakeEndpoint *endpoint : {&module, &checker}) {
                endpoint->downInterfaces.removeAll(1);
                if (down) endpoint->downInterfaces << 1;
            }
        } else if (op == 4) {
            if (in.byte() % 2) {
                exchange->startDiscovery(table);
                collecting = true;
                FUZZ_CHECK(table.count() == 0);
            } else {
                exchange->stopDiscovery();
                collecting = false;
            }
        } else if (op == 5) {  // a session ended where it stands
            if (count == 0) continue;
            Started &s = *started[in.byte() % count];
            if (s.finished || s.destroyed) continue;
            s.destroyed = true;
            s.task = Task<Answer>();
        } else if (op == 6) {
            exchange->beginClosing();
            FUZZ_CHECK(exchange->isClosing());
        } else if (op == 7) {  // the pacing's next millisecond comes
            // Fewer datagrams than one millisecond's share have not made anything wait.
            if (module.sent.size() + checker.sent.size() < ScanDatagramsPerMs || pauses++ == MaxPauses) continue;
            QThread::usleep(1100);
        } else {  // one datagram arrives
            const bool onChecker = in.byte() % 2;
            const std::uint8_t how = in.byte();
            const QString from = sender(in);
            const QByteArray datagram = in.text(MaxDatagramSize);
            FakeEndpoint &endpoint = onChecker ? checker : module;
            const int fromIrregularBefore = exchange->irregularitiesOf(from);
            if (how % 2) {
                endpoint.arrivedUnnoticed(datagram, from);
                exchange->readAllPending();
            } else {
                endpoint.deliver(datagram, from, 0, how / 2 % 3);
            }
            runEvents();
            const QList<Started *> answered = collect(closingBefore);
            const Channel channel = onChecker ? Channel::Checker : Channel::Module;
            // What went out in an acknowledgement's form: acknowledgements (no request has it).
            QList<FakeEndpoint::Sent> acks;
            for (qsizetype i = checkerSentBefore; i < checker.sent.size(); ++i)
                if (hasAckForm(checker.sent[i].data)) acks << checker.sent[i];
            // One datagram settles one request at most.
            FUZZ_CHECK(answered.size() <= 1);
            if (!answered.isEmpty()) {
                const Started &s = *answered.front();
                const Request &r = s.request;
                FUZZ_CHECK(r.channel == channel && mayAnswer(r, from));
                FUZZ_CHECK(table.count() == rowsBefore);  // not stored too
                FUZZ_CHECK(exchange->irregularities() == irregularBefore);
                const bool moduleForm = hasModuleReplyForm(datagram);
                if (r.kind == ReplyKind::Discovery) {
                    // A module asked "X" at one address: only its answer in the module's own form.
                    FUZZ_CHECK(moduleForm && datagram.startsWith('A'));
                    FUZZ_CHECK(s.answer.status == ReplyStatus::Accepted && s.answer.reply == datagram);
                } else {
                    const ReplyVerdict verdict = judgeReply(r.kind, datagram);
                    FUZZ_CHECK(verdict.accepted && s.answer.status == verdict.status);
                    FUZZ_CHECK(s.answer.reply == (verdict.storesLastReply ? datagram : QByteArray()));
                    // A module's answer to "X" answers no status request on the module channel.
                    if (channel == Channel::Module) FUZZ_CHECK(!moduleForm);
                    switch (r.kind) {
                    case ReplyKind::ModuleStatus:
                    case ReplyKind::ModuleData: FUZZ_CHECK(QByteArray("ACFDR").contains(datagram.front())); break;
                    case ReplyKind::CheckerType:
                        FUZZ_CHECK(datagram.size() > 10 && datagram.front() == 0x02 && datagram[2] == '3' &&
                                   datagram.back() == 0x03);
                        break;
                    case ReplyKind::CheckerAck:
                        FUZZ_CHECK(datagram.size() > 3 && datagram.front() == 0x02 && datagram[2] == 0x06 &&
                                   datagram.back() == 0x03);
                        break;
                    default: FUZZ_CHECK(false);  // no other kind accepts anything
                    }
                }
                if (r.kind == ReplyKind::CheckerType) {
                    // A type reply counts once it is acknowledged, to its sender, once.
                    FUZZ_CHECK(acks.size() == 1);
                    const FakeEndpoint::Sent &ack = acks.front();
                    FUZZ_CHECK(ack.host == from && ack.port == CheckerPort && ack.data == typeReplyAck(datagram));
                    FUZZ_CHECK(ack.data[1] == datagram[1]);
                } else {
                    FUZZ_CHECK(acks.isEmpty());
                }
            } else {
                FUZZ_CHECK(acks.isEmpty());
                if (collecting && channel == Channel::Module) {
                    // Discovery's: at most one new row, and only from a module's answer.
                    FUZZ_CHECK(table.count() >= rowsBefore && table.count() <= rowsBefore + 1);
                    if (!hasModuleReplyForm(datagram)) FUZZ_CHECK(table.count() == rowsBefore);
                    FUZZ_CHECK(exchange->irregularities() == irregularBefore);
                } else {
                    // Stray: counted, for its sender too.
                    FUZZ_CHECK(exchange->irregularities() == irregularBefore + 1);
                    if (!from.isEmpty()) FUZZ_CHECK(exchange->irregularitiesOf(from) == fromIrregularBefore + 1);
                }
            }
            if (!collecting) FUZZ_CHECK(table.count() == rowsBefore);
            checkAfter();
            continue;
        }

        runEvents();
        FUZZ_CHECK(collect(closingBefore).isEmpty());  // only a datagram settles a request with an answer
        // No acknowledgement without a type reply.
        for (qsizetype i = checkerSentBefore; i < checker.sent.size(); ++i)
            FUZZ_CHECK(!hasAckForm(checker.sent[i].data));
        if (collecting)
            FUZZ_CHECK(table.count() >= rowsBefore || op == 4);
        else
            FUZZ_CHECK(table.count() == rowsBefore);
        checkAfter();
    }

    // A failed send ends the program after one warning; nothing else shows a box.
    FUZZ_CHECK(boxes.shown.size() <= 1);
    if (!boxes.shown.isEmpty()) FUZZ_CHECK(boxes.shown.front().kind == testsupport::ShownMessage::Warning);
    runEvents();
    for (int i = 0; i < count; ++i) started[i].reset();  // the sessions end before the exchange
    exchange.reset();
    runEvents();  // nothing of this run is left for the next
    return 0;
}
