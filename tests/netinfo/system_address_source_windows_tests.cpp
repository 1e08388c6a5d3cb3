// Windows only: this computer's own address as the system answers it. Which address that is
// depends on the machine, so the tests check what holds on any machine: the system's source
// is the Windows one, its lists are well formed, and the default route's interface index is
// one the adapter list knows.
#include "common/dotted_quad.h"
#include "netinfo/detect_local_addresses.h"
#include "netinfo/system_address_source.h"
#include "netinfo/system_address_source_windows.h"

#include <QTest>
#include <algorithm>
#include <climits>

using namespace netinfo;

namespace {

// Equal lengths, at most one entry (the NT family's answer), a usable address and a mask
// that is a dotted address or empty.
void verifyWellFormed(const LocalAddresses &found) {
    QCOMPARE(found.masks.size(), found.addresses.size());
    QVERIFY(found.addresses.size() <= 1);
    for (const QString &address : found.addresses) {
        const std::optional<std::uint32_t> value = common::parseDottedQuad(address);
        QVERIFY2(value && *value != 0, qPrintable(address));
    }
    for (const QString &mask : found.masks) QVERIFY2(mask.isEmpty() || common::parseDottedQuad(mask), qPrintable(mask));
}

}  // namespace

class WindowsAddressTests : public QObject {
    Q_OBJECT

private slots:
    void systemSourceIsTheWindowsOne() {
        QVERIFY(dynamic_cast<WindowsAddressSource *>(makeSystemAddressSource().get()));
    }

    void answerIsWellFormed() {
        const LocalAddresses found = WindowsAddressSource().read();
        verifyWellFormed(found);
        qInfo() << "this computer:" << found.addresses << found.masks;
    }

    // The route table and the adapter list number interfaces alike, so the default route's
    // interface gives its address.
    void defaultRouteInterfaceIsAnAdapter() {
        const QList<common::InterfaceAddress> interfaces = common::systemInterfaceAddresses();
        const int routeIndex = defaultRouteInterfaceIndex(systemRoutes());
        if (interfaces.isEmpty() || routeIndex == 0) QSKIP("no adapter list or no default route on this system");
        const auto onRoute =
            std::find_if(interfaces.begin(), interfaces.end(),
                         [&](const common::InterfaceAddress &entry) { return entry.index == routeIndex; });
        QVERIFY2(onRoute != interfaces.end(), qPrintable(QStringLiteral("route interface %1").arg(routeIndex)));

        const LocalAddresses found = WindowsInterfaceSource().read();
        QCOMPARE(found.addresses, QStringList{onRoute->address});
        QCOMPARE(found.masks, QStringList{onRoute->mask});
    }

    void interfacesThatAreNone() {
        WindowsAddressSource source;
        QVERIFY(source.readInterface(0).addresses.isEmpty());
        QVERIFY(source.readInterface(INT_MAX).addresses.isEmpty());
    }
};

QTEST_GUILESS_MAIN(WindowsAddressTests)
#include "system_address_source_windows_tests.moc"
