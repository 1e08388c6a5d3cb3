// Server, router and type queries for the rows found by discovery.
#include "mainwindow/device_detail_queries.h"

namespace mainwindow {
namespace {

// Completes the table's rows by asking one price checker after another, from row 1 to the first
// row not in use, and gives up once the exchange is closing. The server and router passes both set
// a row's answered flag, and the type pass reads it, so an address pass has to come first.
constexpr std::uint8_t AddressTries = 2;

// A busy module is marked as one; the getters have told the user of any other refusal.
comm::ModuleAccess accessAfter(comm::ReplyStatus status) {
    return status == comm::ReplyStatus::Busy ? comm::ModuleAccess::Busy : comm::ModuleAccess::Open;
}

}  // namespace

DeviceDetailQueries::DeviceDetailQueries(comm::Exchange &exchange, comm::DeviceTable &table)
    : exchange_(exchange), table_(table), commands_(exchange), frames_(exchange) {}

bool DeviceDetailQueries::queryServerAddresses() {
    comm::DeviceTable &table = table_;
    if (!table.row(1).inUse()) return false;
    bool everyRowAnswered = true;
    for (int j = 1; j <= comm::DeviceTable::Rows && table.row(j).inUse(); ++j) {
        if (exchange_.isClosing()) return false;
        reportAsking(j);
        // Copies: the waits run events, so nothing here points into the table across them.
        const QString ip = table.row(j).ip;
        QString server = table.row(j).serverIp;
        const comm::ReplyStatus status = commands_.readServerIp(server, ip, AddressTries);
        table.row(j).serverIp = server;
        table.row(j).answered = status == comm::ReplyStatus::Accepted;
        table.row(j).access = accessAfter(status);
        if (!table.row(j).answered) everyRowAnswered = false;
    }
    return everyRowAnswered && !exchange_.isClosing();
}

void DeviceDetailQueries::queryRouterAddresses() {
    comm::DeviceTable &table = table_;
    for (int j = 1; j <= comm::DeviceTable::Rows && table.row(j).inUse(); ++j) {
        if (exchange_.isClosing()) return;
        reportAsking(j);
        const QString ip = table.row(j).ip;
        QString router = table.row(j).routerIp;
        const comm::ReplyStatus status = commands_.readRouterIp(router, ip, AddressTries);
        table.row(j).routerIp = router;
        table.row(j).answered = status == comm::ReplyStatus::Accepted;
        table.row(j).access = accessAfter(status);
    }
}

void DeviceDetailQueries::queryCheckerTypes(const TypeFound &typeFound) {
    comm::DeviceTable &table = table_;
    // In list order, every row whose module answered; one that did not is passed over and the
    // walk goes on, so that no price checker after it is left without its type. Row 255 is
    // never asked.
    for (int j = 1; j < comm::DeviceTable::Rows && table.row(j).inUse(); ++j) {
        if (!table.row(j).answered) continue;
        if (exchange_.isClosing()) return;
        reportAsking(j);
        const comm::CheckerType reply = frames_.queryCheckerType(table.row(j).ip);
        if (exchange_.isClosing()) return;
        keepTypeAnswer(table.row(j), reply);
        typeFound(j);
    }
}

void keepTypeAnswer(comm::DeviceRow &row, const comm::CheckerType &reply) {
    row.typeAnswer = comm::TypeAnswer::Unknown;
    if (reply.status != comm::ReplyStatus::Accepted) return;
    row.modeSelectable = false;
    if (reply.type == '2') {
        row.modeSelectable = true;
        row.threeLine = reply.threeLine;
        row.typeAnswer = comm::TypeAnswer::SelectableMode;
    } else if (reply.type == '1') {
        row.threeLine = false;
        row.typeAnswer = comm::TypeAnswer::FixedMode;
    }
}

}  // namespace mainwindow
