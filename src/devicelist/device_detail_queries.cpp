// Server, router and type queries for the rows found by discovery.
#include "devicelist/device_detail_queries.h"

namespace devicelist {
namespace {

constexpr std::uint8_t AddressTries = 2;
constexpr std::uint8_t LogInTries = 3;

// A busy module, and one with a password that no known password opened, are marked as such.
comm::ModuleAccess accessAfter(comm::ReplyStatus logIn, comm::ReplyStatus read) {
    if (logIn == comm::ReplyStatus::AccessDenied) return comm::ModuleAccess::PasswordNeeded;
    return read == comm::ReplyStatus::Busy ? comm::ModuleAccess::Busy : comm::ModuleAccess::Open;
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
        if (!readAddress(j, "GDI", LogInReport::UnlessSilent)) everyRowAnswered = false;
    }
    return everyRowAnswered && !exchange_.isClosing();
}

void DeviceDetailQueries::queryRouterAddresses() {
    for (int j = 1; j <= comm::DeviceTable::Rows && table_.row(j).inUse(); ++j) {
        if (exchange_.isClosing()) return;
        reportAsking(j);
        readAddress(j, "GGI", LogInReport::Always);
    }
}

bool DeviceDetailQueries::readAddress(int j, const QByteArray &getCommand, LogInReport report) {
    // Copies: the waits run events, so nothing here points into the table across them.
    const QString ip = table_.row(j).ip, mac = table_.row(j).mac;
    QString value = getCommand == "GDI" ? table_.row(j).serverIp : table_.row(j).routerIp;
    const comm::ReplyStatus logIn = commands_.logIn(ip, mac, LogInTries);
    comm::ReplyStatus status = logIn;
    if (logIn == comm::ReplyStatus::Accepted) {
        const comm::ModuleCommands::ReadResult read = commands_.readLoggedIn(ip, getCommand, AddressTries);
        status = read.status;
        value = read.value;
    } else {
        tellRefusedLogIn(logIn, report);
    }
    comm::DeviceRow &row = table_.row(j);
    (getCommand == "GDI" ? row.serverIp : row.routerIp) = value;
    row.answered = status == comm::ReplyStatus::Accepted;
    row.access = accessAfter(logIn, status);
    if (logIn == comm::ReplyStatus::Accepted) row.loggedIn = true;
    return row.answered;
}

void DeviceDetailQueries::tellRefusedLogIn(comm::ReplyStatus status, LogInReport report) {
    // A busy module and one with a password are marked in the list; a program that is ending
    // shows nothing more.
    if (status == comm::ReplyStatus::Busy || status == comm::ReplyStatus::AccessDenied || exchange_.isClosing()) return;
    if (report == LogInReport::UnlessSilent && status == comm::ReplyStatus::NoAnswer) return;
    reportNotice(comm::moduleErrorText(status));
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

}  // namespace devicelist
