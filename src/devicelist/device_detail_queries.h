// The detail queries of the refresh cycle over the real exchange: a module's server and
// router addresses, its firmware version, and its price checker's type and display mode.
#pragma once

#include "comm/checker_frames.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "devicelist/device_details.h"

namespace devicelist {

class DeviceDetailQueries final : public DeviceDetails {
public:
    // Completes the rows of `table`, which discovery fills.
    DeviceDetailQueries(comm::Exchange &exchange, comm::DeviceTable &table);

    // The log-in and the server address ("GDI", 2 tries); for a module that gave it, the log-in
    // and the router address ("GGI", 2 tries), then, when masks are wanted, the mask ("GNM",
    // asked again only when unanswered, 2 tries) in the same session; for one that answered the
    // router, the type. Last, for every module that answered something (a refusal too), its
    // firmware version ("V", no log-in, once), which the list shows and nothing depends on.
    comm::Task<bool> completeRow(QString mac) override;

private:
    // Which refused log-ins the user is to be told of (the notice): the server query is silent
    // about a module that does not answer, the router query tells every failure.
    enum class LogInReport { UnlessSilent, Always };
    // Logs in to the module and reads its server ("GDI") or router ("GGI") into its row: the
    // status of the log-in or of the get (NotSent: the program is closing).
    comm::Task<comm::ReplyStatus> readAddress(QString mac, QByteArray getCommand, LogInReport report);
    void tellRefusedLogIn(comm::ReplyStatus status, LogInReport report);
    // Reads the mask of the module logged in to by the router's query into its row; a module
    // that does not give it keeps an empty mask and stays answered (false: the program is closing).
    comm::Task<bool> readMask(QString mac);
    // Reads the firmware version ("V") into the row, when `last`, the status that ended the
    // session's other queries, was an answer (false: the program is closing).
    comm::Task<bool> readFirmwareAfter(QString mac, comm::ReplyStatus last);
    comm::Task<bool> readFirmware(QString mac);

    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    comm::ModuleCommands commands_;
    comm::CheckerFrames frames_;
};

// A price checker's answer to the type query, kept in its row: its type, and the display mode
// of the model whose mode can be chosen. No answer leaves the flags as they were.
void keepTypeAnswer(comm::DeviceRow &row, const comm::CheckerType &reply);

}  // namespace devicelist
