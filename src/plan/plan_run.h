// Applying a shop plan to the price checkers on the network: a refresh and the preview, then
// the address changes by MAC in an order that frees each address first, a discovery that
// confirms them, each line's other settings by the write sequence, and a last refresh. Qt Core
// only: the command line runs it as it is, a dialog follows it by its signals.
#pragma once

#include "comm/device_table.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "common/interface_addresses.h"
#include "plan/plan_classification.h"
#include "plan/plan_report.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>
#include <optional>

namespace plan {

class PlanRun : public QObject {
    Q_OBJECT
public:
    using InterfaceSource = std::function<QList<common::InterfaceAddress>()>;

    // What is being done to a line; Finished: its row holds its result.
    enum class LineState { ChangingAddress, Confirming, Writing, Finished };
    Q_ENUM(LineState)

    // Discovery fills `table` (the program's own, so that the list shows what the run found);
    // `interfaces` names the interfaces the modules were found on.
    PlanRun(comm::Exchange &exchange, comm::DeviceTable &table, InterfaceSource interfaces, QObject *parent = nullptr);

    // Length of each discovery's collection window (tests shorten it).
    void setCollectionWindowMs(int ms) { collectionWindowMs_ = ms; }
    // The wait after the address changes and after the writes (the modules restart) before
    // the discovery that follows.
    void setSettleMs(int ms) { settleMs_ = ms; }

    // The preview, in two steps so that the caller may ask for a password between them:
    // 1. a refresh and the modules it found. False when the program began to close.
    comm::Task<bool> findModules(QList<PlanLine> lines);
    // The plan's modules that refuse the empty log-in and whose password is not known (after
    // findModules).
    QList<FoundModule> lockedModules() const;
    // 2. `password` tried on each locked module (none: their lines stay `password`), the masks,
    // routers and types the lines give that the refresh did not read, the classification. rows()
    // is then the preview. False when the program began to close; networkUsable() tells whether
    // the network could be used at all.
    comm::Task<bool> classify(std::optional<QByteArray> password);
    // Both steps with no password to try.
    comm::Task<bool> preview(QList<PlanLine> lines);
    // Applies the previewed lines that are `chosen` (all when the list is empty); the others
    // are skipped. rows() is then the report. False when the program began to close.
    comm::Task<bool> apply(QList<bool> chosen = {});

    const QList<ReportRow> &rows() const { return rows_; }
    const QList<FoundModule> &modules() const { return modules_; }
    const PlanClassification &classification() const { return classification_; }
    // False when an endpoint failed or no interface could carry the discovery (the exchange
    // reported it).
    bool networkUsable() const { return networkUsable_; }

public slots:
    // The line under way is finished; every line not begun yet is skipped.
    void cancel() { cancelled_ = true; }

signals:
    // `index` counts the plan's lines from 0.
    void lineStateChanged(int index, plan::PlanRun::LineState state);
    // `done` of the `count` lines to apply are finished.
    void progress(int done, int count);
    // The user is to be told `text` now (a refused log-in).
    void notice(const QString &text);

private:
    comm::Task<bool> refresh(bool withDetails);
    comm::Task<bool> findModulesOfLines();
    comm::Task<bool> previewLines();
    void keepFoundModules();
    comm::Task<bool> openLockedModules(QByteArray password);
    comm::Task<bool> readSettingsNotListed();
    comm::Task<bool> readSettingsOf(const PlanLine &line, FoundModule &module);
    comm::Task<bool> changeAddresses();
    comm::Task<bool> changeAddress(int line);
    comm::Task<bool> confirmAddresses();
    comm::Task<bool> writeSettings();
    void finish(int index, LineResult result, const QString &message = {});
    void skipRest(const QString &message);
    bool pending(int index) const { return pending_.value(index, false); }

    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    InterfaceSource interfaces_;
    int collectionWindowMs_;
    int settleMs_ = 100;
    bool networkUsable_ = true;
    bool cancelled_ = false;

    QList<PlanLine> lines_;
    QList<FoundModule> modules_;
    QList<int> locked_;  // in modules_: lockedModules()
    PlanClassification classification_;
    QList<ReportRow> rows_;
    QList<bool> pending_;          // the line is to be applied and has no result yet
    QList<bool> moved_;            // its module took its new address
    QList<int> reachedOn_;         // the interface its module was last found on
    QHash<QString, int> holders_;  // found modules at each address, while the addresses change
    int count_ = 0;
    int done_ = 0;
};

}  // namespace plan
