// Where a new address lies against a module's present network, by its mask.
#include "common/network_fit.h"

#include <QtTest>

// Needed for the NetworkFit column of the table below.
Q_DECLARE_METATYPE(common::NetworkFit)

namespace common {
// QCOMPARE finds this overload by argument-dependent lookup, so it has to stand in the enum's own
// namespace; a failure then prints the name of the value. QtTest frees the result with delete[],
// which is why the literals are copied with qstrdup.
char *toString(NetworkFit fit) {
    switch (fit) {
    case NetworkFit::SameNetwork: return qstrdup("SameNetwork");
    case NetworkFit::OtherNetwork: return qstrdup("OtherNetwork");
    case NetworkFit::NotAHost: return qstrdup("NotAHost");
    case NetworkFit::MaskNotUnderstood: return qstrdup("MaskNotUnderstood");
    }
    // Reached for a value outside the enumerators. Without a default case, compilers that check
    // switches can warn when an enumerator is added and not handled.
    return qstrdup("?");
}
}  // namespace common

using common::NetworkFit;

class NetworkFitTests : public QObject {
    Q_OBJECT
private slots:
    // The network column depends on the present address and the mask alone; the wanted address
    // affects just the fit.
    void fit_data() {
        QTest::addColumn<QString>("present");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<NetworkFit>("fit");
        QTest::addColumn<QString>("network");
        const QString shop = "10.20.0.5";
        QTest::newRow("same /24") << shop << "255.255.255.0"
                                  << "10.20.0.77" << NetworkFit::SameNetwork << "10.20.0.0/24";
        QTest::newRow("its own address") << shop << "255.255.255.0" << shop << NetworkFit::SameNetwork
                                         << "10.20.0.0/24";
        QTest::newRow("next /24") << shop << "255.255.255.0"
                                  << "10.20.1.5" << NetworkFit::OtherNetwork << "10.20.0.0/24";
        QTest::newRow("inside a /16") << shop << "255.255.0.0"
                                      << "10.20.1.5" << NetworkFit::SameNetwork << "10.20.0.0/16";
        // A /25 splits the last octet at 128: 5 lies in 0 to 127, 200 in 128 to 255.
        QTest::newRow("/25, the other half") << shop << "255.255.255.128"
                                             << "10.20.0.200" << NetworkFit::OtherNetwork << "10.20.0.0/25";
        QTest::newRow("network address") << shop << "255.255.255.0"
                                         << "10.20.0.0" << NetworkFit::NotAHost << "10.20.0.0/24";
        QTest::newRow("broadcast address") << shop << "255.255.255.0"
                                           << "10.20.0.255" << NetworkFit::NotAHost << "10.20.0.0/24";
        // The last address of the half 0 to 127. Under a /24 the same 127 would be an ordinary
        // host, so the broadcast must come from the mask and not from a fixed 255.
        QTest::newRow("broadcast of a /25") << shop << "255.255.255.128"
                                            << "10.20.0.127" << NetworkFit::NotAHost << "10.20.0.0/25";
        // A /31 holds two addresses, here 4 and 5, and neither is set aside as network or
        // broadcast address.
        QTest::newRow("/31: both are hosts") << "10.20.0.4"
                                             << "255.255.255.254"
                                             << "10.20.0.5" << NetworkFit::SameNetwork << "10.20.0.4/31";
        // Prefixes 32 and 0 are understood here, although isSubnetMask refuses both as a module's
        // mask.
        QTest::newRow("/32: only itself") << shop << "255.255.255.255"
                                          << "10.20.0.6" << NetworkFit::OtherNetwork << "10.20.0.5/32";
        QTest::newRow("/0: everything") << shop << "0.0.0.0"
                                        << "192.168.7.7" << NetworkFit::SameNetwork << "0.0.0.0/0";
        // Without a contiguous mask there is no prefix to show, so the network text is empty.
        QTest::newRow("mask with a hole") << shop << "255.0.255.0"
                                          << "10.20.0.77" << NetworkFit::MaskNotUnderstood << "";
        QTest::newRow("empty mask (not read)") << shop << ""
                                               << "10.20.0.77" << NetworkFit::MaskNotUnderstood << "";
        QTest::newRow("mask text") << shop << "none"
                                   << "10.20.0.77" << NetworkFit::MaskNotUnderstood << "";
    }
    void fit() {
        QFETCH(QString, present);
        QFETCH(QString, mask);
        QFETCH(QString, wanted);
        QFETCH(NetworkFit, fit);
        QFETCH(QString, network);
        QCOMPARE(common::fitInNetwork(present, mask, wanted), fit);
        QCOMPARE(common::networkText(present, mask), network);
    }
};

QTEST_GUILESS_MAIN(NetworkFitTests)
#include "network_fit_tests.moc"
