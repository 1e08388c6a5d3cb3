// Tests of the registry search on the in-memory registry: the Windows 95/98/Me transport
// keys, `findNtSubnetMask` on the NT interface keys, and the choice by Windows version.
#include "test_classes.h"

#include "netinfo/registry_addresses.h"
#include "support/memory_registry.h"
#include "support/memory_system_info.h"

#include <QTest>
#include <functional>

using namespace netinfo;
using testsupport::MemoryRegistry;
using testsupport::MemorySystemInfo;

namespace {

using Setup = std::function<void(MemoryRegistry &)>;

// Checks which addresses and masks are taken from a registry held in memory, which each row of
// test data fills through a `Setup` function before the search runs. The transport keys are read
// by number and give addresses with their masks. The NT interface keys are searched for the mask
// of an address that is already known. The last test puts both kinds into one registry and checks
// that the platform and version numbers decide which kind is used. Both paths end in a backslash,
// so a key's name can be appended directly.
const QString NetTrans = QStringLiteral("System\\CurrentControlSet\\Services\\Class\\NetTrans\\");
const QString Interfaces = QStringLiteral("System\\CurrentControlSet\\Services\\TCPIP\\Parameters\\Interfaces\\");

// A Windows 95/98/Me transport key with its address and mask (values left out when null).
void netTrans(MemoryRegistry &registry, const QString &number, const QString &address, const QString &mask) {
    // The key is added on its own so that it exists even when both values are left out.
    registry.addKey(NetTrans + number);
    // Null and empty differ here: `QString()` writes no value, while "" writes an empty one. The
    // tests need both cases.
    if (!address.isNull()) registry.setText(NetTrans + number, "address", address);
    if (!mask.isNull()) registry.setText(NetTrans + number, "IPMask", mask);
}

// An NT interface key with multi-string addresses and masks, as TCP/IP keeps them.
void ntInterface(MemoryRegistry &registry, const QString &name, const QStringList &addresses,
                 const QStringList &masks) {
    // Addresses and masks belong together by position, the first mask to the first address.
    registry.setMultiText(Interfaces + name, "address", addresses);
    registry.setMultiText(Interfaces + name, "SubnetMask", masks);
}

}  // namespace

// Lets a function be stored in a column of test data, so each row can carry the code that fills
// its registry.
Q_DECLARE_METATYPE(Setup)

class RegistrySearchTests : public QObject {
    Q_OBJECT

private slots:
    void netTransAddresses_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");

        QTest::newRow("adapters in 0000 and 0003, the second unconfigured") << Setup([](MemoryRegistry &r) {
            netTrans(r, "0000", "192.168.1.5", "255.255.255.0");
            netTrans(r, "0003", "0.0.0.0", "0.0.0.0");
        }) << QStringList{"192.168.1.5"} << QStringList{"255.255.255.0"};
        // 0012 is written first but comes out last: the order follows the key numbers and not the
        // order of creation.
        QTest::newRow("keys in number order") << Setup([](MemoryRegistry &r) {
            netTrans(r, "0012", "10.1.2.3", "255.0.0.0");
            netTrans(r, "0001", "192.168.1.5", "255.255.255.0");
        }) << QStringList{"192.168.1.5", "10.1.2.3"}
                                              << QStringList{"255.255.255.0", "255.0.0.0"};
        // Key 0000 has an empty address, 0001 none at all, and both drop out along with their
        // masks. Key 0002 has no mask and gets an empty one, so both lists keep the same length.
        QTest::newRow("empty and absent addresses skipped, absent mask empty") << Setup([](MemoryRegistry &r) {
            netTrans(r, "0000", "", "255.255.255.0");
            netTrans(r, "0001", QString(), "255.255.255.0");
            netTrans(r, "0002", "172.16.1.1", QString());
        }) << QStringList{"172.16.1.1"} << QStringList{""};
        // 0099 is the last key read. 0100 lies beyond it, and 99 is not found because the names
        // are made of four digits.
        QTest::newRow("only keys 0000 to 0099") << Setup([](MemoryRegistry &r) {
            netTrans(r, "0099", "10.0.0.2", "255.0.0.0");
            netTrans(r, "0100", "10.0.0.3", "255.0.0.0");
            netTrans(r, "99", "10.0.0.4", "255.0.0.0");
        }) << QStringList{"10.0.0.2"} << QStringList{"255.0.0.0"};
        QTest::newRow("no transport keys") << Setup([](MemoryRegistry &) {}) << QStringList{} << QStringList{};
    }

    void netTransAddresses() {
        QFETCH(Setup, setup);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);
        MemoryRegistry registry;
        setup(registry);

        const LocalAddresses result = readNetTransAddresses(registry);

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
    }

    void findNTSubnetMask_data() {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("mask");

        // {A1} does not match, so the search goes on to {B2}, whose first address does. The result
        // is the first mask, not the second.
        QTest::newRow("second interface matches") << Setup([](MemoryRegistry &r) {
            ntInterface(r, "{A1}", {"10.0.0.5"}, {"255.0.0.0"});
            ntInterface(r, "{B2}", {"192.168.7.20", "192.168.8.1"}, {"255.255.255.0", "255.255.0.0"});
        }) << "255.255.255.0";
        // {B2} is written first and its mask is expected, so the search takes the keys in the
        // order they are listed and stops at the first match.
        QTest::newRow("first of two matching interfaces") << Setup([](MemoryRegistry &r) {
            ntInterface(r, "{B2}", {"192.168.7.20"}, {"255.255.0.0"});
            ntInterface(r, "{A1}", {"192.168.7.20"}, {"255.255.255.0"});
        }) << "255.255.0.0";
        QTest::newRow("address obtained by DHCP")
            << Setup([](MemoryRegistry &r) { ntInterface(r, "{A1}", {"0.0.0.0"}, {"0.0.0.0"}); }) << "";
        // The wanted address is there, but in second place, where it is not compared.
        QTest::newRow("only the first address of an interface counts") << Setup([](MemoryRegistry &r) {
            ntInterface(r, "{A1}", {"10.0.0.5", "192.168.7.20"}, {"255.0.0.0", "255.255.255.0"});
        }) << "";
        // Addresses are compared as text: 020 does not equal 20.
        QTest::newRow("same address written differently")
            << Setup([](MemoryRegistry &r) { ntInterface(r, "{A1}", {"192.168.7.020"}, {"255.255.255.0"}); }) << "";
        QTest::newRow("longer address") << Setup([](MemoryRegistry &r) {
            ntInterface(r, "{A1}", {"192.168.7.201"}, {"255.255.255.0"});
        }) << "";
        // {B2} would match, but the refused {A1} comes before it and ends the search instead of
        // being skipped.
        QTest::newRow("key that cannot be opened ends the search") << Setup([](MemoryRegistry &r) {
            ntInterface(r, "{A1}", {"10.0.0.5"}, {"255.0.0.0"});
            r.refuseOpen(Interfaces + "{A1}");
            ntInterface(r, "{B2}", {"192.168.7.20"}, {"255.255.255.0"});
        }) << "";
        QTest::newRow("no interfaces key") << Setup([](MemoryRegistry &) {}) << "";
        // The address matches, and the absent mask gives the same empty result as no match.
        QTest::newRow("matching interface without a mask")
            << Setup([](MemoryRegistry &r) { r.setMultiText(Interfaces + "{A1}", "address", {"192.168.7.20"}); }) << "";
        // A value of a single string is read just like the first string of a list.
        QTest::newRow("single strings") << Setup([](MemoryRegistry &r) {
            r.setText(Interfaces + "{A1}", "address", "192.168.7.20");
            r.setText(Interfaces + "{A1}", "SubnetMask", "255.255.255.0");
        }) << "255.255.255.0";
        // 41 addresses and 41 masks make both values longer than 255 bytes. Only the first string
        // of each is needed, so the length must not make the search fail.
        QTest::newRow("values longer than 255 bytes") << Setup([](MemoryRegistry &r) {
            QStringList addresses{"192.168.7.20"}, masks{"255.255.252.0"};
            for (int i = 1; i <= 40; ++i) {
                addresses << QStringLiteral("10.20.30.%1").arg(i);
                masks << "255.255.255.255";
            }
            ntInterface(r, "{A1}", addresses, masks);
        }) << "255.255.252.0";
        QTest::newRow("text ends at the first control byte") << Setup([](MemoryRegistry &r) {
            r.setBinary(Interfaces + "{A1}", "address",
                        "192.168.7.20\x01"
                        "5");
            // A tab is a control byte too, so the mask ends before it.
            r.setBinary(Interfaces + "{A1}", "SubnetMask", "255.255.0.0\t255");
        }) << "255.255.0.0";
        // The mask is 300 sevens with no terminator, and exactly 255 of them come back. The
        // address is an ordinary one, so that the search gets as far as the mask.
        QTest::newRow("text without an end stops after 255 bytes") << Setup([](MemoryRegistry &r) {
            r.setText(Interfaces + "{A1}", "address", "192.168.7.20");
            r.setBinary(Interfaces + "{A1}", "SubnetMask", QByteArray(300, '7'));
        }) << QString(255, '7');
    }

    void findNTSubnetMask() {
        QFETCH(Setup, setup);
        QFETCH(QString, mask);
        MemoryRegistry registry;
        setup(registry);

        // The function under test can be called without qualification because the slot spells NT
        // in capitals; with the same spelling the slot would hide it.
        QCOMPARE(findNtSubnetMask(registry, "192.168.7.20"), mask);
    }

    // Looks at the keys the search tried to open, since an empty result alone cannot tell whether
    // it stopped at {B2} or went on.
    void unopenableKeyStopsBeforeLaterKeys() {
        MemoryRegistry registry;
        ntInterface(registry, "{A1}", {"10.0.0.5"}, {"255.0.0.0"});
        registry.refuseOpen(Interfaces + "{B2}");
        ntInterface(registry, "{C3}", {"192.168.7.20"}, {"255.255.255.0"});

        // The result is of no interest here; only the record of attempts is checked.
        findNtSubnetMask(registry, "192.168.7.20");

        QVERIFY(registry.openAttempts().contains(Interfaces + "{B2}"));
        QVERIFY(!registry.openAttempts().contains(Interfaces + "{C3}"));
    }

    // The same registry holds both kinds of keys; the version decides which are read.
    void byPlatformVersion_data() {
        QTest::addColumn<uint>("platformId");
        QTest::addColumn<uint>("major");
        QTest::addColumn<uint>("minor");
        QTest::addColumn<QStringList>("hostAddresses");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");

        const QStringList host{"192.168.7.20"};
        // Platform 1 takes address and mask from the transport keys and leaves the host's own
        // address out of the result.
        QTest::newRow("Windows 98") << 1u << 4u << 10u << host << QStringList{"192.168.1.5"}
                                    << QStringList{"255.255.255.0"};
        // Platform 2 takes the address from the host lookup and only the mask from the interface
        // keys, here from {B2}.
        QTest::newRow("Windows XP") << 2u << 5u << 1u << host << host << QStringList{"255.255.0.0"};
        QTest::newRow("Windows NT 4.0") << 2u << 4u << 0u << host << host << QStringList{"255.255.0.0"};
        QTest::newRow("Windows NT 3.5") << 2u << 3u << 50u << host << host << QStringList{"255.255.0.0"};
        QTest::newRow("Windows NT 3.51") << 2u << 3u << 51u << host << QStringList{} << QStringList{};
        // No interface key has 192.168.9.9. The address is still reported, with an empty mask
        // beside it.
        QTest::newRow("host address by DHCP")
            << 2u << 5u << 1u << QStringList{"192.168.9.9"} << QStringList{"192.168.9.9"} << QStringList{""};
        // Without a host address there is nothing to search for, although {B2} holds a complete
        // pair.
        QTest::newRow("host lookup fails") << 2u << 5u << 1u << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("Win32s") << 0u << 3u << 10u << host << QStringList{} << QStringList{};
        QTest::newRow("Windows CE") << 3u << 4u << 0u << host << QStringList{} << QStringList{};
    }

    void byPlatformVersion() {
        QFETCH(uint, platformId);
        QFETCH(uint, major);
        QFETCH(uint, minor);
        QFETCH(QStringList, hostAddresses);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);
        MemoryRegistry registry;
        netTrans(registry, "0000", "192.168.1.5", "255.255.255.0");
        // {A1} is an unconfigured interface ahead of the matching one, so the search has to pass
        // over it.
        ntInterface(registry, "{A1}", {"0.0.0.0"}, {"0.0.0.0"});
        ntInterface(registry, "{B2}", {"192.168.7.20"}, {"255.255.0.0"});
        MemorySystemInfo system({platformId, major, minor}, hostAddresses);

        const LocalAddresses result = RegistryAddressSource(registry, system).read();

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
        // The loop has nothing to check in rows where no name was looked up, so it does not prove
        // that a lookup took place.
        for (const QString &name : system.lookedUpNames) QCOMPARE(name, QString());  // this computer
    }
};

// Gives the runner in main.cpp a new object of a class it cannot see itself.
std::unique_ptr<QObject> makeRegistrySearchTests() { return std::make_unique<RegistrySearchTests>(); }

#include "registry_search_tests.moc"
