// The run of a plan over the exchange: the refreshes, the address changes, their confirmation
// and the writes, the modules of each step together.
#include "plan/plan_run.h"

#include "comm/address_by_setting.h"
#include "comm/checker_frames.h"
#include "comm/module_commands.h"
#include "comm/session_pool.h"
#include "comm/tries.h"
#include "comm/write_each.h"
#include "comm/write_sequence.h"
#include "common/mac_address.h"
#include "common/network_fit.h"
#include "devicelist/device_detail_queries.h"
#include "devicelist/listed_device.h"
#include "devicelist/refresh_cycle.h"
#include "operations/new_address.h"
#include "plan/found_modules.h"

#include <QCoreApplication>
#include <QHash>

namespace plan {
namespace {

// As the settings dialog reads the mask, the refresh the router, and Change IP gives an address.
constexpr std::uint8_t MaskTries = comm::tries::MaskRead;
constexpr std::uint8_t RouterTries = comm::tries::RouterRead;
constexpr std::uint8_t LogInTries = comm::tries::LogIn;
constexpr std::uint8_t ServerTries = comm::tries::AddressRead;

bool changes(const LineClassification &line, Setting setting) {
    return std::any_of(line.changes.cbegin(), line.changes.cend(),
                       [setting](const SettingChange &change) { return change.setting == setting; });
}

}  // namespace

PlanRun::PlanRun(comm::Exchange &exchange, comm::DeviceTable &table, InterfaceSource interfaces, QObject *parent)
    : QObject(parent), exchange_(exchange), table_(table), interfaces_(std::move(interfaces)),
      collectionWindowMs_(devicelist::RefreshCycle::DefaultCollectionWindowMs) {
    // A socket error has been reported and ends the program; no interface leaves nothing to find.
    connect(&exchange_, &comm::Exchange::endRequested, this, [this] { networkUsable_ = false; });
    connect(&exchange_, &comm::Exchange::noNetworkInterface, this, [this] { networkUsable_ = false; });
}

comm::Task<bool> PlanRun::refresh(bool withDetails) {
    devicelist::DeviceDetailQueries details(exchange_, table_);
    devicelist::RefreshCycle cycle(exchange_, table_);
    connect(&cycle, &devicelist::RefreshCycle::notice, this, &PlanRun::notice);
    if (withDetails) cycle.setDeviceDetails(&details);
    cycle.setCollectionWindowMs(collectionWindowMs_);
    co_return co_await cycle.run();
}

comm::Task<bool> PlanRun::findModules(QList<PlanLine> lines) {
    lines_ = std::move(lines);
    return findModulesOfLines();
}

comm::Task<bool> PlanRun::findModulesOfLines() {
    cancelled_ = false;
    locked_.clear();
    const bool refreshed = co_await refresh(true);
    if (!refreshed) co_return false;
    keepFoundModules();
    co_return true;
}

void PlanRun::keepFoundModules() {
    modules_ = foundModules(table_, interfaces_ ? interfaces_() : QList<common::InterfaceAddress>());
    for (int m = 0; m < modules_.size(); ++m) {
        const bool inPlan = std::any_of(lines_.cbegin(), lines_.cend(), [&](const PlanLine &line) {
            return common::comparableMac(modules_[m].mac) == line.mac;
        });
        if (modules_[m].passwordNeeded && inPlan) locked_ << m;
    }
}

comm::Task<bool> PlanRun::preview(QList<PlanLine> lines) {
    lines_ = std::move(lines);
    return previewLines();
}

comm::Task<bool> PlanRun::previewLines() {
    // Each result named before it is used: GCC 12 mishandles a co_await inside a larger
    // expression (an operand of !, && or ||, an argument made on the spot).
    const bool found = co_await findModulesOfLines();
    if (!found) co_return false;
    const std::optional<QByteArray> noPassword;
    const bool classified = co_await classify(noPassword);
    co_return classified;
}

QList<FoundModule> PlanRun::lockedModules() const {
    QList<FoundModule> locked;
    for (int m : locked_) locked << modules_.at(m);
    return locked;
}

comm::Task<bool> PlanRun::classify(std::optional<QByteArray> password) {
    if (!locked_.isEmpty() && password) {
        const bool opened = co_await openLockedModules(*password);
        if (!opened) co_return false;
    }
    const bool read = co_await readSettingsNotListed();
    if (!read) co_return false;
    classification_ = classifyPlan(lines_, modules_, interfaces_ ? interfaces_() : QList<common::InterfaceAddress>());
    rows_ = previewRows(lines_, modules_, classification_);
    co_return true;
}

// The plan's modules that refuse the empty log-in and whose password is not known: `password` is
// tried on each, and one it opens is read as the refresh reads a module that answers (its router
// and type below, as the lines need them). It is then known by its MAC for the rest of the run.
comm::Task<bool> PlanRun::openLockedModules(QByteArray password) {
    const comm::PasswordToTry trying(exchange_.modulePasswords(), password);
    comm::ModuleCommands commands(exchange_);
    bool closing = false;  // a request met the program closing
    const std::function<comm::Task<void>(int)> open = [&](int k) -> comm::Task<void> {
        FoundModule &module = modules_[locked_[k]];
        const comm::ReplyStatus logIn = co_await commands.logIn(module.ip, module.mac, LogInTries);
        closing = closing || logIn == comm::ReplyStatus::NotSent;
        if (logIn != comm::ReplyStatus::Accepted) co_return;
        const comm::ModuleCommands::ReadResult server = co_await commands.readLoggedIn(module.ip, "GDI", ServerTries);
        closing = closing || server.status == comm::ReplyStatus::NotSent;
        if (closing) co_return;
        module.passwordNeeded = false;
        module.answered = server.status == comm::ReplyStatus::Accepted;
        module.serverIp = server.value;
    };
    co_await comm::runSessions(int(locked_.size()), open);
    co_return !closing;
}

// The mask is not part of a refresh, and the type only of a module that answered the refresh:
// each is read from the modules whose line gives one, and the mask and router of a module found
// by its address whose line gives it a new address. Each module in its own session, together.
comm::Task<bool> PlanRun::readSettingsNotListed() {
    QList<std::pair<int, int>> reads;  // line, module
    for (int l = 0; l < lines_.size(); ++l)
        for (int m = 0; m < modules_.size(); ++m)
            if (modules_[m].answered && common::comparableMac(modules_[m].mac) == lines_[l].mac) reads.append({l, m});
    bool closing = false;  // a read met the program closing
    const std::function<comm::Task<void>(int)> read = [&](int k) -> comm::Task<void> {
        const bool ok = co_await readSettingsOf(lines_[reads[k].first], modules_[reads[k].second]);
        closing = closing || !ok;
    };
    co_await comm::runSessions(int(reads.size()), read);
    co_return !closing;
}

comm::Task<bool> PlanRun::readSettingsOf(const PlanLine &line, FoundModule &module) {
    // Each read that met the program closing (NotSent) ends it: false.
    comm::ModuleCommands commands(exchange_);
    comm::CheckerFrames frames(exchange_);
    // A module found by its address keeps an address of its network: the preview tells one the
    // line would take out of it, by the mask and the router.
    const bool movesByAddress = module.foundByAddress && !line.ip.isEmpty() && line.ip != module.ip;
    if (movesByAddress && module.mask.isEmpty()) {
        const comm::PresentNetwork network =
            co_await comm::readPresentNetwork(commands, module.ip, module.mac, module.routerIp);
        if (network.status == comm::ReplyStatus::NotSent) co_return false;
        module.routerIp = network.router;
        module.mask = network.mask;
    }
    // A value stays empty when its read fails: it then counts as a change.
    if (!line.mask.isEmpty() && module.mask.isEmpty()) {
        const comm::ModuleCommands::ReadResult mask =
            co_await commands.readSubnetMask(module.ip, MaskTries, module.mac);
        if (mask.status == comm::ReplyStatus::NotSent) co_return false;
        module.mask = mask.value;
    }
    if (!line.routerIp.isEmpty() && module.routerIp.isEmpty()) {
        const comm::ModuleCommands::ReadResult router =
            co_await commands.readRouterIp(module.ip, RouterTries, module.mac);
        if (router.status == comm::ReplyStatus::NotSent) co_return false;
        if (router.tellLogInFailure) emit notice(comm::moduleErrorText(router.status));
        module.routerIp = router.value;
    }
    if (line.displayMode && !module.typeRead) {
        comm::DeviceRow type;
        const comm::CheckerType answer = co_await frames.queryCheckerType(module.ip);
        if (answer.status == comm::ReplyStatus::NotSent) co_return false;
        devicelist::keepTypeAnswer(type, answer);
        module.typeRead = true;
        module.modeSelectable = type.modeSelectable;
        module.displayMode = type.displayMode();
    }
    co_return true;
}

comm::Task<bool> PlanRun::apply(QList<bool> chosen) {
    cancelled_ = false;
    const int lineCount = int(lines_.size());
    pending_.fill(false, lineCount);
    moved_.fill(false, lineCount);
    reachedOn_.fill(0, lineCount);
    count_ = done_ = 0;
    for (int i = 0; i < lineCount; ++i) {
        if (rows_[i].result != LineResult::Change) continue;
        if (!chosen.isEmpty() && !chosen.value(i, false)) {
            rows_[i].result = LineResult::Skipped;
            rows_[i].message = QCoreApplication::translate("plan", "not chosen");
            continue;
        }
        pending_[i] = true;
        reachedOn_[i] = modules_.at(classification_.lines[i].module).interfaceIndex;
        ++count_;
    }
    emit progress(0, count_);
    if (count_ == 0) co_return true;
    const bool changed = co_await changeAddresses();
    if (!changed) co_return false;
    const bool confirmed = co_await confirmAddresses();
    if (!confirmed) co_return false;
    const bool written = co_await writeSettings();
    if (!written) co_return false;
    skipRest(QCoreApplication::translate("plan", "cancelled"));
    const bool settled = co_await exchange_.sleep(settleMs_);  // the written modules restart
    if (!settled) co_return false;
    const bool refreshed = co_await refresh(true);
    co_return refreshed;
}

// Each address is given by MAC, from the interface the module was found on, once no found
// module holds it any more. The moves whose addresses are free go together; one whose address a
// module of the plan still holds waits until that one has moved. A line whose target stays held
// (its holder was not chosen, or failed to move) fails rather than put two modules on one
// address.
comm::Task<bool> PlanRun::changeAddresses() {
    holders_.clear();
    for (const FoundModule &module : std::as_const(modules_)) ++holders_[module.ip];
    QList<int> waiting;
    for (int i : std::as_const(classification_.addressOrder))
        if (pending(i)) waiting << i;
    while (!waiting.isEmpty() && !cancelled_) {
        QList<int> free, held;
        for (int i : std::as_const(waiting)) (holders_.value(classification_.lines[i].newIp()) > 0 ? held : free) << i;
        if (free.isEmpty()) {
            for (int i : std::as_const(held))
                finish(i, LineResult::Failed,
                       QCoreApplication::translate(
                           "plan", "%1 is still held by another price checker: the address was not changed")
                           .arg(classification_.lines[i].newIp()));
            break;
        }
        bool closing = false;  // a move met the program closing
        const std::function<comm::Task<void>(int)> change = [&](int k) -> comm::Task<void> {
            const bool changed = co_await changeAddress(free[k]);
            closing = closing || !changed;
        };
        const std::function<bool(int)> mayStart = [&](int) { return !cancelled_ && !closing; };
        co_await comm::runSessions(int(free.size()), change, mayStart);
        if (closing) co_return false;
        waiting = held;
    }
    co_return true;
}

comm::Task<bool> PlanRun::changeAddress(int i) {
    const FoundModule &module = modules_.at(classification_.lines[i].module);
    const QString newIp = classification_.lines[i].newIp();
    emit lineStateChanged(i, LineState::ChangingAddress);
    operations::AddressMove move{module.ip,       module.mac, newIp, module.interfaceIndex, module.foundByAddress,
                                 module.routerIp, module.mask};
    comm::ModuleCommands commands(exchange_);
    // A module that only a unicast reaches keeps an address of its present network: the plan has
    // no one to confirm another, so such a line fails and says why.
    const operations::MoveCheck check = co_await operations::checkMove(commands, move);
    if (check.status == comm::ReplyStatus::NotSent) co_return false;
    if (!check.message().isEmpty()) {
        finish(i, LineResult::Failed, check.message());
        co_return true;
    }
    const operations::MoveResult result = co_await operations::giveNewAddress(commands, move);
    if (result.status == comm::ReplyStatus::NotSent) co_return false;
    if (!result.moved()) {
        finish(i, LineResult::Failed, result.message);
        co_return true;
    }
    moved_[i] = true;
    --holders_[module.ip];
    ++holders_[newIp];
    co_return true;
}

// One discovery after the changes: a module that took its new address answers there.
comm::Task<bool> PlanRun::confirmAddresses() {
    QList<int> moved;
    for (int i = 0; i < moved_.size(); ++i)
        if (moved_[i] && pending(i)) moved << i;
    if (moved.isEmpty()) co_return true;
    for (int i : moved) emit lineStateChanged(i, LineState::Confirming);
    const bool settled = co_await exchange_.sleep(settleMs_);
    if (!settled) co_return false;
    const bool refreshed = co_await refresh(false);
    if (!refreshed) co_return false;
    for (int i : moved) {
        const QString newIp = classification_.lines[i].newIp();
        int foundOn = -1;
        for (int number = 1; number <= table_.count(); ++number) {
            const comm::DeviceRow &row = table_.row(number);
            if (row.ip == newIp && common::comparableMac(row.mac) == lines_[i].mac) foundOn = row.interfaceIndex;
        }
        if (foundOn < 0) {
            finish(i, LineResult::Failed, comm::notAtNewAddressText(newIp));
            continue;
        }
        reachedOn_[i] = foundOn;
        const LineClassification &line = classification_.lines[i];
        if (std::all_of(line.changes.cbegin(), line.changes.cend(),
                        [](const SettingChange &change) { return change.setting == Setting::Ip; }))
            finish(i, LineResult::Ok);
    }
    co_return true;
}

// The other given settings of each line, by the write sequence with its read-back, at the
// module's present address; the modules are written together.
comm::Task<bool> PlanRun::writeSettings() {
    QList<int> writing;  // the line of each target
    QList<comm::WriteTarget> targets;
    for (int i = 0; i < lines_.size(); ++i) {
        if (!pending(i)) continue;
        const PlanLine &line = lines_[i];
        const LineClassification &found = classification_.lines[i];
        const FoundModule &module = modules_.at(found.module);
        const QString ip = moved_[i] ? found.newIp() : module.ip;
        comm::WriteParameters parameters{ip, ip, module.mac, line.serverIp, line.mask, line.routerIp};
        parameters.interfaceIndex = reachedOn_[i];
        if (line.displayMode && module.modeSelectable && changes(found, Setting::DisplayMode)) {
            parameters.writeMode = true;
            parameters.mode = line.displayMode;
        }
        if (changes(found, Setting::Name)) parameters.deviceName = line.name;
        writing << i;
        targets.append({parameters});
    }
    comm::ModuleCommands commands(exchange_);
    comm::CheckerFrames frames(exchange_);
    comm::WriteEachCalls calls;
    calls.starting = [&](int target) {
        if (cancelled_) return false;
        emit lineStateChanged(writing[target], LineState::Writing);
        return true;
    };
    calls.ended = [&](int target, const comm::TargetWritten &written) {
        if (written.outcome == comm::TargetWritten::Outcome::Written)
            finish(writing[target], LineResult::Ok);
        else
            finish(writing[target], LineResult::Failed, written.result.message);
    };
    co_return co_await comm::writeEach(commands, frames, targets, calls);
}

void PlanRun::finish(int index, LineResult result, const QString &message) {
    pending_[index] = false;
    rows_[index].result = result;
    rows_[index].message = message;
    emit lineStateChanged(index, LineState::Finished);
    emit progress(++done_, count_);
}

void PlanRun::skipRest(const QString &message) {
    for (int i = 0; i < pending_.size(); ++i) {
        if (!pending(i)) continue;
        pending_[i] = false;
        rows_[i].result = LineResult::Skipped;
        rows_[i].message =
            moved_[i] ? message + QCoreApplication::translate("plan", " after the address change") : message;
    }
}

}  // namespace plan
