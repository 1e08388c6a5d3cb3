// Finding the named price checker in a discovery, and "B" to it.
#include "app/identify_command.h"

#include "app/endpoints.h"
#include "app/exchange_messages.h"
#include "app/network_shutdown.h"
#include "comm/identify.h"
#include "comm/module_commands.h"
#include "common/address_rules.h"
#include "common/dotted_quad.h"
#include "common/mac_address.h"
#include "common/printed_message_boxes.h"
#include "devicelist/refresh_cycle.h"
#include "dialogs/identify_command.h"
#include "dialogs/job_wait.h"
#include "plan/mac_address.h"

namespace app {
namespace {

void print(std::FILE *stream, const QString &text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

}  // namespace

std::optional<IdentifyTarget> readIdentifyTarget(const QString &text) {
    // inet_addr ignores what follows a blank: "10.0.0.5 x" must not pass for 10.0.0.5.
    for (const QChar c : text)
        if (c.isSpace()) return std::nullopt;
    if (const std::optional<QString> mac = plan::moduleFormMac(text)) return IdentifyTarget{*mac, 0, text};
    const std::optional<std::uint32_t> address = common::parseDottedQuad(text);
    if (!address || common::isBadAddress(text)) return std::nullopt;
    return IdentifyTarget{{}, *address, text};
}

TargetMatch findTarget(const comm::DeviceTable &table, const IdentifyTarget &target) {
    TargetMatch match;
    for (int row = 1; row <= table.count(); ++row) {
        const comm::DeviceRow &device = table.row(row);
        const bool named = target.mac.isEmpty() ? common::parseDottedQuad(device.ip) == target.address
                                                : common::comparableMac(device.mac) == target.mac;
        if (!named) continue;
        if (match.row == 0) match.row = row;
        ++match.count;
    }
    return match;
}

int runIdentify(const CommandLine &commandLine, std::FILE *out) {
    const std::optional<IdentifyTarget> target = readIdentifyTarget(commandLine.identifyTarget);
    if (!target) return BadCommandLineExit;  // parseCommandLine refused it already
    const std::optional<QList<std::uint32_t>> scan = scanAddressesOf(commandLine);
    if (!scan) return BadCommandLineExit;
    common::PrintedMessageBoxes boxes(stderr);
    comm::Exchange exchange(networkModuleEndpoint(), networkCheckerEndpoint());
    showExchangeMessages(exchange, boxes);
    useThisComputersInterfaces(exchange);
    exchange.setScanAddresses(*scan);
    bool networkUsable = true;
    QObject::connect(&exchange, &comm::Exchange::endRequested, [&networkUsable] { networkUsable = false; });
    QObject::connect(&exchange, &comm::Exchange::noNetworkInterface, [&networkUsable] { networkUsable = false; });

    // The refresh's discovery alone: its detail queries would log in to every module.
    comm::DeviceTable table;
    devicelist::RefreshCycle cycle(exchange, table);
    if (!dialogs::waitForJob(cycle.run())) networkUsable = false;
    if (!networkUsable) {
        shutDownNetwork(exchange, table, LastWord::LogOut);
        return NotIdentifiedExit;
    }
    const TargetMatch match = findTarget(table, *target);
    if (match.count != 1) {
        shutDownNetwork(exchange, table, LastWord::LogOut);
        if (match.count == 0)
            print(stderr,
                  QStringLiteral("pcconfig: no price checker %1 %2 answered.\n")
                      .arg(target->mac.isEmpty() ? QStringLiteral("at") : QStringLiteral("with MAC"), target->text));
        else
            print(stderr, QStringLiteral("pcconfig: %1 price checkers answer at %2: give the MAC of the one to "
                                         "identify.\n")
                              .arg(match.count)
                              .arg(target->text));
        return BadCommandLineExit;
    }

    const comm::DeviceRow device = table.row(match.row);
    comm::ModuleCommands commands(exchange);
    const comm::ReplyStatus status = dialogs::waitForJob(comm::identifyModule(commands, device.ip));
    shutDownNetwork(exchange, table, LastWord::LogOut);
    const QString sentence = dialogs::IdentifyCommand::outcome(device.ip, device.mac, status);
    if (status == comm::ReplyStatus::Accepted) {
        print(out, sentence + QLatin1Char('\n'));
        return IdentifiedExit;
    }
    if (!sentence.isEmpty()) print(stderr, QStringLiteral("pcconfig: %1.\n").arg(sentence));
    return NotIdentifiedExit;
}

}  // namespace app
