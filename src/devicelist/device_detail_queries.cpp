// Server, router, mask and type queries for one row found by discovery, in its module's session.
#include "devicelist/device_detail_queries.h"

#include "comm/tries.h"

namespace devicelist {
namespace {

constexpr std::uint8_t AddressTries = comm::tries::AddressRead;
constexpr std::uint8_t LogInTries = comm::tries::LogIn;

// A busy module, and one with a password that no known password opened, are marked as such.
comm::ModuleAccess accessAfter(comm::ReplyStatus logIn, comm::ReplyStatus read) {
    if (logIn == comm::ReplyStatus::AccessDenied) return comm::ModuleAccess::PasswordNeeded;
    return read == comm::ReplyStatus::Busy ? comm::ModuleAccess::Busy : comm::ModuleAccess::Open;
}

}  // namespace

DeviceDetailQueries::DeviceDetailQueries(comm::Exchange &exchange, comm::DeviceTable &table)
    : exchange_(exchange), table_(table), commands_(exchange), frames_(exchange) {}

comm::Task<bool> DeviceDetailQueries::completeRow(QString mac) {
    // Each result named before it is used: GCC 12 mishandles a co_await inside a larger expression.
    const QByteArray serverGet = QByteArrayLiteral("GDI"), routerGet = QByteArrayLiteral("GGI");
    const comm::ReplyStatus server = co_await readAddress(mac, serverGet, LogInReport::UnlessSilent);
    if (server != comm::ReplyStatus::Accepted) co_return server != comm::ReplyStatus::NotSent;
    const comm::ReplyStatus router = co_await readAddress(mac, routerGet, LogInReport::Always);
    if (router != comm::ReplyStatus::Accepted) co_return router != comm::ReplyStatus::NotSent;
    if (masksWanted()) {
        const bool maskAsked = co_await readMask(mac);
        if (!maskAsked) co_return false;
    }
    const int number = table_.rowOf(mac);
    if (number == 0) co_return true;
    const comm::CheckerType reply = co_await frames_.queryCheckerType(table_.row(number).ip);
    if (reply.status == comm::ReplyStatus::NotSent) co_return false;  // the program is closing
    const int now = table_.rowOf(mac);                                // the sort may have moved it meanwhile
    if (now == 0) co_return true;
    keepTypeAnswer(table_.row(now), reply);
    reportTypeFound(now);
    co_return true;
}

comm::Task<comm::ReplyStatus> DeviceDetailQueries::readAddress(QString mac, QByteArray getCommand, LogInReport report) {
    const int number = table_.rowOf(mac);
    if (number == 0) co_return comm::ReplyStatus::NoAnswer;
    const QString ip = table_.row(number).ip;
    const comm::ReplyStatus logIn = co_await commands_.logIn(ip, mac, LogInTries);
    comm::ReplyStatus status = logIn;
    std::optional<QString> value;
    if (logIn == comm::ReplyStatus::Accepted) {
        const comm::ModuleCommands::ReadResult read = co_await commands_.readLoggedIn(ip, getCommand, AddressTries);
        status = read.status;
        value = read.value;
    } else {
        tellRefusedLogIn(logIn, report);
    }
    if (status == comm::ReplyStatus::NotSent) co_return status;  // the program is closing
    const int now = table_.rowOf(mac);
    if (now == 0) co_return comm::ReplyStatus::NoAnswer;
    comm::DeviceRow &row = table_.row(now);
    if (value) (getCommand == "GDI" ? row.serverIp : row.routerIp) = *value;
    row.answered = status == comm::ReplyStatus::Accepted;
    row.access = accessAfter(logIn, status);
    if (logIn == comm::ReplyStatus::Accepted) row.loggedIn = true;
    co_return status;
}

comm::Task<bool> DeviceDetailQueries::readMask(QString mac) {
    const int number = table_.rowOf(mac);
    if (number == 0) co_return true;
    const QString ip = table_.row(number).ip;
    const QByteArray maskGet = QByteArrayLiteral("GNM");
    // Asked again only while it goes unanswered: a refusal ("C", "F") would be the same again.
    comm::ModuleCommands::ReadResult read;
    for (int attempt = 0; attempt < AddressTries; ++attempt) {
        read = co_await commands_.readLoggedIn(ip, maskGet, 1);
        if (read.status != comm::ReplyStatus::NoAnswer) break;
    }
    if (read.status == comm::ReplyStatus::NotSent) co_return false;
    const int now = table_.rowOf(mac);
    // Kept as the module gave it, mask or not: the list shows what the module holds.
    if (now != 0 && read.status == comm::ReplyStatus::Accepted) table_.row(now).mask = read.value;
    co_return true;
}

void DeviceDetailQueries::tellRefusedLogIn(comm::ReplyStatus status, LogInReport report) {
    // A busy module and one with a password are marked in the list; a program that is ending
    // shows nothing more.
    if (status == comm::ReplyStatus::Busy || status == comm::ReplyStatus::AccessDenied ||
        status == comm::ReplyStatus::NotSent)
        return;
    if (report == LogInReport::UnlessSilent && status == comm::ReplyStatus::NoAnswer) return;
    reportNotice(comm::moduleErrorText(status));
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
