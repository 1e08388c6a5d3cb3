// The price checkers of a refresh as the plan's classification reads them.
#pragma once

#include "comm/device_table.h"
#include "common/interface_addresses.h"
#include "plan/plan_classification.h"

#include <QList>

namespace plan {

// One per row in use of `table`, in its order. A row that did not answer the detail queries is
// not answering; its interface is named from `interfaces` (empty when the index is not there).
// No mask is known yet.
QList<FoundModule> foundModules(const comm::DeviceTable &table, const QList<common::InterfaceAddress> &interfaces);

// The name of the interface with system index `index`; empty when not listed.
QString interfaceName(const QList<common::InterfaceAddress> &interfaces, int index);

}  // namespace plan
