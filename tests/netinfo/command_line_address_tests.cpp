// Tests of `readCommandLineAddress` and of `detectLocalAddresses` choosing between the command
// line and the registry.
#include "test_classes.h"

#include "netinfo/command_line_address.h"
#include "netinfo/detect_local_addresses.h"
#include "netinfo/registry_addresses.h"
#include "support/memory_registry.h"
#include "support/memory_system_info.h"
#include "support/recording_message_boxes.h"

#include <QCoreApplication>
#include <QTest>

using namespace netinfo;
using testsupport::MemoryRegistry;
using testsupport::MemorySystemInfo;

namespace {

const QString InterfacesKey = QStringLiteral("System\\CurrentControlSet\\Services\\TCPIP\\Parameters\\Interfaces\\");

}  // namespace

class CommandLineAddressTests : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each data row as well as before each plain test. Without a new
    // recorder, the message of one refused row would still be listed when the next row compares
    // its texts.
    void init() { recorder = std::make_unique<testsupport::RecordingMessageBoxes>(); }

    void readsTheCommandLineAddress_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");

        const QString noMessage;
        // Fewer than two arguments count as no address given, so they are refused without a
        // message, unlike a complete pair with a bad value.
        QTest::newRow("no arguments") << QStringList{} << false << noMessage;
        QTest::newRow("one argument") << QStringList{"192.168.1.5"} << false << noMessage;
        QTest::newRow("class C host") << QStringList{"192.168.1.5", "255.255.255.0"} << true << noMessage;
        QTest::newRow("host part 255") << QStringList{"10.0.0.255", "255.0.0.0"} << true << noMessage;
        QTest::newRow("class A, zero in the middle") << QStringList{"10.1.0.0", "255.0.0.0"} << true << noMessage;
        QTest::newRow("class B, last octet zero") << QStringList{"172.16.1.0", "255.255.0.0"} << true << noMessage;
        QTest::newRow("further arguments ignored")
            << QStringList{"192.168.1.5", "255.255.255.0", "rubbish"} << true << noMessage;

        QTest::newRow("class A network") << QStringList{"10.0.0.0", "255.0.0.0"} << false
                                         << "Computer IP (10.0.0.0) out of range";
        QTest::newRow("class B network") << QStringList{"172.16.0.0", "255.255.0.0"} << false
                                         << "Computer IP (172.16.0.0) out of range";
        QTest::newRow("class C network") << QStringList{"192.168.1.0", "255.255.255.0"} << false
                                         << "Computer IP (192.168.1.0) out of range";
        QTest::newRow("multicast") << QStringList{"224.0.0.1", "255.255.255.0"} << false
                                   << "Computer IP (224.0.0.1) out of range";
        QTest::newRow("no address") << QStringList{"0.0.0.0", "255.255.255.0"} << false
                                    << "Computer IP (0.0.0.0) out of range";
        QTest::newRow("broadcast") << QStringList{"255.255.255.255", "255.255.255.0"} << false
                                   << "Computer IP (255.255.255.255) out of range";
        QTest::newRow("not an address") << QStringList{"pc-7", "255.255.255.0"} << false
                                        << "Computer IP (pc-7) out of range";
        // Both arguments are bad, yet only the address is reported. This fixes the order of the
        // tests and that the first refusal ends them.
        QTest::newRow("address tested before mask")
            << QStringList{"10.0.0.0", "abc"} << false << "Computer IP (10.0.0.0) out of range";

        QTest::newRow("mask not an address")
            << QStringList{"192.168.1.5", "abc"} << false << "Subnet mask (abc) out of range";
        // This one does parse as a dotted address, so a mask needs more than the right form to be
        // accepted.
        QTest::newRow("mask all ones") << QStringList{"192.168.1.5", "255.255.255.255"} << false
                                       << "Subnet mask (255.255.255.255) out of range";
    }

    void readsTheCommandLineAddress() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, accepted);
        QFETCH(QString, message);

        const std::optional<CommandLineAddress> read = readCommandLineAddress(arguments, *recorder);
        QCOMPARE(read.has_value(), accepted);

        // Comparing whole lists means that an empty message stands for no box at all, not for a
        // box with empty text, and that a refusal shows exactly one.
        QCOMPARE(recorder->texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        for (const testsupport::ShownMessage &shown : recorder->shown)
            QCOMPARE(shown.kind, testsupport::ShownMessage::Information);
        // Refused rows have no value to look into, and some have too few arguments for at(1).
        // Accepted texts must come back exactly as they were typed.
        if (read) {
            QCOMPARE(read->address, arguments.at(0));
            QCOMPARE(read->mask, arguments.at(1));
        }
    }

    // The command line wins without a look at the system; anything else falls back to the
    // registry (here Windows XP whose host address 192.168.7.20 has mask 255.255.0.0).
    void choosesTheLocalAddresses_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QStringList>("masks");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("registryRead");

        // These must match the values that choosesTheLocalAddresses puts into its registry,
        // otherwise each fallback row fails.
        const QStringList fromRegistry{"192.168.7.20"}, registryMask{"255.255.0.0"};
        QTest::newRow("valid command line") << QStringList{"192.168.1.5", "255.255.255.0"} << QStringList{"192.168.1.5"}
                                            << QStringList{"255.255.255.0"} << QStringList{} << false;
        // The mask is valid in these rows, so the address alone causes the refusal. The same text
        // serves as row name, argument and part of the expected message.
        for (const char *refused : {"10.0.0.0", "172.16.0.0", "192.168.1.0", "224.0.0.1", "0.0.0.0"})
            QTest::newRow(refused) << QStringList{refused, "255.255.255.0"} << fromRegistry << registryMask
                                   << QStringList{QStringLiteral("Computer IP (%1) out of range").arg(refused)} << true;
        QTest::newRow("mask abc") << QStringList{"192.168.1.5", "abc"} << fromRegistry << registryMask
                                  << QStringList{"Subnet mask (abc) out of range"} << true;
        QTest::newRow("one argument") << QStringList{"192.168.1.5"} << fromRegistry << registryMask << QStringList{}
                                      << true;
        QTest::newRow("no arguments") << QStringList{} << fromRegistry << registryMask << QStringList{} << true;
    }

    void choosesTheLocalAddresses() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, addresses);
        QFETCH(QStringList, masks);
        QFETCH(QStringList, messages);
        QFETCH(bool, registryRead);

        MemoryRegistry registry;
        registry.setMultiText(InterfacesKey + "{A1}", "address", {"192.168.7.20"});
        registry.setMultiText(InterfacesKey + "{A1}", "SubnetMask", {"255.255.0.0"});
        MemorySystemInfo system({PlatformWindowsNT, 5, 1}, {"192.168.7.20"});
        RegistryAddressSource source(registry, system);

        const LocalAddresses result = detectLocalAddresses(arguments, source, *recorder);

        QCOMPARE(result.addresses, addresses);
        QCOMPARE(result.masks, masks);
        QCOMPARE(recorder->texts(), messages);
        // The counters show the path taken, which the addresses alone would not: a valid command
        // line must leave both system and registry untouched, and a fallback asks for the version
        // once.
        QCOMPARE(system.versionQueries, registryRead ? 1 : 0);
        QCOMPARE(registry.openAttempts().isEmpty(), !registryRead);
    }

    // Nothing remembers that an argument was already refused, so two calls show two messages.
    // Registry and host addresses are empty here, so the refused address would be noticed if it
    // leaked into the result.
    void refusedArgumentIsReportedOnEveryCall() {
        MemoryRegistry registry;
        MemorySystemInfo system({PlatformWindowsNT, 5, 1}, {});
        RegistryAddressSource source(registry, system);
        const QStringList arguments{"10.0.0.0", "255.0.0.0"};

        detectLocalAddresses(arguments, source, *recorder);
        const LocalAddresses second = detectLocalAddresses(arguments, source, *recorder);

        QCOMPARE(recorder->texts(), QStringList(2, "Computer IP (10.0.0.0) out of range"));
        QVERIFY(second.addresses.isEmpty());
        QVERIFY(second.masks.isEmpty());
    }

    // With the interface of the edited price checker given: the command line first, then that
    // interface, then the system's own choice when the interface tells nothing.
    void interfaceOfThePriceCheckerComesAfterTheCommandLine_data() {
        // Index 0 means that no interface is given. Index 3 is one that the source below has no
        // answer for, so both end at the address from read().
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("interfaceIndex");
        QTest::addColumn<QString>("address");
        QTest::newRow("interface") << QStringList{} << 2 << "192.168.1.5";
        QTest::newRow("command line first") << QStringList{"10.1.1.1", "255.0.0.0"} << 2 << "10.1.1.1";
        QTest::newRow("interface without address") << QStringList{} << 3 << "172.16.0.9";
        QTest::newRow("no interface") << QStringList{} << 0 << "172.16.0.9";
    }
    void interfaceOfThePriceCheckerComesAfterTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, interfaceIndex);
        QFETCH(QString, address);
        struct Source final : LocalAddressSource {
            // The masks come first in LocalAddresses, then the addresses. Both are string lists,
            // so the compiler would not notice them swapped.
            LocalAddresses read() override { return {{"255.255.0.0"}, {"172.16.0.9"}}; }
            LocalAddresses readInterface(int index) override {
                if (index == 2) return {{"255.255.255.0"}, {"192.168.1.5"}};
                return {};
            }
        } source;
        QCOMPARE(detectLocalAddresses(arguments, source, *recorder, interfaceIndex).addresses, QStringList{address});
    }

    // The program's detector reads the arguments it was given (the parser's positional ones,
    // never the process's own), then its source; a refused argument is shown in its boxes.
    void detectorReadsWhatItWasGiven() {
        // Only read() is overridden, as these detectors are given no interface. Each detector
        // takes ownership of its own source.
        struct Source final : LocalAddressSource {
            LocalAddresses read() override { return {{"255.255.0.0"}, {"172.16.0.9"}}; }
        };
        const LocalAddressDetector given({"192.168.1.5", "255.255.255.0"}, std::make_unique<Source>(), *recorder);
        QCOMPARE(given.detect().addresses, QStringList{"192.168.1.5"});
        const LocalAddressDetector none({}, std::make_unique<Source>(), *recorder);
        QCOMPARE(none.detect().addresses, QStringList{"172.16.0.9"});
        const LocalAddressDetector refused({"0.0.0.0", "255.255.255.0"}, std::make_unique<Source>(), *recorder);
        QCOMPARE(refused.detect().addresses, QStringList{"172.16.0.9"});
        // One text after three detectors: the accepted pair and the empty argument list showed
        // nothing.
        QCOMPARE(recorder->texts(), QStringList{"Computer IP (0.0.0.0) out of range"});
    }

private:
    // Empty until init() has run, so it may be dereferenced only inside a test.
    std::unique_ptr<testsupport::RecordingMessageBoxes> recorder;
};

// The class is defined in this source file alone, so main.cpp can create it only through this
// function, declared in test_classes.h.
std::unique_ptr<QObject> makeCommandLineAddressTests() { return std::make_unique<CommandLineAddressTests>(); }

#include "command_line_address_tests.moc"
