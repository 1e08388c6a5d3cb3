// What limits the program's exchanges, measured on plain sockets alone: the same request and
// reply with one simulated module, waited for by a blocking read or by poll() and a read as an
// event loop waits, and with 5 us of work after each reply; and the type queries of a refresh
// with their acknowledgements sent at once or 10 us before the next query.
//   wire_patterns_bench [MODULE_IP] [DEVICES] [BLOCKS]
// Devices are 192.168.2.1 up to 192.168.2.DEVICES; the blocks of each kind alternate.
#include "comm/checker_frames.h"
#include "comm/exchange_state.h"
#include "comm/frame_bytes.h"
#include "support/figures.h"
#include "support/raw_udp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace bench;

namespace {

void work(double us) {
    const Clock::time_point start = Clock::now();
    while (msSince(start) * 1000 < us) {
    }
}

// A non-blocking socket whose reply is awaited with poll() first.
class PolledUdp {
public:
    explicit PolledUdp(const std::string &ip) : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {
        to_.sin_family = AF_INET;
        to_.sin_port = htons(comm::ModulePort);
        ::inet_aton(ip.c_str(), &to_.sin_addr);
    }
    ~PolledUdp() { ::close(fd_); }
    bool exchange(const char *request) {
        ::sendto(fd_, request, 1, 0, reinterpret_cast<sockaddr *>(&to_), sizeof to_);
        pollfd wait{fd_, POLLIN, 0};
        char reply[64];
        return ::poll(&wait, 1, 2000) == 1 && ::recv(fd_, reply, sizeof reply, 0) > 0;
    }

private:
    int fd_;
    sockaddr_in to_{};
};

}  // namespace

int main(int argc, char **argv) {
    const std::string ip = argument(argc, argv, 1, "192.168.2.7");
    const int devices = std::stoi(argument(argc, argv, 2, "254"));
    const int blocks = std::stoi(argument(argc, argv, 3, "20"));
    constexpr int PerBlock = 50;

    RawUdp raw;
    PolledUdp polled(ip);
    auto blocking = [&] { return raw.exchange(ip, comm::ModulePort, "L"); };
    auto viaPoll = [&] { return polled.exchange("L"); };
    auto withWork = [&] {
        const bool answered = raw.exchange(ip, comm::ModulePort, "L");
        work(5);
        return answered;
    };
    std::vector<std::string> ips;
    for (int i = 1; i <= devices; ++i) ips.push_back("192.168.2." + std::to_string(i));
    const QByteArray query = comm::typeQueryFrame();
    const std::string_view frame(query.constData(), std::size_t(query.size()));
    auto typeQueries = [&](double gapUs) {
        for (const std::string &device : ips) {
            if (!raw.exchange(device, comm::CheckerPort, frame) || raw.reply().size() < 2)
                fail("no type reply from " + device);
            const char ack[] = {comm::STX, raw.reply()[1], comm::ACK, comm::ETX};
            raw.send(device, comm::CheckerPort, std::string_view(ack, sizeof ack));
            if (gapUs > 0) work(gapUs);
        }
    };

    Samples blockingUs, pollUs, workUs, typesMs, typesGapMs;
    auto timedBlock = [](auto &&exchange, Samples &samples) {
        for (int i = 0; i < PerBlock; ++i) {
            const Clock::time_point start = Clock::now();
            if (!exchange()) fail("no reply");
            samples.add(msSince(start) * 1000);
        }
    };
    auto timedTypes = [&](double gapUs, Samples &samples) {
        const Clock::time_point start = Clock::now();
        typeQueries(gapUs);
        samples.add(msSince(start));
    };
    timedBlock(blocking, blockingUs);  // warm-up
    typeQueries(0);
    blockingUs = {};
    for (int block = 0; block < blocks; ++block) {
        timedBlock(blocking, blockingUs);
        timedBlock(viaPoll, pollUs);
        timedBlock(withWork, workUs);
        if (block % 4 == 0) timedTypes(0, typesMs), timedTypes(10, typesGapMs);
    }
    report("wire.blocking_us", blockingUs.median());
    report("wire.poll_us", pollUs.median());
    report("wire.work5_us", workUs.median());
    report("wire.types_ack_ms", typesMs.median());
    report("wire.types_ack_gap10_ms", typesGapMs.median());
    return 0;
}
