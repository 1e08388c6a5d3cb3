// pcsim itself over real sockets in the test network: what only the simulator's sockets and the
// interface's addresses show (the device rules are in pcsim_rules_test).
#include "support/simulated_shop.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <arpa/inet.h>
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using testsupport::SimulatedShop;

namespace {

// A UDP socket connected to one module address: it hears only that address, and also the
// kernel's report that a datagram to it reached nobody (IP_RECVERR: EHOSTUNREACH once ARP for
// the address has failed, an error a socket is not told of otherwise).
class ModuleLine {
public:
    struct Heard {
        QByteArray data;
        int error = 0;  // ETIMEDOUT when nothing came
    };

    explicit ModuleLine(const char *address) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(65535);
        ::inet_pton(AF_INET, address, &to.sin_addr);
        const int on = 1;
        connected_ = fd_ >= 0 && ::setsockopt(fd_, IPPROTO_IP, IP_RECVERR, &on, sizeof on) == 0 &&
                     ::connect(fd_, reinterpret_cast<const sockaddr *>(&to), sizeof to) == 0;
    }
    ~ModuleLine() {
        if (fd_ >= 0) ::close(fd_);
    }
    ModuleLine(const ModuleLine &) = delete;
    ModuleLine &operator=(const ModuleLine &) = delete;

    bool connected() const { return connected_; }
    bool send(const QByteArray &command) {
        return ::send(fd_, command.constData(), std::size_t(command.size()), 0) == command.size();
    }
    // The first reply, or the error reported instead, within `ms`.
    Heard wait(int ms) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0) return {{}, ETIMEDOUT};
        if (p.revents & POLLERR) return {{}, takeError()};
        char buffer[2048];
        const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0) return {{}, errno};
        return {QByteArray(buffer, int(n)), 0};
    }
    Heard ask(const QByteArray &command, int ms = 2000) {
        if (!send(command)) return {{}, errno};
        return wait(ms);
    }

private:
    // The oldest error of the socket's error queue, taken off it.
    int takeError() {
        char data[512];
        alignas(cmsghdr) char control[512];
        iovec iov{data, sizeof data};
        msghdr m{};
        m.msg_iov = &iov;
        m.msg_iovlen = 1;
        m.msg_control = control;
        m.msg_controllen = sizeof control;
        if (::recvmsg(fd_, &m, MSG_ERRQUEUE | MSG_DONTWAIT) < 0) return errno;
        for (cmsghdr *c = CMSG_FIRSTHDR(&m); c; c = CMSG_NXTHDR(&m, c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_RECVERR) {
                sock_extended_err e;
                std::memcpy(&e, CMSG_DATA(c), sizeof e);
                return int(e.ee_errno);
            }
        }
        return EIO;
    }

    int fd_ = -1;
    bool connected_ = false;
};

// The IPv4 addresses on the devices' interface, as pcsim has put them there.
QStringList interfaceAddresses() {
    QProcess ip;
    ip.start("ip", {"-n", SimulatedShop::devicesNamespace(), "-4", "-o", "addr", "show", "dev",
                    qEnvironmentVariable("PCC_NET_DEVICES_IF", "sim0")});
    ip.waitForFinished(10000);
    QStringList addresses;
    for (const QByteArray &line : ip.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        const qsizetype inet = words.indexOf("inet");
        if (inet >= 0 && inet + 1 < words.size()) addresses << QString::fromLatin1(words[inet + 1].split('/').first());
    }
    return addresses;
}

}  // namespace

class PcsimNetworkTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!SimulatedShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
    }

    // SIP then E: after its reboot the module answers at the new address, and the old one is
    // gone from the interface, so that a datagram to it reaches nobody.
    void aNewIpSettingMovesTheModuleAtItsReboot() {
        SimulatedShop shop({"ip=192.168.1.60 mac=0.36.119.2.5.60 name=mover reboot_ms=300"});
        QVERIFY(shop.started());
        ModuleLine old("192.168.1.60"), moved("192.168.1.61");
        QVERIFY(old.connected() && moved.connected());
        QCOMPARE(old.ask("L").data, QByteArray("A"));
        QCOMPARE(old.ask("SIP192.168.1.61").data, QByteArray("A"));
        QCOMPARE(old.ask("GIP").data, QByteArray("A192.168.1.61"));
        QVERIFY(interfaceAddresses().contains("192.168.1.60"));
        QVERIFY(!interfaceAddresses().contains("192.168.1.61"));  // nothing moves before the reboot

        QVERIFY(old.send("E"));
        // Deaf for reboot_ms, then at the new address: asked again until it answers, 10 s at most
        // (an ask may also end early, with ARP for the new address not answered yet).
        const QByteArray echo = "A0.36.119.2.5.60/1001/N**M*/**//";
        QByteArray answer;
        QElapsedTimer asking;
        asking.start();
        while (answer.isEmpty() && asking.elapsed() < 10000) {
            const ModuleLine::Heard heard = moved.ask("X", 200);
            answer = heard.error == 0 || heard.error == ETIMEDOUT ? heard.data : moved.wait(200).data;
        }
        QCOMPARE(answer, echo);
        const QStringList addresses = interfaceAddresses();
        QVERIFY2(addresses.contains("192.168.1.61") && !addresses.contains("192.168.1.60"),
                 qPrintable(addresses.join(' ')));

        // The old address: with the neighbour entry of before forgotten, ARP for it now fails and
        // the kernel reports the "X" undeliverable; a reply from there would come first.
        QCOMPARE(QProcess::execute("ip", {"neigh", "flush", "to", "192.168.1.60"}), 0);
        const ModuleLine::Heard atOld = old.ask("X", 10000);
        QCOMPARE(atOld.data, QByteArray());
        QCOMPARE(atOld.error, EHOSTUNREACH);
        QVERIFY(shop.running());
    }

    // What a module says of itself, over the wire: its names and flags in the discovery reply,
    // its firmware to "V", and "B" answered to a unicast only; the record shows who heard each.
    void namesFlagsBuzzAndFirmware() {
        SimulatedShop shop({"ip=192.168.1.70 mac=0.36.119.2.5.70 name=a setting.ON=shop setting.DN=till-1 "
                            "ipsource=I connection=A",
                            "ip=192.168.1.71 mac=0.36.119.2.5.71 name=b firmware=V3.20+R3+final"});
        QVERIFY(shop.started());
        ModuleLine first("192.168.1.70"), second("192.168.1.71");
        QVERIFY(first.connected() && second.connected());
        QCOMPARE(first.ask("X").data, QByteArray("A0.36.119.2.5.70/1001/N**IA/**/shop/till-1"));
        QCOMPARE(second.ask("X").data, QByteArray("A0.36.119.2.5.71/1001/N**M*/**//"));
        QCOMPARE(first.ask("V").data, QByteArray("A<V3.54 R3 final>"));
        QCOMPARE(second.ask("V").data, QByteArray("A<V3.20 R3 final>"));
        QCOMPARE(second.ask("B").data, QByteArray("A"));

        // A broadcast "B" from a socket that hears every module: heard by both, answered by
        // none; the "V" sent after it is the first thing answered.
        const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        QVERIFY(fd >= 0);
        const int on = 1;
        QCOMPARE(::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on), 0);
        // The program's namespace has no default route: the broadcast names its interface.
        const QByteArray wired = SimulatedShop::programInterface().toLatin1();
        QCOMPARE(::setsockopt(fd, SOL_SOCKET, SO_BINDTODEVICE, wired.constData(), socklen_t(wired.size())), 0);
        const auto sendTo = [fd](const char *address, const QByteArray &data) {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(65535);
            ::inet_pton(AF_INET, address, &to.sin_addr);
            return ::sendto(fd, data.constData(), std::size_t(data.size()), 0, reinterpret_cast<const sockaddr *>(&to),
                            sizeof to) == data.size();
        };
        QVERIFY(sendTo("255.255.255.255", "B"));
        QVERIFY(sendTo("192.168.1.70", "V"));
        pollfd p{fd, POLLIN, 0};
        QCOMPARE(::poll(&p, 1, 5000), 1);
        char buffer[512];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        ::close(fd);
        QCOMPARE(QByteArray(buffer, int(qMax<ssize_t>(n, 0))), QByteArray("A<V3.54 R3 final>"));

        QList<QByteArray> heard;
        for (const testsupport::Received &r : shop.received())
            if (r.data == "B") heard << r.device.toLatin1();
        QCOMPARE(heard, (QList<QByteArray>{"b", "a", "b"}));
        QVERIFY(shop.running());
    }
};

QTEST_GUILESS_MAIN(PcsimNetworkTests)
#include "pcsim_network_test.moc"
