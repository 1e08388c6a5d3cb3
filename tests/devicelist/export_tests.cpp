// The exported list: RFC 4180 quoting of awkward values, each device's status and display
// mode, what each module says of itself, and the CSV, JSON, table and clipboard forms of the same
// rows.
#include "common/csv.h"
#include "devicelist/device_list_formats.h"
#include "devicelist/listed_device.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace devicelist;
using namespace common;
// QTest passes the values of a data column through Qt's meta-type system, so the enums used with
// addColumn and QFETCH are declared to it here.
Q_DECLARE_METATYPE(devicelist::DeviceStatus)
Q_DECLARE_METATYPE(comm::Connection)
Q_DECLARE_METATYPE(comm::AddressSource)

namespace {

// Fills the fields up to `reached`. Names, connection, address source, firmware and mask keep
// their defaults, which the tests below expect to be written as empty or "unknown".
ListedDevice device(const QString &ip, const QString &mac, DeviceStatus status = DeviceStatus::Ok,
                    comm::Reached reached = comm::Reached::Broadcast) {
    return {ip, mac, "192.168.1.2", "192.168.1.254", "VKR (mode: 2-lines)", "2-lines", status, reached};
}

}  // namespace

// Each form is compared with literal text, so a changed title, order or separator fails here
// before it reaches a script that reads the export. A slot ending in _data feeds the slot of the
// same name, which runs once per row.
class ExportTests : public QObject {
    Q_OBJECT
private slots:
    void csvQuoting_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        QTest::newRow("plain") << "192.168.1.5"
                               << "192.168.1.5";
        QTest::newRow("empty") << ""
                               << "";
        // Blanks at either end neither call for quotes nor get trimmed.
        QTest::newRow("spaces kept") << "  VKR (mode: 2-lines) "
                                     << "  VKR (mode: 2-lines) ";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        // A quote inside the field is doubled and the whole field is then enclosed: say "hi"
        // becomes "say ""hi""".
        QTest::newRow("double quote") << "say \"hi\""
                                      << "\"say \"\"hi\"\"\"";
        // Four quotes from one: the enclosing pair and the doubled quote between them.
        QTest::newRow("only a quote") << "\""
                                      << "\"\"\"\"";
        // A line feed or a carriage return alone is enough for quotes, not just the CRLF that ends
        // a record. The break itself is written unchanged.
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("CRLF") << "a\r\nb"
                              << "\"a\r\nb\"";
        // The separator is the comma alone, so other characters that some programs split on need
        // no quotes.
        QTest::newRow("semicolon and tab are plain") << "a;b\tc"
                                                     << "a;b\tc";
        QTest::newRow("single quote is plain") << "it's"
                                               << "it's";
        // The comma is what brings the quotes here; the letters beyond ASCII pass unchanged.
        QTest::newRow("non-ASCII") << "Błąd, żółw"
                                   << "\"Błąd, żółw\"";
    }
    void csvQuoting() {
        QFETCH(QString, field);
        QFETCH(QString, written);
        QCOMPARE(csvField(field), written);
    }

    void csvRecordJoinsWithCommasAndEndsWithCRLF() {
        QCOMPARE(csvRecord({"a", "", "b,c"}), QString("a,,\"b,c\"\r\n"));
        // A single empty field is written as nothing, so the record is only its line end.
        QCOMPARE(csvRecord({""}), QString("\r\n"));
    }

    // The rows fix which status wins when several apply: a shared address comes before invalid
    // settings, and those before the answer. A device that is shared, has invalid settings and
    // answered is "address shared".
    void status_data() {
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("badSettings");
        QTest::addColumn<QString>("otherIP");
        QTest::addColumn<DeviceStatus>("status");
        QTest::addColumn<QString>("text");
        QTest::newRow("answered") << true << false << "10.0.0.2" << DeviceStatus::Ok << "ok";
        QTest::newRow("did not answer") << false << false << "10.0.0.2" << DeviceStatus::NotAnswering
                                        << "not answering";
        QTest::newRow("invalid settings, answered")
            << true << true << "10.0.0.2" << DeviceStatus::InvalidSettings << "invalid settings";
        QTest::newRow("invalid settings, silent")
            << false << true << "10.0.0.2" << DeviceStatus::InvalidSettings << "invalid settings";
        QTest::newRow("shared, answered")
            << true << false << "10.0.0.1" << DeviceStatus::AddressShared << "address shared";
        QTest::newRow("shared, not answered")
            << false << false << "10.0.0.1" << DeviceStatus::AddressShared << "address shared";
        QTest::newRow("shared, invalid settings")
            << true << true << "10.0.0.1" << DeviceStatus::AddressShared << "address shared";
    }
    void status() {
        QFETCH(bool, answered);
        QFETCH(bool, badSettings);
        QFETCH(QString, otherIP);
        QFETCH(DeviceStatus, status);
        QFETCH(QString, text);
        comm::DeviceTable table;
        table.row(1) = {"10.0.0.1", "m1", "", "", "", answered, badSettings};
        table.row(2) = {otherIP, "m2", "", "", "", true, false};
        table.row(3) = {"10.0.0.3", "m3", "", "", "", true, false};
        QCOMPARE(deviceStatus(table, 1), status);
        QCOMPARE(statusText(deviceStatus(table, 1)), text);
        // Sharing goes both ways: row 2 is shared exactly when it repeats the address of row 1.
        QCOMPARE(table.addressShared(2), otherIP == "10.0.0.1");
        QVERIFY(!table.addressShared(3));
    }

    void rowsBeyondTheFirstFreeOneAreNotTakenForTheSameAddress() {
        comm::DeviceTable table;
        table.row(1).ip = "10.0.0.1";
        table.row(255).ip = "10.0.0.1";  // rows in use never leave gaps; still nothing past 255 is read
        // The free rows 2 to 254 do not end the search: row 1 finds its twin in row 255, and row
        // 255 finds row 1.
        QVERIFY(table.addressShared(1));
        QVERIFY(table.addressShared(255));
        // Rows 3 to 254 hold the same empty address as row 2, yet empty addresses are not counted
        // as equal.
        QVERIFY(!table.addressShared(2));  // an empty row shares nothing
    }

    void exportHasOneFieldPerColumnTitle() {
        const ListedDevice listed = device("10.0.0.1", "m1");
        // The last five values are the defaults of a device whose module has told nothing: two
        // empty names, two times "unknown" and an empty firmware.
        QCOMPARE(listedFields(listed),
                 (QStringList{"10.0.0.1", "m1", "192.168.1.2", "192.168.1.254", "VKR (mode: 2-lines)", "2-lines", "ok",
                              "broadcast", "", "", "unknown", "unknown", ""}));
        // Titles and fields come from two functions and are matched by position alone, so a column
        // added to one must be added at the same place in the other.
        QCOMPARE(listedColumnTitles().size(), listedFields(listed).size());
        // The eight columns a script already reads stay where they were; the module's own follow.
        QCOMPARE(listedColumnTitles(),
                 (QStringList{"IP", "MAC", "Server's IP", "Router's IP", "Type", "Display mode", "Status", "Reached",
                              "Name", "Owner name", "Connection", "Address from", "Firmware"}));
    }

    void csvHasTheTitlesAndDefusesFormulas() {
        // The MACs start with =, - and @, characters a spreadsheet takes for the start of a
        // formula.
        const QString csv = devicesCsv({device("10.0.0.1", "0.36.119.2.5.1"), device("10.0.0.2", "=HYPERLINK(\"x\")"),
                                        device("10.0.0.3", "-1+2"), device("10.0.0.4", "@SUM(A1)")});
        const QStringList lines = csv.split("\r\n");
        // Six pieces: the titles, four devices and the empty text after the last CRLF.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QString("IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached,Name,Owner name,"
                                   "Connection,Address from,Firmware"));
        QCOMPARE(lines[1], QString("10.0.0.1,0.36.119.2.5.1,192.168.1.2,192.168.1.254,VKR (mode: 2-lines),2-lines,ok,"
                                   "broadcast,,,unknown,unknown,"));
        // The apostrophe is put in front first and the quoting follows, so it stands inside the
        // quotes: =HYPERLINK("x") becomes "'=HYPERLINK(""x"")". The next two values hold no comma,
        // quote or line break and get the apostrophe only.
        QVERIFY(lines[2].startsWith("10.0.0.2,\"'=HYPERLINK(\"\"x\"\")\",192.168.1.2,"));
        QVERIFY(lines[3].startsWith("10.0.0.3,'-1+2,"));
        QVERIFY(lines[4].startsWith("10.0.0.4,'@SUM(A1),"));
        QCOMPARE(lines[5], QString());
    }

    void jsonHasEveryField() {
        // The MAC holds a quote and a line feed. Both must be escaped for the text to parse at
        // all, and reading it back must give the same characters.
        const QJsonArray array =
            QJsonDocument::fromJson(
                devicesJson({device("10.0.0.1", "m\"1\n", DeviceStatus::AddressShared, comm::Reached::Address)})
                    .toUtf8())
                .array();
        QCOMPARE(array.size(), 1);
        const QJsonObject object = array[0].toObject();
        QCOMPARE(object.value("ip").toString(), QString("10.0.0.1"));
        QCOMPARE(object.value("mac").toString(), QString("m\"1\n"));
        QCOMPARE(object.value("server_ip").toString(), QString("192.168.1.2"));
        QCOMPARE(object.value("router_ip").toString(), QString("192.168.1.254"));
        QCOMPARE(object.value("type").toString(), QString("VKR (mode: 2-lines)"));
        QCOMPARE(object.value("display_mode").toString(), QString("2-lines"));
        QCOMPARE(object.value("status").toString(), QString("address shared"));
        QCOMPARE(object.value("reached").toString(), QString("address"));
        // Compared as a QJsonValue because toString() gives an empty string for an absent key too;
        // this way the key must be there with an empty string.
        QCOMPARE(object.value("device_name"), QJsonValue(""));
        QCOMPARE(object.value("owner_name"), QJsonValue(""));
        QCOMPARE(object.value("connection").toString(), QString("unknown"));
        QCOMPARE(object.value("address_source").toString(), QString("unknown"));
        QCOMPARE(object.value("firmware"), QJsonValue(""));
        // One key for each of the 13 column titles, and no mask key unless it is asked for.
        QCOMPARE(object.size(), 13);
        // No devices still give a valid, empty array.
        QCOMPARE(devicesJson({}).trimmed(), QString("[\n]"));
    }

    void tableAlignsItsColumnsAndShowsNoControlCharacters() {
        // The escape and the tab in the second MAC would clear a terminal or shift the columns if
        // they were printed as they are.
        const QString table = devicesTable({device("10.0.0.1", "m1"), device("192.168.100.200", "m\x1b[2J\t2")});
        const QStringList lines = table.split('\n');
        // The titles, two devices and the empty text after the last line feed.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3], QString());
        QVERIFY(lines[0].startsWith("IP               MAC      Server's IP  "));
        QVERIFY(lines[1].startsWith("10.0.0.1         m1       192.168.1.2  "));
        // Each control character becomes one "?", and the rest of the sequence stays as plain
        // text: 7 characters, which set the width of the MAC column.
        QVERIFY(lines[2].startsWith("192.168.100.200  m?[2J?2  192.168.1.2  "));
        // Here the titles are the widest cells: "2-lines" is padded to the 12 characters of
        // "Display mode" and "ok" to the 6 of "Status", each plus two.
        QVERIFY(lines[1].contains("2-lines       ok      broadcast  "));
        // With no devices the titles alone set the widths, and the last one has no blanks after
        // it.
        QCOMPARE(devicesTable({}), QString("IP  MAC  Server's IP  Router's IP  Type  Display mode  Status  Reached  "
                                           "Name  Owner name  Connection  Address from  Firmware\n"));
    }

    // With masks every form ends with the mask, defused and cleaned as the other fields are;
    // without them (the default) the forms above stay as they were.
    void masksComeLast() {
        ListedDevice kept = device("10.0.0.1", "m1");
        kept.mask = "255.255.255.0";
        ListedDevice odd = device("10.0.0.2", "m2");
        // Starts like a formula and ends with a control character, so that each form's own
        // treatment of the mask shows.
        odd.mask = "=1+1\x1b";
        const ListedDevice notRead = device("10.0.0.3", "m3");
        const QList<ListedDevice> devices{kept, odd, notRead};
        const MaskColumn masks = MaskColumn::Included;

        const QStringList csv = devicesCsv(devices, masks).split("\r\n");
        QCOMPARE(csv[0], QString("IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached,Name,Owner name,"
                                 "Connection,Address from,Firmware,Subnet mask"));
        QCOMPARE(csv[1], QString("10.0.0.1,m1,192.168.1.2,192.168.1.254,VKR (mode: 2-lines),2-lines,ok,broadcast,,,"
                                 "unknown,unknown,,255.255.255.0"));
        // The CSV puts the apostrophe in front but leaves the escape character in, and an escape
        // character alone calls for no quotes.
        QVERIFY(csv[2].endsWith(",unknown,,'=1+1\x1b"));
        // A mask not read is an empty last field: the two commas at the end stand before the empty
        // firmware and the empty mask.
        QVERIFY(csv[3].endsWith(",unknown,,"));

        const QJsonArray json = QJsonDocument::fromJson(devicesJson(devices, masks).toUtf8()).array();
        QCOMPARE(json.size(), 3);
        // The 13 keys of the default form and "mask".
        QCOMPARE(json[0].toObject().size(), 14);
        QCOMPARE(json[0].toObject().value("mask").toString(), QString("255.255.255.0"));
        // JSON carries the value unaltered, with neither apostrophe nor "?".
        QCOMPARE(json[1].toObject().value("mask").toString(), QString("=1+1\x1b"));
        QCOMPARE(json[2].toObject().value("mask"), QJsonValue(""));

        const QStringList table = devicesTable(devices, masks).split('\n');
        QVERIFY(table[0].endsWith("Firmware  Subnet mask"));
        // The firmware of these devices is empty, so this also checks that an empty cell is padded
        // to the width of its title.
        QCOMPARE(table[1].indexOf("255.255.255.0"), table[0].indexOf("Subnet mask"));
        QVERIFY(table[1].endsWith(" 255.255.255.0"));
        // The table replaces the control character but adds no apostrophe.
        QVERIFY(table[2].endsWith(" =1+1?"));

        QCOMPARE(deviceCopyLine(kept, masks),
                 QString("10.0.0.1\tm1\t192.168.1.2\t192.168.1.254\tVKR (mode: 2-lines)\t2-lines\tok\tbroadcast\t\t\t"
                         "unknown\tunknown\t\t255.255.255.0"));
        // Not asked for: not a column, whatever the rows hold.
        QCOMPARE(devicesCsv(devices), devicesCsv({kept, odd, notRead}, MaskColumn::Omitted));
        // The first device does hold this mask, so it would show here if the default form let it
        // through.
        QVERIFY(!devicesCsv(devices).contains("255.255.255.0"));
        QVERIFY(!devicesJson(devices).contains("\"mask\""));
        QVERIFY(!devicesTable(devices).contains("Subnet mask"));
        // The final tab stands before the empty firmware; a mask column would add one more.
        QVERIFY(deviceCopyLine(kept).endsWith("\tbroadcast\t\t\tunknown\tunknown\t"));
    }

    // Every connection and address source has its key, the same in every form.
    void moduleWordsAreTheInterfacesKeys_data() {
        QTest::addColumn<comm::Connection>("connection");
        QTest::addColumn<QString>("connectionKey");
        QTest::addColumn<comm::AddressSource>("source");
        QTest::addColumn<QString>("sourceKey");
        using C = comm::Connection;
        using A = comm::AddressSource;
        // The two halves of a row are independent of each other. The first four rows go through
        // the address sources, and the connection differs in all nine.
        QTest::newRow("closed, dhcp") << C::Closed << "closed" << A::Dhcp << "dhcp";
        QTest::newRow("arp, manual") << C::Arp << "arp" << A::Manual << "manual";
        QTest::newRow("opening, none") << C::Opening << "opening" << A::None << "none";
        QTest::newRow("tcp, unknown") << C::Tcp << "tcp" << A::Unknown << "unknown";
        QTest::newRow("udp") << C::Udp << "udp" << A::Manual << "manual";
        QTest::newRow("reset") << C::Reset << "reset" << A::Manual << "manual";
        QTest::newRow("link-failed") << C::LinkFailed << "link-failed" << A::Manual << "manual";
        QTest::newRow("link-login") << C::LinkLogin << "link-login" << A::Manual << "manual";
        QTest::newRow("unknown") << C::Unknown << "unknown" << A::Unknown << "unknown";
    }
    void moduleWordsAreTheInterfacesKeys() {
        QFETCH(comm::Connection, connection);
        QFETCH(QString, connectionKey);
        QFETCH(comm::AddressSource, source);
        QFETCH(QString, sourceKey);
        ListedDevice listed = device("10.0.0.1", "m1");
        listed.connection = connection;
        listed.addressSource = source;
        // Firmware is the last column when masks are left out, so a value here lets the checks
        // below pin the end of the line. Its blanks need no quotes in the CSV.
        listed.firmware = "V3.20 R3 final";
        const QJsonObject object = QJsonDocument::fromJson(devicesJson({listed}).toUtf8()).array().at(0).toObject();
        QCOMPARE(object.value("connection").toString(), connectionKey);
        QCOMPARE(object.value("address_source").toString(), sourceKey);
        QCOMPARE(object.value("firmware").toString(), QString("V3.20 R3 final"));
        const QString csvTail = "," + connectionKey + "," + sourceKey + ",V3.20 R3 final\r\n";
        QVERIFY(devicesCsv({listed}).endsWith(csvTail));
        QVERIFY(deviceCopyLine(listed).endsWith("\t" + connectionKey + "\t" + sourceKey + "\tV3.20 R3 final"));
    }

    // Names as a module sent them: the CSV quotes and defuses them as every other field (a saved
    // list opened in a spreadsheet runs nothing), JSON keeps them exactly, the table and the
    // clipboard line show no control character.
    void oddNamesAreSafeInEveryForm_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inCsv");
        QTest::addColumn<QString>("inTable");
        QTest::newRow("plain") << "till 2"
                               << "till 2"
                               << "till 2";
        // The single quotes and the bar call for no enclosing quotes, so the CSV differs from the
        // name by the apostrophe alone.
        QTest::newRow("formula") << "=cmd|' /C calc'!A0"
                                 << "'=cmd|' /C calc'!A0"
                                 << "=cmd|' /C calc'!A0";
        QTest::newRow("plus") << "+1+1"
                              << "'+1+1"
                              << "+1+1";
        QTest::newRow("minus") << "-1+1"
                               << "'-1+1"
                               << "-1+1";
        QTest::newRow("at") << "@SUM(1)"
                            << "'@SUM(1)"
                            << "@SUM(1)";
        // A leading tab is defused like a formula sign. In the table it becomes "?", so the cell
        // no longer starts with "=" either.
        QTest::newRow("tab first") << "\t=1"
                                   << "'\t=1"
                                   << "?=1";
        // Both rules apply: the apostrophe for the first character and the quotes for the carriage
        // return, with the apostrophe inside the quotes.
        QTest::newRow("CR first") << "\r=1"
                                  << "\"'\r=1\""
                                  << "?=1";
        QTest::newRow("comma and quote") << "a,\"b"
                                         << "\"a,\"\"b\""
                                         << "a,\"b";
        // The line feed brings the quotes, and the escape character goes into the CSV as it is. In
        // the table each of the two becomes a "?".
        QTest::newRow("line break, escape") << "a\nb\x1b[2J"
                                            << "\"a\nb\x1b[2J\""
                                            << "a?b?[2J";
        // Byte 0x85 is a control character above ASCII (U+0085), so the table shows "?" for it,
        // while the letter 0xe4 is printable and stays. The CSV keeps both.
        QTest::newRow("Latin-1 and C1 bytes") << QString::fromLatin1("K\xe4se\x85")
                                              << QString::fromLatin1("K\xe4se\x85") << QString::fromLatin1("K\xe4se?");
    }
    void oddNamesAreSafeInEveryForm() {
        QFETCH(QString, name);
        QFETCH(QString, inCsv);
        QFETCH(QString, inTable);
        ListedDevice listed = device("10.0.0.1", "m1");
        listed.deviceName = name;
        listed.ownerName = name;
        const QString csv = devicesCsv({listed});
        // Cuts off the titles at the first CRLF, which is theirs since no title holds a line
        // break. The rest is kept in one piece, because a name may bring line breaks of its own.
        const QString record = csv.mid(csv.indexOf("\r\n") + 2);
        // Both names stand next to each other between "broadcast" and "unknown", so the commas
        // around them prove that neither spilled into another field. On failure the record is
        // printed.
        QVERIFY2(record.contains(",broadcast," + inCsv + "," + inCsv + ",unknown,"), qPrintable(record));
        QVERIFY(csv.endsWith(",unknown,unknown,\r\n"));
        const QJsonObject object = QJsonDocument::fromJson(devicesJson({listed}).toUtf8()).array().at(0).toObject();
        // Parsed back, the name must equal what was set, control characters included.
        QCOMPARE(object.value("device_name").toString(), name);
        QCOMPARE(object.value("owner_name").toString(), name);
        // The clipboard line cleans a name just as the table does, so one expected text serves
        // both.
        QVERIFY(deviceCopyLine(listed).contains("\tbroadcast\t" + inTable + "\t" + inTable + "\tunknown\t"));
        const QStringList table = devicesTable({listed}).split('\n');
        QCOMPARE(table.size(), 3);  // the titles, the device, the end: a name breaks no line
        QVERIFY(table[1].contains(inTable));
    }

    void copyLineIsTabSeparated() {
        QCOMPARE(
            deviceCopyLine(device("10.0.0.1", "m\t1\r\n", DeviceStatus::NotAnswering)),
            QString(
                "10.0.0.1\tm?1??\t192.168.1.2\t192.168.1.254\tVKR (mode: 2-lines)\t2-lines\tnot answering\tbroadcast"
                "\t\t\tunknown\tunknown\t"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(ExportTests)
#include "export_tests.moc"
