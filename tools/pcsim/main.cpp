// pcsim: plays simulated price checkers on a network interface for the tests and the demo.
#include "device_config.h"
#include "impairment.h"
#include "interface_addresses.h"
#include "recorder.h"
#include "simulator.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Reads the options and the devices file, sets up signals, recorder and addresses, then runs the
// simulator until a stop signal. Bad options or an unusable devices file end with status 2, a
// failed setup with 1, and a finished run with 0. The signal handlers only set flags, which the
// simulator's loop looks at between waits.
volatile std::sig_atomic_t stopRequested = 0;

void onStopSignal(int) { stopRequested = 1; }

// Set by SIGUSR1: the loop then switches the impairments off while the devices go on answering.
volatile std::sig_atomic_t calmRequested = 0;

void onCalmSignal(int) { calmRequested = 1; }

int usage() {
    std::fprintf(stderr, "usage: pcsim --devices FILE [--record FILE] [--iface NAME] [--impair SPEC]\n");
    return 2;
}

}  // namespace

int main(int argc, char **argv) {
    std::string devicesPath, recordPath, interfaceName = "sim0";
    pcsim::ImpairmentConfig impairment;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a last argument standing alone is a usage error whatever
        // it is.
        if (i + 1 >= argc) return usage();
        if (arg == "--devices")
            devicesPath = argv[++i];
        else if (arg == "--record")
            recordPath = argv[++i];
        else if (arg == "--iface")
            interfaceName = argv[++i];
        else if (arg == "--impair") {
            const std::string error = pcsim::parseImpairment(argv[++i], impairment);
            if (!error.empty()) {
                std::fprintf(stderr, "pcsim: --impair: %s\n", error.c_str());
                return 2;
            }
        } else
            return usage();
    }
    if (devicesPath.empty()) return usage();

    std::ifstream file(devicesPath, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "pcsim: cannot read %s\n", devicesPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    pcsim::DevicesFile parsed = pcsim::parseDevicesFile(text.str());
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "pcsim: %s: %s\n", devicesPath.c_str(), parsed.error.c_str());
        return 2;
    }

    // Stop signals stay blocked except while the loop waits, so none is lost between checks.
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    struct sigaction calm {};
    calm.sa_handler = onCalmSignal;
    sigemptyset(&calm.sa_mask);
    sigaction(SIGUSR1, &calm, nullptr);
    // Writing to a pipe whose reader has gone then fails with an error instead of ending the
    // process.
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals, waitMask;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGUSR1);
    // waitMask receives the mask from before the block, and the three signals are taken out of it
    // below. The loop's wait installs it, so a signal that arrived just before the wait interrupts
    // it at once.
    sigprocmask(SIG_BLOCK, &stopSignals, &waitMask);
    sigdelset(&waitMask, SIGTERM);
    sigdelset(&waitMask, SIGINT);
    sigdelset(&waitMask, SIGUSR1);

    std::string error;
    pcsim::Recorder recorder;
    if (!recordPath.empty() && !recorder.open(recordPath, error)) {
        std::fprintf(stderr, "pcsim: %s\n", error.c_str());
        return 1;
    }
    pcsim::InterfaceAddresses addresses;
    if (!addresses.open(interfaceName, error)) {
        std::fprintf(stderr, "pcsim: %s\n", error.c_str());
        return 1;
    }
    std::vector<pcsim::Device> devices;
    devices.reserve(parsed.devices.size());
    for (auto &config : parsed.devices) devices.emplace_back(std::move(config));

    // The inner block destroys the simulator, closing its sockets, before the addresses are taken
    // away.
    int status = 0;
    {
        pcsim::Simulator simulator(std::move(devices), addresses, recorder, impairment);
        if (simulator.start(error)) {
            // Printed once both ports are bound and all addresses are up, so a script can wait for
            // it. The flush matters because stdout is buffered when it is a pipe.
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            simulator.run(stopRequested, waitMask, &calmRequested);
        } else {
            std::fprintf(stderr, "pcsim: %s\n", error.c_str());
            status = 1;
        }
    }
    // Also needed after a failed start, which may have added some of the addresses already.
    addresses.removeAll();
    return status;
}
