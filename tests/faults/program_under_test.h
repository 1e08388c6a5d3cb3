// The program as main() builds it, for the fault scenarios, with its list read back as texts.
#pragma once

#include "app/program.h"
#include "support/list_texts.h"

namespace faults {

struct ProgramUnderTest : app::Program {
    // Column `column` of every listed item, in list order.
    QStringList listed(int column = 0) const { return testsupport::listColumn(*form1.lvIP, column); }
    // The listed item of one address: its three columns, or nothing.
    QStringList itemOf(const QString &ip) const {
        const int item = int(listed().indexOf(ip));
        if (item < 0) return {};
        return {listed(0).at(item), listed(1).at(item), listed(2).at(item)};
    }
};

}  // namespace faults
