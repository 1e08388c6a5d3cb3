// The device table: a discovery reply's fields and form, the rows it stores, the addresses rows
// share.
#include "comm/device_table.h"

#include <QtTest>

using namespace comm;

// Checks how a module's answer to discovery turns into a row of the device table.
// parseDiscoveryFields cuts a reply at its slashes without judging it, hasModuleReplyForm decides
// whether the sender is a module at all, and storeDiscoveryReply keeps only replies of that form,
// telling new, known, refused and surplus ones apart by its result. Rows count from 1 and fill in
// order of arrival, and a row's MAC is its key. The tables are local to the slots, so nothing
// carries over between them.
class DeviceTableTests : public QObject {
    Q_OBJECT
private slots:
    void discoveryFields_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("dataPort");
        QTest::addColumn<bool>("bad");
        // The third character of the third field tells: E in N*EM* means bad settings. The rows
        // below move that E, or change its case, to show that nothing else counts.
        QTest::newRow("real form, bad") << QByteArray("A0.36.119.2.5.17/1001/N*EM*/**/owner/device")
                                        << "0.36.119.2.5.17"
                                        << "1001" << true;
        QTest::newRow("real form, good") << QByteArray("A0.36.119.2.5.18/1001/N*AM*/**") << "0.36.119.2.5.18"
                                         << "1001" << false;
        QTest::newRow("letter alone") << QByteArray("A") << ""
                                      << "" << false;
        QTest::newRow("no slash") << QByteArray("A1.2.3") << "1.2.3"
                                  << "" << false;
        QTest::newRow("lower-case e") << QByteArray("Am/1/N*eM") << "m"
                                      << "1" << false;
        // E is the second character here and the field ends there, so the check must look at the
        // length before it reads a third.
        QTest::newRow("field 3 of two chars") << QByteArray("Am/1/NE") << "m"
                                              << "1" << false;
        QTest::newRow("E fourth") << QByteArray("Am/1/N**E") << "m"
                                  << "1" << false;
        QTest::newRow("E exactly third") << QByteArray("Am/1/**E") << "m"
                                         << "1" << true;
        QTest::newRow("later fields ignored") << QByteArray("Am/2/abc/x/E/E") << "m"
                                              << "2" << false;
        QTest::newRow("empty fields") << QByteArray("A//") << ""
                                      << "" << false;
    }
    void discoveryFields() {
        QFETCH(QByteArray, reply);
        QFETCH(QString, mac);
        QFETCH(QString, dataPort);
        QFETCH(bool, bad);
        // The parser does not judge the form: the rows with MAC m or with only a letter yield
        // fields here, though storing would refuse them.
        const DiscoveryFields fields = parseDiscoveryFields(reply);
        QCOMPARE(fields.mac, mac);
        QCOMPARE(fields.dataPort, dataPort);
        QCOMPARE(reportsBadSettings(fields), bad);
    }
    // Only the form of a module's reply is a discovery reply: anything else, even when it
    // begins with "A", is no module.
    void moduleReplyForm_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("module");
        QTest::newRow("real form") << QByteArray("A0.36.119.2.5.17/1001/N*AM*/**/owner/device") << true;
        QTest::newRow("leading zeros") << QByteArray("A000.036.119.002.005.017/1001/N*AM*") << true;
        QTest::newRow("bounds") << QByteArray("A0.0.0.255.255.255/") << true;
        QTest::newRow("five numbers") << QByteArray("A0.36.119.2.5/1001/N*AM*") << false;
        QTest::newRow("seven numbers") << QByteArray("A0.36.119.2.5.17.1/1001/N*AM*") << false;
        QTest::newRow("number over 255") << QByteArray("A0.36.119.2.5.256/1001/N*AM*") << false;
        // Too big for 32 bits as well, so an overflowing conversion must also end in a refusal.
        QTest::newRow("long number over 255") << QByteArray("A0.36.119.2.5.99999999999/1001") << false;
        QTest::newRow("letters") << QByteArray("A0.36.119.2.5.1a/1001/N*AM*") << false;
        QTest::newRow("hex MAC") << QByteArray("A00:24:77:02:05:11/1001/N*AM*") << false;
        // A conversion in the manner of strtol would take a plus sign or a leading blank, so the
        // digits have to be checked as such.
        QTest::newRow("sign") << QByteArray("A0.36.119.2.5.+1/1001") << false;
        QTest::newRow("blank") << QByteArray("A0.36.119.2.5. 1/1001") << false;
        QTest::newRow("empty number") << QByteArray("A0.36..2.5.17/1001/N*AM*") << false;
        QTest::newRow("empty field") << QByteArray("A/1001/N*AM*") << false;
        QTest::newRow("single A") << QByteArray("A") << false;
        QTest::newRow("no slash") << QByteArray("A0.36.119.2.5.17") << false;
        QTest::newRow("lower-case a") << QByteArray("a0.36.119.2.5.17/1001") << false;
        QTest::newRow("empty datagram") << QByteArray() << false;
        // The length is given because the constructor would otherwise stop at the NUL, and the row
        // would then be refused for its missing slash instead. The 21 bytes are 15 before the NUL,
        // the NUL itself and 5 after it.
        QTest::newRow("NUL in MAC") << QByteArray("A0.36.119.2.5.1\0/1001", 21) << false;
    }
    void moduleReplyForm() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, module);
        QCOMPARE(hasModuleReplyForm(reply), module);
        DeviceTable table;
        QCOMPARE(table.storeDiscoveryReply(reply, "10.0.0.1"),
                 module ? DeviceTable::StoreResult::Stored : DeviceTable::StoreResult::NotAReply);
        QCOMPARE(table.count(), module ? 1 : 0);
    }
    void storeDiscoveryReplies() {
        DeviceTable table;
        using R = DeviceTable::StoreResult;
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"), R::Stored);
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.2/1001/N*EM*", "10.0.0.2"), R::Stored);
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.1/1001/N*AM*", "10.0.0.9"), R::Known);  // first address kept
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.3/", "10.0.0.3"), R::Stored);
        QCOMPARE(table.storeDiscoveryReply("a0.36.119.2.5.4/1001", "10.0.0.4"), R::NotAReply);
        QCOMPARE(table.storeDiscoveryReply("", "10.0.0.4"), R::NotAReply);
        QCOMPARE(table.storeDiscoveryReply("Ajunk/1001/N*AM*", "10.0.0.4"), R::NotAReply);
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.01/x", "10.0.0.5"), R::Stored);  // differs only in spelling
        // Eight calls, of which one was Known and three NotAReply, leave four rows. A refused
        // reply uses up no row, so the MAC ending in .01 lands in row 4.
        QCOMPARE(table.count(), 4);
        QCOMPARE(table.row(1).ip, QString("10.0.0.1"));
        QCOMPARE(table.row(2).badSettings, true);
        QCOMPARE(table.row(2).dataPort, QString("1001"));
        QCOMPARE(table.row(3).mac, QString("0.36.119.2.5.3"));
        QCOMPARE(table.row(4).mac, QString("0.36.119.2.5.01"));
        QVERIFY(table.isKnownMac("A0.36.119.2.5.2/whatever"));
        // Only the letter is skipped and the text up to a slash or the end is compared whole, so
        // 2x does not pass for 2.
        QVERIFY(!table.isKnownMac("A0.36.119.2.5.2x"));
    }
    void macsSpeltDifferentlyAreTwoModules() {
        DeviceTable table;
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.7/1", "10.0.0.1"), DeviceTable::StoreResult::Stored);
        // The same six numbers, but compared as text: a caller that wants to recognise a module
        // must keep the spelling of its reply.
        QCOMPARE(table.storeDiscoveryReply("A000.036.119.002.005.007/1", "10.0.0.2"), DeviceTable::StoreResult::Stored);
        QCOMPARE(table.count(), 2);
    }
    void junkBeginningWithAStoresNothing() {
        DeviceTable table;
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.1/1", "10.0.0.1"), DeviceTable::StoreResult::Stored);
        for (const QByteArray &junk : {QByteArray("A"), QByteArray("A/2"), QByteArray("A\xff\x01/\x80")})
            QCOMPARE(table.storeDiscoveryReply(junk, "10.0.0.2"), DeviceTable::StoreResult::NotAReply);
        QCOMPARE(table.count(), 1);
        QCOMPARE(table.row(1).ip, QString("10.0.0.1"));
        // A row beyond count() can still be read and is empty.
        QVERIFY(table.row(2).mac.isEmpty() && table.row(2).ip.isEmpty());
    }
    void fullTableIgnoresNewModule() {
        DeviceTable table;
        // The row number is also the MAC's last number, so this loop works only while Rows is at
        // most 255. The extra module below changes the fifth number to get a MAC the table does
        // not know.
        for (int i = 1; i <= DeviceTable::Rows; ++i)
            QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5." + QByteArray::number(i) + "/1",
                                               QString("10.0.1.%1").arg(i)),
                     DeviceTable::StoreResult::Stored);
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.6.1/1", "10.0.2.1"), DeviceTable::StoreResult::TableFull);
        QCOMPARE(table.count(), DeviceTable::Rows);
        QCOMPARE(table.row(255).mac, QString("0.36.119.2.5.255"));
    }
    // Rows by their IP ("" for a row not in use); which of them share their address.
    void addressShared_data() {
        QTest::addColumn<QStringList>("ips");
        QTest::addColumn<QList<bool>>("shared");
        QTest::newRow("all different") << QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.3"}
                                       << QList<bool>{false, false, false};
        QTest::newRow("two share") << QStringList{"10.0.0.1", "10.0.0.2", "10.0.0.1"} << QList<bool>{true, false, true};
        QTest::newRow("three share") << QStringList{"10.0.0.5", "10.0.0.5", "10.0.0.5"}
                                     << QList<bool>{true, true, true};
        QTest::newRow("one row") << QStringList{"10.0.0.1"} << QList<bool>{false};
        QTest::newRow("same text only") << QStringList{"10.0.0.1", "10.0.0.10"} << QList<bool>{false, false};
        QTest::newRow("unused row") << QStringList{"10.0.0.1", ""} << QList<bool>{false, false};
    }
    void addressShared() {
        QFETCH(QStringList, ips);
        QFETCH(QList<bool>, shared);
        DeviceTable table;
        for (int row = 1; row <= ips.size(); ++row) {
            // Written straight into the rows, without a reply, so that a row can be left unused:
            // it gets neither address nor MAC.
            table.row(row).ip = ips[row - 1];
            if (!ips[row - 1].isEmpty()) table.row(row).mac = QString("0.36.119.2.5.%1").arg(row);
        }
        // Needs a loop of its own: in the case "two share" the first address is shared with the
        // third, which must be in place before row 1 is asked.
        for (int row = 1; row <= ips.size(); ++row) QCOMPARE(table.addressShared(row), shared[row - 1]);
        // Row numbers outside 1 to Rows answer false, so a caller need not test them first.
        QVERIFY(!table.addressShared(0) && !table.addressShared(DeviceTable::Rows + 1));
    }
};

QTEST_GUILESS_MAIN(DeviceTableTests)
#include "device_table_tests.moc"
