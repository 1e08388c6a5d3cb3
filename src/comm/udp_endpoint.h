// A UDP endpoint over the system's own socket calls (POSIX sockets; Winsock 2 on Windows),
// bound at its first send; sends name the interface they leave by, reads tell the interface
// each datagram came in on (IP_PKTINFO).
#pragma once

#include "comm/endpoint.h"

class QSocketNotifier;

namespace comm {

class UdpEndpoint final : public Endpoint {
    Q_OBJECT
public:
    // Whether the socket may send broadcasts (SO_BROADCAST): the module endpoint's discovery
    // and assign broadcasts; the checker endpoint sends only to one address.
    enum class Broadcasts { Allowed, NotAllowed };

    UdpEndpoint(quint16 localPort, Broadcasts broadcasts, QObject *parent = nullptr);
    ~UdpEndpoint() override;

    void setLocalPort(quint16 port) override;
    bool sendText(const QString &host, quint16 port, const QByteArray &data, int interfaceIndex = 0) override;
    bool broadcastText(quint16 port, const QByteArray &data, int interfaceIndex = 0) override;
    bool probeText(const QString &host, quint16 port, const QByteArray &data) override;
    std::optional<Datagram> readDatagram() override;
    void closeEndpoint() override;
    int errorCode() const override { return errorCode_; }
    QString errorText() const override { return errorText_; }

private:
    bool ensureBound();
    // A failure signals unless an interface is named or `callerJudges` is set.
    bool sendTo(quint32 addressNetworkOrder, quint16 port, const QByteArray &data, int interfaceIndex,
                const QString &what, bool callerJudges = false);
    void fail(const QString &step, int err);
    void record(const QString &step, int err);  // sets the error without signalling

    quint16 localPort_;
    bool broadcastAllowed_;
    qintptr socket_ = -1;             // -1 until bound, and again once closed
    void *receiveMessage_ = nullptr;  // the receive call with control data, where the system
                                      // hands it out per socket (Windows' WSARecvMsg)
    bool closed_ = false;
    QSocketNotifier *notifier_ = nullptr;
    int errorCode_ = 0;
    QString errorText_;
};

}  // namespace comm
