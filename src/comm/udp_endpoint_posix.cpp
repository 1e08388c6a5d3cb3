// POSIX UDP endpoint: non-blocking socket, QSocketNotifier for arrivals, errno mapped to
// Windows Sockets numbers. MSG_TRUNC tells a datagram's true length, so a longer one is
// recognised and cut to the first MaxDatagramSize bytes. IP_PKTINFO names the interface of
// every send that asks for one, and tells the interface every datagram arrived on.
#include "comm/udp_endpoint.h"

#include "comm/exchange_state.h"
#include "comm/socket_errors_posix.h"
#include "common/dotted_quad.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace comm {

UdpEndpoint::UdpEndpoint(quint16 localPort, Broadcasts broadcasts, QObject *parent)
    : Endpoint(parent), localPort_(localPort), broadcastAllowed_(broadcasts == Broadcasts::Allowed) {}

UdpEndpoint::~UdpEndpoint() { closeEndpoint(); }

void UdpEndpoint::setLocalPort(quint16 port) {
    if (socket_ < 0) localPort_ = port;
}

void UdpEndpoint::record(const QString &step, int err) {
    errorCode_ = wsaErrorFromErrno(err);
    errorText_ = socketErrorText(step, err, localPort_);
}

void UdpEndpoint::fail(const QString &step, int err) {
    record(step, err);
    emit errorOccurred();
}

bool UdpEndpoint::ensureBound() {
    if (socket_ >= 0) return true;
    if (closed_) {
        fail(QCoreApplication::translate("comm", "send on a closed socket"), EBADF);
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail(QCoreApplication::translate("comm", "socket"), errno);
        return false;
    }
    int on = 1;
    if (broadcastAllowed_ && ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) < 0) {
        int err = errno;
        ::close(fd);
        fail(QCoreApplication::translate("comm", "allow broadcast"), err);
        return false;
    }
    // Which interface each datagram arrives on: a price checker is then reached through it.
    if (::setsockopt(fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on) < 0) {
        int err = errno;
        ::close(fd);
        fail(QCoreApplication::translate("comm", "ask for arrival interfaces"), err);
        return false;
    }
    // A discovery is answered by every module at once: room for a few hundred replies.
    // SO_RCVBUFFORCE passes the system limit where the program has the right to.
    int receiveBuffer = 2 * 1024 * 1024;
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &receiveBuffer, sizeof receiveBuffer) < 0)
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(localPort_);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) < 0) {
        int err = errno;
        ::close(fd);
        fail(QCoreApplication::translate("comm", "bind to UDP port %1").arg(localPort_), err);
        return false;
    }
    socket_ = fd;
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Endpoint::dataAvailable);
    return true;
}

bool UdpEndpoint::sendTo(quint32 addressNetworkOrder, quint16 port, const QByteArray &data, int interfaceIndex,
                         const QString &what, bool callerJudges) {
    if (!ensureBound()) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = addressNetworkOrder;
    to.sin_port = htons(port);
    iovec payload{const_cast<char *>(data.constData()), size_t(data.size())};
    msghdr message{};
    message.msg_name = &to;
    message.msg_namelen = sizeof to;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    // With the interface named, the kernel sends out of it whatever the routes say: a broadcast
    // leaves through that interface only, and an address with no route counts as on its link.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    if (interfaceIndex > 0) {
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        cmsghdr *header = CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = CMSG_LEN(sizeof(in_pktinfo));
        in_pktinfo info{};
        info.ipi_ifindex = interfaceIndex;  // the source address is that interface's own
        std::memcpy(CMSG_DATA(header), &info, sizeof info);
    }
    ssize_t sent;
    do {
        sent = ::sendmsg(socket_, &message, 0);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        const QString step = QCoreApplication::translate("comm", "send to %1 port %2").arg(what).arg(port);
        if (interfaceIndex > 0 || callerJudges)
            record(step, errno);  // the caller judges one interface's failure, or a probe's
        else
            fail(step, errno);
        return false;
    }
    return true;
}

bool UdpEndpoint::sendText(const QString &host, quint16 port, const QByteArray &data, int interfaceIndex) {
    const std::optional<quint32> address = common::parseDottedQuad(host);
    if (!address) {
        // Hosts are always dotted quads; anything else is refused rather than looked up.
        if (!ensureBound()) return false;
        fail(QCoreApplication::translate("comm", "send to %1").arg(host), EDESTADDRREQ);
        return false;
    }
    return sendTo(common::toNetworkOrder(*address), port, data, interfaceIndex, host);
}

bool UdpEndpoint::probeText(const QString &host, quint16 port, const QByteArray &data) {
    const std::optional<quint32> address = common::parseDottedQuad(host);
    if (!address) {
        if (!ensureBound()) return false;
        record(QCoreApplication::translate("comm", "send to %1").arg(host), EDESTADDRREQ);
        return false;
    }
    return sendTo(common::toNetworkOrder(*address), port, data, 0, host, true);
}

bool UdpEndpoint::broadcastText(quint16 port, const QByteArray &data, int interfaceIndex) {
    return sendTo(htonl(INADDR_BROADCAST), port, data, interfaceIndex, QStringLiteral("255.255.255.255"));
}

std::optional<Datagram> UdpEndpoint::readDatagram() {
    if (socket_ < 0) return std::nullopt;
    QByteArray buffer(MaxDatagramSize, Qt::Uninitialized);
    sockaddr_in from{};
    iovec payload{buffer.data(), size_t(buffer.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &payload;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t length;
    do {
        length = ::recvmsg(socket_, &message, MSG_TRUNC);
    } while (length < 0 && errno == EINTR);
    if (length < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
        // An ICMP error queued for an earlier send is not a datagram; it must not end the program.
        if (errno == ECONNREFUSED || errno == EHOSTUNREACH || errno == ENETUNREACH) return std::nullopt;
        fail(QCoreApplication::translate("comm", "receive"), errno);
        return std::nullopt;
    }
    Datagram datagram;
    datagram.truncated = length > MaxDatagramSize;
    buffer.truncate(std::min<ssize_t>(length, MaxDatagramSize));
    datagram.data = buffer;
    datagram.sender = QString::fromLatin1(::inet_ntoa(from.sin_addr));
    for (cmsghdr *header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != IPPROTO_IP || header->cmsg_type != IP_PKTINFO) continue;
        in_pktinfo info{};
        std::memcpy(&info, CMSG_DATA(header), sizeof info);
        datagram.interfaceIndex = info.ipi_ifindex;
    }
    return datagram;
}

void UdpEndpoint::closeEndpoint() {
    closed_ = true;
    if (socket_ < 0) return;
    delete notifier_;
    notifier_ = nullptr;
    ::close(socket_);
    socket_ = -1;
}

}  // namespace comm
