// The real UDP endpoint on loopback: bind at first send, sender address, the interface a
// datagram came in on, datagrams longer than the buffer, hosts that are no dotted quad, a
// taken port and a closed endpoint.
#include "comm/endpoint_error_messages.h"
#include "comm/exchange_state.h"
#include "comm/udp_endpoint.h"
#include "common/interface_addresses.h"
#include "udp_port_helpers.h"

#include <QtTest>

using namespace comm;
using testsupport::freeUdpPort;

namespace {

// The endpoints of these tests send to one address, as the checker endpoint does.
constexpr auto NoBroadcasts = UdpEndpoint::Broadcasts::NotAllowed;

// The loopback interface's index as the system's interface list gives it.
int loopbackIndex() {
    for (const common::InterfaceAddress &entry : common::systemInterfaceAddresses())
        if (entry.loopback && entry.address == QLatin1String("127.0.0.1")) return entry.index;
    return 0;
}

// The next datagram `endpoint` reads, waiting up to two seconds for it.
std::optional<Datagram> nextDatagram(UdpEndpoint &endpoint) {
    QSignalSpy arrived(&endpoint, &Endpoint::dataAvailable);
    std::optional<Datagram> datagram = endpoint.readDatagram();
    for (int wait = 0; !datagram && wait < 20; ++wait) {
        arrived.wait(100);
        datagram = endpoint.readDatagram();
    }
    return datagram;
}

}  // namespace

class UdpEndpointTests : public QObject {
    Q_OBJECT
private slots:
    void receivesNothingBeforeFirstSend() {
        UdpEndpoint endpoint(freeUdpPort(), NoBroadcasts);
        QVERIFY(!endpoint.readDatagram().has_value());
    }

    void datagramsArriveWithTheirSender() {
        const quint16 portA = freeUdpPort(), portB = freeUdpPort();
        UdpEndpoint a(portA, NoBroadcasts), b(portB, NoBroadcasts);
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
    // interface each datagram came in on: the index the interface list gives.
    void namedInterfaceOnTheWayOutAndIn() {
        const int loopback = loopbackIndex();
        QVERIFY(loopback > 0);
        const quint16 portA = freeUdpPort(), portB = freeUdpPort();
        UdpEndpoint a(portA, NoBroadcasts), b(portB, NoBroadcasts);
        QVERIFY(b.sendText("127.0.0.1", portA, "bind me"));
        QVERIFY(a.sendText("127.0.0.1", portB, "named", loopback));
        std::optional<Datagram> d = nextDatagram(b);
        QVERIFY(d.has_value());
        QCOMPARE(d->data, QByteArray("named"));
        QCOMPARE(d->interfaceIndex, loopback);
        // Unnamed again, the routes choose: loopback all the same.
        QVERIFY(a.sendText("127.0.0.1", portB, "routed"));
        d = nextDatagram(b);
        QVERIFY(d.has_value());
        QCOMPARE(d->data, QByteArray("routed"));
        QCOMPARE(d->interfaceIndex, loopback);
    }

    // An interface that is gone fails its send quietly: the caller decides what that means.
    void namedInterfaceThatIsGoneFailsWithoutTheErrorSignal() {
        UdpEndpoint endpoint(freeUdpPort(), UdpEndpoint::Broadcasts::Allowed);
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(endpoint.sendText("127.0.0.1", 9, "bind"));
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x", 999999));
        QCOMPARE(errors.size(), 0);
        QVERIFY(endpoint.errorCode() != 0);
        QVERIFY2(endpoint.errorText().startsWith("send to 127.0.0.1 port 9: "), qPrintable(endpoint.errorText()));
        // Unnamed, a failed send still signals.
        endpoint.closeEndpoint();
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x"));
        QCOMPARE(errors.size(), 1);
    }

    // A datagram longer than the buffer is cut to its first bytes and flagged, without an
    // error; the next one arrives whole.
    void longDatagramIsCutWithoutError_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("as long as the buffer") << MaxDatagramSize;
        QTest::newRow("one byte longer") << MaxDatagramSize + 1;
        QTest::newRow("9000 bytes") << 9000;
    }
    void longDatagramIsCutWithoutError() {
        QFETCH(int, size);
        const quint16 port = freeUdpPort();
        UdpEndpoint endpoint(port, NoBroadcasts), sender(freeUdpPort(), NoBroadcasts);
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(endpoint.sendText("127.0.0.1", freeUdpPort(), "x"));
        QByteArray sent(size, 'A');
        if (size > MaxDatagramSize) sent[MaxDatagramSize] = 'Z';
        QVERIFY(sender.sendText("127.0.0.1", port, sent));
        QVERIFY(sender.sendText("127.0.0.1", port, "next"));
        std::optional<Datagram> d = nextDatagram(endpoint);
        QVERIFY(d.has_value());
        QCOMPARE(d->data, sent.left(MaxDatagramSize));
        QCOMPARE(d->truncated, size > MaxDatagramSize);
        QCOMPARE(d->sender, QString("127.0.0.1"));
        d = nextDatagram(endpoint);
        QVERIFY(d.has_value());
        QCOMPARE(d->data, QByteArray("next"));
        QVERIFY(!d->truncated);
        QCOMPARE(errors.size(), 0);
    }

    // The port is taken by another program, or by another endpoint: 10048, whose message
    // tells the user to stop the price checkers' server.
    void takenPortIsReportedAsAddressInUse_data() {
        QTest::addColumn<bool>("byEndpoint");
        QTest::newRow("another program's socket") << false;
        QTest::newRow("another endpoint") << true;
    }
    void takenPortIsReportedAsAddressInUse() {
        QFETCH(bool, byEndpoint);
        const quint16 port = freeUdpPort();
        std::optional<testsupport::HeldUdpPort> socket;
        std::optional<UdpEndpoint> holder;
        if (byEndpoint) {
            holder.emplace(port, NoBroadcasts);
            QVERIFY(holder->sendText("127.0.0.1", 9, "bind"));
        } else {
            socket.emplace(port);
            QVERIFY(socket->held());
        }
        UdpEndpoint endpoint(port, NoBroadcasts);
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(endpoint.errorCode(), 10048);
        QVERIFY2(endpoint.errorText().startsWith(QString("bind to UDP port %1: ").arg(port)),
                 qPrintable(endpoint.errorText()));
        QVERIFY(checkerEndpointErrorMessage(endpoint.errorCode(), endpoint.errorText()).contains("qelvaro.exe"));
    }

    void closedEndpointFailsLaterSends() {
        UdpEndpoint endpoint(freeUdpPort(), NoBroadcasts);
        QVERIFY(endpoint.sendText("127.0.0.1", 9, "x"));
        endpoint.closeEndpoint();
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QVERIFY(!endpoint.sendText("127.0.0.1", 9, "x"));
        QCOMPARE(errors.size(), 1);
        QVERIFY(endpoint.errorCode() != 0);
    }

    // A host is read as inet_addr reads it, short forms and all, and never looked up.
    void hostMustBeADottedQuad_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("sent");
        QTest::newRow("dotted quad") << "127.0.0.1" << true;
        QTest::newRow("two parts") << "127.1" << true;
        QTest::newRow("hex and octal parts") << "0x7f.0.0.01" << true;
        QTest::newRow("text after a space") << "127.0.0.1 loopback" << true;
        QTest::newRow("name") << "localhost" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("lone space") << " " << false;
        QTest::newRow("octet above 255") << "127.0.0.256" << false;
        QTest::newRow("trailing dot") << "127.0.0.1." << false;
        QTest::newRow("NUL after the address") << QStringLiteral("127.0.0.1") + QChar(0) + QStringLiteral("1") << false;
    }
    void hostMustBeADottedQuad() {
        QFETCH(QString, host);
        QFETCH(bool, sent);
        const quint16 port = freeUdpPort();
        UdpEndpoint receiver(port, NoBroadcasts), endpoint(freeUdpPort(), NoBroadcasts);
        QVERIFY(receiver.sendText("127.0.0.1", 9, "bind"));
        QSignalSpy errors(&endpoint, &Endpoint::errorOccurred);
        QCOMPARE(endpoint.sendText(host, port, "x"), sent);
        if (sent) {
            std::optional<Datagram> d = nextDatagram(receiver);
            QVERIFY(d.has_value());
            QCOMPARE(d->data, QByteArray("x"));
            QCOMPARE(errors.size(), 0);
        } else {
            QCOMPARE(errors.size(), 1);
            QCOMPARE(endpoint.errorCode(), 10039);
        }
    }
};

QTEST_GUILESS_MAIN(UdpEndpointTests)
#include "udp_endpoint_tests.moc"
