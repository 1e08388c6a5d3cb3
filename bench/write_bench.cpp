// Benchmark 4, a full configuration write to one price checker: writeConfiguration with every
// address given (27 commands and the read-back of the 25 settings written), next to the same
// 52 datagrams over a plain UDP socket: the log-in, the 25 settings and the 25 gets
// each waiting for their reply, and the closing "E" sent without waiting, as the program sends it.
//   write_bench [MODULE_IP] [PAIRS]
#include "app/exchange_messages.h"
#include "comm/checker_frames.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/udp_endpoint.h"
#include "comm/write_sequence.h"
#include "support/figures.h"
#include "support/finish.h"
#include "support/raw_udp.h"
#include "support/recording_message_boxes.h"
#include "support/shown_write.h"

#include <QApplication>

using namespace bench;

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const std::string ip = argument(argc, argv, 1, "192.168.2.7");
    const int pairs = std::stoi(argument(argc, argv, 2, "100"));
    testsupport::RecordingMessageBoxes shown;
    shown.answerYes = false;

    comm::Exchange exchange(std::make_unique<comm::UdpEndpoint>(comm::ModuleStartPort,
                                                                comm::UdpEndpoint::Broadcasts::Allowed),
                            std::make_unique<comm::UdpEndpoint>(comm::CheckerPort,
                                                                comm::UdpEndpoint::Broadcasts::NotAllowed));
    app::showExchangeMessages(exchange, shown);
    comm::ModuleCommands module(exchange);
    comm::CheckerFrames checker(exchange);
    comm::WriteParameters parameters;
    parameters.oldIp = parameters.newIp = QString::fromStdString(ip);
    parameters.mac = QStringLiteral("0.36.119.2.2.7");
    parameters.serverIp = QStringLiteral("192.168.1.2");
    parameters.router = QStringLiteral("192.168.1.254");
    parameters.mask = QStringLiteral("255.255.255.0");

    std::vector<std::string> commands{"L"};
    std::vector<std::pair<std::string, std::string>> readBacks;  // get, expected reply
    for (const comm::SettingStep &step : comm::settingSteps(parameters)) {
        commands.push_back(step.command.toStdString());
        readBacks.emplace_back("G" + step.command.mid(1, 2).toStdString(), "A" + step.command.mid(3).toStdString());
    }
    if (commands.size() + 1 != 27)
        fail("the sequence has " + std::to_string(commands.size() + 1) + " commands, not 27");

    RawUdp raw;
    // The module takes "E" without a word; both sides idle alike for a few milliseconds before
    // the next write.
    auto settle = [&] { testsupport::finish(exchange.sleep(5)); };
    auto programWrite = [&] {
        const Clock::time_point start = Clock::now();
        if (testsupport::writeAndShow(module, checker, parameters, shown) != comm::ReplyStatus::Accepted ||
            !shown.shown.isEmpty())
            fail("the write did not go through");
        const double ms = msSince(start);
        settle();
        return ms;
    };
    auto rawWrite = [&] {
        const Clock::time_point start = Clock::now();
        for (const std::string &command : commands)
            if (!raw.exchange(ip, comm::ModulePort, command) || raw.reply() != "A")
                fail("plain " + command + " refused");
        for (const auto &[get, expected] : readBacks)
            if (!raw.exchange(ip, comm::ModulePort, get) || raw.reply() != expected)
                fail("plain " + get + " not as written");
        raw.send(ip, comm::ModulePort, "E");
        const double ms = msSince(start);
        settle();
        return ms;
    };

    for (int i = 0; i < 10; ++i) programWrite(), rawWrite();  // warm both paths

    // Side by side: the two alternate write by write, each first in every other pair.
    Samples program, wire;
    for (int pair = 0; pair < pairs; ++pair) {
        if (pair % 2)
            program.add(programWrite()), wire.add(rawWrite());
        else
            wire.add(rawWrite()), program.add(programWrite());
    }
    report("write.program_ms", program.median());
    report("write.raw_ms", wire.median());
    report("write.ratio", program.median() / wire.median());
    return 0;
}
