// Adds and removes the devices' IPv4 addresses on the simulation interface (rtnetlink).
#include "interface_addresses.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pcsim {

// Puts /32 addresses on one interface and takes them off again through a netlink socket, waiting
// for the kernel's verdict on each request. open() has to succeed first, because request() uses
// the interface index and socket it sets. add() and remove() wrap request() and keep added_ up to
// date, which has() and removeAll() go by. Destruction closes only the socket, so addresses stay
// on the interface unless removeAll() was called before.
InterfaceAddresses::~InterfaceAddresses() {
    if (fd_ >= 0) ::close(fd_);
}

bool InterfaceAddresses::open(const std::string &interfaceName, std::string &error) {
    interfaceIndex_ = static_cast<int>(if_nametoindex(interfaceName.c_str()));
    if (interfaceIndex_ == 0) {
        error = "no interface '" + interfaceName + "' in this network namespace";
        return false;
    }
    fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd_ < 0) {
        error = std::string("netlink socket: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool InterfaceAddresses::request(int type, int flags, Ipv4 address, std::string &error) {
    struct {
        nlmsghdr header;
        ifaddrmsg message;
        // Room for the two address attributes added below, 8 bytes each.
        char attributes[2 * RTA_SPACE(sizeof(Ipv4))];
    } req{};
    req.header.nlmsg_len = NLMSG_LENGTH(sizeof(ifaddrmsg));
    req.header.nlmsg_type = static_cast<unsigned short>(type);
    // NLM_F_ACK makes the kernel answer a success too, as an NLMSG_ERROR with code 0; without it
    // the receive loop would wait for ever after a request that worked.
    req.header.nlmsg_flags = static_cast<unsigned short>(NLM_F_REQUEST | NLM_F_ACK | flags);
    req.header.nlmsg_seq = ++sequence_;
    req.message.ifa_family = AF_INET;
    req.message.ifa_prefixlen = 32;
    req.message.ifa_scope = RT_SCOPE_UNIVERSE;
    req.message.ifa_index = static_cast<unsigned>(interfaceIndex_);
    // Each attribute goes at the aligned end of the message, which then grows by it: nlmsg_len
    // runs 24, 32, 40.
    for (unsigned short attribute : {IFA_LOCAL, IFA_ADDRESS}) {
        auto *rta = reinterpret_cast<rtattr *>(reinterpret_cast<char *>(&req) + NLMSG_ALIGN(req.header.nlmsg_len));
        rta->rta_type = attribute;
        rta->rta_len = RTA_LENGTH(sizeof(Ipv4));
        std::memcpy(RTA_DATA(rta), &address, sizeof(Ipv4));
        req.header.nlmsg_len = NLMSG_ALIGN(req.header.nlmsg_len) + RTA_ALIGN(rta->rta_len);
    }

    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd_, &req, req.header.nlmsg_len, 0, reinterpret_cast<sockaddr *>(&kernel), sizeof kernel) < 0) {
        error = std::string("netlink send: ") + std::strerror(errno);
        return false;
    }
    alignas(nlmsghdr) char buffer[8192];
    for (;;) {
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("netlink receive: ") + std::strerror(errno);
            return false;
        }
        int remaining = static_cast<int>(n);
        for (auto *h = reinterpret_cast<nlmsghdr *>(buffer); NLMSG_OK(h, remaining); h = NLMSG_NEXT(h, remaining)) {
            // Skips messages that do not belong to this request, such as a late answer to an
            // earlier one.
            if (h->nlmsg_seq != sequence_ || h->nlmsg_type != NLMSG_ERROR) continue;
            // The kernel reports a negative errno, so the sign is turned for the comparison and
            // strerror.
            const int code = -reinterpret_cast<nlmsgerr *>(NLMSG_DATA(h))->error;
            if (code == 0 || (type == RTM_DELADDR && code == EADDRNOTAVAIL)) return true;
            error = std::strerror(code);
            return false;
        }
    }
}

bool InterfaceAddresses::add(Ipv4 address, std::string &error) {
    if (!request(RTM_NEWADDR, NLM_F_CREATE | NLM_F_REPLACE, address, error)) {
        error = "cannot add " + formatIpv4(address) + ": " + error;
        return false;
    }
    // Noted only once the kernel has accepted the address.
    added_.insert(address);
    return true;
}

bool InterfaceAddresses::remove(Ipv4 address, std::string &error) {
    // Forgotten before the request, so has() is false afterwards even if the kernel refuses.
    added_.erase(address);
    if (!request(RTM_DELADDR, 0, address, error)) {
        error = "cannot remove " + formatIpv4(address) + ": " + error;
        return false;
    }
    return true;
}

void InterfaceAddresses::removeAll() {
    // Iterates over a copy because remove() erases from added_.
    const std::set<Ipv4> all = added_;
    std::string ignored;
    for (Ipv4 a : all) remove(a, ignored);
}

}  // namespace pcsim
