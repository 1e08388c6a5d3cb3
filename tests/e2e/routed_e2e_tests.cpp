// The price checkers behind a router (scripts/testnet --routed): the shop LAN is another
// subnet, reached through a router namespace. A broadcast stops at the router; a unicast
// crosses it both ways.
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/simulated_shop.h"

#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

using namespace testsupport;

namespace {

const QString Settings = " server=10.20.0.2 router=10.20.0.1 mask=255.255.255.0";
const QStringList Shop{
    "ip=10.20.0.21 mac=0.36.119.3.0.21 name=a type=1" + Settings,
    "ip=10.20.0.130 mac=0.36.119.3.0.130 name=b type=2 threeline=1" + Settings,
};

QString routerNamespace() { return qEnvironmentVariable("PCC_NET_ROUTER_NS"); }

// One "X" to `address`, port 65535, from a socket of its own; the first answer within 2 s and
// its sender, or nothing.
std::optional<std::pair<QByteArray, QString>> echo(const QString &address) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return std::nullopt;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(65535);
    to.sin_addr.s_addr = inet_addr(address.toLatin1().constData());
    std::optional<std::pair<QByteArray, QString>> answer;
    if (::sendto(fd, "X", 1, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) == 1) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 2000) == 1) {
            char buffer[4096];
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t n =
                ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr *>(&from), &fromLength);
            if (n >= 0) answer.emplace(QByteArray(buffer, int(n)), QString::fromLatin1(inet_ntoa(from.sin_addr)));
        }
    }
    ::close(fd);
    return answer;
}

}  // namespace

class RoutedE2eTests : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingMessageBoxes> boxes;

private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet --routed)");
        QVERIFY2(!routerNamespace().isEmpty(), "not the routed shape: run through scripts/testnet --routed");
    }
    void init() { boxes = std::make_unique<RecordingMessageBoxes>(); }

    void broadcastStopsAtTheRouter() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        program.mainWindow.refreshButtonClicked();
        QCOMPARE(program.listed(0), QStringList());
        shop.settledCount();
        QCOMPARE(shop.received().size(), 0);  // the router forwarded none of it
    }

    void unicastCrossesTheRouterBothWays() {
        SimulatedShop shop(Shop);
        QVERIFY(shop.started());
        for (const QString &address : {QString("10.20.0.21"), QString("10.20.0.130")}) {
            const auto answer = echo(address);
            QVERIFY2(answer, qPrintable(address));
            QCOMPARE(answer->second, address);
            QVERIFY2(answer->first.startsWith("A0.36.119.3.0." + address.section('.', 3).toLatin1() + "/"),
                     answer->first.constData());
        }
        QCOMPARE(shop.receivedBy("a"), QList<QByteArray>{"X"});
        QCOMPARE(shop.receivedBy("b"), QList<QByteArray>{"X"});
        // Through the router, not on the program's own link.
        QCOMPARE(shop.received().first().source, SimulatedShop::programIP());
    }
};

QTEST_MAIN(RoutedE2eTests)
#include "routed_e2e_tests.moc"
