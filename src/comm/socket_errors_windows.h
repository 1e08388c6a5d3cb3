// The words that describe a failed Winsock step.
#pragma once

#include "comm/socket_errors.h"

#include <QString>

namespace comm {

// The endpoint's description of an error: the step that failed and the system's words for
// the Windows Sockets number `err`.
QString socketErrorText(const QString &step, int err);

}  // namespace comm
