// Tests of the Windows order of sources: the registry search first, this computer's interfaces
// only where the registry holds no address.
#include "test_classes.h"

#include "netinfo/detect_local_addresses.h"
#include "netinfo/fallback_address_source.h"
#include "netinfo/registry_addresses.h"
#include "support/memory_registry.h"
#include "support/memory_system_info.h"
#include "support/recording_message_boxes.h"

#include <QTest>

using namespace netinfo;
using testsupport::MemoryRegistry;
using testsupport::MemorySystemInfo;

namespace {

// Checks in which order the sources of local addresses are asked: a registry search over an
// in-memory registry first, then the computer's interfaces, played by a stub with fixed answers.
// The cases join the two in a `FallbackAddressSource` and read it directly or through
// `detectLocalAddresses`, which puts the command line before both. The stub counts its reads and
// the system fake its version queries, so a case can tell which source was reached as well as what
// came back.
const QString Interfaces = QStringLiteral("System\\CurrentControlSet\\Services\\TCPIP\\Parameters\\Interfaces\\");
const QString NetTrans = QStringLiteral("System\\CurrentControlSet\\Services\\Class\\NetTrans\\");

// The interfaces' answer: the default route's address, and one address for interface 7.
class InterfaceSource final : public LocalAddressSource {
public:
    LocalAddresses read() override {
        ++reads;
        return {{"255.255.255.0"}, {"192.168.50.2"}};
    }
    LocalAddresses readInterface(int index) override {
        ++reads;
        // The only index with an answer; the empty result for the others makes the caller fall
        // back to `read()`.
        if (index == 7) return {{"255.255.0.0"}, {"172.16.3.4"}};
        return {};
    }
    // Not counted in `reads`: asking for the mask of an address the registry has already chosen is
    // not a fallback, so the DHCP row expects a mask from here and still no read.
    QString maskOf(const QString &address) override { return address == "192.168.9.9" ? "255.255.252.0" : ""; }
    int reads = 0;
};

}  // namespace

class FallbackSourceTests : public QObject {
    Q_OBJECT

private slots:

    void registryFirst_data() {
        // The columns are `uint`, so the rows need the `u` suffix: Qt Test stops at a value whose
        // type differs from its column's.
        QTest::addColumn<uint>("platformId");
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<QStringList>("hostAddresses");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");
        QTest::addColumn<bool>("interfacesRead");

        const QStringList fromInterfaces{"192.168.50.2"}, interfaceMask{"255.255.255.0"};
        QTest::newRow("NT: host address in the registry")
            << 2u << 5u << 1u << QStringList{"192.168.7.20"} << QStringList{"192.168.7.20"}
            << QStringList{"255.255.0.0"} << false;
        // The registry knows the address, only not its mask (DHCP): the interface holding that
        // address gives the mask; where none holds it, the mask stays unknown.
        QTest::newRow("NT: host address by DHCP")
            << 2u << 5u << 1u << QStringList{"192.168.9.9"} << QStringList{"192.168.9.9"}
            << QStringList{"255.255.252.0"} << false;
        QTest::newRow("NT: host address held by no interface")
            << 2u << 5u << 1u << QStringList{"192.168.9.8"} << QStringList{"192.168.9.8"} << QStringList{""} << false;
        QTest::newRow("NT: host lookup fails")
            << 2u << 10u << 0u << QStringList{} << fromInterfaces << interfaceMask << true;
        // Same registry and host address as in the first row; the version alone sends the choice
        // to the interfaces.
        QTest::newRow("NT 3.51") << 2u << 3u << 51u << QStringList{"192.168.7.20"} << fromInterfaces << interfaceMask
                                 << true;
        // The test fills only the NT interface keys, never the transport keys, so the search finds
        // nothing on this platform although the host address would match.
        QTest::newRow("Windows 98 without transport keys")
            << 1u << 4u << 10u << QStringList{"192.168.7.20"} << fromInterfaces << interfaceMask << true;
    }

    void registryFirst() {
        QFETCH(uint, platformId);
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(QStringList, hostAddresses);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);
        QFETCH(bool, interfacesRead);
        MemoryRegistry registry;
        // The same entry for every row, so the rows differ only in the version and the host
        // addresses.
        registry.setMultiText(Interfaces + "{B2}", "address", {"192.168.7.20"});
        registry.setMultiText(Interfaces + "{B2}", "SubnetMask", {"255.255.0.0"});
        MemorySystemInfo system({platformId, major, minor}, hostAddresses);
        RegistryAddressSource registrySearch(registry, system);
        InterfaceSource interfaces;

        // The temporary lives until the end of this statement, which is enough because the result
        // is a value of its own.
        const LocalAddresses result = FallbackAddressSource(registrySearch, interfaces).read();

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
        QCOMPARE(interfaces.reads > 0, interfacesRead);
        // One query in each row, also where the interfaces answer: the registry search runs first
        // and is not repeated.
        QCOMPARE(system.versionQueries, 1);
    }

    // Every transport key's address counts, as the registry lists them.
    void windows98TransportKeys() {
        MemoryRegistry registry;
        registry.setText(NetTrans + "0000", "address", "10.1.2.3");
        registry.setText(NetTrans + "0000", "IPMask", "255.0.0.0");
        // Key 0001 is left out on purpose of the case: a gap in the numbers must not end the
        // search.
        registry.setText(NetTrans + "0002", "address", "192.168.1.5");
        registry.setText(NetTrans + "0002", "IPMask", "255.255.255.0");
        // No host addresses: unlike on NT, the transport keys count without a match.
        MemorySystemInfo system({PlatformWindows9x, 4, 10}, {});
        RegistryAddressSource registrySearch(registry, system);
        InterfaceSource interfaces;

        const LocalAddresses result = FallbackAddressSource(registrySearch, interfaces).read();

        QCOMPARE(result.addresses, (QStringList{"10.1.2.3", "192.168.1.5"}));
        // Each mask stands at the position of its address, so the two lists must keep the same
        // order.
        QCOMPARE(result.masks, (QStringList{"255.0.0.0", "255.255.255.0"}));
        QCOMPARE(interfaces.reads, 0);
    }

    // The registry tells nothing per interface: the interface a price checker was found on is
    // the interfaces' to answer; one that tells nothing leaves the choice to read().
    void interfaceOfThePriceChecker_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("known interface") << 7 << QStringList{"172.16.3.4"};
        // The stub has nothing for 8, so the usual order applies and the registry's address comes
        // before the stub's 192.168.50.2.
        QTest::newRow("interface without address: the registry") << 8 << QStringList{"192.168.7.20"};
    }

    void interfaceOfThePriceChecker() {
        QFETCH(int, index);
        QFETCH(QStringList, addresses);
        MemoryRegistry registry;
        registry.setMultiText(Interfaces + "{B2}", "address", {"192.168.7.20"});
        MemorySystemInfo system({PlatformWindowsNT, 10, 0}, {"192.168.7.20"});
        RegistryAddressSource registrySearch(registry, system);
        InterfaceSource interfaces;
        FallbackAddressSource source(registrySearch, interfaces);

        QCOMPARE(detectLocalAddresses(QStringList{}, source, boxes, index).addresses, addresses);
    }

    void commandLineBeforeEither() {
        MemoryRegistry registry;
        MemorySystemInfo system({PlatformWindowsNT, 10, 0}, {"192.168.7.20"});
        RegistryAddressSource registrySearch(registry, system);
        InterfaceSource interfaces;
        FallbackAddressSource source(registrySearch, interfaces);

        const LocalAddresses result = detectLocalAddresses({"192.168.1.5", "255.255.255.0"}, source, boxes, 7);

        QCOMPARE(result.addresses, QStringList{"192.168.1.5"});
        QCOMPARE(interfaces.reads, 0);
        // Not even the version was asked for, so the registry search did not start either.
        QCOMPARE(system.versionQueries, 0);
    }

private:
    // Kept for the whole run and not renewed for each row; that is enough while no case here
    // compares its texts.
    testsupport::RecordingMessageBoxes boxes;
};

std::unique_ptr<QObject> makeFallbackSourceTests() { return std::make_unique<FallbackSourceTests>(); }

#include "fallback_source_tests.moc"
