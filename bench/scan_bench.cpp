// A search by address behind a router (scripts/testnet --routed): the refresh of a window that
// scans the shop LAN's /24, where DEVICES price checkers answer; the time from the refresh's
// start until the list is complete (details and types included), next to the 3 s it may take.
//   scan_bench RANGE [DEVICES] [REFRESHES]
// Every refresh must list all DEVICES, each found by address and with its details, or the run fails.
#include "comm/scan_ranges.h"
#include "support/figures.h"
#include "support/measured_program.h"

#include <QApplication>

using namespace bench;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const QString range = QString::fromStdString(argument(argc, argv, 1, "10.20.0.0/24"));
    const int devices = std::stoi(argument(argc, argv, 2, "50"));
    const int refreshes = std::stoi(argument(argc, argv, 3, "5"));

    MeasuredProgram program;
    const comm::ScanRanges scan = comm::parseScanRanges({range}, common::systemInterfaceAddresses());
    if (scan.refused()) fail(scan.error.toStdString());
    program.exchange.setScanAddresses(scan.addresses);
    program.showWithoutRefresh();

    auto timedRefresh = [&] {
        const Clock::time_point start = Clock::now();
        program.refresh();
        const double ms = msSince(start);
        int byAddress = 0;
        for (int row = 1; row <= program.table.count(); ++row)
            if (program.table.row(row).reached == comm::Reached::Address) ++byAddress;
        if (program.listedCount() != devices || program.answered() != devices || program.typed() != devices ||
            byAddress != devices)
            fail("a refresh listed " + std::to_string(program.listedCount()) + " devices, " +
                 std::to_string(program.answered()) + " answered, " + std::to_string(program.typed()) + " typed, " +
                 std::to_string(byAddress) + " by address; expected " + std::to_string(devices));
        if (!program.messages().isEmpty()) fail("the refresh showed a message");
        return ms;
    };

    timedRefresh();  // warm-up: the router's first ARP for every address of the block
    Samples total;
    for (int i = 0; i < refreshes; ++i) total.add(timedRefresh());
    report("scan.addresses", double(scan.addresses.size()));
    report("scan.devices", devices);
    report("scan.total_ms", total.median());
    report("scan.max_ms", total.max());
    report("scan.target_ms", 3000);
    return 0;
}
