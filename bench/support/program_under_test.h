// The program's exchange, main window and detail queries, built as the program's entry
// builds them, with message boxes that show nothing: what the refresh benchmarks drive.
#pragma once

#include "comm/exchange.h"
#include "mainwindow/device_detail_queries.h"
#include "mainwindow/main_window.h"
#include "support/quiet_message_boxes.h"

namespace bench {

class ProgramUnderTest {
public:
    ProgramUnderTest();

    // Shows the main window and lets it paint, without the refresh of its first
    // activation, so that every refresh a benchmark times is one it starts itself.
    void showWithoutRefresh();
    // Runs one refresh cycle, as "&Refresh" does; returns when the cycle has ended.
    void refresh() { form.bPobierzIPClick(); }
    // Items in the list; rows of the device table that answered every query.
    int listed() const;
    int answered() const;
    // List items whose type column holds a type reported by the price checker.
    int typed() const;
    // Texts of the message boxes the program would have shown.
    const QStringList &messages() const { return boxes_->texts; }

    comm::Exchange exchange;
    mainwindow::DeviceDetailQueries details{exchange};
    mainwindow::TForm1 form{exchange};

private:
    QuietMessageBoxes *boxes_;
};

}  // namespace bench
