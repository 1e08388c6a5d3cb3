// Pure protocol rules: discovery reply fields, the device table, reply acceptance, error texts,
// command IDs.
#include "comm/command_ids.h"
#include "comm/device_table.h"
#include "comm/endpoint_error_messages.h"
#include "comm/exchange_state.h"
#include "comm/reply_rules.h"
#include "comm/setting_values.h"
#include "comm/socket_errors.h"
#include "support/comm_metatypes.h"

#include <QtTest>
#include <cerrno>

using namespace comm;

// Exercises the protocol helpers as plain functions and small objects, without opening a socket.
// Discovery datagrams go through parsing and the form check into a DeviceTable; later slots cover
// verdicts on replies, command IDs, endpoint error texts and the comparison of a setting with its
// read-back. Most checks are data driven: a _data slot supplies rows and its partner runs once for
// each. Tables and ID generators are created inside the slots, so no state passes from one test to
// another.
class RulesTests : public QObject {
    Q_OBJECT
private slots:
    void discoveryFields_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("dataPort");
        QTest::addColumn<bool>("bad");
        // Fields follow the letter and are split at slashes: MAC, data port, then a field whose
        // third character tells bad settings by a capital E. In N*EM* that character is E, in the
        // next row's N*AM* it is A. The plain literals are stored as QString, which is why the
        // columns have that type.
        QTest::newRow("real form, bad") << QByteArray("A0.36.119.2.5.17/1001/N*EM*/**/owner/device")
                                        << "0.36.119.2.5.17"
                                        << "1001" << true;
        QTest::newRow("real form, good") << QByteArray("A0.36.119.2.5.18/1001/N*AM*/**") << "0.36.119.2.5.18"
                                         << "1001" << false;
        // With nothing after the letter every field is empty, and asking for bad settings must
        // cope with a missing third field.
        QTest::newRow("letter alone") << QByteArray("A") << ""
                                      << "" << false;
        QTest::newRow("no slash") << QByteArray("A1.2.3") << "1.2.3"
                                  << "" << false;
        QTest::newRow("lower-case e") << QByteArray("Am/1/N*eM") << "m"
                                      << "1" << false;
        // E is the second and last character here, so there is no third one to read; the length
        // has to be checked before the character.
        QTest::newRow("field 3 of two chars") << QByteArray("Am/1/NE") << "m"
                                              << "1" << false;
        // Position matters, not presence: in N**E the E is fourth and means nothing, in the next
        // row's **E it is third and counts.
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
        // The parser only splits and does not validate: it returns "m" as a MAC. Whether a
        // datagram comes from a module at all is decided separately by hasModuleReplyForm.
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
        // Padding is allowed, since 000 and 036 still lie within 0 to 255. The form check accepts
        // both spellings of a number.
        QTest::newRow("leading zeros") << QByteArray("A000.036.119.002.005.017/1001/N*AM*") << true;
        QTest::newRow("bounds") << QByteArray("A0.0.0.255.255.255/") << true;
        QTest::newRow("five numbers") << QByteArray("A0.36.119.2.5/1001/N*AM*") << false;
        QTest::newRow("seven numbers") << QByteArray("A0.36.119.2.5.17.1/1001/N*AM*") << false;
        QTest::newRow("number over 255") << QByteArray("A0.36.119.2.5.256/1001/N*AM*") << false;
        // Eleven digits do not fit a 32-bit integer, so the range check must refuse the number
        // instead of letting it wrap into 0 to 255.
        QTest::newRow("long number over 255") << QByteArray("A0.36.119.2.5.99999999999/1001") << false;
        QTest::newRow("letters") << QByteArray("A0.36.119.2.5.1a/1001/N*AM*") << false;
        QTest::newRow("hex MAC") << QByteArray("A00:24:77:02:05:11/1001/N*AM*") << false;
        // Common number parsers take a leading sign or blank. The form allows digits only, so this
        // row and the next would slip through a plain conversion.
        QTest::newRow("sign") << QByteArray("A0.36.119.2.5.+1/1001") << false;
        QTest::newRow("blank") << QByteArray("A0.36.119.2.5. 1/1001") << false;
        QTest::newRow("empty number") << QByteArray("A0.36..2.5.17/1001/N*AM*") << false;
        QTest::newRow("empty field") << QByteArray("A/1001/N*AM*") << false;
        QTest::newRow("single A") << QByteArray("A") << false;
        // The slash that ends the MAC is required, even when six valid numbers are present.
        QTest::newRow("no slash") << QByteArray("A0.36.119.2.5.17") << false;
        QTest::newRow("lower-case a") << QByteArray("a0.36.119.2.5.17/1001") << false;
        QTest::newRow("empty datagram") << QByteArray() << false;
        // The explicit size of 21 counts 15 bytes before the NUL, the NUL itself and 5 after it.
        // Without it the array would end at the NUL and the row would merely repeat the case
        // without a slash.
        QTest::newRow("NUL in MAC") << QByteArray("A0.36.119.2.5.1\0/1001", 21) << false;
    }
    void moduleReplyForm() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, module);
        QCOMPARE(hasModuleReplyForm(reply), module);
        // The same datagram also goes to an empty table, so the form check and storing must agree:
        // a valid reply fills one row, a refused one leaves the count at 0.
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
        // Only the MAC and its slash are needed to be stored; the port and the settings field may
        // be missing.
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.3/", "10.0.0.3"), R::Stored);
        QCOMPARE(table.storeDiscoveryReply("a0.36.119.2.5.4/1001", "10.0.0.4"), R::NotAReply);
        QCOMPARE(table.storeDiscoveryReply("", "10.0.0.4"), R::NotAReply);
        QCOMPARE(table.storeDiscoveryReply("Ajunk/1001/N*AM*", "10.0.0.4"), R::NotAReply);
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.01/x", "10.0.0.5"), R::Stored);  // differs only in spelling
        // Four of the eight calls stored something: the MACs ending in 1, 2, 3 and 01. Rows are
        // numbered from 1 in the order of storing, so these are rows 1 to 4.
        QCOMPARE(table.count(), 4);
        QCOMPARE(table.row(1).ip, QString("10.0.0.1"));
        QCOMPARE(table.row(2).badSettings, true);
        QCOMPARE(table.row(2).dataPort, QString("1001"));
        QCOMPARE(table.row(3).mac, QString("0.36.119.2.5.3"));
        QCOMPARE(table.row(4).mac, QString("0.36.119.2.5.01"));
        // isKnownMac takes a whole reply, letter included, and compares the text up to the slash.
        // What follows the slash is ignored, and 2x does not match the stored 2.
        QVERIFY(table.isKnownMac("A0.36.119.2.5.2/whatever"));
        QVERIFY(!table.isKnownMac("A0.36.119.2.5.2x"));
    }

    // MACs are compared as text, not as numbers. 7 and 007 name the same value but give two rows,
    // so normalising the spelling in the table would change this result.
    void macsSpeltDifferentlyAreTwoModules() {
        DeviceTable table;
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.7/1", "10.0.0.1"), DeviceTable::StoreResult::Stored);
        QCOMPARE(table.storeDiscoveryReply("A000.036.119.002.005.007/1", "10.0.0.2"), DeviceTable::StoreResult::Stored);
        QCOMPARE(table.count(), 2);
    }

    void junkBeginningWithAStoresNothing() {
        DeviceTable table;
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.1/1", "10.0.0.1"), DeviceTable::StoreResult::Stored);
        // The last item holds bytes above 7f around a slash, so the check also has to cope with
        // input that is not ASCII.
        for (const QByteArray &junk : {QByteArray("A"), QByteArray("A/2"), QByteArray("A\xff\x01/\x80")})
            QCOMPARE(table.storeDiscoveryReply(junk, "10.0.0.2"), DeviceTable::StoreResult::NotAReply);
        QCOMPARE(table.count(), 1);
        QCOMPARE(table.row(1).ip, QString("10.0.0.1"));
        // A row beyond the count can still be read and holds empty texts; the refused junk must
        // leave no trace in it.
        QVERIFY(table.row(2).mac.isEmpty() && table.row(2).ip.isEmpty());
    }

    void fullTableIgnoresNewModule() {
        DeviceTable table;
        // The loop counter is the last number of the MAC, so every MAC is different and stays
        // within 255 while the table is filled to its last row.
        for (int i = 1; i <= DeviceTable::Rows; ++i)
            QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5." + QByteArray::number(i) + "/1",
                                               QString("10.0.1.%1").arg(i)),
                     DeviceTable::StoreResult::Stored);
        // The fifth number is 6 instead of 5, which makes this MAC new. A MAC already stored would
        // not test the lack of room.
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
            // row() gives access to the stored row itself, so the test sets addresses directly and
            // skips the discovery path. Rows count from 1 and the list from 0, hence row - 1.
            table.row(row).ip = ips[row - 1];
            if (!ips[row - 1].isEmpty()) table.row(row).mac = QString("0.36.119.2.5.%1").arg(row);
        }
        for (int row = 1; row <= ips.size(); ++row) QCOMPARE(table.addressShared(row), shared[row - 1]);
        // Row 0 and the row after the last lie outside the table; the answer for them must be
        // false, with no access to a row.
        QVERIFY(!table.addressShared(0) && !table.addressShared(DeviceTable::Rows + 1));
    }

    void moduleReplies_data() {
        QTest::addColumn<ReplyKind>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<ReplyStatus>("status");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("A") << ReplyKind::ModuleStatus << QByteArray("A") << true << ReplyStatus::Accepted << false;
        QTest::newRow("A with text, a status reply")
            << ReplyKind::ModuleStatus << QByteArray("Axyz") << true << ReplyStatus::Accepted << false;
        QTest::newRow("C") << ReplyKind::ModuleStatus << QByteArray("C") << true << ReplyStatus::UnknownCommand
                           << false;
        QTest::newRow("F") << ReplyKind::ModuleData << QByteArray("Fzz") << true << ReplyStatus::InternalError << true;
        QTest::newRow("D") << ReplyKind::ModuleData << QByteArray("D") << true << ReplyStatus::AccessDenied << true;
        // The text after the letter does not change the verdict: "C|k3Zq" is judged like "C".
        // Comparing the ID is left to matchCommandId.
        QTest::newRow("C with an ID, a status reply")
            << ReplyKind::ModuleStatus << QByteArray("C|k3Zq") << true << ReplyStatus::UnknownCommand << false;
        QTest::newRow("C with an ID, a get's reply")
            << ReplyKind::ModuleData << QByteArray("C|k3Zq") << true << ReplyStatus::UnknownCommand << true;
        QTest::newRow("A with a value, a get's reply")
            << ReplyKind::ModuleData << QByteArray("A192.168.1.7") << true << ReplyStatus::Accepted << true;
        // Busy is an accepted reply with its own status, so the caller can tell it from silence
        // and from a refusal.
        QTest::newRow("R: busy") << ReplyKind::ModuleStatus << QByteArray("R") << true << ReplyStatus::Busy << false;
        QTest::newRow("R with an ID, a get's reply")
            << ReplyKind::ModuleData << QByteArray("R|k3Zq") << true << ReplyStatus::Busy << true;
        QTest::newRow("unknown letter") << ReplyKind::ModuleStatus << QByteArray("Q") << false << ReplyStatus::Accepted
                                        << false;
        QTest::newRow("lower-case a") << ReplyKind::ModuleStatus << QByteArray("a") << false << ReplyStatus::Accepted
                                      << false;
        QTest::newRow("empty") << ReplyKind::ModuleData << QByteArray() << false << ReplyStatus::Accepted << false;
        QTest::newRow("nothing expected")
            << ReplyKind::None << QByteArray("A") << false << ReplyStatus::Accepted << false;
        // 6 follows the checker kinds, which are 4 and 5 in checkerFrames_data, and 255 is far
        // beyond. Neither has a rule, so both are rejected whatever the reply.
        QTest::newRow("no such kind (6)") << ReplyKind(6) << QByteArray("A") << false << ReplyStatus::Accepted << false;
        QTest::newRow("no such kind (255)")
            << ReplyKind(255) << QByteArray("A") << false << ReplyStatus::Accepted << false;
    }
    void moduleReplies() {
        QFETCH(ReplyKind, kind);
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        QFETCH(ReplyStatus, status);
        QFETCH(bool, keeps);
        const ReplyVerdict verdict = judgeReply(kind, reply);
        QCOMPARE(verdict.accepted, accepted);
        // For a rejected reply only the flag is checked; the other two columns of such rows hold
        // fillers.
        if (verdict.accepted) {
            QCOMPARE(verdict.status, status);
            QCOMPARE(verdict.storesLastReply, keeps);
        }
    }

    void commandIdForm_data() {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<bool>("valid");
        // An ID is one to four ASCII digits or letters of either case. The rows below break the
        // length at both ends and then the set of characters.
        QTest::newRow("four") << QByteArray("k3Zq") << true;
        QTest::newRow("one") << QByteArray("7") << true;
        QTest::newRow("every kind") << QByteArray("0aZ9") << true;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("five") << QByteArray("k3Zq1") << false;
        QTest::newRow("dash") << QByteArray("k-3") << false;
        QTest::newRow("blank") << QByteArray("k 3") << false;
        // Byte 166 (a6) is itself one of the two separators, so it must not count as a letter in
        // an ID.
        QTest::newRow("byte 166") << QByteArray("k\xa6") << false;
        QTest::newRow("separator") << QByteArray("|") << false;
    }
    void commandIdForm() {
        QFETCH(QByteArray, id);
        QFETCH(bool, valid);
        QCOMPARE(isCommandId(id), valid);
    }

    // A reply split into body and ID, and how it stands to the ID "k3Zq" of the get under way.
    void repliesWithCommandIds_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<int>("match");
        // The enumerators are stored as int, a type Qt Test can hold in a column without further
        // declaration; the test casts its result the same way.
        constexpr int echoed = int(IdMatch::Echoed), other = int(IdMatch::OtherId), none = int(IdMatch::NoId);
        QTest::newRow("value with the ID") << QByteArray("A0|k3Zq") << QByteArray("A0") << QByteArray("k3Zq") << echoed;
        QTest::newRow("letter with the ID") << QByteArray("A|k3Zq") << QByteArray("A") << QByteArray("k3Zq") << echoed;
        QTest::newRow("refusal with the ID") << QByteArray("C|k3Zq") << QByteArray("C") << QByteArray("k3Zq") << echoed;
        QTest::newRow("another ID") << QByteArray("A0|k3Zr") << QByteArray("A0") << QByteArray("k3Zr") << other;
        // k3Z is a valid ID of its own and a prefix of k3Zq. The comparison covers the whole ID,
        // so it is another one.
        QTest::newRow("a shorter ID") << QByteArray("A0|k3Z") << QByteArray("A0") << QByteArray("k3Z") << other;
        QTest::newRow("no ID") << QByteArray("A0") << QByteArray("A0") << QByteArray() << none;
        QTest::newRow("empty value, no ID") << QByteArray("A") << QByteArray("A") << QByteArray() << none;
        // A separator counts only when a valid ID follows it. With nothing, five characters or a
        // dot behind it, the whole reply stays the body and no ID is reported.
        QTest::newRow("separator alone") << QByteArray("A0|") << QByteArray("A0|") << QByteArray() << none;
        QTest::newRow("too long for an ID") << QByteArray("A0|k3Zqq") << QByteArray("A0|k3Zqq") << QByteArray() << none;
        QTest::newRow("not an ID") << QByteArray("A0|k.3") << QByteArray("A0|k.3") << QByteArray() << none;
        QTest::newRow("after the byte 166")
            << QByteArray("A0\xa6k3Zq") << QByteArray("A0") << QByteArray("k3Zq") << echoed;
        // The split is made at whichever separator comes last. In A0|x followed by byte 166 and
        // k3Zq the bar stays in the body; in the next row the roles are swapped.
        QTest::newRow("the last separator of either")
            << QByteArray("A0|x\xa6k3Zq") << QByteArray("A0|x") << QByteArray("k3Zq") << echoed;
        QTest::newRow("166 before a bar")
            << QByteArray("A0\xa6x|k3Zr") << QByteArray("A0\xa6x") << QByteArray("k3Zr") << other;
        QTest::newRow("separator in the value")
            << QByteArray("Aa|b|k3Zq") << QByteArray("Aa|b") << QByteArray("k3Zq") << echoed;
        // The characters of the expected ID without a separator are just a value, so it must not
        // be taken for an echo.
        QTest::newRow("the ID's text as value") << QByteArray("Ak3Zq") << QByteArray("Ak3Zq") << QByteArray() << none;
        QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray() << none;
    }
    void repliesWithCommandIds() {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, id);
        QFETCH(int, match);
        const ReplyWithId split = splitCommandId(reply);
        QCOMPARE(split.body, body);
        QCOMPARE(split.id, id);
        // matchCommandId gets the unsplit reply and separates the ID itself; the second argument
        // is the ID of the command that was sent.
        QCOMPARE(int(matchCommandId(reply, "k3Zq")), match);
    }

    void commandIdIsAppendedAfterTheSeparator() {
        QCOMPARE(withCommandId("GSA", "k3Zq"), QByteArray("GSA|k3Zq"));
        // The bar is the default separator and the other one has to be asked for. The ID and
        // command text are unchanged by the choice.
        QCOMPARE(withCommandId("GSA", "k3Zq", BrokenBarSeparator), QByteArray("GSA\xa6k3Zq"));
        QCOMPARE(splitCommandId(withCommandId("GPW", "0")).body, QByteArray("GPW"));
        // Splitting also reports which separator it found, so both forms can be told apart after a
        // round trip.
        QCOMPARE(splitCommandId(withCommandId("GPW", "0", BrokenBarSeparator)).separator, BrokenBarSeparator);
        QCOMPARE(splitCommandId(withCommandId("GPW", "0")).separator, CommandIdSeparator);
    }

    void commandIdsFromRandomBits_data() {
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<QByteArray>("id");
        QTest::newRow("zero") << quint32(0) << QByteArray("0000");
        QTest::newRow("last character") << quint32(61) << QByteArray("z000");
        // The number is written in base 62 with the lowest digit first: 62 is 0 ones and 1
        // sixty-two, which gives 0100 after padding to four characters.
        QTest::newRow("second digit") << quint32(62) << QByteArray("0100");
        // 62 to the fourth power is 14776336, so 14776335 is the largest value with four digits,
        // all of them 61, the character z.
        QTest::newRow("highest of four digits") << quint32(62 * 62 * 62 * 62 - 1) << QByteArray("zzzz");
        QTest::newRow("beyond four digits wraps") << quint32(62 * 62 * 62 * 62) << QByteArray("0000");
        // All 32 bits set reduce to 9829855 modulo 14776336. The expected ID comes from the
        // function itself, so this row checks the reduction and not the characters.
        QTest::newRow("all bits") << quint32(0xffffffff) << commandIdFrom(0xffffffffu % (62 * 62 * 62 * 62));
    }
    void commandIdsFromRandomBits() {
        QFETCH(quint32, bits);
        QFETCH(QByteArray, id);
        QCOMPARE(commandIdFrom(bits), id);
        QVERIFY(isCommandId(commandIdFrom(bits)));
    }

    // A random source that repeats itself still gives no ID twice within a write.
    void noCommandIdTwiceWithinAWrite() {
        // The first next() takes 5. The second draws 5 again, drops it and takes 7. The third
        // drops 5 and 7 and takes 9, which makes six draws in total.
        const QList<quint32> draws{5, 5, 7, 5, 7, 9};
        int drawn = 0;
        // The lambda refers to draws and drawn, so both must live as long as ids. A seventh draw
        // would go past the end of the list.
        WriteCommandIds ids([&] { return draws.at(drawn++); });
        QCOMPARE(ids.next(), commandIdFrom(5));
        QCOMPARE(ids.next(), commandIdFrom(7));
        QVERIFY(ids.used(commandIdFrom(7)));
        // Asking whether an ID is used must not reserve it: 9 is reported as unused here and is
        // still handed out by the following call.
        QVERIFY(!ids.used(commandIdFrom(9)));
        QCOMPARE(ids.next(), commandIdFrom(9));
        QCOMPARE(drawn, 6);
        // The system's source: four characters, never the same twice in a write.
        WriteCommandIds system;
        QSet<QByteArray> seen;
        // With about 14.8 million possible IDs, a thousand plain random ones would contain a
        // repeat in roughly one run out of thirty. The check therefore depends on used IDs being
        // remembered.
        for (int i = 0; i < 1000; ++i) {
            const QByteArray id = system.next();
            QCOMPARE(id.size(), 4);
            QVERIFY(isCommandId(id));
            QVERIFY(!seen.contains(id));
            seen.insert(id);
        }
    }

    void checkerFrames_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        const QByteArray type11 = QByteArray::fromHex("02773332004000000000"
                                                      "03");
        // The kinds are given as numbers, 4 for a type reply and 5 for a mode answer. This ties
        // the test to the numeric values, so reordering the enumerators would break it.
        QTest::newRow("type reply of 11 bytes") << 4 << type11 << true;
        // Dropping one zero byte leaves a frame that still begins with 02 and ends with 03, so the
        // length has to be compared.
        QTest::newRow("type reply of 10 bytes") << 4
                                                << QByteArray::fromHex("027733320040000000"
                                                                       "03")
                                                << false;
        QTest::newRow("type reply without STX") << 4 << QByteArray(type11).replace(0, 1, "\x01") << false;
        QTest::newRow("type reply, third byte not 3") << 4 << QByteArray(type11).replace(2, 1, "4") << false;
        QTest::newRow("type reply without ETX") << 4 << QByteArray(type11).replace(10, 1, "\x04") << false;
        // The second byte is 99 here and 80 in the next row, and both pass: it is not checked.
        // What counts is STX, at least four bytes and 06 in third place.
        QTest::newRow("mode answer of 4 bytes") << 5 << QByteArray::fromHex("02990603") << true;
        QTest::newRow("mode answer, longer") << 5 << QByteArray::fromHex("0280060000000003") << true;
        QTest::newRow("mode answer of 3 bytes") << 5 << QByteArray::fromHex("020603") << false;
        QTest::newRow("mode answer, third not ACK") << 5 << QByteArray::fromHex("02800503") << false;
        // This frame has the shape of a mode answer, but a wait for a type reply must not end on
        // it.
        QTest::newRow("mode answer as type reply") << 4 << QByteArray::fromHex("02800603") << false;
        QTest::newRow("module letter as frame") << 5 << QByteArray("A") << false;
        QTest::newRow("empty") << 4 << QByteArray() << false;
    }
    void checkerFrames() {
        QFETCH(int, kind);
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        const ReplyVerdict verdict = judgeReply(ReplyKind(kind), reply);
        QCOMPARE(verdict.accepted, accepted);
        if (accepted) {
            QCOMPARE(verdict.storesLastReply, true);
            // Kind 4 alone asks for an acknowledgement; a mode answer is itself one and gets none.
            QCOMPARE(verdict.needsAck, kind == 4);
        }
    }

    void ackEchoesSecondByte() {
        // The answer is always four bytes: STX, the second byte of the reply, ACK, ETX. Here ab
        // goes in and 02 ab 06 03 comes out.
        QCOMPARE(typeReplyAck(QByteArray::fromHex("02ab3332004000000000"
                                                  "03")),
                 QByteArray::fromHex("02ab0603"));
    }

    void endpointMessages_data() {
        QTest::addColumn<bool>("module");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        const QString d = "DESC";
        // The texts are compared in full, including the carriage returns between lines and the two
        // blanks before the description. The Polish letters are read as UTF-8, so the file must
        // keep that encoding.
        QTest::newRow("module 10051")
            << true << 10051
            << "Błąd przy wysyłaniu ramki UDP - program zostanie zakończony.\rNumer błędu: 10051\rOpis błędu:  DESC\r"
               "Sprawdź czy komputer posiada stały adres IP\ri czy lokalna sieć komputerowa jest dostępna\r"
               "(połączenie lokalne jest włączone).";
        QTest::newRow("module 10049")
            << true << 10049
            << "Błąd przy wysyłaniu ramki UDP - program zostanie zakończony.\rNumer błędu: 10049\rOpis błędu:  DESC\r"
               "Sprawdź czy sieć lokalna jest dostępna\ri prawidłowo skonfigurowana.\r";
        // This code has a text of its own that contains neither the number nor the description,
        // unlike the other checker rows.
        QTest::newRow("checker 10048") << false << 10048
                                       << "Error sending UDP frame - program will be closed.\r"
                                          "Before configuration switch off Price Checker's server\r(e.g. qelvaro.exe).";
        QTest::newRow("checker 10065") << false << 10065
                                       << "Error sending UDP frame - program will be closed.\rError No: 10065\r"
                                          "Description:  DESC\rCheck if computer has static IP\r"
                                          "and if local network is available.\r(local connection is switched on).";
        // Without special advice for a code, the message ends after the description and its
        // carriage return.
        QTest::newRow("checker 10013") << false << 10013
                                       << "Error sending UDP frame - program will be closed.\rError No: 10013\r"
                                          "Description:  DESC\r";
    }
    void endpointMessages() {
        QFETCH(bool, module);
        QFETCH(int, code);
        QFETCH(QString, expected);
        // The same call shape serves both families; the module flag selects the Polish texts or
        // the English ones.
        QCOMPARE(module ? moduleEndpointErrorMessage(code, "DESC") : checkerEndpointErrorMessage(code, "DESC"),
                 expected);
    }

    void settingReadBackComparison_data() {
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<QByteArray>("read");
        QTest::addColumn<bool>("same");
        QTest::newRow("same number") << QByteArray("1001") << QByteArray("1001") << true;
        // Numbers are compared by value, so a device that pads its answer with zeros does not look
        // like a failed write.
        QTest::newRow("leading zeros") << QByteArray("4") << QByteArray("004") << true;
        QTest::newRow("zero as zeros") << QByteArray("0") << QByteArray("000") << true;
        QTest::newRow("blanks around") << QByteArray("255") << QByteArray(" 255\r\n") << true;
        QTest::newRow("other number") << QByteArray("0") << QByteArray("1") << false;
        // An empty answer is not zero. Converting both sides to integers without checking would
        // make them equal and hide a missing value.
        QTest::newRow("empty read of a number") << QByteArray("0") << QByteArray("") << false;
        QTest::newRow("number with text") << QByteArray("1") << QByteArray("1x") << false;
        // Twenty nines exceed an unsigned 64-bit integer, so the comparison must not depend on
        // converting to one; the extra zero in front is still ignored.
        QTest::newRow("long numbers") << QByteArray("99999999999999999999") << QByteArray("099999999999999999999")
                                      << true;
        QTest::newRow("padded quad") << QByteArray("192.168.1.2") << QByteArray("192.168.001.002") << true;
        // Zeros in front keep a number decimal: "010" is ten, not the C library's octal eight.
        QTest::newRow("padded quad, not octal") << QByteArray("192.168.10.8") << QByteArray("192.168.010.008") << true;
        // Read as octal, 010 would be 8 and this pair would match. It must differ, because 010 is
        // ten.
        QTest::newRow("padded quad, other value")
            << QByteArray("192.168.8.8") << QByteArray("192.168.010.008") << false;
        QTest::newRow("other quad") << QByteArray("192.168.1.2") << QByteArray("192.168.1.20") << false;
        // A quad needs four numeric parts on both sides; a missing part or a letter in one makes
        // the values different.
        QTest::newRow("quad with three parts") << QByteArray("10.0.0.1") << QByteArray("10.0.0") << false;
        QTest::newRow("quad read as text") << QByteArray("10.0.0.1") << QByteArray("10.0.0.x") << false;
        // Two empty values are equal, so clearing a setting can be confirmed, while any text read
        // back after writing nothing is a difference.
        QTest::newRow("empty written, empty read") << QByteArray("") << QByteArray("") << true;
        QTest::newRow("empty written, value read") << QByteArray("") << QByteArray("secret") << false;
        QTest::newRow("text exact") << QByteArray("abc") << QByteArray("abc") << true;
        // Values that are neither numbers nor quads must match exactly, including the case of
        // letters.
        QTest::newRow("text case") << QByteArray("abc") << QByteArray("ABC") << false;
    }
    void settingReadBackComparison() {
        QFETCH(QByteArray, written);
        QFETCH(QByteArray, read);
        QFETCH(bool, same);
        QCOMPARE(sameSettingValue(written, read), same);
    }
};

QTEST_GUILESS_MAIN(RulesTests)
#include "rules_tests.moc"
