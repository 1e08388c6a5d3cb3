// What the exchange needs of a UDP endpoint; the real one is UdpEndpoint, tests use a fake.
//
// Every send may name the network interface it goes out of (the kernel's interface index; 0
// lets the routing table choose). A laptop in a shop often has no route to the price checkers:
// no default route, the default route on Wi-Fi, or a module still on an address of another
// network. Naming the interface reaches them anyway. On Linux that is sendmsg with IP_PKTINFO;
// a Windows endpoint does the same with WSASendMsg and IP_PKTINFO (or IP_UNICAST_IF before
// each send), and reads the arrival interface with WSARecvMsg and IP_PKTINFO.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

namespace comm {

struct Datagram {
    QByteArray data;         // at most MaxDatagramSize bytes
    QString sender;          // source IPv4 address, dotted quad
    bool truncated = false;  // the datagram was longer and has been cut
    int interfaceIndex = 0;  // the interface it arrived on; 0 when unknown
};

class Endpoint : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Endpoint() override = default;

    // Local port to bind at the first send; changing it after binding changes nothing.
    virtual void setLocalPort(quint16 port) = 0;
    // Bind if not yet bound, then send one datagram out of interface `interfaceIndex` (0: as
    // the routes say). On failure this returns false with errorCode() and errorText() set; the
    // error signal has been emitted before, except for a send through a named interface: that
    // interface may just be down or gone, and the caller decides what its failure means.
    // A failed bind always signals.
    virtual bool sendText(const QString &host, quint16 port, const QByteArray &data, int interfaceIndex = 0) = 0;
    // The same, to 255.255.255.255.
    virtual bool broadcastText(quint16 port, const QByteArray &data, int interfaceIndex = 0) = 0;
    // A send as the routes say whose failure, like a named interface's, is the caller's to judge
    // and never signalled: a search by address may name addresses this computer has no route
    // to, and that is no reason to stop. A failed bind still signals.
    virtual bool probeText(const QString &host, quint16 port, const QByteArray &data) = 0;
    // One pending datagram, or nothing when none is pending.
    virtual std::optional<Datagram> readDatagram() = 0;
    // Closes the socket for good; later sends fail.
    virtual void closeEndpoint() = 0;
    // Windows Sockets number and description of the last error.
    virtual int errorCode() const = 0;
    virtual QString errorText() const = 0;

signals:
    // A datagram is pending; one read per notification, further ones notify again.
    void dataAvailable();
    // A bind, send or read failed; errorCode() and errorText() tell why.
    void errorOccurred();
};

}  // namespace comm
