// The comm enums as QTest table columns, so that rows name statuses, kinds and ID support by
// what they mean.
#pragma once

#include "comm/exchange_state.h"
#include "comm/module_id_support.h"

#include <QMetaType>

Q_DECLARE_METATYPE(comm::ReplyStatus)
Q_DECLARE_METATYPE(comm::ReplyKind)
Q_DECLARE_METATYPE(comm::IdSupport)
