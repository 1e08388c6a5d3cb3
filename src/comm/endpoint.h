// What the exchange needs of a UDP endpoint; the real one is UdpEndpoint, tests use a fake.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

namespace comm {

struct Datagram {
    QByteArray data;     // at most MaxDatagramSize bytes
    QString sender;      // source IPv4 address, dotted quad
    bool truncated = false;  // the datagram was longer and has been cut
};

class Endpoint : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Endpoint() override = default;

    // Local port to bind at the first send; changing it after binding changes nothing.
    virtual void setLocalPort(quint16 port) = 0;
    // Bind if not yet bound, then send one datagram. On failure the error signal
    // has been emitted before this returns false.
    virtual bool sendText(const QString &host, quint16 port, const QByteArray &data) = 0;
    // The same, to 255.255.255.255.
    virtual bool broadcastText(quint16 port, const QByteArray &data) = 0;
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
