// Test stand-in for a UDP endpoint: records what is sent, delivers scripted datagrams
// through the event loop and can fail its sends with a given error number.
#pragma once

#include "comm/endpoint.h"

#include <QList>
#include <QQueue>
#include <QSet>
#include <QTimer>
#include <functional>

namespace testsupport {

class FakeEndpoint final : public comm::Endpoint {
public:
    struct Sent {
        QString host;  // "255.255.255.255" for a broadcast
        quint16 port;
        QByteArray data;
        int interfaceIndex = 0;  // the interface named, 0 for none
    };
    static inline const QString Broadcast = QStringLiteral("255.255.255.255");

    void setLocalPort(quint16 port) override {
        if (!bound) localPort = port;
    }
    bool sendText(const QString &host, quint16 port, const QByteArray &data, int interfaceIndex = 0) override {
        if (closed || failCode != 0) {
            code = closed ? 10009 : failCode;
            text = QStringLiteral("send failed");
            emit errorOccurred();
            return false;
        }
        if (interfaceIndex > 0 && downInterfaces.contains(interfaceIndex)) {
            // As the real endpoint: a named interface's failure is the caller's to judge.
            code = 10050;
            text = QStringLiteral("send to %1 port %2: Network is down").arg(host).arg(port);
            return false;
        }
        bound = true;
        sent << Sent{host, port, data, interfaceIndex};
        if (onSend) onSend(sent.back());
        return true;
    }
    bool broadcastText(quint16 port, const QByteArray &data, int interfaceIndex = 0) override {
        return sendText(Broadcast, port, data, interfaceIndex);
    }
    bool probeText(const QString &host, quint16 port, const QByteArray &data) override {
        if (unreachableHosts.contains(host)) {
            // As the real endpoint: no route there, and the caller judges it.
            code = 10065;
            text = QStringLiteral("send to %1 port %2: No route to host").arg(host).arg(port);
            return false;
        }
        return sendText(host, port, data);
    }
    std::optional<comm::Datagram> readDatagram() override {
        if (pending.isEmpty()) return std::nullopt;
        return pending.dequeue();
    }
    void closeEndpoint() override { closed = true; }
    int errorCode() const override { return code; }
    QString errorText() const override { return text; }

    // Delivers a datagram as if it arrived from `sender`, after `delayMs` of event processing.
    void deliver(const QByteArray &data, const QString &sender, int delayMs = 0, int interfaceIndex = 0) {
        QTimer::singleShot(delayMs, this, [this, data, sender, interfaceIndex] {
            pending.enqueue(comm::Datagram{data, sender, false, interfaceIndex});
            emit dataAvailable();
        });
    }
    // A datagram that has arrived while no events were processed: pending, not yet signalled.
    void arrivedUnnoticed(const QByteArray &data, const QString &sender) {
        pending.enqueue(comm::Datagram{data, sender, false});
    }
    // Texts of the datagrams sent, in order.
    QList<QByteArray> sentData() const {
        QList<QByteArray> all;
        for (const Sent &s : sent) all << s.data;
        return all;
    }
    // Texts of the datagrams sent to `host`, in order.
    QList<QByteArray> sentTo(const QString &host) const {
        QList<QByteArray> data;
        for (const Sent &s : sent)
            if (s.host == host) data << s.data;
        return data;
    }

    QList<Sent> sent;
    std::function<void(const Sent &)> onSend;  // the device's side: may call deliver()
    int failCode = 0;                          // non-zero: every send fails with it
    QList<int> downInterfaces;                 // sends through these interfaces fail
    QSet<QString> unreachableHosts;            // probes to these fail: no route there
    quint16 localPort = 0;
    bool bound = false;
    bool closed = false;

private:
    QQueue<comm::Datagram> pending;
    int code = 0;
    QString text;
};

}  // namespace testsupport
