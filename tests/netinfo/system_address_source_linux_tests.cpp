// Runs in the isolated test network: this computer's address and mask read from the real
// kernel (the default route's interface there), and the real host-name lookup.
#include "netinfo/detect_local_addresses.h"
#include "netinfo/host_addresses.h"
#include "netinfo/system_address_source.h"
#include "netinfo/system_address_source_linux.h"
#include "support/recording_message_boxes.h"

#include <QTest>

using namespace netinfo;

// Checks the Linux address source, the detection built on it and the host lookup against values
// known beforehand. Qt runs initTestCase first; it fills ip and mask from the environment, and the
// two interface tests compare the kernel's answer with them. A skip there skips the whole class,
// so hostLookup does not run outside the test network either.
class LinuxAddressTests : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ip = qEnvironmentVariable("PCC_NET_PROGRAM_IP");
        mask = qEnvironmentVariable("PCC_NET_PROGRAM_MASK");
        if (ip.isEmpty() || mask.isEmpty())
            QSKIP("PCC_NET_PROGRAM_IP/PCC_NET_PROGRAM_MASK not set: run inside the test network (scripts/testnet)");
    }

    void interfaceOfDefaultRoute() {
        const LocalAddresses result = LinuxAddressSource().read();
        // The whole list is compared, so a second address next to the right one fails as well.
        QCOMPARE(result.addresses, QStringList{ip});
        QCOMPARE(result.masks, QStringList{mask});
    }

    void detectionWithoutCommandLineUsesTheSystem() {
        // The argument list is empty, so the answer has to come from the system source, a
        // temporary that lives until this statement ends.
        const LocalAddresses result = detectLocalAddresses(QStringList{}, *makeSystemAddressSource(), boxes);
        QCOMPARE(result.addresses, QStringList{ip});
        QCOMPARE(result.masks, QStringList{mask});
    }

    void hostLookup_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("localhost") << "localhost" << QStringList{"127.0.0.1"};
        QTest::newRow("numeric") << "192.0.2.7" << QStringList{"192.0.2.7"};
    }

    void hostLookup() {
        QFETCH(QString, name);
        QFETCH(QStringList, addresses);
        QCOMPARE(hostAddresses(name), addresses);
    }

private:
    QString ip, mask;
    testsupport::RecordingMessageBoxes boxes;
};

QTEST_GUILESS_MAIN(LinuxAddressTests)
#include "system_address_source_linux_tests.moc"
