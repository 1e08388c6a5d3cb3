// Benchmark 5, footprint of the program itself: start-up time and peak resident memory.
//   startup_bench PCCONFIG EMPTY_WINDOW [LAUNCHES]
// Each launch runs the real program until its first refresh has filled the list, then lets it
// end (PCCONFIG_SCREENSHOT). Start-up is the time from the launch to the discovery broadcast:
// the program sends it in its first event-loop turn after the main window was shown, and a
// broadcast is also delivered to this host's own sockets. Peak memory is the program's
// maximum resident set over its whole run, the full list included. Launches of the almost
// empty window EMPTY_WINDOW, which sends the same broadcast, alternate with the program's:
// the start-up that any Qt Widgets program has on this machine.
#include "support/figures.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bench;

namespace {

// Receives the discovery broadcast on the modules' port of this host.
int broadcastListener() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    timeval timeout{10, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(65535);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) < 0)
        fail(std::string("listening on port 65535: ") + std::strerror(errno));
    return fd;
}

bool awaitDiscovery(int listener) {
    char buffer[64];
    for (;;) {
        const ssize_t n = ::recv(listener, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 1 && buffer[0] == 'X') return true;
    }
}

struct Launch {
    double startupMs;
    double peakMB;
};

Launch launch(const std::string &program, const std::string &screenshot, bool isProgram = true) {
    const int listener = broadcastListener();
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) fail(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        ::setenv("PCCONFIG_SCREENSHOT", screenshot.c_str(), 1);
        ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        std::_Exit(127);
    }
    const bool discovered = awaitDiscovery(listener);
    const double startupMs = msSince(start);
    ::close(listener);
    if (!discovered) ::kill(pid, SIGKILL);

    // The first refresh lists every device and the program ends; a hang is cut after 60 s.
    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    while ((ended = ::wait4(pid, &status, WNOHANG, &usage)) == 0) {
        if (msSince(start) > 60000) ::kill(pid, SIGKILL);
        ::usleep(10000);
    }
    if (!discovered) fail("the program sent no discovery broadcast within 10 s");
    if (ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(program + " did not end normally");
    if (isProgram && ::access(screenshot.c_str(), R_OK) != 0) fail("the program saved no picture of its window");
    ::unlink(screenshot.c_str());
    return {startupMs, usage.ru_maxrss / 1024.0};  // ru_maxrss is in KiB
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) fail("usage: startup_bench PCCONFIG EMPTY_WINDOW [LAUNCHES]");
    const std::string program = argv[1];
    const std::string emptyWindow = argv[2];
    const int launches = std::stoi(argument(argc, argv, 3, "5"));
    const std::string screenshot = "/tmp/pcconfig-bench-" + std::to_string(::getpid()) + ".png";

    launch(program, screenshot);  // warm-up: libraries and fonts into the page cache
    launch(emptyWindow, screenshot, false);
    Samples startup, empty, peak, emptyPeak;
    for (int i = 0; i < launches; ++i) {
        const Launch l = launch(program, screenshot);
        startup.add(l.startupMs);
        peak.add(l.peakMB);
        const Launch e = launch(emptyWindow, screenshot, false);
        empty.add(e.startupMs);
        emptyPeak.add(e.peakMB);
    }
    report("startup.ms", startup.median());
    report("startup.empty_window_ms", empty.median());
    report("startup.peak_rss_mb", peak.max());  // the highest of the launches
    report("startup.empty_window_peak_rss_mb", emptyPeak.max());
    return 0;
}
