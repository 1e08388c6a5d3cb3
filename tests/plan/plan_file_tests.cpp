// Reading a shop plan: the CSV records with their line numbers, the columns by key or by the
// list's titles (a saved list is a plan), empty cells, and every problem of a refused plan with
// the line an editor shows it on.
#include "devicelist/device_list_formats.h"
#include "plan/csv_reader.h"
#include "plan/plan_file.h"

#include <QtTest>

using namespace plan;

namespace {

// "3: [a][b,c]", or "3: problem on line 4: text after a closing quote" for a faulty record.
QStringList described(const QList<CsvRecord> &records) {
    QStringList texts;
    for (const CsvRecord &record : records) {
        // The number is the line the record starts on. A fault can be on a later line, when quotes
        // hold a line end, so it is printed with its own number and in place of the cells.
        QString text = QString::number(record.line) + QStringLiteral(":");
        if (!record.problem.isEmpty())
            text += QStringLiteral(" problem on line %1: %2").arg(record.problemLine).arg(record.problem);
        else
            for (const QString &field : record.fields) text += QStringLiteral(" [%1]").arg(field);
        texts << text;
    }
    return texts;
}

// "2: 0.36.119.2.5.21 ip=192.168.1.20 label=Till 1": the line, its MAC and the settings given.
QString described(const PlanLine &line) {
    QString text = QStringLiteral("%1: %2").arg(line.line).arg(line.mac);
    const auto add = [&text](const char *key, const QString &value) {
        // Settings that are empty print nothing. An expected text without "mask=" therefore also
        // checks that no mask was read, not merely that nobody looked.
        if (!value.isEmpty()) text += QStringLiteral(" %1=%2").arg(QLatin1String(key), value);
    };
    add("ip", line.ip);
    add("server", line.serverIp);
    add("router", line.routerIp);
    add("mask", line.mask);
    // The mode is optional, and reading it while unset would be undefined, hence the test first.
    // It prints in its full form, so a cell "3-lines" appears as "mode=3-lines/free".
    add("mode", line.displayMode ? displayModeText(*line.displayMode) : QString());
    add("label", line.label);
    // The brackets make blanks at either end of a name visible, so a name that was not trimmed
    // fails its row.
    add("name", line.name.isEmpty() ? QString() : QLatin1Char('[') + line.name + QLatin1Char(']'));
    return text;
}

QStringList described(const PlanFile &plan) {
    QStringList texts;
    for (const PlanLine &line : plan.lines) texts << described(line);
    return texts;
}

// Keeps the order in which the problems were reported, so the refused plans also check that order.
QStringList problemTexts(const PlanFile &plan) {
    QStringList texts;
    for (const PlanProblem &problem : plan.problems) texts << problem.text();
    return texts;
}

}  // namespace

// Tests the reader from the inside out: the CSV records alone, then plans that are accepted, lists
// saved by the program, and plans that are refused.
class PlanFileTests : public QObject {
    Q_OBJECT
private slots:
    void csvRecords_data() {
        // The text is already decoded here, so these rows cover only records, quotes and line
        // counts. Bytes that are not UTF-8 are covered by refusedPlans, which starts from a
        // QByteArray.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("records");
        // The last line end closes record 2 and does not start an empty third one. The next row
        // gives the same two records without it.
        QTest::newRow("plain, LF") << "a,b\nc,d\n" << QStringList{"1: [a] [b]", "2: [c] [d]"};
        QTest::newRow("CRLF, no line end at the end") << "a,b\r\nc,d" << QStringList{"1: [a] [b]", "2: [c] [d]"};
        QTest::newRow("empty fields") << ",a,\n" << QStringList{"1: [] [a] []"};
        // A blank line is a record with one empty cell, so it keeps its number here. Skipping it
        // is left to readPlanFile().
        QTest::newRow("blank line") << "a\n\nb\n" << QStringList{"1: [a]", "2: []", "3: [b]"};
        QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + "a,b\n" << QStringList{"1: [a] [b]"};
        QTest::newRow("comma in quotes") << "\"a,b\",c\n" << QStringList{"1: [a,b] [c]"};
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",\"\"\n" << QStringList{"1: [say \"hi\"] []"};
        QTest::newRow("LF in quotes counts a line") << "\"a\nb\",c\nd\n" << QStringList{"1: [a\nb] [c]", "3: [d]"};
        QTest::newRow("CRLF in quotes is kept") << "\"a\r\nb\"\r\nd\r\n" << QStringList{"1: [a\r\nb]", "3: [d]"};
        // Blanks outside the quotes are dropped, while the next row keeps those of a plain cell.
        // Trimming plain cells is done later, when the plan is read.
        QTest::newRow("blanks around quotes") << "  \"a\" ,b\n" << QStringList{"1: [a] [b]"};
        QTest::newRow("blanks of a plain field are kept") << " a ,b\n" << QStringList{"1: [ a ] [b]"};
        // A fault costs only its own record: reading goes on with the next line, so one pass can
        // show several faults.
        QTest::newRow("quote inside a plain field")
            << "a,b\"c\"\nd\n"
            << QStringList{"1: problem on line 1: a quote inside a cell that does not start with one", "2: [d]"};
        QTest::newRow("text after a closing quote")
            << "\"a\nb\"c,d\ne\n"
            << QStringList{"1: problem on line 2: text after a closing quote", "3: [e]"};
        QTest::newRow("quote not closed") << "a\nb,\"c\nd\ne\n"
                                          << QStringList{"1: [a]", "2: problem on line 2: a quote that is not closed"};
    }
    void csvRecords() {
        QFETCH(QString, text);
        QFETCH(QStringList, records);
        QCOMPARE(described(readCsvRecords(text)), records);
    }

    void acceptedPlans_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("lines");
        // A MAC comes out in decimal with dots however it was written: the last byte 15 in
        // hexadecimal is 21.
        QTest::newRow("every column by its key")
            << QByteArray("mac,ip,server_ip,router_ip,mask,display_mode,label\n"
                          "00:24:77:02:05:15,192.168.1.20,192.168.1.2,192.168.1.254,255.255.255.0,2-lines,Till 1\n")
            << QStringList{
                   "2: 0.36.119.2.5.21 ip=192.168.1.20 server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0 "
                   "mode=2-lines label=Till 1"};
        QTest::newRow("empty cells leave settings as they are")
            << QByteArray("mac,ip,server_ip,router_ip,mask,display_mode,label\n"
                          "0.36.119.2.5.21,,,,,,\n"
                          "0.36.119.2.5.22,,10.0.0.2,,,3-lines,\n")
            << QStringList{"2: 0.36.119.2.5.21", "3: 0.36.119.2.5.22 server=10.0.0.2 mode=3-lines/free"};
        // The MAC has no separators, and 16 in hexadecimal gives 22. Padded numbers in an address
        // are decimal: 021 is 21, not the octal 17.
        QTest::newRow("titles in any case and order, with blanks; cells trimmed")
            << QByteArray(" Label , MAC,iP ,display MODE\n"
                          " Till 1 ,  002477020516 , 192.168.001.021 , 3-LINES/FREE \n")
            << QStringList{"2: 0.36.119.2.5.22 ip=192.168.1.21 mode=3-lines/free label=Till 1"};
        QTest::newRow("quoted cells") << QByteArray("label,mac\n"
                                                    "\"Till 1, by the door\",00-24-77-02-05-15\n"
                                                    "\"the \"\"big\"\" one\",00-24-77-02-05-16\n"
                                                    "\"two\nlines\",00-24-77-02-05-17\n"
                                                    "\"\",\"00-24-77-02-05-18\"\n")
                                      << QStringList{"2: 0.36.119.2.5.21 label=Till 1, by the door",
                                                     "3: 0.36.119.2.5.22 label=the \"big\" one",
                                                     "4: 0.36.119.2.5.23 label=two\nlines", "6: 0.36.119.2.5.24"};
        QTest::newRow("CRLF, byte order mark, empty lines skipped")
            << QByteArray("\xEF\xBB\xBFmac,ip\r\n"
                          "\r\n"
                          "00:24:77:02:05:15,10.0.0.5\r\n"
                          " , \r\n"
                          "00:24:77:02:05:16,10.0.0.6\r\n")
            << QStringList{"3: 0.36.119.2.5.21 ip=10.0.0.5", "5: 0.36.119.2.5.22 ip=10.0.0.6"};
        // The key, and the saved list's title "Name"; an empty cell leaves the name; a name
        // that a spreadsheet would take for a formula was saved behind "'".
        QTest::newRow("name by its key") << QByteArray("mac,name\n0.36.119.2.5.21,Till 2\n0.36.119.2.5.22,\n")
                                         << QStringList{"2: 0.36.119.2.5.21 name=[Till 2]", "3: 0.36.119.2.5.22"};
        // The "'" is dropped from "'-door", and blanks are trimmed at both ends of " a b " but
        // kept inside.
        QTest::newRow("name by the list's title")
            << QByteArray("MAC,Name\n0.36.119.2.5.21,Aisle_12\n0.36.119.2.5.22,'-door\n0.36.119.2.5.23, a b \n")
            << QStringList{"2: 0.36.119.2.5.21 name=[Aisle_12]", "3: 0.36.119.2.5.22 name=[-door]",
                           "4: 0.36.119.2.5.23 name=[a b]"};
        QTest::newRow("UTF-8 label") << QByteArray("mac,label\n0.36.119.2.5.21,Kasa \xC5\xBC\xC3\xB3\xC5\x82ta\n")
                                     << QStringList{"2: 0.36.119.2.5.21 label=Kasa żółta"};
    }
    void acceptedPlans() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, lines);
        const PlanFile plan = readPlanFile(file);
        // Compared before accepted(), so that a plan refused by mistake shows its problems in the
        // log and not just a false value.
        QCOMPARE(problemTexts(plan), QStringList());
        QVERIFY(plan.accepted());
        QCOMPARE(described(plan), lines);
    }

    // What "Save list..." and `--list --format csv` write reads back as a plan that asks for
    // what the list showed.
    void savedListIsAPlan() {
        using devicelist::DeviceStatus;
        // The second MAC is zero-padded and must come back as 0.36.119.2.5.22. The third device
        // gave no settings, and its empty cells must not turn into requests to clear them.
        const QList<devicelist::ListedDevice> devices{
            {"192.168.1.20", "0.36.119.2.5.21", "192.168.1.2", "192.168.1.254", "VKR (mode: 3-lines/free)",
             "3-lines/free", DeviceStatus::Ok},
            {"192.168.1.21", "000.036.119.002.005.022", "192.168.1.2", "192.168.1.254", "VA/VB/VC", "2-lines",
             DeviceStatus::Ok},
            {"10.0.0.7", "0.36.119.2.5.23", "", "", "", "", DeviceStatus::NotAnswering},
        };
        const PlanFile plan = readPlanFile(devicelist::devicesCsv(devices).toUtf8());
        QCOMPARE(problemTexts(plan), QStringList());
        QCOMPARE(
            described(plan),
            (QStringList{"2: 0.36.119.2.5.21 ip=192.168.1.20 server=192.168.1.2 router=192.168.1.254 mode=3-lines/free",
                         "3: 0.36.119.2.5.22 ip=192.168.1.21 server=192.168.1.2 router=192.168.1.254 mode=2-lines",
                         "4: 0.36.119.2.5.23 ip=10.0.0.7"}));
    }

    // The list saved with its masks (a shop's settings kept before they change) reads back as the
    // plan that puts every mask back; a module whose mask was not read leaves its mask alone.
    void savedListWithMasksIsAPlan() {
        using devicelist::DeviceStatus;
        QList<devicelist::ListedDevice> devices{
            {"192.168.1.20", "0.36.119.2.5.21", "192.168.1.2", "192.168.1.254", "VA/VB/VC", "2-lines",
             DeviceStatus::Ok},
            {"10.0.0.7", "0.36.119.2.5.23", "", "", "", "", DeviceStatus::NotAnswering},
        };
        // Set by name after the list is made, as the values in the braces stop at the status. The
        // second device keeps an empty mask, which is written as an empty cell and reads back as
        // no request.
        devices[0].mask = "255.255.252.0";
        const PlanFile plan = readPlanFile(devicelist::devicesCsv(devices, devicelist::MaskColumn::Included).toUtf8());
        QCOMPARE(problemTexts(plan), QStringList());
        QCOMPARE(described(plan), (QStringList{"2: 0.36.119.2.5.21 ip=192.168.1.20 server=192.168.1.2 "
                                               "router=192.168.1.254 mask=255.255.252.0 mode=2-lines",
                                               "3: 0.36.119.2.5.23 ip=10.0.0.7"}));
    }

    void refusedPlans_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("problems");
        QTest::newRow("empty file") << QByteArray() << QStringList{"line 1: no header line"};
        QTest::newRow("header only") << QByteArray("mac,ip\n") << QStringList{"line 2: no price checker in the plan"};
        QTest::newRow("no mac column") << QByteArray("ip,label\n192.168.1.20,a\n")
                                       << QStringList{"line 1: no mac column"};
        // "IP" repeats "ip" because titles are compared without case. Type and type are not
        // reported, though they repeat too. Columns are counted from 1, so the one without a title
        // is column 4.
        QTest::newRow("unknown, untitled and repeated columns")
            << QByteArray("mac,ip,owner,,IP,Type,type\n0.36.119.2.5.21,,,,,,\n")
            << QStringList{"line 1: unknown column \"owner\"", "line 1: column 4 has no title",
                           "line 1: column \"IP\" is a second ip column"};
        QTest::newRow("bad names, each on its line")
            << QByteArray("mac,Name\n"
                          "0.36.119.2.5.21,Aisle 123\n"
                          "0.36.119.2.5.22,Till 2\n"
                          "0.36.119.2.5.23,Kasa \xC5\x82\n"
                          "0.36.119.2.5.24,a/b\n"
                          "0.36.119.2.5.25,'x\n")
            << QStringList{"line 2: bad name \"Aisle 123\" (up to 8 letters A-Z, digits, spaces, - or _)",
                           "line 4: bad name \"Kasa ł\" (up to 8 letters A-Z, digits, spaces, - or _)",
                           "line 5: bad name \"a/b\" (up to 8 letters A-Z, digits, spaces, - or _)",
                           "line 6: bad name \"'x\" (up to 8 letters A-Z, digits, spaces, - or _)"};
        QTest::newRow("malformed header")
            << QByteArray("mac,\"ip\n") << QStringList{"line 1: a quote that is not closed"};
        // The three faults are five bytes instead of six, an empty cell, and a byte above 255. An
        // empty MAC has its own text, as there is no value to quote.
        QTest::newRow("bad and missing MACs") << QByteArray("mac,label\n00:24:77:02:05,a\n,b\n0.36.119.2.5.300,c\n")
                                              << QStringList{"line 2: bad MAC \"00:24:77:02:05\"", "line 3: no MAC",
                                                             "line 4: bad MAC \"0.36.119.2.5.300\""};
        QTest::newRow("bad addresses") << QByteArray("mac,ip,server_ip,router_ip,mask\n"
                                                     "0.36.119.2.5.21,127.0.0.1,0.0.0.0,255.255.255.255,abc\n"
                                                     "0.36.119.2.5.22,192.168.1.255,10.1,192.168.1.1,255.255.255.0\n"
                                                     "0.36.119.2.5.23,192.168.1.0,,,\n")
                                       << QStringList{"line 2: bad IP \"127.0.0.1\"",
                                                      "line 2: bad server's IP \"0.0.0.0\"",
                                                      "line 2: bad router's IP \"255.255.255.255\"",
                                                      "line 2: bad subnet mask \"abc\"",
                                                      "line 3: bad IP \"192.168.1.255\"",
                                                      "line 3: bad server's IP \"10.1\"",
                                                      "line 4: bad IP \"192.168.1.0\""};
        // Addresses, but no masks: every one refused on its own line, by its "Subnet mask"
        // title as by its key.
        QTest::newRow("no masks") << QByteArray("mac,Subnet mask\n"
                                                "0.36.119.2.5.21,255.255.255.0\n"
                                                "0.36.119.2.5.22,255.255.0.255\n"
                                                "0.36.119.2.5.23,255.255.225.0\n"
                                                "0.36.119.2.5.24,0.0.0.0\n"
                                                "0.36.119.2.5.25,255.255.255.255\n"
                                                "0.36.119.2.5.26,0.255.255.255\n")
                                  << QStringList{"line 3: bad subnet mask \"255.255.0.255\"",
                                                 "line 4: bad subnet mask \"255.255.225.0\"",
                                                 "line 5: bad subnet mask \"0.0.0.0\"",
                                                 "line 6: bad subnet mask \"255.255.255.255\"",
                                                 "line 7: bad subnet mask \"0.255.255.255\""};
        // The cell must be a mode alone. A text such as this one belongs in the type column of a
        // saved list, which has the mode in a column of its own.
        QTest::newRow("unknown display mode")
            << QByteArray("mac,display_mode\n0.36.119.2.5.21,VKR (mode: 2-lines)\n")
            << QStringList{"line 2: bad display mode \"VKR (mode: 2-lines)\" (3-lines/free or 2-lines)"};
        QTest::newRow("a MAC on two lines, in two spellings")
            << QByteArray("mac,ip\n00:24:77:02:05:15,\n0.36.119.2.5.22,\n002477020515,\n")
            << QStringList{"line 4: MAC 0.36.119.2.5.21 is already on line 2"};
        QTest::newRow("two lines asking for one address")
            << QByteArray(
                   "mac,ip\n0.36.119.2.5.21,10.0.0.5\n0.36.119.2.5.22,10.0.0.6\n0.36.119.2.5.23,010.000.000.005\n")
            << QStringList{"line 4: IP 10.0.0.5 is already asked for on line 2"};
        // Too few cells are refused as well as too many and not filled up with empty ones, since a
        // missing comma would shift values into the wrong columns. The text has "1 cell" in the
        // singular.
        QTest::newRow("wrong number of cells")
            << QByteArray("mac,ip,label\n0.36.119.2.5.21,10.0.0.5\n0.36.119.2.5.22\n0.36.119.2.5.23,10.0.0.7,a,b\n")
            << QStringList{"line 2: 2 cells where the header has 3", "line 3: 1 cell where the header has 3",
                           "line 4: 4 cells where the header has 3"};
        QTest::newRow("malformed quotes")
            << QByteArray("mac,label\n0.36.119.2.5.21,a\"b\n0.36.119.2.5.22,\"a\"b\n0.36.119.2.5.23,\"open\n")
            << QStringList{"line 2: a quote inside a cell that does not start with one",
                           "line 3: text after a closing quote", "line 4: a quote that is not closed"};
        QTest::newRow("line numbers past a label of three lines, CRLF")
            << QByteArray("label,mac\r\n\"one\r\ntwo\r\nthree\",0.36.119.2.5.21\r\nx,bad\r\n")
            << QStringList{"line 5: bad MAC \"bad\""};
        QTest::newRow("not UTF-8") << QByteArray("mac,label\n0.36.119.2.5.21,ok\n0.36.119.2.5.22,caf\xE9\n")
                                   << QStringList{"line 3: not UTF-8 text"};
        // C3 is the first byte of a pair and the file ends there, so the missing byte has to be
        // noticed at the end of the input.
        QTest::newRow("UTF-8 cut at the end")
            << QByteArray("mac,label\n0.36.119.2.5.21,caf\xC3") << QStringList{"line 2: not UTF-8 text"};
    }
    void refusedPlans() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, problems);
        const PlanFile plan = readPlanFile(file);
        QCOMPARE(problemTexts(plan), problems);
        QVERIFY(!plan.accepted());
        // A refused plan gives no lines at all, even where some were good, as in the row of bad
        // names. A caller therefore cannot run part of a plan that has problems.
        QVERIFY(plan.lines.isEmpty());
    }
};

QTEST_MAIN(PlanFileTests)
#include "plan_file_tests.moc"
