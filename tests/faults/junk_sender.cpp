// junk_sender: sends datagrams of random bytes (or forged replies) to a host, for the junk and
// forgery scenarios; bounded in count and in time, and meant to run only inside the test network.
//   junk_sender HOST PORT[,PORT...] COUNT MAX_LENGTH SECONDS SEED [PAYLOADS]
// Lengths are uniform from 0 to MAX_LENGTH; the ports take turns. With PAYLOADS, a file of one
// hex datagram per line, those are sent in turn instead (MAX_LENGTH and SEED unused), one every
// millisecond. Prints how many were sent and how many sends failed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void onStop(int) { stopRequested = 1; }
}  // namespace

// TERM ends the sending early; the counts are still printed.
int main(int argc, char **argv) {
    std::signal(SIGTERM, onStop);
    if (argc != 7 && argc != 8) {
        std::fprintf(stderr, "usage: junk_sender HOST PORT[,PORT...] COUNT MAX_LENGTH SECONDS SEED [PAYLOADS]\n");
        return 2;
    }
    in_addr host{};
    if (inet_aton(argv[1], &host) == 0) return 2;
    std::vector<int> ports;
    for (std::string list = argv[2]; !list.empty();) {
        const std::size_t comma = list.find(',');
        ports.push_back(std::atoi(list.substr(0, comma).c_str()));
        list = comma == std::string::npos ? std::string() : list.substr(comma + 1);
    }
    const long count = std::atol(argv[3]);
    const int maxLength = std::atoi(argv[4]);
    const double seconds = std::atof(argv[5]);
    if (ports.empty() || count < 0 || maxLength < 0 || maxLength > 65507 || seconds <= 0) return 2;
    std::mt19937_64 random(std::strtoull(argv[6], nullptr, 10));

    std::vector<std::string> payloads;
    if (argc == 8) {
        std::FILE *file = std::fopen(argv[7], "r");
        if (!file) return 2;
        char line[2 * 4096 + 2];
        while (std::fgets(line, sizeof line, file)) {
            std::string bytes;
            for (char *p = line; p[0] && p[1] && p[0] != '\n'; p += 2)
                bytes += char(std::stoi(std::string(p, 2), nullptr, 16));
            payloads.push_back(bytes);
        }
        std::fclose(file);
        if (payloads.empty()) return 2;
    }

    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    int buffer = 4 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &buffer, sizeof buffer);
    std::vector<unsigned char> data(std::size_t(maxLength) + 1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    long sent = 0, failed = 0;
    for (long i = 0; i < count && !stopRequested && std::chrono::steady_clock::now() < end; ++i) {
        std::size_t length;
        if (payloads.empty()) {
            length = std::uniform_int_distribution<std::size_t>(0, std::size_t(maxLength))(random);
            for (std::size_t b = 0; b < length; ++b) data[b] = static_cast<unsigned char>(random());
        } else {
            const std::string &payload = payloads[std::size_t(i) % payloads.size()];
            length = payload.size();
            data.assign(payload.begin(), payload.end());
            data.push_back(0);
            ::usleep(1000);
        }
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr = host;
        to.sin_port = htons(std::uint16_t(ports[std::size_t(i) % ports.size()]));
        if (::sendto(fd, data.data(), length, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) < 0)
            ++failed;
        else
            ++sent;
    }
    std::printf("%ld %ld\n", sent, failed);
    ::close(fd);
    return 0;
}
