// What a plan asks of the price checkers a refresh found: per line, whether there is anything
// to do, what would be written, or why the line cannot run; and the order of the address
// changes. Nothing here sends anything.
#pragma once

#include "common/interface_addresses.h"
#include "plan/plan_line.h"

#include <QList>
#include <QString>

namespace plan {

// A price checker as the refresh found it.
struct FoundModule {
    QString mac;  // as its discovery reply spelt it
    QString ip;
    QString serverIp;  // the settings read from it; empty when not read
    QString routerIp;
    QString mask;
    int interfaceIndex = 0;       // the interface it was found on
    bool foundByAddress = false;  // only the search by address reached it: no assign broadcast does
    QString interfaceName;
    bool answered = false;        // it answered its log-in
    bool busy = false;            // it refused its log-in with "R": another programming session holds it
    bool passwordNeeded = false;  // it refused the empty log-in with "D", and no known password opened it
    bool modeSelectable = false;  // the model whose display mode can be chosen
    bool typeRead = false;        // its price checker was asked for its type
    std::optional<common::DisplayMode> displayMode;  // what its type answer tells; none when not known
    QString deviceName;            // as its discovery reply gave it; empty when it has none or did not say
    bool addressFromDhcp = false;  // its discovery reply says its address came from DHCP
};

enum class Outcome {
    Unchanged,       // every given setting already holds: nothing is sent
    Change,          // `changes` are to be written
    NotFound,        // no found module has the line's MAC
    NotAnswering,    // its module did not answer its log-in
    Busy,            // its module is busy with another programming session
    PasswordNeeded,  // its module has a password that is not known
    Invalid,         // the line asks what its module cannot do (`reason`); reported as failed
    Conflict,        // its address cannot be given or used now (`reason`)
};
// "unchanged", "change", "not found", "not answering", "busy", "password", "failed", "conflict".
QString outcomeText(Outcome outcome);

enum class Setting { Ip, ServerIp, RouterIp, Mask, DisplayMode, Name };
// The plan column's key: "ip", "server_ip", "router_ip", "mask", "display_mode", "name".
QString settingKey(Setting setting);

struct SettingChange {
    Setting setting;
    QString oldValue;  // as read; empty when it was not read
    QString newValue;
};

struct LineClassification {
    Outcome outcome = Outcome::NotFound;
    int module = -1;  // index of its module in the found modules; -1 when not found
    QString reason;   // why the line is Invalid or a Conflict
    // The given settings that differ from what the module holds, in the order of the columns;
    // a setting that was not read always differs. Filled whenever the module was found.
    QList<SettingChange> changes;

    // The address it is to move to; empty when it keeps its own.
    QString newIp() const;
};

struct PlanClassification {
    QList<LineClassification> lines;  // one per plan line, in the plan's order
    // The lines (indexes into `lines`) whose module changes address, each after those that
    // free the address it takes. Every other setting is written after all of them.
    QList<int> addressOrder;
};

// Matches each line to a found module by MAC and classifies it, in this order: not found; a
// conflict when two found modules have its MAC (a change by MAC would reach both); busy; its
// password not known; not answering; invalid when it asks a display mode its model cannot take,
// or a new address of a module that takes its address from DHCP (it would lose it at its next
// restart); then unchanged or
// change, and a change may still be a conflict over addresses. An address counts as held
// whatever interface its module was found on, as the list's shared-address mark has it.
// A line moving to an address that a found module holds is a conflict unless that module's own
// line moves it away first; lines that would each take another's address (a swap, or a longer
// cycle) are all conflicts, and so is every line that waits for a line in conflict. A module
// that shares its address with another may move away (the change goes by MAC), but other
// settings are written to it only when no other module keeps that address; the settings read
// at a shared address may be the other module's, so every given one counts as a change.
// A new address that this computer holds (`computer`: its interfaces), that is a found module's
// server or router, or this computer's network's own or broadcast address on the interface the
// module was found on, is a conflict too.
PlanClassification classifyPlan(const QList<PlanLine> &lines, const QList<FoundModule> &modules,
                                const QList<common::InterfaceAddress> &computer);

}  // namespace plan
