// The socket loop: receives every datagram, hands it to the devices it is for, sends their answers.
#include "simulator.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace pcsim {

namespace {

// A socket with more waiting stays readable, so the next poll returns at once and the rest is read
// then.
constexpr int kBurst = 512;  // datagrams read from one socket before timers get a turn
// Datagrams and answers held back by the impairment at most; further ones are lost.
constexpr std::size_t kMaxHeld = 65536;

// Returns a bound, non-blocking UDP socket that the caller must close, or -1 with `error` set.
// IP_PKTINFO is what lets one socket serve every simulated address: it reports where each datagram
// was sent, and lets `send` choose the source address.
int openSocket(std::uint16_t port, std::string &error) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    const int on = 1;
    const int buffer = 4 << 20;
    ::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
    // The forced variant may exceed the system's limit but needs privileges; without them the
    // plain option asks for the same 4 MiB and the kernel caps it.
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &buffer, sizeof buffer) < 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    // Bound to any address, so datagrams for addresses added later, when a device moves, arrive
    // here too.
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) < 0) {
        error = "cannot bind UDP port " + std::to_string(port) + ": " + std::strerror(errno);
        if (errno == EACCES)
            error += " (ports below 1024 need root or: setcap cap_net_bind_service=+ep pcsim)";
        else if (errno == EADDRINUSE)
            error += " (is another pcsim running in this network namespace?)";
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

// The steady clock keeps due times right when the wall clock is set; its values mean nothing
// outside this run.
std::uint64_t nowMs() {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// `addresses` and `recorder` are held by reference and must outlive the simulator. The two
// directions draw from separate random streams, 0 and 1. The 65536-byte buffer exceeds the largest
// UDP payload over IPv4, so nothing is cut off.
Simulator::Simulator(std::vector<Device> devices, InterfaceAddresses &addresses, Recorder &recorder,
                     const ImpairmentConfig &impairment)
    : devices_(std::move(devices)), addresses_(addresses), recorder_(recorder), incoming_(impairment, 0),
      outgoing_(impairment, 1), buffer_(65536) {}

Simulator::~Simulator() {
    if (moduleSocket_ >= 0) ::close(moduleSocket_);
    if (checkerSocket_ >= 0) ::close(checkerSocket_);
}

// On failure, sockets already open are left to the destructor, and addresses already added stay in
// `addresses_`.
bool Simulator::start(std::string &error) {
    moduleSocket_ = openSocket(kModulePort, error);
    if (moduleSocket_ < 0) return false;
    checkerSocket_ = openSocket(kCheckerPort, error);
    if (checkerSocket_ < 0) return false;
    for (const Device &d : devices_) {
        if (!addresses_.add(d.ip(), error)) return false;
        for (const auto &[command, from] : d.config().from)
            if (!addresses_.has(from) && !addresses_.add(from, error)) return false;
    }
    return true;
}

// Includes addresses that queued answers still have to leave from.
bool Simulator::isOurs(Ipv4 address) const { return addresses_.has(address) || pendingSources_.count(address) != 0; }

// Runs until `stop` is set or polling fails. ppoll swaps in `waitMask` atomically, so if the
// caller keeps its signals blocked outside the wait, one arriving after the test of `stop` still
// interrupts the poll.
void Simulator::run(const volatile std::sig_atomic_t &stop, const sigset_t &waitMask,
                    const volatile std::sig_atomic_t *calm) {
    pollfd fds[2] = {{moduleSocket_, POLLIN, 0}, {checkerSocket_, POLLIN, 0}};
    while (!stop) {
        // Replacing both directions makes them inactive, so this happens once. Copies already held
        // keep their due times.
        if (calm && *calm && (incoming_.active() || outgoing_.active())) {
            incoming_ = Impairment(ImpairmentConfig{}, 0);
            outgoing_ = Impairment(ImpairmentConfig{}, 1);
        }
        timespec wait{};
        timespec *timeout = nullptr;
        // With nothing queued the timeout stays null and the poll waits for a datagram or signal.
        // Otherwise 2500 ms becomes 2 s and 500000000 ns, and an overdue item gives 0.
        if (const std::optional<std::uint64_t> next = nextDueMs()) {
            const std::uint64_t now = nowMs();
            const std::uint64_t due = *next;
            const std::uint64_t ms = due > now ? due - now : 0;
            wait.tv_sec = static_cast<time_t>(ms / 1000);
            wait.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
            timeout = &wait;
        }
        const int ready = ::ppoll(fds, 2, timeout, &waitMask);
        if (ready < 0 && errno != EINTR) {
            std::perror("pcsim: poll");
            return;
        }
        if (ready > 0) {
            if (fds[0].revents) receiveFrom(moduleSocket_, kModulePort);
            if (fds[1].revents) receiveFrom(checkerSocket_, kCheckerPort);
        }
        sendDue();
    }
}

void Simulator::receiveFrom(int socket, std::uint16_t port) {
    for (int i = 0; i < kBurst; ++i) {
        sockaddr_in source{};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))];
        iovec iov{buffer_.data(), buffer_.size()};
        msghdr m{};
        // recvmsg overwrites the name and control lengths, so the header is set up afresh for each
        // datagram.
        m.msg_name = &source;
        m.msg_namelen = sizeof source;
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        const ssize_t n = ::recvmsg(socket, &m, MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // EAGAIN, or an error the next poll will show again
        }
        Ipv4 destination = 0;
        for (cmsghdr *c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                // The address from the IP header, so a broadcast shows up here as such; `deliver`
                // relies on that.
                destination = info.ipi_addr.s_addr;
            }
        }
        arrive(socket, port, source.sin_addr.s_addr, ntohs(source.sin_port), destination,
               std::string_view(buffer_.data(), static_cast<std::size_t>(n)));
    }
}

void Simulator::arrive(int socket, std::uint16_t port, Ipv4 source, std::uint16_t sourcePort, Ipv4 destination,
                       std::string_view data) {
    // The impairment of the way in: each copy reaches the devices at once or later; a lost
    // datagram never reaches them and is not recorded.
    const std::uint64_t now = nowMs();
    // A held copy needs its own string because `data` points into the buffer that the next receive
    // overwrites.
    for (const std::uint32_t holdMs : incoming_.copies()) {
        if (holdMs == 0)
            deliver(socket, port, source, sourcePort, destination, data);
        else if (held_.size() < kMaxHeld)
            held_.push(Held{now + holdMs, order_++, socket, port, source, sourcePort, destination, std::string(data)});
    }
}

// Relies on both queues keeping their earliest entry on top.
std::optional<std::uint64_t> Simulator::nextDueMs() const {
    std::optional<std::uint64_t> due;
    if (!pending_.empty()) due = pending_.top().dueMs;
    if (!held_.empty() && (!due || held_.top().dueMs < *due)) due = held_.top().dueMs;
    return due;
}

// Recipients are fixed from the addresses held before any device handles the datagram, so a device
// that moves during the loop does not change who gets it. `recipients` yields indexes into
// `present`, which has the order of `devices_`.
void Simulator::deliver(int socket, std::uint16_t port, Ipv4 source, std::uint16_t sourcePort, Ipv4 destination,
                        std::string_view data) {
    const std::string sourceText = formatIpv4(source);
    const std::string hex = toHex(data);
    std::vector<Ipv4> present;
    for (const Device &d : devices_) present.push_back(d.ip());
    std::vector<Device *> targets;
    for (const std::size_t i : delivery_.recipients(present, destination)) targets.push_back(&devices_[i]);
    if (targets.empty()) recorder_.add("-", port, sourceText, hex);
    for (Device *d : targets) recorder_.add(d->name(), port, sourceText, hex);
    // Written before any answer goes out, so whoever sees the answer can already find the datagram
    // in the record.
    recorder_.flush();

    // Never answer ourselves or a source nobody can be answered at: two devices
    // (or a spoofed sender) could otherwise keep each other talking for ever.
    const bool answerable = sourcePort != 0 && !isUnanswerable(source) && !isOurs(source);
    const std::uint64_t now = nowMs();
    for (Device *d : targets) {
        Outcome out = d->receive(port, data, now, source, destination == kBroadcastAddress);
        if (out.movedFrom) {
            std::string error;
            // The new address is added before the old one is released.
            if (!addresses_.add(d->ip(), error)) std::fprintf(stderr, "pcsim: %s\n", error.c_str());
        }
        if (out.reply && answerable) {
            // The old address travels with the answer, which may still have to leave from it. The
            // order 0 is replaced in `answer` for copies that are queued.
            answer(Pending{now + out.reply->delayMs, 0, socket, std::move(*out.reply), source, sourcePort,
                           out.movedFrom},
                   now);
        } else if (out.movedFrom) {
            release(*out.movedFrom);
        }
    }
}

void Simulator::answer(Pending p, std::uint64_t now) {
    // The impairment of the way out: the answer may be lost, sent twice, or held back
    // beyond the device's own delay. Copies held back are queued before any is sent, so
    // that the first one sent cannot give up an address the others still leave from.
    const std::vector<std::uint32_t> holds = outgoing_.copies();
    int sendNow = 0, queued = 0;
    for (const std::uint32_t holdMs : holds) {
        // The delays add up: a device delay of 300 ms and a hold of 1800 ms make the copy due 2100
        // ms from `now`. Just a sum of 0 is sent directly.
        if (p.reply.delayMs + holdMs == 0) {
            ++sendNow;
        } else if (pending_.size() < kMaxHeld) {
            Pending later = p;
            later.dueMs = now + p.reply.delayMs + holdMs;
            later.order = order_++;
            // Counts queued answers per source address; `sendDue` takes each one off again.
            ++pendingSources_[later.reply.from];
            pending_.push(std::move(later));
            ++queued;
        }
    }
    for (int i = 0; i < sendNow; ++i) send(p);
    // A lost answer still lets a device that moved give up its old address.
    if (sendNow == 0 && queued == 0 && p.releaseAfter) release(*p.releaseAfter);
}

void Simulator::send(const Pending &p) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(p.toPort);
    to.sin_addr.s_addr = p.to;
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    iovec iov{const_cast<char *>(p.reply.data.data()), p.reply.data.size()};
    msghdr m{};
    m.msg_name = &to;
    m.msg_namelen = sizeof to;
    m.msg_iov = &iov;
    m.msg_iovlen = 1;
    m.msg_control = control;
    m.msg_controllen = sizeof control;
    cmsghdr *c = CMSG_FIRSTHDR(&m);
    c->cmsg_level = IPPROTO_IP;
    c->cmsg_type = IP_PKTINFO;
    c->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
    in_pktinfo info{};
    // Sets the source address the datagram leaves from.
    info.ipi_spec_dst.s_addr = p.reply.from;
    std::memcpy(CMSG_DATA(c), &info, sizeof info);
    if (::sendmsg(p.socket, &m, MSG_DONTWAIT) < 0)
        std::fprintf(stderr, "pcsim: reply from %s to %s:%u not sent: %s\n", formatIpv4(p.reply.from).c_str(),
                     formatIpv4(p.to).c_str(), p.toPort, std::strerror(errno));
    // Runs even when sending failed, so the old address is still given up.
    if (p.releaseAfter) release(*p.releaseAfter);
}

void Simulator::sendDue() {
    // Read once, so an answer queued with a delay during this pass waits for a later one.
    const std::uint64_t now = nowMs();
    while (!held_.empty() && held_.top().dueMs <= now) {
        const Held h = held_.top();
        held_.pop();
        deliver(h.socket, h.port, h.source, h.sourcePort, h.destination, h.data);
    }
    while (!pending_.empty() && pending_.top().dueMs <= now) {
        const Pending p = pending_.top();
        pending_.pop();
        // Taken off before sending, because `release` keeps an address that still has an entry.
        // With two answers queued, the first leaves the count at 1 and the address stays; the
        // second brings it to 0, and the entry must be erased since presence is what gets tested.
        const bool lastFromThere = --pendingSources_[p.reply.from] == 0;
        if (lastFromThere) pendingSources_.erase(p.reply.from);
        send(p);
        if (lastFromThere) release(p.reply.from);  // frees an address only nobody else uses
    }
}

// Removes an address unless a queued answer, a device or a `from.` rule still uses it. Callers may
// therefore ask more than once, or for an address another device has since taken.
void Simulator::release(Ipv4 address) {
    if (pendingSources_.count(address)) return;  // a late reply still leaves from it; it releases it then
    for (const Device &d : devices_) {
        if (d.ip() == address) return;
        for (const auto &[command, from] : d.config().from)
            if (from == address) return;
    }
    std::string error;
    if (!addresses_.remove(address, error)) std::fprintf(stderr, "pcsim: %s\n", error.c_str());
}

}  // namespace pcsim
