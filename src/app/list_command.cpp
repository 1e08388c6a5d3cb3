// The headless listing: the refresh cycle and the detail queries over the real endpoints, with
// what they report printed as the message boxes.
#include "app/list_command.h"

#include "app/endpoints.h"
#include "app/exchange_messages.h"
#include "app/network_shutdown.h"
#include "app/password_file.h"
#include "common/printed_message_boxes.h"
#include "devicelist/device_detail_queries.h"
#include "devicelist/device_list_model.h"
#include "devicelist/refresh_cycle.h"
#include "dialogs/job_wait.h"

namespace app {

ListingResult listPriceCheckers(comm::Exchange &exchange, common::MessageBoxes &boxes, devicelist::MaskColumn masks,
                                int collectionWindowMs) {
    ListingResult result;
    // A socket error has been reported (printed) and ends the program, as in the window.
    const QMetaObject::Connection failed =
        QObject::connect(&exchange, &comm::Exchange::endRequested, [&result] { result.networkUsable = false; });
    // No interface could carry the discovery: the window goes on, a listing has nothing to list.
    const QMetaObject::Connection noInterface =
        QObject::connect(&exchange, &comm::Exchange::noNetworkInterface, [&result] { result.networkUsable = false; });
    comm::DeviceTable table;
    devicelist::DeviceDetailQueries details(exchange, table);
    devicelist::RefreshCycle cycle(exchange, table);
    QObject::connect(&cycle, &devicelist::RefreshCycle::notice,
                     [&boxes](const QString &text) { boxes.information(text); });
    cycle.setDeviceDetails(&details);
    cycle.setMasksWanted(masks == devicelist::MaskColumn::Included);
    cycle.setCollectionWindowMs(collectionWindowMs);
    if (!dialogs::waitForJob(cycle.run())) result.networkUsable = false;

    devicelist::DeviceListModel list(table);
    list.showTable();
    result.devices = list.devices();
    // A listing restarts nothing: the modules it logged in to are logged out.
    shutDownNetwork(exchange, table, LastWord::LogOut);
    QObject::disconnect(failed);
    QObject::disconnect(noInterface);
    return result;
}

QString formatListing(const QList<devicelist::ListedDevice> &devices, CommandLine::Format format,
                      devicelist::MaskColumn masks) {
    switch (format) {
    case CommandLine::Format::Csv: return devicelist::devicesCsv(devices, masks);
    case CommandLine::Format::Json: return devicelist::devicesJson(devices, masks);
    case CommandLine::Format::Table: break;
    }
    return devicelist::devicesTable(devices, masks);
}

std::optional<QByteArray> passwordToTry(const CommandLine &commandLine) {
    if (commandLine.passwordPath.isEmpty()) return QByteArray();
    const PasswordFile file = readPasswordFile(commandLine.passwordPath);
    if (!file.password) {
        std::fputs(QStringLiteral("pcconfig: %1\nNothing was sent.\n").arg(file.error).toLocal8Bit().constData(),
                   stderr);
        std::fflush(stderr);
    }
    return file.password;
}

int runListing(const CommandLine &commandLine, std::FILE *out) {
    const std::optional<QByteArray> password = passwordToTry(commandLine);
    if (!password) return BadCommandLineExit;
    const std::optional<QList<std::uint32_t>> scan = scanAddressesOf(commandLine);
    if (!scan) return BadCommandLineExit;
    // Nothing waits for a click: what the window shows in a box goes to stderr.
    common::PrintedMessageBoxes boxes(stderr);
    comm::Exchange exchange(networkModuleEndpoint(), networkCheckerEndpoint());
    showExchangeMessages(exchange, boxes);
    useThisComputersInterfaces(exchange);
    exchange.setScanAddresses(*scan);
    const comm::PasswordToTry trying(exchange.modulePasswords(), password);
    const devicelist::MaskColumn masks =
        commandLine.masks ? devicelist::MaskColumn::Included : devicelist::MaskColumn::Omitted;
    const ListingResult result = listPriceCheckers(exchange, boxes, masks);
    if (!result.networkUsable) return 1;
    std::fputs(formatListing(result.devices, commandLine.format, masks).toUtf8().constData(), out);
    std::fflush(out);
    return 0;
}

}  // namespace app
