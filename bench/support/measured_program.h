// The program under test (tests/support/program_under_test.h) as the refresh benchmarks drive
// it: on the test network, message boxes that show nothing and answer No, and counts of
// what a refresh found.
#pragma once

#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"

namespace bench {

class MeasuredProgram : private testsupport::OwnsRecorder, public testsupport::ProgramUnderTest {
public:
    MeasuredProgram();

    // Shows the main window and lets it paint, without the refresh of its first
    // activation, so that every refresh a benchmark times is one it starts itself.
    void showWithoutRefresh();
    // Runs one refresh cycle, as "&Refresh" does; returns when the cycle has ended.
    void refresh() { testsupport::refreshed(mainWindow); }
    // Items in the list; rows of the device table that answered every query.
    int listedCount() const { return int(listed().size()); }
    int answered() const;
    // List items whose type column holds a type reported by the price checker.
    int typed() const;
    // Texts of the message boxes the program would have shown.
    QStringList messages() const { return boxes.texts(); }
};

}  // namespace bench
