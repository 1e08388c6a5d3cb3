// The detail queries of the refresh cycle over the real exchange: each module's server
// and router addresses, and each answering price checker's type and display mode.
#pragma once

#include "comm/checker_frames.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "devicelist/device_details.h"

namespace devicelist {

class DeviceDetailQueries final : public DeviceDetails {
public:
    // Completes the rows of `table`, which discovery filled.
    DeviceDetailQueries(comm::Exchange &exchange, comm::DeviceTable &table);

    // Reads every row's server address (2 tries each) and sets its answered flag.
    bool queryServerAddresses() override;
    // Reads every row's router address (2 tries each); answered then follows this query.
    void queryRouterAddresses() override;
    // Asks every row that answered, in order, for its type.
    void queryCheckerTypes(const TypeFound &typeFound) override;

private:
    // Which refused log-ins the user is to be told of (the notice): the server query is silent
    // about a module that does not answer, the router query tells every failure.
    enum class LogInReport { UnlessSilent, Always };
    // Logs in to the module of row `j` and reads its server ("GDI") or router ("GGI") into the
    // row; true when it answered.
    bool readAddress(int j, const QByteArray &getCommand, LogInReport report);
    void tellRefusedLogIn(comm::ReplyStatus status, LogInReport report);

    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    comm::ModuleCommands commands_;
    comm::CheckerFrames frames_;
};

// A price checker's answer to the type query, kept in its row: its type, and the display mode
// of the model whose mode can be chosen. No answer leaves the flags as they were.
void keepTypeAnswer(comm::DeviceRow &row, const comm::CheckerType &reply);

}  // namespace devicelist
