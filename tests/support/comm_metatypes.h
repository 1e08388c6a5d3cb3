// The comm enums as QTest table columns, so that rows name statuses, kinds, ID support and ID
// matches by what they mean; a failed QCOMPARE of one names both sides.
#pragma once

#include "comm/command_ids.h"
#include "comm/device_table.h"
#include "comm/exchange_state.h"
#include "comm/module_id_support.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(comm::ReplyStatus)
Q_DECLARE_METATYPE(comm::ReplyKind)
Q_DECLARE_METATYPE(comm::IdSupport)
Q_DECLARE_METATYPE(comm::IdMatch)
Q_DECLARE_METATYPE(comm::Reached)

namespace comm {

// An enumerator's name; toString, found by QTest through the argument's namespace, prints it.
inline const char *nameOf(ReplyStatus status) {
    switch (status) {
    case ReplyStatus::Accepted: return "Accepted";
    case ReplyStatus::UnknownCommand: return "UnknownCommand";
    case ReplyStatus::InternalError: return "InternalError";
    case ReplyStatus::AccessDenied: return "AccessDenied";
    case ReplyStatus::NoAnswer: return "NoAnswer";
    case ReplyStatus::NotSent: return "NotSent";
    case ReplyStatus::Busy: return "Busy";
    case ReplyStatus::Waiting: return "Waiting";
    }
    return "?";
}

inline char *toString(ReplyStatus status) { return qstrdup(nameOf(status)); }

inline const char *nameOf(ReplyKind kind) {
    switch (kind) {
    case ReplyKind::None: return "None";
    case ReplyKind::Discovery: return "Discovery";
    case ReplyKind::ModuleStatus: return "ModuleStatus";
    case ReplyKind::ModuleData: return "ModuleData";
    case ReplyKind::CheckerType: return "CheckerType";
    case ReplyKind::CheckerAck: return "CheckerAck";
    }
    return "?";
}

inline char *toString(ReplyKind kind) { return qstrdup(nameOf(kind)); }

inline const char *nameOf(IdSupport support) {
    switch (support) {
    case IdSupport::NotProbed: return "NotProbed";
    case IdSupport::Echoes: return "Echoes";
    case IdSupport::None: return "None";
    }
    return "?";
}

inline char *toString(IdSupport support) { return qstrdup(nameOf(support)); }

inline char *toString(Reached reached) { return qstrdup(reached == Reached::Broadcast ? "Broadcast" : "Address"); }

inline const char *nameOf(IdMatch match) {
    switch (match) {
    case IdMatch::Echoed: return "Echoed";
    case IdMatch::OtherId: return "OtherId";
    case IdMatch::NoId: return "NoId";
    }
    return "?";
}

inline char *toString(IdMatch match) { return qstrdup(nameOf(match)); }

}  // namespace comm
