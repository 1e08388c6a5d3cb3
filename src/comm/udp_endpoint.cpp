// POSIX UDP endpoint: non-blocking socket, QSocketNotifier for arrivals, errno mapped to
// Windows Sockets numbers. MSG_TRUNC tells a datagram's true length, so a longer one is
// recognised and cut to the first MaxDatagramSize bytes.
#include "comm/udp_endpoint.h"

#include "comm/exchange_state.h"
#include "comm/socket_errors.h"

#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace comm {

UdpEndpoint::UdpEndpoint(quint16 localPort, bool broadcastAllowed, QObject *parent)
    : Endpoint(parent), localPort_(localPort), broadcastAllowed_(broadcastAllowed) {}

UdpEndpoint::~UdpEndpoint() { closeEndpoint(); }

void UdpEndpoint::setLocalPort(quint16 port) {
    if (fd_ < 0) localPort_ = port;
}

void UdpEndpoint::fail(const QString &step, int err) {
    errorCode_ = wsaErrorFromErrno(err);
    errorText_ = socketErrorText(step, err, localPort_);
    emit errorOccurred();
}

bool UdpEndpoint::ensureBound() {
    if (fd_ >= 0) return true;
    if (closed_) {
        fail(QStringLiteral("send on a closed socket"), EBADF);
        return false;
    }
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        fail(QStringLiteral("socket"), errno);
        return false;
    }
    int on = 1;
    if (broadcastAllowed_ && ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) < 0) {
        int err = errno;
        ::close(fd);
        fail(QStringLiteral("allow broadcast"), err);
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
        fail(QStringLiteral("bind to UDP port %1").arg(localPort_), err);
        return false;
    }
    fd_ = fd;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Endpoint::dataAvailable);
    return true;
}

bool UdpEndpoint::sendTo(quint32 addressNetworkOrder, quint16 port, const QByteArray &data, const QString &what) {
    if (!ensureBound()) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = addressNetworkOrder;
    to.sin_port = htons(port);
    ssize_t sent;
    do {
        sent = ::sendto(fd_, data.constData(), size_t(data.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        fail(QStringLiteral("send to %1 port %2").arg(what).arg(port), errno);
        return false;
    }
    return true;
}

bool UdpEndpoint::sendText(const QString &host, quint16 port, const QByteArray &data) {
    in_addr address{};
    if (::inet_aton(host.toLatin1().constData(), &address) == 0) {
        // Hosts are always dotted quads; anything else is refused rather than looked up.
        if (!ensureBound()) return false;
        fail(QStringLiteral("send to %1").arg(host), EDESTADDRREQ);
        return false;
    }
    return sendTo(address.s_addr, port, data, host);
}

bool UdpEndpoint::broadcastText(quint16 port, const QByteArray &data) {
    return sendTo(htonl(INADDR_BROADCAST), port, data, QStringLiteral("255.255.255.255"));
}

std::optional<Datagram> UdpEndpoint::readDatagram() {
    if (fd_ < 0) return std::nullopt;
    QByteArray buffer(MaxDatagramSize, Qt::Uninitialized);
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    ssize_t length;
    do {
        length = ::recvfrom(fd_, buffer.data(), size_t(buffer.size()), MSG_TRUNC,
                            reinterpret_cast<sockaddr *>(&from), &fromLength);
    } while (length < 0 && errno == EINTR);
    if (length < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) return std::nullopt;
        // An ICMP error queued for an earlier send is not a datagram; it must not end the program.
        if (errno == ECONNREFUSED || errno == EHOSTUNREACH || errno == ENETUNREACH) return std::nullopt;
        fail(QStringLiteral("receive"), errno);
        return std::nullopt;
    }
    Datagram datagram;
    datagram.truncated = length > MaxDatagramSize;
    buffer.truncate(std::min<ssize_t>(length, MaxDatagramSize));
    datagram.data = buffer;
    datagram.sender = QString::fromLatin1(::inet_ntoa(from.sin_addr));
    return datagram;
}

void UdpEndpoint::closeEndpoint() {
    closed_ = true;
    if (fd_ < 0) return;
    delete notifier_;
    notifier_ = nullptr;
    ::close(fd_);
    fd_ = -1;
}

}  // namespace comm
