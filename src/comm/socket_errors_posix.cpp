// errno to Windows Sockets numbers, and the words that describe a failed socket step.
#include "comm/socket_errors_posix.h"

#include <cerrno>
#include <cstring>

namespace comm {

// Several errno values can share one number (EACCES and EPERM both give 10013, ENOBUFS and ENOMEM
// both 10055), so the errno cannot be recovered from the result.
int wsaErrorFromErrno(int err) {
    switch (err) {
    case EINTR: return 10004;
    case EBADF: return 10009;
    case EACCES:
    case EPERM: return WsaError::Access;
    case EFAULT: return 10014;
    case EINVAL: return 10022;
    case EMFILE: return 10024;
    // On Linux EAGAIN has the same value, so a separate case for it would not compile there.
    case EWOULDBLOCK: return 10035;
    case ENOTSOCK: return 10038;
    case EDESTADDRREQ: return 10039;
    case EMSGSIZE: return WsaError::MessageSize;
    case EPROTOTYPE: return 10041;
    case ENOPROTOOPT: return 10042;
    case EPROTONOSUPPORT: return 10043;
    case EOPNOTSUPP: return 10045;
    case EAFNOSUPPORT: return 10047;
    case EADDRINUSE: return WsaError::AddressInUse;
    case EADDRNOTAVAIL: return WsaError::AddressNotAvailable;
    case ENETDOWN: return WsaError::NetworkDown;
    case ENETUNREACH: return WsaError::NetworkUnreachable;
    case ENETRESET: return 10052;
    case ECONNRESET: return 10054;
    case ENOBUFS:
    case ENOMEM: return WsaError::NoBuffers;
    case ECONNREFUSED: return 10061;
    case EHOSTDOWN: return 10064;
    case EHOSTUNREACH: return WsaError::HostUnreachable;
    // The errno can still be read from the sum: EPIPE, 32 on Linux, gives 11032.
    default: return 11000 + err;  // no Windows Sockets equivalent: kept apart from every real number
    }
}

// Takes the raw errno, not the mapped number, because strerror and the test below both need it.
QString socketErrorText(const QString &step, int err, int localPort) {
    QString text = step + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
    // Port 0 leaves the choice to the system and gets no hint; 1023 gets one, 1024 does not.
    if ((err == EACCES || err == EPERM) && localPort > 0 && localPort < 1024)
        text += QCoreApplication::translate("comm", ". Port %1 is privileged: run the program as root, or grant it "
                                                    "the right with 'setcap cap_net_bind_service=+ep pcconfig'")
                    .arg(localPort);
    return text;
}

// socket_errors_windows.cpp defines the same function, so a build can link only one of the two.
QString portRightsNote() {
    return QStringLiteral("Port 1001 is below 1024: the program needs root or the cap_net_bind_service capability,\n"
                          "which the Debian package grants it.\n");
}

}  // namespace comm
