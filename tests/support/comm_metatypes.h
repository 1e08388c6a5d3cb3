// The comm enums as QTest table columns, so that rows name statuses, kinds and ID support by
// what they mean; a failed QCOMPARE of a status names both.
#pragma once

#include "comm/exchange_state.h"
#include "comm/module_id_support.h"

#include <QMetaType>
#include <QTest>

Q_DECLARE_METATYPE(comm::ReplyStatus)
Q_DECLARE_METATYPE(comm::ReplyKind)
Q_DECLARE_METATYPE(comm::IdSupport)

namespace comm {

// Found by QTest through the argument's namespace.
inline char *toString(ReplyStatus status) {
    const char *name = "?";
    switch (status) {
    case ReplyStatus::Accepted: name = "Accepted"; break;
    case ReplyStatus::UnknownCommand: name = "UnknownCommand"; break;
    case ReplyStatus::InternalError: name = "InternalError"; break;
    case ReplyStatus::AccessDenied: name = "AccessDenied"; break;
    case ReplyStatus::NoAnswer: name = "NoAnswer"; break;
    case ReplyStatus::NotSent: name = "NotSent"; break;
    case ReplyStatus::Busy: name = "Busy"; break;
    case ReplyStatus::Waiting: name = "Waiting"; break;
    }
    return qstrdup(name);
}

}  // namespace comm
