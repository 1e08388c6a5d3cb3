// Reading a shop plan: a UTF-8 CSV file with one header line and one price checker per line,
// checked whole before anything is sent.
#pragma once

#include "plan/plan_line.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace plan {

struct PlanProblem {
    int line = 0;  // as an editor numbers it; the header is line 1
    QString what;  // e.g. bad MAC "00:24:77:02:05"

    // "line 4: bad MAC \"00:24:77:02:05\""
    QString text() const;
};

// Either the plan's lines, in file order, or every problem found in it (and then no lines:
// a plan with any problem is refused whole).
struct PlanFile {
    QList<PlanLine> lines;
    QList<PlanProblem> problems;

    bool accepted() const { return problems.isEmpty(); }
};

// The columns are named by the keys of the list's JSON (mac, ip, server_ip, router_ip, mask,
// display_mode, name) or by the list's own titles ("MAC", "IP", "Server's IP", "Router's IP",
// "Display mode", "Subnet mask", "Name"), in any case and with blanks around them, plus label; the
// list's type, status and reached columns are ignored, so a saved list reads as a plan. mac is
// required. Cells are trimmed; a line whose cells are all empty is skipped. A mask cell must
// hold a subnet mask (common::isSubnetMask), a name cell a device name (comm::isDeviceName; an
// empty one leaves the name).
PlanFile readPlanFile(const QByteArray &contents);

}  // namespace plan
