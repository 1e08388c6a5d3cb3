// A write as the settings dialog runs it: the sequence, then its message (if any) shown in a
// box, for tests that read what the user was told.
#pragma once

#include "comm/write_sequence.h"
#include "common/message_boxes.h"
#include "support/finish.h"

namespace testsupport {

inline comm::ReplyStatus writeAndShow(comm::ModuleCommands &module, comm::CheckerFrames &checker,
                                      const comm::WriteParameters &parameters, common::MessageBoxes &boxes) {
    const comm::WriteResult result = finish(comm::writeConfiguration(module, checker, parameters));
    if (!result.message.isEmpty()) boxes.information(result.message);
    return result.status;
}

}  // namespace testsupport
