// Benchmark 6, a shop plan: `PlanRun` previewing and applying a plan that gives each of the
// shop's modules a new address and a new server, next to the same steps done one after another
// through the program's existing code paths: a refresh with the detail queries, Change IP by MAC
// for each module, the pause and the discovery that confirm the new addresses, the write
// sequence for each, the pause and the last refresh. Every run moves the modules back and forth
// between two plans, so every line is a change each time.
//   plan_bench [MODULES] [PAIRS] [WINDOW_MS]
// The shop: MODULES modules at 192.168.4.1 up, answering at once (reboot_ms=0); the plans move
// them to 192.168.4.101 up and back. Both sides use the same collection window and pauses.
#include "app/exchange_messages.h"
#include "comm/checker_frames.h"
#include "comm/device_table.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/udp_endpoint.h"
#include "comm/write_sequence.h"
#include "common/interface_addresses.h"
#include "devicelist/device_detail_queries.h"
#include "devicelist/refresh_cycle.h"
#include "plan/plan_run.h"
#include "support/figures.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"

#include <QApplication>

using namespace bench;

namespace {

constexpr int SettleMs = 100;  // PlanRun's pause before each discovery that follows changes
constexpr std::uint8_t AssignTries = 5;

QString address(int last) { return QStringLiteral("192.168.4.%1").arg(last); }
QString mac(int number) { return QStringLiteral("0.36.119.2.4.%1").arg(number); }

// The plan that puts module `number` (1..modules) at 192.168.4.(offset + number) with `server`.
QList<plan::PlanLine> shopPlan(int modules, int offset, const QString &server) {
    QList<plan::PlanLine> lines;
    for (int number = 1; number <= modules; ++number) {
        plan::PlanLine line;
        line.line = number + 1;
        line.mac = mac(number);
        line.ip = address(offset + number);
        line.serverIp = server;
        lines << line;
    }
    return lines;
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int modules = std::stoi(argument(argc, argv, 1, "50"));
    const int pairs = std::stoi(argument(argc, argv, 2, "2"));
    const int windowMs = std::stoi(argument(argc, argv, 3, "2000"));
    testsupport::RecordingMessageBoxes shown;
    shown.answerYes = false;

    comm::Exchange exchange(std::make_unique<comm::UdpEndpoint>(comm::ModuleStartPort,
                                                                comm::UdpEndpoint::Broadcasts::Allowed),
                            std::make_unique<comm::UdpEndpoint>(comm::CheckerPort,
                                                                comm::UdpEndpoint::Broadcasts::NotAllowed));
    app::showExchangeMessages(exchange, shown);
    comm::DeviceTable table;
    comm::ModuleCommands commands(exchange);
    comm::CheckerFrames frames(exchange);

    // The modules sit at offset + number; each step moves them to the other offset.
    int offset = 0;
    int step = 0;
    auto nextPlan = [&] {
        const int target = offset == 0 ? 100 : 0;
        const QString server = QStringLiteral("192.168.1.%1").arg(2 + step++ % 2);
        return std::make_pair(target, shopPlan(modules, target, server));
    };
    auto refresh = [&](bool withDetails) {
        devicelist::DeviceDetailQueries details(exchange, table);
        devicelist::RefreshCycle cycle(exchange, table);
        QObject::connect(&cycle, &devicelist::RefreshCycle::notice,
                         [&](const QString &text) { shown.information(text); });
        if (withDetails) cycle.setDeviceDetails(&details);
        cycle.setCollectionWindowMs(windowMs);
        if (!testsupport::finish(cycle.run()) || table.count() != modules)
            fail("the refresh found " + std::to_string(table.count()));
    };

    auto planRun = [&] {
        const auto [target, lines] = nextPlan();
        const Clock::time_point start = Clock::now();
        plan::PlanRun run(exchange, table, common::systemInterfaceAddresses);
        QObject::connect(&run, &plan::PlanRun::notice, [&](const QString &text) { shown.information(text); });
        run.setCollectionWindowMs(windowMs);
        run.setSettleMs(SettleMs);
        if (!testsupport::finish(run.preview(lines)) || !testsupport::finish(run.apply())) fail("the plan did not run");
        const double ms = msSince(start);
        for (const plan::ReportRow &row : run.rows())
            if (row.result != plan::LineResult::Ok) fail("a plan line ended " + row.message.toStdString());
        if (!shown.shown.isEmpty()) fail("a message was shown: " + shown.texts().join(' ').toStdString());
        offset = target;
        return ms;
    };

    auto oneAfterAnother = [&] {
        const auto [target, lines] = nextPlan();
        const Clock::time_point start = Clock::now();
        refresh(true);
        QList<int> interfaceOf;  // by module number - 1, from the row that answered at the old address
        for (int number = 1; number <= modules; ++number)
            for (int row = 1; row <= table.count(); ++row)
                if (table.row(row).mac == mac(number)) interfaceOf << table.row(row).interfaceIndex;
        if (interfaceOf.size() != modules) fail("a module is missing from the list");
        for (int number = 1; number <= modules; ++number)
            if (testsupport::finish(commands.assignModuleIp(address(target + number), mac(number), AssignTries,
                                                            interfaceOf[number - 1])) != comm::ReplyStatus::Accepted)
                fail("Change IP failed");
        testsupport::finish(exchange.sleep(SettleMs));
        refresh(false);
        for (int number = 1; number <= modules; ++number) {
            const plan::PlanLine &line = lines[number - 1];
            comm::WriteParameters parameters{line.ip, line.ip, line.mac, line.serverIp, {}, {}};
            parameters.interfaceIndex = interfaceOf[number - 1];
            if (testsupport::finish(comm::writeConfiguration(commands, frames, parameters)).status !=
                comm::ReplyStatus::Accepted)
                fail("a write failed");
        }
        testsupport::finish(exchange.sleep(SettleMs));
        refresh(true);
        const double ms = msSince(start);
        if (!shown.shown.isEmpty()) fail("a message was shown: " + shown.texts().join(' ').toStdString());
        offset = target;
        return ms;
    };

    planRun(), oneAfterAnother();  // warm both paths

    // Side by side: the two alternate, each first in every other pair.
    Samples program, sequential;
    for (int pair = 0; pair < pairs; ++pair) {
        if (pair % 2)
            program.add(planRun()), sequential.add(oneAfterAnother());
        else
            sequential.add(oneAfterAnother()), program.add(planRun());
    }
    // Three collection windows on either side: the preview's refresh, the confirming discovery
    // and the last refresh.
    const double windows = 3.0 * windowMs;
    report("plan.program_ms", program.median());
    report("plan.sequential_ms", sequential.median());
    report("plan.ratio", program.median() / sequential.median());
    report("plan.beyond_windows_ratio", (program.median() - windows) / (sequential.median() - windows));
    return 0;
}
