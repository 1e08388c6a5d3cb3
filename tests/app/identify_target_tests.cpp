// Which price checker --identify names: a MAC in every spelling a plan takes or an address as
// inet_addr reads it, anything else refused before anything is sent; and which row of what the
// discovery found it is (none, one, or several at one address).
#include "app/identify_command.h"

#include <QtTest>

using app::IdentifyTarget;

// Checks the two steps that lead from a typed target to a row of the device table, with no
// endpoint involved. The first set of cases gives texts to readIdentifyTarget and expects an empty
// optional, a MAC in the module's form or a numeric address. The second fills a DeviceTable by
// hand and passes each text through readIdentifyTarget into findTarget, so it depends on the first
// step accepting that text. Each table of cases feeds the function named like it without the _data
// ending, and no case leaves state for the next.
class IdentifyTargetTests : public QObject {
    Q_OBJECT
private slots:
    // mac: the module's form read; address: the address read (empty: none); refused: neither.
    void readsTheTarget_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("address");
        QTest::newRow("module's form") << "0.36.119.2.5.22" << false << "0.36.119.2.5.22"
                                       << "";
        QTest::newRow("module's form, leading zeros") << "000.036.119.002.005.022" << false << "0.36.119.2.5.22"
                                                      << "";
        // The label's bytes are hexadecimal and the module's are decimal: 24 is 36, 77 is 119 and
        // 16 is 22, so this is the MAC of the first row again.
        QTest::newRow("label, colons") << "00:24:77:02:05:16" << false << "0.36.119.2.5.22"
                                       << "";
        QTest::newRow("label, dashes, upper case") << "00-24-77-02-05-1F" << false << "0.36.119.2.5.31"
                                                   << "";
        QTest::newRow("twelve digits") << "002477020516" << false << "0.36.119.2.5.22"
                                       << "";
        QTest::newRow("address") << "192.168.1.22" << false << ""
                                 << "192.168.1.22";
        // inet_addr takes the last of three parts as a 16-bit number: 278 is 1 * 256 + 22, which
        // gives the octets 1.22.
        QTest::newRow("address, short form") << "192.168.278" << false << ""
                                             << "192.168.1.22";
        QTest::newRow("a name") << "till-3" << true << ""
                                << "";
        QTest::newRow("empty") << "" << true << ""
                               << "";
        QTest::newRow("address and more") << "192.168.1.22 x" << true << ""
                                          << "";
        QTest::newRow("no address at all") << "0.0.0.0" << true << ""
                                           << "";
        QTest::newRow("broadcast") << "255.255.255.255" << true << ""
                                   << "";
        // Five parts fit neither reading: a MAC needs six bytes, and inet_addr takes four parts at
        // most.
        QTest::newRow("five bytes") << "0.36.119.2.5" << true << ""
                                    << "";
        QTest::newRow("a byte over 255") << "0.36.119.2.5.256" << true << ""
                                         << "";
        QTest::newRow("mixed separators") << "00:24:77-02:05:16" << true << ""
                                          << "";
    }
    void readsTheTarget() {
        QFETCH(QString, text);
        QFETCH(bool, refused);
        QFETCH(QString, mac);
        QFETCH(QString, address);
        const std::optional<IdentifyTarget> target = app::readIdentifyTarget(text);
        // A failed QCOMPARE leaves the function, so the dereferences below are reached only when
        // there is a target.
        QCOMPARE(!target, refused);
        if (refused) return;
        // In an address row this column is empty, so the line also demands that no MAC was read.
        QCOMPARE(target->mac, mac);
        QCOMPARE(target->text, text);
        if (!address.isEmpty()) {
            const std::optional<IdentifyTarget> expected = app::readIdentifyTarget(address);
            QCOMPARE(target->address, expected->address);
            // The first octet is in the highest byte: C0 A8 01 16 is 192.168.1.22. Both address
            // rows mean this one address; a row with another address would fail here.
            QCOMPARE(target->address, 0xC0A80116u);
        }
    }

    void findsItInTheDiscovery_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::newRow("MAC, as the module spells it") << "0.36.119.2.5.21" << 1 << 1;
        QTest::newRow("MAC, from the label") << "00:24:77:02:05:16" << 2 << 1;
        QTest::newRow("MAC, spelt with leading zeros by its module") << "0.36.119.2.5.23" << 3 << 1;
        QTest::newRow("address") << "192.168.1.21" << 1 << 1;
        // Rows 2 and 3 share this address: the match names the first of them, and the count shows
        // that it is not the only one.
        QTest::newRow("address of two") << "192.168.1.22" << 2 << 2;
        // 63 is hexadecimal, 99 in the module's form, and no row holds that MAC. Row 0 with count
        // 0 means no match.
        QTest::newRow("unknown MAC") << "00:24:77:02:05:63" << 0 << 0;
        QTest::newRow("unknown address") << "192.168.1.99" << 0 << 0;
    }
    void findsItInTheDiscovery() {
        QFETCH(QString, text);
        QFETCH(int, row);
        QFETCH(int, count);
        comm::DeviceTable table;
        const QStringList ips{"192.168.1.21", "192.168.1.22", "192.168.1.22"};
        const QStringList macs{"0.36.119.2.5.21", "0.36.119.2.5.22", "000.036.119.002.005.023"};
        // Table rows count from 1 and the lists from 0, so ips[0] goes to row 1, as the expected
        // rows assume.
        for (int i = 0; i < ips.size(); ++i) {
            table.row(i + 1).ip = ips[i];
            table.row(i + 1).mac = macs[i];
        }
        // The optional is dereferenced unchecked, so each text in the table of cases has to be one
        // that readIdentifyTarget accepts.
        const app::TargetMatch match = app::findTarget(table, *app::readIdentifyTarget(text));
        QCOMPARE(match.row, row);
        QCOMPARE(match.count, count);
    }
};

QTEST_GUILESS_MAIN(IdentifyTargetTests)
#include "identify_target_tests.moc"
