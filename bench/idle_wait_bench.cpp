// Benchmark 3, waiting costs nothing: the program's CPU time over the wall time of a refresh
// whose modules answer the discovery and nothing after it, so that the cycle is almost all
// waits (the collection window, then three log-in tries of 2000 ms for each module).
//   idle_wait_bench [DEVICES]
#include "support/figures.h"
#include "support/measured_program.h"

#include <QApplication>
#include <sys/resource.h>

using namespace bench;

namespace {

// CPU time of the whole program, every thread, user and system.
double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    const int devices = std::stoi(argument(argc, argv, 1, "3"));

    MeasuredProgram program;
    program.showWithoutRefresh();

    const double cpuBefore = cpuMs();
    const Clock::time_point start = Clock::now();
    program.refresh();
    const double wallMs = msSince(start);
    const double cpu = cpuMs() - cpuBefore;

    if (program.listedCount() != devices || program.answered() != 0)
        fail("expected " + std::to_string(devices) + " silent modules, listed " +
             std::to_string(program.listedCount()));
    report("idle.devices", devices);
    report("idle.wall_ms", wallMs);
    report("idle.cpu_ms", cpu);
    report("idle.cpu_percent", 100 * cpu / wallMs);
    return 0;
}
