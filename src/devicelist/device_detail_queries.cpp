// Server, router, mask, type and firmware queries for one row found by discovery, in its module's
// session.
#include "devicelist/device_detail_queries.h"

#include "comm/firmware_answer.h"
#include "comm/tries.h"

namespace devicelist {
namespace {

constexpr std::uint8_t AddressTries = comm::tries::AddressRead;
constexpr std::uint8_t LogInTries = comm::tries::LogIn;
constexpr std::uint8_t FirmwareTries = comm::tries::FirmwareRead;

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
    if (server != comm::ReplyStatus::Accepted) {
        const bool open = co_await readFirmwareAfter(mac, server);
        co_return open;
    }
    const comm::ReplyStatus router = co_await readAddress(mac, routerGet, LogInReport::Always);
    if (router != comm::ReplyStatus::Accepted) {
        const bool open = co_await readFirmwareAfter(mac, router);
        co_return open;
    }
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
    const bool open = co_await readFirmware(mac);
    co_return open;
}

comm::Task<bool> DeviceDetailQueries::readFirmwareAfter(QString mac, comm::ReplyStatus last) {
    if (last == comm::ReplyStatus::NotSent) co_return false;
    // A module silent to its log-in or get would only add the time-out of "V" to its session.
    if (last == comm::ReplyStatus::NoAnswer) co_return true;
    const bool open = co_await readFirmware(mac);
    co_return open;
}

comm::Task<bool> DeviceDetailQueries::readFirmware(QString mac) {
    const int number = table_.rowOf(mac);
    if (number == 0) co_return true;
    // Needs no log-in; one command out at a time, as every request of this session.
    const comm::Request request{.kind = comm::ReplyKind::ModuleData,
                                .host = table_.row(number).ip,
                                .data = QByteArrayLiteral("V")};
    comm::Answer answer;
    for (int attempt = 0; attempt < FirmwareTries; ++attempt) {
        answer = co_await exchange_.ask(request);
        if (answer.status != comm::ReplyStatus::NoAnswer) break;
    }
    if (answer.status == comm::ReplyStatus::NotSent) co_return false;  // the program is closing
    // No answer, or a refusal, leaves it unknown; the module's other answers stand.
    const int now = table_.rowOf(mac);
    if (now != 0)
        table_.row(now).firmware =
            answer.status == comm::ReplyStatus::Accepted ? comm::firmwareVersionOf(answer.reply) : QString();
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
