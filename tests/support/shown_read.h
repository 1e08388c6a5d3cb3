// A getter's read as its callers run it: the notice of a failed log-in (if any) shown in a box,
// and the value kept when nothing was read, for tests that read what the user was told.
#pragma once

#include "comm/module_commands.h"
#include "common/message_boxes.h"

namespace testsupport {

// Shows the failed log-in `result` tells of in `boxes`, puts its value into `value` (left as it was when nothing
// was read) and gives back its status.
inline comm::ReplyStatus showRead(const comm::ModuleCommands::ReadResult &result, QString &value,
                                  common::MessageBoxes &boxes) {
    if (result.tellLogInFailure) boxes.information(comm::moduleErrorText(result.status));
    value = result.valueOr(value);
    return result.status;
}

}  // namespace testsupport
