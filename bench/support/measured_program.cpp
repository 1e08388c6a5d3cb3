// Builds the program for the benchmarks and reads the list it fills.
#include "support/measured_program.h"
#include "support/finish.h"

#include "support/figures.h"

namespace bench {

// OwnsRecorder precedes ProgramUnderTest among the bases, so boxes is already constructed when it
// is passed on here.
MeasuredProgram::MeasuredProgram() : testsupport::ProgramUnderTest(boxes) { boxes.answerYes = false; }

void MeasuredProgram::showWithoutRefresh() {
    {
        // Held until the block closes, so an activation arriving during the 300 ms wait starts no
        // refresh.
        const mainwindow::ScopedHold suppressed = mainWindow.suppressActivationRefresh();
        mainWindow.show();
        testsupport::finish(exchange.sleep(300));
    }
    if (mainWindow.refreshing()) fail("the window started a refresh of its own");
}

int MeasuredProgram::answered() const {
    int n = 0;
    for (int row = 1; row <= comm::DeviceTable::Rows; ++row) n += table.row(row).answered;
    return n;
}

int MeasuredProgram::typed() const {
    int n = 0;
    // Blank types and UnknownType add 0: two reported types and one blank give 2.
    for (const QString &type : listed(2))
        n += type != devicelist::DeviceListModel::UnknownType && !type.trimmed().isEmpty();
    return n;
}

}  // namespace bench
