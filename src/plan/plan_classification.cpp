// Matching plan lines to found modules, the settings that differ, and the address conflicts.
#include "plan/plan_classification.h"

#include "common/mac_address.h"
#include "common/network_fit.h"
#include "operations/taken_addresses.h"
#include "plan/address_moves.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace plan {
namespace {

// Read values compare by what they mean: a module may pad its numbers with zeros.
QString comparable(const QString &address) {
    const std::optional<QString> plain = plainAddress(address.trimmed());
    return plain ? *plain : address;
}

// `settingsRead`: the values read from the module are its own (false when another module
// answers at its address too).
QList<SettingChange> changesFor(const PlanLine &line, const FoundModule &module, bool settingsRead) {
    QList<SettingChange> changes;
    const auto compare = [&](Setting setting, const QString &wanted, const QString &held, bool trusted) {
        if (wanted.isEmpty()) return;
        if (trusted && !held.isEmpty() && comparable(held) == wanted) return;
        changes << SettingChange{setting, held, wanted};
    };
    // The address is the one its discovery reply came from, which a shared address does not blur.
    compare(Setting::Ip, line.ip, module.ip, true);
    compare(Setting::ServerIp, line.serverIp, module.serverIp, settingsRead);
    compare(Setting::RouterIp, line.routerIp, module.routerIp, settingsRead);
    compare(Setting::Mask, line.mask, module.mask, settingsRead);
    if (line.displayMode && module.modeSelectable) {
        if (!settingsRead || module.displayMode != line.displayMode)
            changes << SettingChange{Setting::DisplayMode, common::displayModeText(module.displayMode),
                                     common::displayModeText(*line.displayMode)};
    }
    // The name is its own discovery reply's, which a shared address does not blur.
    if (!line.name.isEmpty() && line.name != module.deviceName)
        changes << SettingChange{Setting::Name, module.deviceName, line.name};
    return changes;
}

// Why the line's display mode cannot be written; empty when it can, or need not be.
QString displayModeRefusal(const PlanLine &line, const FoundModule &module) {
    if (!line.displayMode || module.modeSelectable) return {};
    if (module.displayMode == line.displayMode) return {};
    if (!module.displayMode)
        return QCoreApplication::translate("plan",
                                           "display mode cannot be chosen: the price checker's type is not known");
    return QCoreApplication::translate("plan", "display mode cannot be chosen on this model (it shows %1)")
        .arg(common::displayModeText(*module.displayMode));
}

// Why the module cannot keep the line's new address: it takes its address from DHCP, which
// gives it one again at its next restart. Empty when it can, or keeps its address.
QString dhcpRefusal(const PlanLine &line, const FoundModule &module) {
    if (!module.addressFromDhcp || line.ip.isEmpty() || comparable(module.ip) == line.ip) return {};
    return QCoreApplication::translate("plan", "the price checker takes its address from DHCP: a new address "
                                               "would be lost at its next restart");
}

// Why a module found by its address cannot take the line's new address: outside its present
// network (read with its mask), or that network's own or broadcast address. Empty when it can,
// when the line keeps its address, and when the mask was not read (the change reads it).
QString newAddressRefusal(const PlanLine &line, const FoundModule &module) {
    if (!module.foundByAddress || line.ip.isEmpty() || module.mask.isEmpty()) return {};
    if (comparable(module.ip) == line.ip) return {};
    return common::judgeNewAddress(module.ip, module.mask, module.routerIp, line.ip).reason;
}

// "line 5", "lines 5 and 7", "lines 5, 7 and 9"
QString linesText(const QList<int> &numbers) {
    QStringList texts;
    for (int number : numbers) texts << QString::number(number);
    if (texts.size() == 1) return QCoreApplication::translate("plan", "line ") + texts.first();
    const QString last = texts.takeLast();
    return QCoreApplication::translate("plan", "lines %1 and %2").arg(texts.join(QStringLiteral(", ")), last);
}

// Why the line's new address is taken by what is no module of the plan's to move: this
// computer, a found module's server or router, this computer's network's own addresses. The
// found modules that hold it are the classifier's to judge, line by line.
QString takenRefusal(const PlanLine &line, const FoundModule &module, const operations::TakenAddresses &taken,
                     const QSet<QString> &everyModule) {
    if (line.ip.isEmpty() || comparable(module.ip) == line.ip) return {};
    return taken.whyTaken({module.mac, line.ip, module.interfaceIndex, module.foundByAddress}, everyModule);
}

QList<operations::ListedModule> listedOf(const QList<FoundModule> &modules) {
    QList<operations::ListedModule> listed;
    for (const FoundModule &module : modules)
        listed << operations::ListedModule{module.ip, module.mac, module.serverIp, module.routerIp};
    return listed;
}

class Classifier {
public:
    Classifier(const QList<PlanLine> &lines, const QList<FoundModule> &modules,
               const QList<common::InterfaceAddress> &computer)
        : lines_(lines), modules_(modules), lineOfModule_(modules.size(), -1), taken_(listedOf(modules), computer) {
        for (const FoundModule &module : modules) {
            addresses_ << comparable(module.ip);
            everyModule_.insert(module.mac);
        }
        result_.lines.resize(lines.size());
    }

    PlanClassification run() {
        for (int i = 0; i < lines_.size(); ++i) matchLine(i);
        const QList<int> movers = moversOf();
        const MoveOrder order = orderMoves(waitsFor(movers));
        for (const QList<int> &cycle : order.cycles) refuseSwap(movers, cycle);
        // A line refused in one pass may be what others wait for: repeat until none is.
        while (refuseKeptAddresses()) continue;
        for (int move : order.order)
            if (moves(movers[move])) result_.addressOrder << movers[move];
        return result_;
    }

private:
    LineClassification &line(int i) { return result_.lines[i]; }
    bool moves(int i) { return line(i).outcome == Outcome::Change && !line(i).newIp().isEmpty(); }

    // The other modules at `address`.
    QList<int> holders(const QString &address, int except) const {
        QList<int> found;
        for (int m = 0; m < modules_.size(); ++m)
            if (m != except && addresses_[m] == address) found << m;
        return found;
    }

    void matchLine(int i) {
        LineClassification &c = line(i);
        QList<int> matches;
        for (int m = 0; m < modules_.size(); ++m)
            if (common::comparableMac(modules_[m].mac) == lines_[i].mac) matches << m;
        if (matches.isEmpty()) return;  // NotFound
        for (int m : matches) lineOfModule_[m] = i;
        c.module = matches.first();
        const FoundModule &module = modules_[c.module];
        const bool shared = !holders(addresses_[c.module], c.module).isEmpty();
        c.changes = changesFor(lines_[i], module, !shared);
        if (matches.size() > 1) {
            QStringList where;
            for (int m : matches) where << modules_[m].ip;
            refuse(i, Outcome::Conflict,
                   QCoreApplication::translate("plan", "%1 price checkers answer with this MAC (at %2)", nullptr,
                                               int(matches.size()))
                       .arg(matches.size())
                       .arg(where.join(QStringLiteral(", "))));
        } else if (module.busy) {
            c.outcome = Outcome::Busy;
        } else if (module.passwordNeeded) {
            c.outcome = Outcome::PasswordNeeded;
        } else if (!module.answered) {
            c.outcome = Outcome::NotAnswering;
        } else if (const QString refusal = displayModeRefusal(lines_[i], module); !refusal.isEmpty()) {
            refuse(i, Outcome::Invalid, refusal);
        } else if (const QString refusal = dhcpRefusal(lines_[i], module); !refusal.isEmpty()) {
            refuse(i, Outcome::Invalid, refusal);
        } else if (const QString refusal = newAddressRefusal(lines_[i], module); !refusal.isEmpty()) {
            refuse(i, Outcome::Invalid, refusal);
        } else if (const QString taken = takenRefusal(lines_[i], module, taken_, everyModule_); !taken.isEmpty()) {
            refuse(i, Outcome::Conflict, taken);
        } else {
            c.outcome = c.changes.isEmpty() ? Outcome::Unchanged : Outcome::Change;
        }
    }

    void refuse(int i, Outcome outcome, const QString &reason) {
        line(i).outcome = outcome;
        line(i).reason = reason;
    }

    QList<int> moversOf() {
        QList<int> movers;
        for (int i = 0; i < lines_.size(); ++i)
            if (moves(i)) movers << i;
        return movers;
    }

    // A move waits for the moves of the modules that hold its target now.
    QList<QList<int>> waitsFor(const QList<int> &movers) {
        QHash<int, int> moveOfLine;
        for (int move = 0; move < movers.size(); ++move) moveOfLine.insert(movers[move], move);
        QList<QList<int>> waits(movers.size());
        for (int move = 0; move < movers.size(); ++move) {
            const LineClassification &c = line(movers[move]);
            for (int holder : holders(c.newIp(), c.module)) {
                const int other = lineOfModule_[holder];
                if (moveOfLine.contains(other)) waits[move] << moveOfLine.value(other);
            }
        }
        return waits;
    }

    void refuseSwap(const QList<int> &movers, const QList<int> &cycle) {
        for (int move : cycle) {
            QList<int> others;
            for (int other : cycle)
                if (other != move) others << lines_[movers[other]].line;
            refuse(movers[move], Outcome::Conflict,
                   QCoreApplication::translate("plan", "address swap with %1: move one of them to a free address first")
                       .arg(linesText(others)));
        }
    }

    // The module that holds an address, and why it keeps it.
    QString keeper(int module) {
        const QString mac = common::comparableMac(modules_[module].mac);
        const int i = lineOfModule_[module];
        if (i < 0) return QCoreApplication::translate("plan", "%1, which is not in the plan").arg(mac);
        const QString where = QCoreApplication::translate("plan", "%1 (line %2)").arg(mac).arg(lines_[i].line);
        switch (line(i).outcome) {
        case Outcome::NotAnswering: return where + QCoreApplication::translate("plan", ", which is not answering");
        case Outcome::Busy: return where + QCoreApplication::translate("plan", ", which is busy");
        case Outcome::PasswordNeeded:
            return where + QCoreApplication::translate("plan", ", whose password is not known");
        case Outcome::Invalid: return where + QCoreApplication::translate("plan", ", whose line fails");
        case Outcome::Conflict: return where + QCoreApplication::translate("plan", ", whose line is a conflict");
        case Outcome::NotFound:
        case Outcome::Unchanged:
        case Outcome::Change: break;
        }
        return where + QCoreApplication::translate("plan", ", which keeps it");
    }

    // The first module at `address` besides `except` that will still be there after the moves.
    int keptBy(const QString &address, int except) {
        for (int holder : holders(address, except)) {
            const int i = lineOfModule_[holder];
            if (i < 0 || !moves(i)) return holder;
        }
        return -1;
    }

    // One pass over the lines still to run: a move into an address that stays taken, and
    // settings written to an address another module keeps, are conflicts. True when a line
    // became one, since lines waiting for it may have to follow.
    bool refuseKeptAddresses() {
        bool refused = false;
        for (int i = 0; i < lines_.size(); ++i) {
            const LineClassification &c = line(i);
            if (c.outcome != Outcome::Change) continue;
            const QString target = c.newIp();
            if (!target.isEmpty()) {
                if (const int holder = keptBy(target, c.module); holder >= 0) {
                    refuse(i, Outcome::Conflict,
                           QCoreApplication::translate("plan", "%1 is held by %2").arg(target, keeper(holder)));
                    refused = true;
                }
            } else if (const int holder = keptBy(addresses_[c.module], c.module); holder >= 0) {
                refuse(i, Outcome::Conflict,
                       QCoreApplication::translate("plan",
                                                   "its address %1 is shared with %2: give it a free address first")
                           .arg(modules_[c.module].ip, keeper(holder)));
                refused = true;
            }
        }
        return refused;
    }

    const QList<PlanLine> &lines_;
    const QList<FoundModule> &modules_;
    QList<QString> addresses_;  // each module's address, comparable
    QList<int> lineOfModule_;   // the plan line of each module; -1 when it has none
    const operations::TakenAddresses taken_;
    QSet<QString> everyModule_;  // the MACs of the found modules
    PlanClassification result_;
};

}  // namespace

QString outcomeText(Outcome outcome) {
    switch (outcome) {
    case Outcome::Unchanged: return QStringLiteral("unchanged");
    case Outcome::Change: return QStringLiteral("change");
    case Outcome::NotFound: return QStringLiteral("not found");
    case Outcome::NotAnswering: return QStringLiteral("not answering");
    case Outcome::Busy: return QStringLiteral("busy");
    case Outcome::PasswordNeeded: return QStringLiteral("password");
    case Outcome::Invalid: return QStringLiteral("failed");
    case Outcome::Conflict: return QStringLiteral("conflict");
    }
    return {};
}

QString settingKey(Setting setting) {
    switch (setting) {
    case Setting::Ip: return QStringLiteral("ip");
    case Setting::ServerIp: return QStringLiteral("server_ip");
    case Setting::RouterIp: return QStringLiteral("router_ip");
    case Setting::Mask: return QStringLiteral("mask");
    case Setting::DisplayMode: return QStringLiteral("display_mode");
    case Setting::Name: return QStringLiteral("name");
    }
    return {};
}

QString LineClassification::newIp() const {
    for (const SettingChange &change : changes)
        if (change.setting == Setting::Ip) return change.newValue;
    return {};
}

PlanClassification classifyPlan(const QList<PlanLine> &lines, const QList<FoundModule> &modules,
                                const QList<common::InterfaceAddress> &computer) {
    return Classifier(lines, modules, computer).run();
}

}  // namespace plan
