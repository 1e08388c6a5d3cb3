// Builds the program's objects for the benchmarks and reads the list they fill.
#include "support/program_under_test.h"

#include "comm/udp_endpoint.h"
#include "support/figures.h"
#include "support/main_window_controls.h"

#include <QTreeWidget>

namespace bench {

// Members initialise in declaration order, exchange first, because details and form both take a
// reference to it. The body runs only after form is built.
ProgramUnderTest::ProgramUnderTest()
    : exchange(std::make_unique<comm::UdpEndpoint>(1154, true),
               std::make_unique<comm::UdpEndpoint>(comm::CheckerPort, false)) {
    auto boxes = std::make_unique<QuietMessageBoxes>();
    // The pointer is taken before the move below gives up ownership. boxes_ owns nothing and is
    // valid only while the installed object lives; messages() reads through it.
    boxes_ = boxes.get();
    common::installMessageBoxes(std::move(boxes));
    // details is declared before form, so it is destroyed after it and the pointer handed over
    // here outlives its user.
    form.setDeviceDetails(&details);
}

void ProgramUnderTest::showWithoutRefresh() {
    {
        const mainwindow::ScopedHold suppressed = form.suppressActivationRefresh();
        form.show();
        exchange.pause(300);
    }
    if (form.refreshing()) fail("the window started a refresh of its own");
}

int ProgramUnderTest::listed() const { return testsupport::ui(form).lvIP->topLevelItemCount(); }

int ProgramUnderTest::answered() const {
    int n = 0;
    for (int row = 1; row <= comm::DeviceTable::Rows; ++row) n += exchange.table().row(row).Answered;
    return n;
}

int ProgramUnderTest::typed() const {
    int n = 0;
    for (int i = 0; i < listed(); ++i) {
        const QString type = testsupport::ui(form).lvIP->topLevelItem(i)->text(2);
        // The comparison adds 0 or 1; a type of blanks alone trims to empty and is not counted.
        n += type != mainwindow::DeviceDetailQueries::UnknownType && !type.trimmed().isEmpty();
    }
    return n;
}

}  // namespace bench
