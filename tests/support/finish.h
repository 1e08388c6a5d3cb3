// Runs a job to its end from a test: its sessions go on in the event loop while the test waits,
// bounded so that a job that never ends fails the test instead of hanging it.
#pragma once

#include "comm/task.h"

#include <QEventLoop>
#include <QTimer>
#include <QtTest>

namespace testsupport {

template <typename T>
T finish(comm::Task<T> job, int limitMs = 120000) {
    QEventLoop loop;
    bool ended = false;
    job.start([&] {
        ended = true;
        loop.quit();
    });
    if (!ended) {
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(limitMs);
        loop.exec();
    }
    if (!ended) qFatal("the job did not end within %d ms", limitMs);
    return job.result();
}

}  // namespace testsupport
