// The exported list: RFC 4180 quoting of awkward values, each device's status and display
// mode, and the CSV, JSON, table and clipboard forms of the same rows.
#include "common/csv.h"
#include "devicelist/device_list_formats.h"
#include "devicelist/listed_device.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace devicelist;
using namespace common;
Q_DECLARE_METATYPE(devicelist::DeviceStatus)

namespace {

ListedDevice device(const QString &ip, const QString &mac, DeviceStatus status = DeviceStatus::Ok,
                    comm::Reached reached = comm::Reached::Broadcast) {
    return {ip, mac, "192.168.1.2", "192.168.1.254", "VKR (mode: 2-lines)", "2-lines", status, reached};
}

}  // namespace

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
        QTest::newRow("spaces kept") << "  VKR (mode: 2-lines) "
                                     << "  VKR (mode: 2-lines) ";
        QTest::newRow("comma") << "a,b"
                               << "\"a,b\"";
        QTest::newRow("double quote") << "say \"hi\""
                                      << "\"say \"\"hi\"\"\"";
        QTest::newRow("only a quote") << "\""
                                      << "\"\"\"\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\"";
        QTest::newRow("CRLF") << "a\r\nb"
                              << "\"a\r\nb\"";
        QTest::newRow("semicolon and tab are plain") << "a;b\tc"
                                                     << "a;b\tc";
        QTest::newRow("single quote is plain") << "it's"
                                               << "it's";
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
        QCOMPARE(csvRecord({""}), QString("\r\n"));
    }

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
        QCOMPARE(table.addressShared(2), otherIP == "10.0.0.1");
        QVERIFY(!table.addressShared(3));
    }

    void rowsBeyondTheFirstFreeOneAreNotTakenForTheSameAddress() {
        comm::DeviceTable table;
        table.row(1).ip = "10.0.0.1";
        table.row(255).ip = "10.0.0.1";  // rows in use never leave gaps; still nothing past 255 is read
        QVERIFY(table.addressShared(1));
        QVERIFY(table.addressShared(255));
        QVERIFY(!table.addressShared(2));  // an empty row shares nothing
    }

    void exportHasOneFieldPerColumnTitle() {
        const ListedDevice listed = device("10.0.0.1", "m1");
        QCOMPARE(listedFields(listed), (QStringList{"10.0.0.1", "m1", "192.168.1.2", "192.168.1.254",
                                                    "VKR (mode: 2-lines)", "2-lines", "ok", "broadcast"}));
        QCOMPARE(listedColumnTitles().size(), listedFields(listed).size());
    }

    void csvHasTheTitlesAndDefusesFormulas() {
        const QString csv = devicesCsv({device("10.0.0.1", "0.36.119.2.5.1"), device("10.0.0.2", "=HYPERLINK(\"x\")"),
                                        device("10.0.0.3", "-1+2"), device("10.0.0.4", "@SUM(A1)")});
        const QStringList lines = csv.split("\r\n");
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QString("IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached"));
        QCOMPARE(lines[1],
                 QString("10.0.0.1,0.36.119.2.5.1,192.168.1.2,192.168.1.254,VKR (mode: 2-lines),2-lines,ok,broadcast"));
        QVERIFY(lines[2].startsWith("10.0.0.2,\"'=HYPERLINK(\"\"x\"\")\",192.168.1.2,"));
        QVERIFY(lines[3].startsWith("10.0.0.3,'-1+2,"));
        QVERIFY(lines[4].startsWith("10.0.0.4,'@SUM(A1),"));
        QCOMPARE(lines[5], QString());
    }

    void jsonHasEveryField() {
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
        QCOMPARE(object.size(), 8);
        QCOMPARE(devicesJson({}).trimmed(), QString("[\n]"));
    }

    void tableAlignsItsColumnsAndShowsNoControlCharacters() {
        const QString table = devicesTable({device("10.0.0.1", "m1"), device("192.168.100.200", "m\x1b[2J\t2")});
        const QStringList lines = table.split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[3], QString());
        QVERIFY(lines[0].startsWith("IP               MAC      Server's IP  "));
        QVERIFY(lines[1].startsWith("10.0.0.1         m1       192.168.1.2  "));
        QVERIFY(lines[2].startsWith("192.168.100.200  m?[2J?2  192.168.1.2  "));
        QVERIFY(lines[1].endsWith("2-lines       ok      broadcast"));
        QCOMPARE(devicesTable({}), QString("IP  MAC  Server's IP  Router's IP  Type  Display mode  Status  Reached\n"));
    }

    // With masks every form ends with the mask, defused and cleaned as the other fields are;
    // without them (the default) the forms above stay as they were.
    void masksComeLast() {
        ListedDevice kept = device("10.0.0.1", "m1");
        kept.mask = "255.255.255.0";
        ListedDevice odd = device("10.0.0.2", "m2");
        odd.mask = "=1+1\x1b";
        const ListedDevice notRead = device("10.0.0.3", "m3");
        const QList<ListedDevice> devices{kept, odd, notRead};
        const MaskColumn masks = MaskColumn::Included;

        const QStringList csv = devicesCsv(devices, masks).split("\r\n");
        QCOMPARE(csv[0], QString("IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached,Subnet mask"));
        QCOMPARE(csv[1], QString("10.0.0.1,m1,192.168.1.2,192.168.1.254,VKR (mode: 2-lines),2-lines,ok,broadcast,"
                                 "255.255.255.0"));
        QVERIFY(csv[2].endsWith(",broadcast,'=1+1\x1b"));
        QVERIFY(csv[3].endsWith(",broadcast,"));

        const QJsonArray json = QJsonDocument::fromJson(devicesJson(devices, masks).toUtf8()).array();
        QCOMPARE(json.size(), 3);
        QCOMPARE(json[0].toObject().size(), 9);
        QCOMPARE(json[0].toObject().value("mask").toString(), QString("255.255.255.0"));
        QCOMPARE(json[1].toObject().value("mask").toString(), QString("=1+1\x1b"));
        QCOMPARE(json[2].toObject().value("mask"), QJsonValue(""));

        const QStringList table = devicesTable(devices, masks).split('\n');
        QVERIFY(table[0].endsWith("Reached    Subnet mask"));
        QVERIFY(table[1].endsWith("broadcast  255.255.255.0"));
        QVERIFY(table[2].endsWith("broadcast  =1+1?"));

        QCOMPARE(deviceCopyLine(kept, masks),
                 QString("10.0.0.1\tm1\t192.168.1.2\t192.168.1.254\tVKR (mode: 2-lines)\t2-lines\tok\tbroadcast\t"
                         "255.255.255.0"));
        // Not asked for: not a column, whatever the rows hold.
        QCOMPARE(devicesCsv(devices), devicesCsv({kept, odd, notRead}, MaskColumn::Omitted));
        QVERIFY(!devicesCsv(devices).contains("255.255.255.0"));
        QVERIFY(!devicesJson(devices).contains("\"mask\""));
        QVERIFY(!devicesTable(devices).contains("Subnet mask"));
        QVERIFY(deviceCopyLine(kept).endsWith("\tbroadcast"));
    }

    void copyLineIsTabSeparated() {
        QCOMPARE(
            deviceCopyLine(device("10.0.0.1", "m\t1\r\n", DeviceStatus::NotAnswering)),
            QString(
                "10.0.0.1\tm?1??\t192.168.1.2\t192.168.1.254\tVKR (mode: 2-lines)\t2-lines\tnot answering\tbroadcast"));
    }
};

QTEST_GUILESS_MAIN(ExportTests)
#include "export_tests.moc"
