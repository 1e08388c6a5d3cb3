// The scan's ranges as the user gives them: each form, their union, and every refusal before
// anything is sent; the pacing of the scan's datagrams.
#include "comm/scan_ranges.h"

#include <QtTest>

using comm::parseScanRanges;
using comm::scanAddressText;

namespace {

common::InterfaceAddress lan(const QString &name, const QString &address, const QString &mask) {
    common::InterfaceAddress a;
    a.name = name;
    a.up = true;
    a.address = address;
    a.mask = mask;
    a.index = 2;
    a.broadcast = true;
    return a;
}

const QList<common::InterfaceAddress> Interfaces{lan("lo", "127.0.0.1", "255.0.0.0"),
                                                 lan("eth0", "192.168.1.1", "255.255.255.0"),
                                                 lan("tun0", "10.8.0.2", "255.255.255.255")};

QStringList texts(const QList<std::uint32_t> &addresses) {
    QStringList all;
    for (std::uint32_t a : addresses) all << scanAddressText(a);
    return all;
}

}  // namespace

class ScanRangesTests : public QObject {
    Q_OBJECT
private slots:
    void acceptedRanges_data() {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("one address") << QStringList{"10.20.0.7"} << 1 << "10.20.0.7"
                                     << "10.20.0.7";
        QTest::newRow("spaces around") << QStringList{" 10.20.0.7 "} << 1 << "10.20.0.7"
                                       << "10.20.0.7";
        QTest::newRow("/24 without network and broadcast") << QStringList{"10.20.0.0/24"} << 254 << "10.20.0.1"
                                                           << "10.20.0.254";
        QTest::newRow("block from a host address") << QStringList{"10.20.0.77/24"} << 254 << "10.20.0.1"
                                                   << "10.20.0.254";
        QTest::newRow("/30") << QStringList{"10.20.0.4/30"} << 2 << "10.20.0.5"
                             << "10.20.0.6";
        QTest::newRow("/31 both hosts") << QStringList{"10.20.0.4/31"} << 2 << "10.20.0.4"
                                        << "10.20.0.5";
        QTest::newRow("/32") << QStringList{"10.20.0.4/32"} << 1 << "10.20.0.4"
                             << "10.20.0.4";
        QTest::newRow("/20: 4094") << QStringList{"10.20.0.0/20"} << 4094 << "10.20.0.1"
                                   << "10.20.15.254";
        QTest::newRow("first-last") << QStringList{"10.20.0.250-10.20.1.3"} << 10 << "10.20.0.250"
                                    << "10.20.1.3";
        QTest::newRow("first-last of one") << QStringList{"10.20.0.9-10.20.0.9"} << 1 << "10.20.0.9"
                                           << "10.20.0.9";
        QTest::newRow("union of overlapping")
            << QStringList{"10.20.0.0/24", "10.20.0.100-10.20.1.10", "10.20.0.5"} << 266 << "10.20.0.1"
            << "10.20.1.10";
        QTest::newRow("own LAN as a block") << QStringList{"192.168.1.0/24"} << 254 << "192.168.1.1"
                                            << "192.168.1.254";
        QTest::newRow("exactly 4096") << QStringList{"10.20.0.0-10.20.15.255"} << 4096 << "10.20.0.0"
                                      << "10.20.15.255";
        QTest::newRow("none") << QStringList{} << 0 << ""
                              << "";
    }
    void acceptedRanges() {
        QFETCH(QStringList, ranges);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const comm::ScanRanges result = parseScanRanges(ranges, Interfaces);
        QVERIFY2(!result.refused(), qPrintable(result.error));
        QCOMPARE(result.addresses.size(), count);
        if (count == 0) return;
        QCOMPARE(scanAddressText(result.addresses.first()), first);
        QCOMPARE(scanAddressText(result.addresses.last()), last);
        // Ascending, each address once.
        for (qsizetype i = 1; i < result.addresses.size(); ++i) QVERIFY(result.addresses[i] > result.addresses[i - 1]);
    }

    void unionHoldsEachAddressOnce() {
        const comm::ScanRanges result = parseScanRanges({"10.0.0.3", "10.0.0.1-10.0.0.3", "10.0.0.2/32"}, {});
        QCOMPARE(texts(result.addresses), (QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"}));
    }

    void refusedRanges_data() {
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<QString>("error");
        const QString forms = "\"%1\" is not an address, a block such as 10.20.0.0/24 or a range such as "
                              "10.20.0.1-10.20.0.40";
        QTest::newRow("word") << QStringList{"shop"} << forms.arg("shop");
        QTest::newRow("empty") << QStringList{""} << forms.arg("");
        QTest::newRow("octet too big") << QStringList{"10.20.0.256"} << forms.arg("10.20.0.256");
        QTest::newRow("prefix too long") << QStringList{"10.20.0.0/33"} << forms.arg("10.20.0.0/33");
        QTest::newRow("prefix missing") << QStringList{"10.20.0.0/"} << forms.arg("10.20.0.0/");
        QTest::newRow("prefix not a number") << QStringList{"10.20.0.0/2x"} << forms.arg("10.20.0.0/2x");
        QTest::newRow("dash without end") << QStringList{"10.20.0.1-"} << forms.arg("10.20.0.1-");
        QTest::newRow("tail after address") << QStringList{"10.20.0.1 x"} << forms.arg("10.20.0.1 x");
        QTest::newRow("second of two bad") << QStringList{"10.20.0.1", "nope"} << forms.arg("nope");
        QTest::newRow("reversed") << QStringList{"10.20.0.9-10.20.0.1"}
                                  << "The range \"10.20.0.9-10.20.0.1\" ends below its first address";
        QTest::newRow("4097 in one") << QStringList{"10.20.0.0-10.20.16.0"}
                                     << "The ranges hold 4097 addresses; at most 4096 can be searched";
        QTest::newRow("4097 in all") << QStringList{"10.20.0.0/20", "10.30.0.1-10.30.0.3"}
                                     << "The ranges hold 4097 addresses; at most 4096 can be searched";
        QTest::newRow("everything") << QStringList{"0.0.0.0/0"}
                                    << "The ranges hold 4294967294 addresses; at most 4096 can be searched";
        const QString allOnes = "255.255.255.255 is the broadcast address; the search by address sends to single "
                                "addresses";
        QTest::newRow("255.255.255.255") << QStringList{"255.255.255.255"} << allOnes;
        QTest::newRow("255.255.255.255 in a range") << QStringList{"255.255.255.250-255.255.255.255"} << allOnes;
        QTest::newRow("own LAN's broadcast")
            << QStringList{"192.168.1.255"}
            << "192.168.1.255 is the broadcast address of the network of interface eth0";
        QTest::newRow("own LAN's broadcast in a range")
            << QStringList{"192.168.1.200-192.168.2.5"}
            << "192.168.1.255 is the broadcast address of the network of interface eth0";
        QTest::newRow("loopback's broadcast") << QStringList{"127.255.255.255"}
                                              << "127.255.255.255 is the broadcast address of the network of "
                                                 "interface lo";
    }
    void refusedRanges() {
        QFETCH(QStringList, ranges);
        QFETCH(QString, error);
        const comm::ScanRanges result = parseScanRanges(ranges, Interfaces);
        QCOMPARE(result.error, error);
        QVERIFY(result.addresses.isEmpty());
    }

    // A /32 interface (a VPN tunnel's) has no broadcast address: its own address may be scanned.
    void hostRouteInterfaceHasNoBroadcast() { QVERIFY(!parseScanRanges({"10.8.0.2"}, Interfaces).refused()); }

    // The times of a scan's datagrams: at most five in any millisecond, by when they really went.
    void pacing_data() {
        QTest::addColumn<QList<qint64>>("sentAtUs");  // when each datagram went, microseconds
        QTest::addColumn<qint64>("nextUs");           // the earliest the next one may go
        QTest::newRow("first") << QList<qint64>{} << qint64(0);
        QTest::newRow("four at once") << QList<qint64>{0, 0, 0, 0} << qint64(0);
        QTest::newRow("five at once") << QList<qint64>{0, 0, 0, 0, 0} << qint64(1000);
        QTest::newRow("fifth late") << QList<qint64>{0, 0, 0, 0, 700} << qint64(1000);
        QTest::newRow("first late holds back the sixth") << QList<qint64>{300, 310, 320, 330, 340} << qint64(1300);
        QTest::newRow("sixth went: seventh") << QList<qint64>{0, 10, 20, 30, 40, 1000} << qint64(1010);
        QTest::newRow("slow sender never waits") << QList<qint64>{0, 2000, 4000, 6000, 8000} << qint64(1000);
    }
    void pacing() {
        QFETCH(QList<qint64>, sentAtUs);
        QFETCH(qint64, nextUs);
        comm::ScanPacer pacer;
        for (qint64 at : sentAtUs) pacer.sent(at * 1000);
        QCOMPARE(std::max<std::int64_t>(pacer.earliestNextNs(), 0), nextUs * 1000);
    }

    // A /24 paced as fast as allowed takes about 50 ms, never less than 50.
    void a24PacedAsFastAsAllowed() {
        comm::ScanPacer pacer;
        std::int64_t now = 0;
        for (int i = 0; i < 254; ++i) {
            now = std::max(now, pacer.earliestNextNs());
            pacer.sent(now);
        }
        QCOMPARE(now, std::int64_t(50) * 1000000);
    }
};

QTEST_GUILESS_MAIN(ScanRangesTests)
#include "scan_ranges_tests.moc"
