// Windows UDP endpoint over Winsock 2: non-blocking socket, QSocketNotifier for arrivals,
// WSAGetLastError's numbers as they are. WSARecvMsg with IP_PKTINFO tells the interface every
// datagram arrived on and whether it was longer than the buffer; a send through a named
// interface sets IP_UNICAST_IF to it and names it again in WSASendMsg's IP_PKTINFO.
#include "comm/udp_endpoint.h"

#include "comm/exchange_state.h"
#include "comm/socket_errors_windows.h"
#include "common/dotted_quad.h"
#include "common/inet_functions.h"

#include <QSocketNotifier>

#include <mswsock.h>

#include <algorithm>
#include <cstring>

namespace comm {
namespace {

SOCKET handle(qintptr socket) { return SOCKET(socket); }

bool setOption(SOCKET socket, int level, int name, DWORD value) {
    return ::setsockopt(socket, level, name, reinterpret_cast<const char *>(&value), sizeof value) == 0;
}

// Control data of one IN_PKTINFO, aligned for its header.
struct PacketInfoControl {
    alignas(WSACMSGHDR) char bytes[64] = {};
};
const ULONG PacketInfoSpace = ULONG(WSA_CMSG_SPACE(sizeof(IN_PKTINFO)));
static_assert(sizeof(WSACMSGHDR) + sizeof(IN_PKTINFO) + 16 <= sizeof(PacketInfoControl::bytes));

}  // namespace

UdpEndpoint::UdpEndpoint(quint16 localPort, Broadcasts broadcasts, QObject *parent)
    : Endpoint(parent), localPort_(localPort), broadcastAllowed_(broadcasts == Broadcasts::Allowed) {}

UdpEndpoint::~UdpEndpoint() { closeEndpoint(); }

void UdpEndpoint::setLocalPort(quint16 port) {
    if (socket_ == -1) localPort_ = port;
}

void UdpEndpoint::record(const QString &step, int err) {
    errorCode_ = err;
    errorText_ = socketErrorText(step, err);
}

void UdpEndpoint::fail(const QString &step, int err) {
    record(step, err);
    emit errorOccurred();
}

bool UdpEndpoint::ensureBound() {
    if (socket_ != -1) return true;
    if (closed_) {
        fail(QCoreApplication::translate("comm", "send on a closed socket"), WSAEBADF);
        return false;
    }
    // Each endpoint starts the socket library for itself and ends it when it closes.
    WSADATA data;
    if (const int err = ::WSAStartup(MAKEWORD(2, 2), &data); err != 0) {
        fail(QCoreApplication::translate("comm", "start Windows Sockets"), err);
        return false;
    }
    const SOCKET socket = ::WSASocketW(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
    if (socket == INVALID_SOCKET) {
        const int err = ::WSAGetLastError();
        ::WSACleanup();
        fail(QCoreApplication::translate("comm", "socket"), err);
        return false;
    }
    auto giveUp = [&](const QString &step) {
        const int err = ::WSAGetLastError();
        ::closesocket(socket);
        ::WSACleanup();
        fail(step, err);
        return false;
    };
    u_long nonBlocking = 1;
    if (::ioctlsocket(socket, FIONBIO, &nonBlocking) != 0)
        return giveUp(QCoreApplication::translate("comm", "make the socket non-blocking"));
    if (broadcastAllowed_ && !setOption(socket, SOL_SOCKET, SO_BROADCAST, TRUE))
        return giveUp(QCoreApplication::translate("comm", "allow broadcast"));
    // No other program may bind this port over ours and take the replies meant for us.
    if (!setOption(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, TRUE))
        return giveUp(QCoreApplication::translate("comm", "claim UDP port %1 for this program alone").arg(localPort_));
    // Which interface each datagram arrives on: a price checker is then reached through it.
    if (!setOption(socket, IPPROTO_IP, IP_PKTINFO, TRUE))
        return giveUp(QCoreApplication::translate("comm", "ask for arrival interfaces"));
    GUID receiveMessageId = WSAID_WSARECVMSG;
    LPFN_WSARECVMSG receiveMessage = nullptr;
    DWORD returned = 0;
    if (::WSAIoctl(socket, SIO_GET_EXTENSION_FUNCTION_POINTER, &receiveMessageId, sizeof receiveMessageId,
                   &receiveMessage, sizeof receiveMessage, &returned, nullptr, nullptr) != 0 ||
        !receiveMessage)
        return giveUp(QCoreApplication::translate("comm", "ask for arrival interfaces"));
    // A discovery is answered by every module at once: room for a few hundred replies.
    setOption(socket, SOL_SOCKET, SO_RCVBUF, 2 * 1024 * 1024);
    // A port-unreachable answer to an earlier send would otherwise fail the next receive.
    BOOL reportResets = FALSE;
    ::WSAIoctl(socket, SIO_UDP_CONNRESET, &reportResets, sizeof reportResets, nullptr, 0, &returned, nullptr, nullptr);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(localPort_);
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0)
        return giveUp(QCoreApplication::translate("comm", "bind to UDP port %1").arg(localPort_));
    socket_ = qintptr(socket);
    receiveMessage_ = reinterpret_cast<void *>(receiveMessage);
    notifier_ = new QSocketNotifier(socket_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &Endpoint::dataAvailable);
    return true;
}

bool UdpEndpoint::sendTo(quint32 addressNetworkOrder, quint16 port, const QByteArray &data, int interfaceIndex,
                         const QString &what, bool callerJudges) {
    if (!ensureBound()) return false;
    const QString step = QCoreApplication::translate("comm", "send to %1 port %2").arg(what).arg(port);
    auto failed = [&](int err) {
        if (interfaceIndex > 0 || callerJudges)
            record(step, err);  // the caller judges one interface's failure, or a probe's
        else
            fail(step, err);
        return false;
    };
    // With the interface named, the datagram leaves by it whatever the routes say; with none,
    // the routes decide. IP_UNICAST_IF takes an IPv4 interface index in network byte order.
    const DWORD outgoing = htonl(u_long(interfaceIndex > 0 ? interfaceIndex : 0));
    if (!setOption(handle(socket_), IPPROTO_IP, IP_UNICAST_IF, outgoing)) return failed(::WSAGetLastError());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = addressNetworkOrder;
    to.sin_port = htons(port);
    WSABUF payload{ULONG(data.size()), const_cast<char *>(data.constData())};
    WSAMSG message{};
    message.name = reinterpret_cast<sockaddr *>(&to);
    message.namelen = sizeof to;
    message.lpBuffers = &payload;
    message.dwBufferCount = 1;
    PacketInfoControl control;
    if (interfaceIndex > 0) {
        message.Control = {PacketInfoSpace, control.bytes};
        WSACMSGHDR *header = WSA_CMSG_FIRSTHDR(&message);
        header->cmsg_level = IPPROTO_IP;
        header->cmsg_type = IP_PKTINFO;
        header->cmsg_len = WSA_CMSG_LEN(sizeof(IN_PKTINFO));
        IN_PKTINFO info{};
        info.ipi_ifindex = UINT(interfaceIndex);  // the source address is that interface's own
        std::memcpy(WSA_CMSG_DATA(header), &info, sizeof info);
    }
    DWORD sent = 0;
    if (::WSASendMsg(handle(socket_), &message, 0, &sent, nullptr, nullptr) != 0) return failed(::WSAGetLastError());
    return true;
}

bool UdpEndpoint::sendText(const QString &host, quint16 port, const QByteArray &data, int interfaceIndex) {
    const std::optional<quint32> address = common::parseDottedQuad(host);
    if (!address) {
        // Hosts are always dotted quads; anything else is refused rather than looked up.
        if (!ensureBound()) return false;
        fail(QCoreApplication::translate("comm", "send to %1").arg(host), WSAEDESTADDRREQ);
        return false;
    }
    return sendTo(common::toNetworkOrder(*address), port, data, interfaceIndex, host);
}

bool UdpEndpoint::probeText(const QString &host, quint16 port, const QByteArray &data) {
    const std::optional<quint32> address = common::parseDottedQuad(host);
    if (!address) {
        if (!ensureBound()) return false;
        record(QCoreApplication::translate("comm", "send to %1").arg(host), WSAEDESTADDRREQ);
        return false;
    }
    return sendTo(common::toNetworkOrder(*address), port, data, 0, host, true);
}

bool UdpEndpoint::broadcastText(quint16 port, const QByteArray &data, int interfaceIndex) {
    return sendTo(htonl(INADDR_BROADCAST), port, data, interfaceIndex, QStringLiteral("255.255.255.255"));
}

std::optional<Datagram> UdpEndpoint::readDatagram() {
    if (socket_ == -1) return std::nullopt;
    QByteArray buffer(MaxDatagramSize, Qt::Uninitialized);
    sockaddr_in from{};
    WSABUF payload{ULONG(buffer.size()), buffer.data()};
    PacketInfoControl control;
    WSAMSG message{};
    message.name = reinterpret_cast<sockaddr *>(&from);
    message.namelen = sizeof from;
    message.lpBuffers = &payload;
    message.dwBufferCount = 1;
    message.Control = {ULONG(sizeof control.bytes), control.bytes};
    DWORD length = 0;
    const auto receiveMessage = reinterpret_cast<LPFN_WSARECVMSG>(receiveMessage_);
    bool truncated = false;
    if (receiveMessage(handle(socket_), &message, &length, nullptr, nullptr) != 0) {
        const int err = ::WSAGetLastError();
        switch (err) {
        case WSAEWOULDBLOCK: return std::nullopt;
        // A datagram longer than the buffer: its first bytes are in the buffer, the rest is gone.
        case WSAEMSGSIZE: truncated = true; break;
        // An ICMP error for an earlier send is not a datagram; it must not end the program.
        case WSAECONNRESET:
        case WSAENETRESET:
        case WSAENETUNREACH:
        case WSAEHOSTUNREACH: return std::nullopt;
        default: fail(QCoreApplication::translate("comm", "receive"), err); return std::nullopt;
        }
    }
    if (message.dwFlags & MSG_TRUNC) truncated = true;
    Datagram datagram;
    datagram.truncated = truncated;
    buffer.truncate(truncated ? MaxDatagramSize : int(std::min<DWORD>(length, MaxDatagramSize)));
    datagram.data = buffer;
    datagram.sender = QString::fromLatin1(::inet_ntoa(from.sin_addr));
    for (WSACMSGHDR *header = WSA_CMSG_FIRSTHDR(&message); header; header = WSA_CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_len < WSA_CMSG_LEN(0)) break;  // nothing filled in: no further header
        if (header->cmsg_level != IPPROTO_IP || header->cmsg_type != IP_PKTINFO) continue;
        IN_PKTINFO info{};
        std::memcpy(&info, WSA_CMSG_DATA(header), sizeof info);
        datagram.interfaceIndex = int(info.ipi_ifindex);
    }
    return datagram;
}

void UdpEndpoint::closeEndpoint() {
    closed_ = true;
    if (socket_ == -1) return;
    delete notifier_;
    notifier_ = nullptr;
    ::closesocket(handle(socket_));
    socket_ = -1;
    receiveMessage_ = nullptr;
    ::WSACleanup();
}

}  // namespace comm
