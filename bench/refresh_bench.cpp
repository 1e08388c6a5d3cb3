// Benchmark 2, a full refresh of a shop of responsive price checkers: the refresh cycle's time
// beyond its 2000 ms collection window, next to the same devices' five exchanges each (log-in,
// server address, log-in, router address, type query, and the acknowledgement that the type
// reply asks for: the datagrams the refresh sends) made over a plain UDP socket.
//   refresh_bench [DEVICES] [REFRESHES] [ANSWERING] [NAME]
// Plain passes and refreshes alternate. Every refresh must list all DEVICES, ANSWERING of them
// (default all) with their details and the others with a mark and no box, or the run fails;
// the plain pass goes to those that answer. The figures are named NAME.* (default "refresh").
#include "comm/checker_frames.h"
#include "comm/frame_bytes.h"
#include "support/figures.h"
#include "support/measured_program.h"
#include "support/raw_udp.h"

#include <QApplication>
#include <vector>

using namespace bench;

namespace {

constexpr double CollectionWindowMs = 2000;

// The five request/reply exchanges the refresh makes with each device, and the
// acknowledgement of the type reply, over the plain socket.
void rawDetailExchanges(RawUdp &raw, const std::vector<std::string> &ips) {
    const QByteArray typeQuery = comm::typeQueryFrame();
    const std::string_view frame(typeQuery.constData(), std::size_t(typeQuery.size()));
    for (const std::string &ip : ips) {
        bool answered = raw.exchange(ip, comm::ModulePort, "L") && raw.exchange(ip, comm::ModulePort, "GDI") &&
                        raw.exchange(ip, comm::ModulePort, "L") && raw.exchange(ip, comm::ModulePort, "GGI") &&
                        raw.exchange(ip, comm::CheckerPort, frame) && raw.reply().size() > 10;
        if (!answered) fail("no plain reply from " + ip);
        const char ack[] = {comm::STX, raw.reply()[1], comm::ACK, comm::ETX};
        raw.send(ip, comm::CheckerPort, std::string_view(ack, sizeof ack));
    }
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int devices = std::stoi(argument(argc, argv, 1, "254"));
    const int refreshes = std::stoi(argument(argc, argv, 2, "5"));
    const int answering = std::stoi(argument(argc, argv, 3, std::to_string(devices)));
    const std::string name = argument(argc, argv, 4, "refresh");

    MeasuredProgram program;
    program.showWithoutRefresh();
    RawUdp raw;

    auto timedRefresh = [&] {
        const Clock::time_point start = Clock::now();
        program.refresh();
        const double ms = msSince(start);
        if (program.listedCount() != devices || program.answered() != answering || program.typed() != answering)
            fail("a refresh listed " + std::to_string(program.listedCount()) + " devices, " +
                 std::to_string(program.answered()) + " answered, " + std::to_string(program.typed()) +
                 " typed; expected " + std::to_string(devices) + ", " + std::to_string(answering) + " answering");
        if (!program.messages().isEmpty()) fail("the refresh showed a message");
        return ms;
    };
    std::vector<std::string> ips;
    auto timedRaw = [&] {
        const Clock::time_point start = Clock::now();
        rawDetailExchanges(raw, ips);
        return msSince(start);
    };

    timedRefresh();  // warm-up: first paint of a full list, first sends to every device
    for (int row = 1; row <= devices; ++row)
        if (program.table.row(row).answered) ips.push_back(program.table.row(row).ip.toStdString());
    timedRaw();

    // A plain pass before the first refresh and after each one.
    Samples beyond, total, wire;
    wire.add(timedRaw());
    for (int i = 0; i < refreshes; ++i) {
        const double refreshMs = timedRefresh();
        total.add(refreshMs);
        beyond.add(refreshMs - CollectionWindowMs);
        wire.add(timedRaw());
    }
    report(name + ".devices", devices);
    report(name + ".total_ms", total.median());
    report(name + ".beyond_window_ms", beyond.median());
    report(name + ".raw_ms", wire.median());
    report(name + ".ratio", beyond.median() / wire.median());
    return 0;
}
