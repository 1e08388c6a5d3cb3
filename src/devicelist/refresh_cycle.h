// The refresh cycle without a window: discovery and its collection window, and for each module
// as soon as it answers its detail queries (server, router, type) in its own session, many at
// once. The main window runs it and shows the list from the signals; `pcconfig --list` runs it
// and prints the table. Qt Core only.
#pragma once

#include "comm/exchange.h"
#include "devicelist/device_details.h"

#include <QObject>
#include <QString>

#include <list>

namespace devicelist {

class RefreshCycle : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultCollectionWindowMs = comm::tries::CollectionWindowMs;

    // Discovery fills `table`, which the cycle keeps in the list's order.
    RefreshCycle(comm::Exchange &exchange, comm::DeviceTable &table, QObject *parent = nullptr);
    ~RefreshCycle() override;

    // Plugs in the per-device queries; without them the cycle lists what discovery found.
    void setDeviceDetails(DeviceDetails *details);
    // Whether the detail queries read each module's subnet mask too (off by default); kept for
    // details plugged in later.
    void setMasksWanted(bool wanted);
    bool masksWanted() const { return masksWanted_; }
    // Length of the discovery collection window (tests may shorten it).
    void setCollectionWindowMs(int ms) { collectionWindowMs_ = ms; }

    // Runs one cycle: ends once the collection window is over and every module found has been
    // asked; false when the program began to close during it (the cycle then stops where it was).
    comm::Task<bool> run();

signals:
    // The discovery request is out; the replies are being collected.
    void searching();
    // A new module answered: the table holds it, in the list's order (rows may have moved).
    void found();
    // `done` of the `count` modules found so far have been asked for their details.
    void progress(int done, int count);
    // The table is complete and in its final order: the list can be filled.
    void sorted();
    // A price checker's type answer is in its table row.
    void typeFound(int row);
    // A row's details are in (server, router, marks).
    void rowChanged(int row);
    // The user is to be told `text` now (a log-in the detail queries were refused).
    void notice(const QString &text);

private:
    void moduleFound(const QString &mac);
    void startNextSessions();
    void sessionEnded();
    void resumeWhenAllAsked();

    comm::Exchange &exchange_;
    comm::DeviceTable &table_;
    DeviceDetails *details_ = nullptr;
    bool masksWanted_ = false;
    int collectionWindowMs_ = DefaultCollectionWindowMs;

    bool running_ = false;
    QStringList queued_;                    // MACs found and not yet asked
    std::list<comm::Task<bool>> sessions_;  // the detail sessions under way (and ended)
    bool closing_ = false;                  // a session met the program closing
    int inFlight_ = 0;
    int found_ = 0;
    int done_ = 0;
    std::coroutine_handle<> awaitingSessions_;  // run(), once the window is over
};

}  // namespace devicelist
