// The detail queries of the refresh cycle over the real exchange: a module's server and
// router addresses, and its price checker's type and display mode.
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
    // router, the type.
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

    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    comm::ModuleCommands commands_;
    comm::CheckerFrames frames_;
};

// A price checker's answer to the type query, kept in its row: its type, and the display mode
// of the model whose mode can be chosen. No answer leaves the flags as they were.
void keepTypeAnswer(comm::DeviceRow &row, const comm::CheckerType &reply);

}  // namespace devicelist
