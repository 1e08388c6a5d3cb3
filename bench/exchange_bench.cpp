// Benchmark 1, the cost of one exchange: sendModuleCommand answered at once by a simulated
// module, next to a plain request/reply over a UDP socket to the same module.
//   exchange_bench [MODULE_IP] [BLOCKS] [PER_BLOCK]
// Medians per exchange.
#include "app/exchange_messages.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/udp_endpoint.h"
#include "common/printed_message_boxes.h"
#include "support/figures.h"
#include "support/finish.h"
#include "support/raw_udp.h"

#include <QApplication>

using namespace bench;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const std::string ip = argument(argc, argv, 1, "192.168.2.7");
    const int blocks = std::stoi(argument(argc, argv, 2, "40"));
    const int perBlock = std::stoi(argument(argc, argv, 3, "50"));

    common::PrintedMessageBoxes shown(stderr);  // a failed socket is printed, not shown in a window
    comm::Exchange exchange(std::make_unique<comm::UdpEndpoint>(comm::ModuleStartPort,
                                                                comm::UdpEndpoint::Broadcasts::Allowed),
                            std::make_unique<comm::UdpEndpoint>(comm::CheckerPort,
                                                                comm::UdpEndpoint::Broadcasts::NotAllowed));
    app::showExchangeMessages(exchange, shown);
    comm::ModuleCommands commands(exchange);
    RawUdp raw;
    const QString moduleIP = QString::fromStdString(ip);
    const QByteArray command = QByteArrayLiteral("L");  // the log-in, answered "A" at once

    auto programExchange = [&] {
        if (testsupport::finish(commands.sendModuleCommand(moduleIP, command, 1, false)) != comm::ReplyStatus::Accepted)
            fail("the module did not accept the command");
    };
    auto rawExchange = [&] {
        if (!raw.exchange(ip, comm::ModulePort, "L") || raw.reply() != "A") fail("no plain reply from " + ip);
    };

    for (int i = 0; i < 100; ++i) programExchange(), rawExchange();  // warm both paths

    // Side by side: loops of the two alternate block by block, each first in every other pair of
    // blocks, so that both meet the same machine; each block is a loop like the refresh's.
    Samples program, wire;
    auto timedBlock = [perBlock](auto &&exchange, Samples &samples) {
        for (int i = 0; i < perBlock; ++i) {
            const Clock::time_point start = Clock::now();
            exchange();
            samples.add(msSince(start) * 1000);
        }
    };
    for (int block = 0; block < blocks; ++block) {
        if (block % 2)
            timedBlock(programExchange, program), timedBlock(rawExchange, wire);
        else
            timedBlock(rawExchange, wire), timedBlock(programExchange, program);
    }
    report("exchange.program_us", program.median());
    report("exchange.raw_us", wire.median());
    report("exchange.ratio", program.median() / wire.median());
    return 0;
}
