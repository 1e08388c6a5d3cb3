// A dialog's modal wait for a job: the dialog shows what it is doing while the job's sessions
// run in the program's loop, and goes on with the job's result. Only the dialogs and the command
// line wait so, as a modal dialog waits for its answer: the engines never do.
#pragma once

#include "comm/task.h"

#include <QEventLoop>

namespace dialogs {

template <typename T>
T waitForJob(comm::Task<T> job) {
    QEventLoop loop;
    bool ended = false;
    job.start([&] {
        ended = true;
        loop.quit();
    });
    // The job ends however the program goes on: a closing program ends every session in flight.
    if (!ended) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return job.result();
}

}  // namespace dialogs
