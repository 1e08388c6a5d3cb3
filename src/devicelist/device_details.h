// The per-device queries that complete the list after discovery: a module's server and router
// addresses (and its subnet mask when the list asks for masks), its price checker's type, and
// its firmware version.
// The refresh cycle starts them for each module as soon as it answers.
#pragma once

#include "comm/task.h"

#include <QString>

#include <functional>

namespace devicelist {

class DeviceDetails {
public:
    virtual ~DeviceDetails() = default;
    // Completes the table row of the module with `mac`, in that module's own session; its row
    // number may change meanwhile (the table is kept in the list's order), so it is found by
    // its MAC whenever something is kept. False when the session met the program closing.
    virtual comm::Task<bool> completeRow(QString mac) = 0;

    // Told when a row's type answer is in (the list shows it).
    using TypeFound = std::function<void(int row)>;
    void setTypeFound(TypeFound found) { typeFound_ = std::move(found); }
    // Told what the user is to be told (a refused log-in), at the moment it happens; whoever
    // runs the queries shows it.
    using Notice = std::function<void(const QString &text)>;
    void setNotice(Notice notice) { notice_ = std::move(notice); }
    // Whether each module's subnet mask is read too (a list kept to put the shop back as it
    // was); off by default, so that a refresh asks nothing more than it needs. Each session
    // looks at it when it comes to the mask.
    void setMasksWanted(bool wanted) { masksWanted_ = wanted; }
    bool masksWanted() const { return masksWanted_; }

protected:
    void reportTypeFound(int row) const {
        if (typeFound_) typeFound_(row);
    }
    void reportNotice(const QString &text) const {
        if (notice_) notice_(text);
    }

private:
    TypeFound typeFound_;
    Notice notice_;
    bool masksWanted_ = false;
};

}  // namespace devicelist
