// The real UDP endpoint on loopback: bind at first send, sender address, datagrams
// longer than the buffer, a taken port and a closed endpoint.
#include "comm/exchange_state.h"
#include "comm/udp_endpoint.h"

#include <QtTest>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace comm;

namespace {

quint16 freePort() {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    return ntohs(a.sin_port);
}

void sendRaw(quint16 port, const QByteArray &data) {
    int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    ::sendto(fd, data.constData(), size_t(data.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    ::close(fd);
}

}  // namespace

class UdpEndpointTests : public QObject {
    Q_OBJECT
private slots:
    void receivesNothingBeforeFirstSend() {
        UdpEndpoint endpoint(freePort(), false);
        QVERIFY(!endpoint.readDatagram().has_value());
    }

    void datagramsArriveWithTheirSender() {
        const quint16 portA = freePort(), portB = freePort();
        UdpEndpoint a(portA, false), b(portB, false);
        QSignalSpy arrived(&b, &Endpoint::dataAvailable);
        QVERIFY(b.sendText("127.0.0.1", portA, "bind me"));  // b is bound only after its first send
        QVERIFY(a.sendText("127.0.0.1", portB, "hello"));
        QVERIFY(arrived.wait(2000));
        std::optional<Datagram> d = b.readDatagram();
        QVERIFY(d.has_value());
        QCOMPARE(d->data, QByteArray("hello"));
        QCOMPARE(d->sender, QString("127.0.0.1"));
        QVERIFY(!d->truncated);
        QVERIFY(!b.readDatagram().has_value());
    }

    // A send that names its interface leaves through it, and the receiver learns the
    // interface each datagram came in on.
    void namedInterfaceOnTheWayOutAndIn() {
        const int loopback = int(::if_nametoindex("lo"));
        QVERIFY(loopback > 0);
        const quint16 portA = freePort(), portB = freePort();
        UdpEndpoint a(portA, false), b(portB, false);
        QSignalSpy arrived(&b, &Endpoint::dataAvailable);
        QVERIFY(b.sendText("127.0.0.1", portA, "bind me"));
        QVERIFY(a.sendText("127.0.0.1", portB, "hello", loopback));
        QVERIFY(arrived.wait(2000));
        std::optional<Datagram> d = b.readDatagram();
        QVERIFY(d.has_value());
        QCOMPARE(d->data, QByteArray("hello"));
        QCOMPARE(d->interfaceIndex, loopback);
    }

    // An interface that is gone fails its send quietly: the caller decides what that means.
    void namedInterfaceThatIsGoneFailsWithoutTheErrorSignal() {
        UdpEndpoint endpoint(freePort(), true);
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(endpoint.sendText("127.0.0.1", 9, "bind"));
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x", 999999));
        QCOMPARE(errors.size(), 0);
        QVERIFY(endpoint.errorCode() != 0);
        QVERIFY2(endpoint.errorText().startsWith("send to 127.0.0.1 port 9: "), qPrintable(endpoint.errorText()));
        // Unnamed, the same failure still signals.
        endpoint.closeEndpoint();
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x"));
        QCOMPARE(errors.size(), 1);
    }

    void longDatagramIsCutWithoutError() {
        const quint16 port = freePort();
        UdpEndpoint endpoint(port, false);
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QSignalSpy arrived(&endpoint, &Endpoint::dataAvailable);
        QVERIFY(endpoint.sendText("127.0.0.1", freePort(), "x"));
        QByteArray big(9000, 'A');
        big[4096] = 'Z';
        sendRaw(port, big);
        sendRaw(port, "");
        QVERIFY(arrived.wait(2000));
        std::optional<Datagram> d = endpoint.readDatagram();
        QVERIFY(d.has_value());
        QCOMPARE(d->data.size(), MaxDatagramSize);
        QVERIFY(d->truncated);
        QVERIFY(!d->data.contains('Z'));
        QTRY_VERIFY(arrived.size() >= 2);
        d = endpoint.readDatagram();
        QVERIFY(d.has_value());
        QCOMPARE(d->data.size(), 0);
        QCOMPARE(errors.size(), 0);
    }

    void takenPortIsReportedAsAddressInUse() {
        const quint16 port = freePort();
        int holder = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_ANY);
        a.sin_port = htons(port);
        QCOMPARE(::bind(holder, reinterpret_cast<sockaddr *>(&a), sizeof a), 0);
        UdpEndpoint endpoint(port, false);
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(endpoint.errorCode(), 10048);
        QVERIFY(endpoint.errorText().startsWith(QString("bind to UDP port %1: ").arg(port)));
        ::close(holder);
    }

    void closedEndpointFailsLaterSends() {
        UdpEndpoint endpoint(freePort(), false);
        QVERIFY(endpoint.sendText("127.0.0.1", 9, "x"));
        endpoint.closeEndpoint();
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x"));
        QCOMPARE(errors.size(), 1);
        QVERIFY(endpoint.errorCode() != 0);
    }

    void hostMustBeADottedQuad() {
        UdpEndpoint endpoint(freePort(), false);
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(!endpoint.sendText("localhost", 9, "x"));
        QCOMPARE(errors.size(), 1);
    }
};

QTEST_GUILESS_MAIN(UdpEndpointTests)
#include "udp_endpoint_tests.moc"
