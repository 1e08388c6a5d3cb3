// What a row of the device list shows, from its row of the device table alone: the type text,
// the display mode, the mark and its tool tip, the status, what the module says of itself, and
// which rows are listed.
#include "devicelist/device_list_model.h"
#include "devicelist/module_text.h"

#include <QtTest>

using namespace devicelist;
using comm::TypeAnswer;

namespace {

// Row 1 of a two-row table; row 2 holds `sharedWith` as its address.
struct Case {
    // A module can report bad settings or be busy without this being set: several cases below
    // leave it false and still expect a mark other than NotAnswering.
    bool answered;
    bool badSettings;
    // Not a flag of the row under test. tableWith turns it into the address of row 2, so the model
    // has to find the clash by comparing rows.
    bool shared;
    TypeAnswer type;
    // Matters only together with TypeAnswer::SelectableMode. The "two-line model" and "unknown
    // type" cases set it to true and expect it to be ignored.
    bool threeLine;
    // Last and defaulted, so a Case written with five values describes an open module and only the
    // busy and password cases need a sixth.
    comm::ModuleAccess access = comm::ModuleAccess::Open;
};

comm::DeviceTable tableWith(const Case &c) {
    comm::DeviceTable table;
    comm::DeviceRow &row = table.row(1);
    row.ip = "10.0.0.1";
    row.mac = "0.36.119.2.5.1";
    row.serverIp = "10.0.0.9";
    row.routerIp = "10.0.0.254";
    row.answered = c.answered;
    row.badSettings = c.badSettings;
    row.typeAnswer = c.type;
    row.threeLine = c.threeLine;
    row.access = c.access;
    table.row(2).ip = c.shared ? "10.0.0.1" : "10.0.0.2";
    table.row(2).answered = true;
    return table;
}

}  // namespace

// Lets QVariant carry a Case, which addColumn<Case> and QFETCH(Case, ...) need. The macro
// specialises a Qt template, so it has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(Case)

class DeviceListModelTests : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot first, by its _data suffix, and then runs rowShows once for each
    // newRow. The values streamed into a row must follow the order and the types of the addColumn
    // calls.
    void rowShows_data() {
        QTest::addColumn<Case>("row");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<DeviceMark>("mark");
        QTest::addColumn<DeviceStatus>("status");
        // Taken from the model instead of being spelled out, so the expectation follows the
        // model's constant. rowShows compares the exported type with the trimmed text, which is
        // empty only if the placeholder is nothing but white space.
        const QString placeholder = DeviceListModel::TypePlaceholder;
        // Before the type query: a placeholder for a row that answered, nothing for one that did not.
        QTest::newRow("answered, not asked") << Case{true, false, false, TypeAnswer::NotAsked, false} << placeholder
                                             << "" << DeviceMark::None << DeviceStatus::Ok;
        // With no answer, no access problem and no bad settings, the type cell stays empty: the
        // placeholder would promise a type that is not going to be asked for.
        QTest::newRow("no answer") << Case{false, false, false, TypeAnswer::NotAsked, false} << ""
                                   << "" << DeviceMark::NotAnswering << DeviceStatus::NotAnswering;
        // Bad settings outrank the missing answer: answered is false here, yet the row gets the
        // placeholder and its own mark instead of NotAnswering.
        QTest::newRow("invalid settings") << Case{false, true, false, TypeAnswer::NotAsked, false} << placeholder << ""
                                          << DeviceMark::InvalidSettings << DeviceStatus::InvalidSettings;
        // A busy module is marked as one that did not answer, with a status of its own.
        QTest::newRow("busy") << Case{false, false, false, TypeAnswer::NotAsked, false, comm::ModuleAccess::Busy} << ""
                              << "" << DeviceMark::NotAnswering << DeviceStatus::Busy;
        // Unlike a busy module, one that needs a password has a mark of its own as well as a
        // status of its own. The type cell stays empty, as for a row that did not answer.
        QTest::newRow("password") << Case{false, false,
                                          false, TypeAnswer::NotAsked,
                                          false, comm::ModuleAccess::PasswordNeeded}
                                  << ""
                                  << "" << DeviceMark::PasswordNeeded << DeviceStatus::PasswordNeeded;
        // Both conditions hold at once, and the settings win over Busy in mark, status and type
        // cell alike. Checking access before badSettings in the model would break this case.
        QTest::newRow("busy, invalid settings")
            << Case{false, true, false, TypeAnswer::NotAsked, false, comm::ModuleAccess::Busy} << placeholder << ""
            << DeviceMark::InvalidSettings << DeviceStatus::InvalidSettings;
        // A shared address marks the row as not answering, whatever it answered.
        QTest::newRow("shared address") << Case{true, true, true, TypeAnswer::NotAsked, false} << ""
                                        << "" << DeviceMark::NotAnswering << DeviceStatus::AddressShared;
        // Mark and type are decided separately: the shared address still sets the mark and the
        // status, while a type answer that has arrived is shown. Compare the case above, where the
        // type was not asked and the cell is empty.
        QTest::newRow("shared, type asked") << Case{true, false, true, TypeAnswer::FixedMode, false} << "VA/VB/VC"
                                            << "2-lines" << DeviceMark::NotAnswering << DeviceStatus::AddressShared;
        // After it: the answer, whatever the row's flags.
        QTest::newRow("three-line VKR") << Case{true, false, false, TypeAnswer::SelectableMode, true}
                                        << "VKR (mode: 3-lines/free)"
                                        << "3-lines/free" << DeviceMark::None << DeviceStatus::Ok;
        // Differs from the case above only in threeLine, so the pair shows that this flag alone
        // picks the mode, both in the type text and in the mode column.
        QTest::newRow("two-line VKR") << Case{true, false, false, TypeAnswer::SelectableMode, false}
                                      << "VKR (mode: 2-lines)"
                                      << "2-lines" << DeviceMark::None << DeviceStatus::Ok;
        // threeLine is true on purpose: a FixedMode answer means 2-lines whatever the flag says.
        QTest::newRow("two-line model") << Case{true, false, false, TypeAnswer::FixedMode, true} << "VA/VB/VC"
                                        << "2-lines" << DeviceMark::None << DeviceStatus::Ok;
        // An unknown type gives no display mode, even with threeLine set, and it is no reason for
        // a mark or for a status other than Ok.
        QTest::newRow("unknown type") << Case{true, false, false, TypeAnswer::Unknown, true} << "????"
                                      << "" << DeviceMark::None << DeviceStatus::Ok;
    }
    void rowShows() {
        QFETCH(Case, row);
        QFETCH(QString, type);
        QFETCH(QString, mode);
        QFETCH(DeviceMark, mark);
        QFETCH(DeviceStatus, status);
        // Kept as a named local declared before the model. The model reads the table it was given,
        // as the firmware check further down shows, so the table has to outlive it.
        const comm::DeviceTable table = tableWith(row);
        DeviceListModel model(table);
        // The list has no rows until this call, so every lookup below depends on it.
        model.showTable();
        // List rows count from 0 and table rows from 1, so list row 0 is table row 1, the one
        // tableWith describes.
        QCOMPARE(model.index(0, DeviceListModel::TypeColumn).data().toString(), type);
        // The mark is not text: it travels under MarkRole on the IP cell, the same cell that
        // carries its tool tip.
        QCOMPARE(model.index(0, DeviceListModel::IpColumn).data(DeviceListModel::MarkRole).value<DeviceMark>(), mark);
        // The window's further columns: the MAC as the module reports it, the router, the mode.
        QCOMPARE(model.index(0, DeviceListModel::MacColumn).data().toString(), QString("0.36.119.2.5.1"));
        QCOMPARE(model.index(0, DeviceListModel::RouterColumn).data().toString(), QString("10.0.0.254"));
        QCOMPARE(model.index(0, DeviceListModel::DisplayModeColumn).data().toString(), mode);
        const ListedDevice listed = model.device(0);
        QCOMPARE(listed.type, type.trimmed());  // the export drops the placeholder
        QCOMPARE(listed.displayMode, mode);
        // Checked apart from the mark because one mark covers several states: NotAnswering goes
        // with the statuses NotAnswering, Busy and AddressShared.
        QCOMPARE(listed.status, status);
        QCOMPARE(listed.serverIp, QString("10.0.0.9"));
        QCOMPARE(listed.routerIp, QString("10.0.0.254"));
    }

    void statusColumnWords_data() {
        QTest::addColumn<DeviceStatus>("status");
        QTest::addColumn<QString>("shown");
        QTest::newRow("ok") << DeviceStatus::Ok << "OK";
        QTest::newRow("not answering") << DeviceStatus::NotAnswering << "Not answering";
        QTest::newRow("invalid settings") << DeviceStatus::InvalidSettings << "Invalid settings";
        QTest::newRow("address shared") << DeviceStatus::AddressShared << "Address shared";
        QTest::newRow("busy") << DeviceStatus::Busy << "Busy";
        QTest::newRow("password") << DeviceStatus::PasswordNeeded << "Password needed";
    }
    // shownStatusText is called on the class, so the wording is checked without a table, a model
    // or a shown row.
    void statusColumnWords() {
        QFETCH(DeviceStatus, status);
        QFETCH(QString, shown);
        QCOMPARE(DeviceListModel::shownStatusText(status), shown);
    }

    // The table is empty and showTable is not called: titles and column count must not depend on
    // the rows. Comparing the complete list catches a column that is added, dropped or moved, not
    // just a changed title.
    void columnTitles() {
        comm::DeviceTable table;
        DeviceListModel model(table);
        QStringList titles;
        for (int column = 0; column < model.columnCount(); ++column)
            titles << model.headerData(column, Qt::Horizontal).toString();
        // Every column keeps its place; the module's own columns come after them.
        QCOMPARE(titles, (QStringList{"Price Checker's IP", "Server's IP", "Price Checker's type", "MAC", "Router's IP",
                                      "Display mode", "Status", "Reached", "Name", "Owner name", "Connection",
                                      "Address from", "Firmware"}));
    }

    // Each connection and address source as the discovery reply says it: the window's words,
    // the export's key, and the mark of a module still looking for its server.
    void whatTheModuleSaysOfItself_data() {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("connectionKey");
        QTest::addColumn<QString>("addressFrom");
        QTest::addColumn<QString>("addressKey");
        QTest::addColumn<DeviceMark>("mark");
        const DeviceMark none = DeviceMark::None;
        QTest::newRow("closed, manual") << QByteArray("N**M*") << "Closed"
                                        << "closed"
                                        << "Set by hand"
                                        << "manual" << none;
        // Of the connection letters tried here, A alone brings a mark. Closed, reset and failed
        // log-in are told in words only.
        QTest::newRow("ARP, DHCP") << QByteArray("N**IA") << "Looking for its server"
                                   << "arp"
                                   << "DHCP"
                                   << "dhcp" << DeviceMark::ServerUnreached;
        // The star is in the address place here, not in the connection place as in the first case:
        // the same character means "Not obtained yet" in one and "Closed" in the other.
        QTest::newRow("opening, not obtained") << QByteArray("N***O") << "Opening"
                                               << "opening"
                                               << "Not obtained yet"
                                               << "none" << none;
        QTest::newRow("TCP") << QByteArray("N**MC") << "TCP"
                             << "tcp"
                             << "Set by hand"
                             << "manual" << none;
        QTest::newRow("UDP") << QByteArray("N**MU") << "UDP"
                             << "udp"
                             << "Set by hand"
                             << "manual" << none;
        QTest::newRow("reset") << QByteArray("N**MR") << "Reset by the server"
                               << "reset"
                               << "Set by hand"
                               << "manual" << none;
        QTest::newRow("link log-in failed") << QByteArray("N**MF") << "Link server log-in failed"
                                            << "link-failed"
                                            << "Set by hand"
                                            << "manual" << none;
        QTest::newRow("link log-in") << QByteArray("N**ML") << "Logging in to the link server"
                                     << "link-login"
                                     << "Set by hand"
                                     << "manual" << none;
        // Letters outside the known set must fall back to Unknown in both columns and must not
        // cause a mark.
        QTest::newRow("odd letters") << QByteArray("N**xz") << "Unknown"
                                     << "unknown"
                                     << "Unknown"
                                     << "unknown" << none;
        // With two characters, places 3 and 4 do not exist. Both values must come out as Unknown,
        // so the length has to be checked before either place is read.
        QTest::newRow("flags cut short") << QByteArray("N*") << "Unknown"
                                         << "unknown"
                                         << "Unknown"
                                         << "unknown" << none;
        // What keeps it from being configured is marked before its search for the server.
        QTest::newRow("ARP, invalid settings") << QByteArray("N*EMA") << "Looking for its server"
                                               << "arp"
                                               << "Set by hand"
                                               << "manual" << DeviceMark::InvalidSettings;
    }
    void whatTheModuleSaysOfItself() {
        QFETCH(QByteArray, flags);
        QFETCH(QString, connection);
        QFETCH(QString, connectionKey);
        QFETCH(QString, addressFrom);
        QFETCH(QString, addressKey);
        QFETCH(DeviceMark, mark);
        comm::DeviceTable table;
        const QByteArray reply = "A0.36.119.2.5.1/1001/" + flags + "/**/SHOP/till 2";
        QCOMPARE(table.storeDiscoveryReply(reply, "10.0.0.1"), comm::DeviceTable::StoreResult::Stored);
        // A row that has not answered is marked NotAnswering, which would hide the marks expected
        // here.
        table.row(1).answered = true;
        table.row(1).serverIp = "10.0.0.5";
        DeviceListModel model(table);
        model.showTable();
        QCOMPARE(model.index(0, DeviceListModel::ConnectionColumn).data().toString(), connection);
        QCOMPARE(model.index(0, DeviceListModel::AddressSourceColumn).data().toString(), addressFrom);
        QCOMPARE(model.index(0, DeviceListModel::IpColumn).data(DeviceListModel::MarkRole).value<DeviceMark>(), mark);
        // The exported values are looked up by title, so this test does not depend on their
        // positions. The two lists must run in parallel, and a title renamed in the export has to
        // be renamed here too, since indexOf gives -1 for one it cannot find.
        const QStringList fields = listedFields(model.device(0));
        const QStringList titles = listedColumnTitles();
        // The export writes a fixed key where the window uses words, for example "arp" for
        // "Looking for its server", so the wording can change without changing exported data.
        QCOMPARE(fields[titles.indexOf("Connection")], connectionKey);
        QCOMPARE(fields[titles.indexOf("Address from")], addressKey);
        QCOMPARE(fields[titles.indexOf("Name")], QString("till 2"));
        QCOMPARE(fields[titles.indexOf("Owner name")], QString("SHOP"));
        QCOMPARE(fields[titles.indexOf("Firmware")], QString());  // not asked "V" yet: empty
        // Written to the table after showTable and without telling the model. Both the cell and
        // the exported device must show it at once, which fails if the model keeps copies of its
        // rows.
        table.row(1).firmware = "V3.20 R3 final";
        QCOMPARE(model.index(0, DeviceListModel::FirmwareColumn).data().toString(), QString("V3.20 R3 final"));
        QCOMPARE(model.device(0).firmware, QString("V3.20 R3 final"));
    }

    // Every mark says what it means; the one of a module looking for its server names the server
    // it looks for, when the program knows it.
    void marksSayWhatTheyMean_data() {
        QTest::addColumn<Case>("row");
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("tip");
        // Answered, own address, good settings, type known: nothing here causes a mark, so in the
        // cases that use it the flags and the server decide the tip.
        const Case ok{true, false, false, TypeAnswer::FixedMode, false};
        QTest::newRow("no mark") << ok << "N**M*"
                                 << "10.0.0.5" << QString();
        QTest::newRow("looking for its server") << ok << "N**MA"
                                                << "10.0.0.5"
                                                << "Looking for its server 10.0.0.5 on the network: no answer";
        // With an empty server address the sentence must close up without it, leaving no gap or
        // double space.
        QTest::newRow("looking, server not known") << ok << "N**MA"
                                                   << ""
                                                   << "Looking for its server on the network: no answer";
        QTest::newRow("not answering") << Case{false, false, false, TypeAnswer::NotAsked, false} << "N**M*"
                                       << ""
                                       << "Did not answer after it was found: its settings are unknown";
        // The flags also say that the module is looking for its server, but Busy comes first: the
        // tip gives the reason it cannot be opened now.
        QTest::newRow("busy") << Case{false, false, false, TypeAnswer::NotAsked, false, comm::ModuleAccess::Busy}
                              << "N**MA"
                              << ""
                              << "Busy: another programming session holds it";
        QTest::newRow("shared address") << Case{true, false, true, TypeAnswer::NotAsked, false} << "N**M*"
                                        << "10.0.0.5"
                                        << "Another price checker answers at the same address";
        // Two reasons for a mark meet here, E for the settings and A for the search. The tip must
        // follow the same order as the mark and speak of the settings.
        QTest::newRow("invalid settings") << Case{true, true, false, TypeAnswer::FixedMode, false} << "N*EMA"
                                          << "10.0.0.5"
                                          << "Reports invalid settings: opening it offers a return to factory settings";
        QTest::newRow("password") << Case{false, false,
                                          false, TypeAnswer::NotAsked,
                                          false, comm::ModuleAccess::PasswordNeeded}
                                  << "N**M*"
                                  << ""
                                  << "Its password is needed: opening it asks for it";
    }
    void marksSayWhatTheyMean() {
        QFETCH(Case, row);
        QFETCH(QString, flags);
        QFETCH(QString, server);
        QFETCH(QString, tip);
        comm::DeviceTable table = tableWith(row);
        // tableWith leaves the module status unset, so it is read here from a reply whose owner
        // and device names are empty. Only the status is replaced: the row's answered, badSettings
        // and access still come from the Case.
        table.row(1).status = comm::readModuleStatus("A0.36.119.2.5.1/1001/" + flags.toLatin1() + "/**//");
        table.row(1).serverIp = server;
        DeviceListModel model(table);
        model.showTable();
        const QVariant shown = model.index(0, DeviceListModel::IpColumn).data(Qt::ToolTipRole);
        // An invalid QVariant and an empty string both pass this comparison when no tip is
        // expected, which is why the validity is checked separately below.
        QCOMPARE(shown.toString(), tip);
        QCOMPARE(shown.isValid(), !tip.isEmpty());  // a row without a mark has no tool tip
    }

    // A name is text whatever a module sends: control characters (a line break, an escape, a
    // direction override, the C1 range that Latin-1 bytes 0x80-0x9F give) show as U+FFFD, other
    // characters as they are; the export keeps what was sent, the owner name is in the tool tip.
    void namesAreShownAsText_data() {
        QTest::addColumn<QByteArray>("sent");  // the reply's device name field, as bytes
        QTest::addColumn<QString>("shown");
        const QChar replaced = QChar::ReplacementCharacter;
        QTest::newRow("plain") << QByteArray("till 2") << "till 2";
        QTest::newRow("empty") << QByteArray() << "";
        // Each control character is replaced by itself: \r\n gives two U+FFFD, not one. Of the
        // escape sequence only the escape character goes, and the harmless "[2J" stays readable.
        QTest::newRow("line break and escape")
            << QByteArray("a\r\nb\x1b[2J") << QString("a") + replaced + replaced + "b" + replaced + "[2J";
        // Bytes 0xFC and 0xDF lie above the C1 range, so they are letters and must pass unchanged.
        QTest::newRow("Latin-1 letters") << QByteArray("Gr\xfc\xdf") << QString::fromLatin1("Gr\xfc\xdf");
        QTest::newRow("C1 control bytes") << QByteArray("x\x85\x9b"
                                                        "y")
                                          << QString("x") + replaced + replaced + "y";
        // The length is given because QByteArray would otherwise stop at the NUL and hold only
        // "a".
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QString("a") + replaced + "b";
        // The model neither quotes nor prefixes such a name: the cell and the exported field hold
        // it just as sent.
        QTest::newRow("a formula") << QByteArray("=1+1") << "=1+1";
        // The device name is the last field, so everything after the fifth slash of the reply
        // belongs to it. Splitting at every slash would cut this name down to "a".
        QTest::newRow("slashes are the name's") << QByteArray("a/b/c") << "a/b/c";
    }
    void namesAreShownAsText() {
        QFETCH(QByteArray, sent);
        QFETCH(QString, shown);
        comm::DeviceTable table;
        // The owner name holds a control character in every case, so its replacement is checked
        // along with each device name. The literal is split after \x07 because the e that follows
        // is a hex digit and would be taken into the escape.
        QCOMPARE(table.storeDiscoveryReply("A0.36.119.2.5.1/1001/N**M*/**/own\x07"
                                           "er/" +
                                               sent,
                                           "10.0.0.1"),
                 comm::DeviceTable::StoreResult::Stored);
        DeviceListModel model(table);
        model.showTable();
        QCOMPARE(model.index(0, DeviceListModel::NameColumn).data().toString(), shown);
        // The export side of the same name: each byte becomes one Latin-1 character and nothing is
        // replaced.
        QCOMPARE(model.device(0).deviceName, QString::fromLatin1(sent));
        QCOMPARE(model.index(0, DeviceListModel::OwnerNameColumn).data().toString(),
                 QString("own") + QChar::ReplacementCharacter + "er");
        QCOMPARE(model.index(0, DeviceListModel::NameColumn).data(Qt::ToolTipRole).toString(),
                 QString("Owner name: own") + QChar::ReplacementCharacter + "er");
        // Characters beyond Latin-1 (a name the program got another way) are shown too.
        QCOMPARE(shownModuleText(QString::fromUtf8("Kasa \u017c\u202e1")),
                 QString::fromUtf8("Kasa \u017c") + QChar::ReplacementCharacter + "1");
    }

    void theMacAsOnTheLabel_data() {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("label");
        // Each decimal part becomes two hex digits: 36 is 24, 119 is 77 and 17 is 11, while 0, 2
        // and 5 are padded to 00, 02 and 05.
        QTest::newRow("module form") << "0.36.119.2.5.17"
                                     << "00:24:77:02:05:11";
        // Parts with leading zeros are still decimal: 036 must give 24, where reading it as octal
        // would give 1E. 171 and 255 also show that the hex letters are upper case.
        QTest::newRow("leading zeros") << "000.036.119.002.171.255"
                                       << "00:24:77:02:AB:FF";
        // Five parts instead of six: the text is handed back unchanged, not converted in part.
        QTest::newRow("not a MAC: as it is") << "0.36.119.2.5"
                                             << "0.36.119.2.5";
        QTest::newRow("empty") << ""
                               << "";
    }
    // macOnLabel is a conversion of its own; the MAC column keeps the module's form, as rowShows
    // checks.
    void theMacAsOnTheLabel() {
        QFETCH(QString, mac);
        QFETCH(QString, label);
        QCOMPARE(macOnLabel(mac), label);
    }

    void listsTheRowsInUseOnlyOnceShown() {
        comm::DeviceTable table;
        DeviceListModel model(table);
        // Only the address is set, so an address is enough for a row to be listed: none of the
        // three has answered. The rows are filled after the model was built, as happens during
        // discovery.
        for (int j = 1; j <= 3; ++j) table.row(j).ip = QString("10.0.0.%1").arg(j);
        QCOMPARE(model.rowCount(), 0);  // the table fills during discovery; the list waits for the sort
        model.showTable();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 13);
        QCOMPARE(model.index(2, DeviceListModel::IpColumn).data().toString(), QString("10.0.0.3"));
        QCOMPARE(model.headerData(DeviceListModel::TypeColumn, Qt::Horizontal).toString(),
                 QString("Price Checker's type"));
        // devices() must follow the shown list, with three entries now and none after clear().
        QCOMPARE(model.devices().size(), 3);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.devices().isEmpty());
    }

    void aTypeFoundChangesOnlyItsTypeAndDisplayMode() {
        comm::DeviceTable table;
        table.row(1).ip = "10.0.0.1";
        table.row(1).answered = true;
        DeviceListModel model(table);
        model.showTable();
        // Created after showTable, so it records only what typeChanged sends.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        table.row(1).typeAnswer = TypeAnswer::FixedMode;
        // Takes the table's row number, from 1, and must announce list row 0. The table is updated
        // first, because a view reads the cell again when the signal arrives.
        model.typeChanged(1);
        QCOMPARE(changed.size(), 1);
        // The first two arguments of dataChanged are the top left and bottom right corners. With
        // both in row 0, one signal covers the type and the display mode that follows from it.
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, DeviceListModel::TypeColumn));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(0, DeviceListModel::DisplayModeColumn));
        // Must be ignored: a signal for a row outside the list would give views an index that does
        // not exist.
        model.typeChanged(2);  // a row the list does not show
        QCOMPARE(changed.size(), 1);
    }
};

// Supplies main() with a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(DeviceListModelTests)
#include "device_list_model_tests.moc"
