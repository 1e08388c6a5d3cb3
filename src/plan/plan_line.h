// One price checker of a shop plan: the module it is meant for, by MAC, and the settings it
// is to have. An empty setting is left as the module has it.
#pragma once

#include "common/display_mode.h"
#include "plan/plan_values.h"

#include <QString>

#include <optional>

namespace plan {

struct PlanLine {
    int line = 0;  // its line in the plan file, as an editor numbers it (the header is line 1)
    QString mac;   // in the module's own form (moduleFormMac)
    QString ip;    // each address as plainAddress writes it; empty: left as it is
    QString serverIp;
    QString routerIp;
    QString mask;
    std::optional<common::DisplayMode> displayMode;
    QString name;   // the module's device name; empty: left as it is (a plan never clears one)
    QString label;  // the technician's own note; never sent
};

}  // namespace plan
