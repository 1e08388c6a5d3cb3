// The POSIX socket calls' errno values as Windows Sockets numbers, and the words that
// describe a failed socket step.
#pragma once

#include "comm/socket_errors.h"

#include <QString>

namespace comm {

// Maps an errno value of the POSIX socket calls onto its Windows Sockets number.
int wsaErrorFromErrno(int err);

// The endpoint's description of an error: the step that failed, the system's words,
// and what to do where that is known (the privileged port 1001).
QString socketErrorText(const QString &step, int err, int localPort);

}  // namespace comm
