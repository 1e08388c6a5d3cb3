// What a row of the device list shows, from its row of the device table alone: the type text,
// the display mode, the mark and the status, and which rows are listed.
#include "devicelist/device_list_model.h"

#include <QtTest>

using namespace devicelist;
using comm::TypeAnswer;

namespace {

// Row 1 of a two-row table; row 2 holds `sharedWith` as its address.
struct Case {
    bool answered;
    bool badSettings;
    bool shared;
    TypeAnswer type;
    bool threeLine;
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

Q_DECLARE_METATYPE(Case)

class DeviceListModelTests : public QObject {
    Q_OBJECT
private slots:
    void rowShows_data() {
        QTest::addColumn<Case>("row");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<DeviceMark>("mark");
        QTest::addColumn<DeviceStatus>("status");
        const QString placeholder = DeviceListModel::TypePlaceholder;
        // Before the type query: a placeholder for a row that answered, nothing for one that did not.
        QTest::newRow("answered, not asked") << Case{true, false, false, TypeAnswer::NotAsked, false} << placeholder
                                             << "" << DeviceMark::None << DeviceStatus::Ok;
        QTest::newRow("no answer") << Case{false, false, false, TypeAnswer::NotAsked, false} << ""
                                   << "" << DeviceMark::NotAnswering << DeviceStatus::NotAnswering;
        QTest::newRow("invalid settings") << Case{false, true, false, TypeAnswer::NotAsked, false} << placeholder << ""
                                          << DeviceMark::InvalidSettings << DeviceStatus::InvalidSettings;
        // A busy module is marked as one that did not answer, with a status of its own.
        QTest::newRow("busy") << Case{false, false, false, TypeAnswer::NotAsked, false, comm::ModuleAccess::Busy} << ""
                              << "" << DeviceMark::NotAnswering << DeviceStatus::Busy;
        QTest::newRow("password") << Case{false, false,
                                          false, TypeAnswer::NotAsked,
                                          false, comm::ModuleAccess::PasswordNeeded}
                                  << ""
                                  << "" << DeviceMark::PasswordNeeded << DeviceStatus::PasswordNeeded;
        QTest::newRow("busy, invalid settings")
            << Case{false, true, false, TypeAnswer::NotAsked, false, comm::ModuleAccess::Busy} << placeholder << ""
            << DeviceMark::InvalidSettings << DeviceStatus::InvalidSettings;
        // A shared address marks the row as not answering, whatever it answered.
        QTest::newRow("shared address") << Case{true, true, true, TypeAnswer::NotAsked, false} << ""
                                        << "" << DeviceMark::NotAnswering << DeviceStatus::AddressShared;
        QTest::newRow("shared, type asked") << Case{true, false, true, TypeAnswer::FixedMode, false} << "VA/VB/VC"
                                            << "2-lines" << DeviceMark::NotAnswering << DeviceStatus::AddressShared;
        // After it: the answer, whatever the row's flags.
        QTest::newRow("three-line VKR") << Case{true, false, false, TypeAnswer::SelectableMode, true}
                                        << "VKR (mode: 3-lines/free)"
                                        << "3-lines/free" << DeviceMark::None << DeviceStatus::Ok;
        QTest::newRow("two-line VKR") << Case{true, false, false, TypeAnswer::SelectableMode, false}
                                      << "VKR (mode: 2-lines)"
                                      << "2-lines" << DeviceMark::None << DeviceStatus::Ok;
        QTest::newRow("two-line model") << Case{true, false, false, TypeAnswer::FixedMode, true} << "VA/VB/VC"
                                        << "2-lines" << DeviceMark::None << DeviceStatus::Ok;
        QTest::newRow("unknown type") << Case{true, false, false, TypeAnswer::Unknown, true} << "????"
                                      << "" << DeviceMark::None << DeviceStatus::Ok;
    }
    void rowShows() {
        QFETCH(Case, row);
        QFETCH(QString, type);
        QFETCH(QString, mode);
        QFETCH(DeviceMark, mark);
        QFETCH(DeviceStatus, status);
        const comm::DeviceTable table = tableWith(row);
        DeviceListModel model(table);
        model.showTable();
        QCOMPARE(model.index(0, DeviceListModel::TypeColumn).data().toString(), type);
        QCOMPARE(model.index(0, DeviceListModel::IpColumn).data(DeviceListModel::MarkRole).value<DeviceMark>(), mark);
        // The window's further columns: the MAC as the module reports it, the router, the mode.
        QCOMPARE(model.index(0, DeviceListModel::MacColumn).data().toString(), QString("0.36.119.2.5.1"));
        QCOMPARE(model.index(0, DeviceListModel::RouterColumn).data().toString(), QString("10.0.0.254"));
        QCOMPARE(model.index(0, DeviceListModel::DisplayModeColumn).data().toString(), mode);
        const ListedDevice listed = model.device(0);
        QCOMPARE(listed.type, type.trimmed());  // the export drops the placeholder
        QCOMPARE(listed.displayMode, mode);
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
    void statusColumnWords() {
        QFETCH(DeviceStatus, status);
        QFETCH(QString, shown);
        QCOMPARE(DeviceListModel::shownStatusText(status), shown);
    }

    void columnTitles() {
        comm::DeviceTable table;
        DeviceListModel model(table);
        QStringList titles;
        for (int column = 0; column < model.columnCount(); ++column)
            titles << model.headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{"Price Checker's IP", "Server's IP", "Price Checker's type", "MAC", "Router's IP",
                                      "Display mode", "Status", "Reached"}));
    }

    void listsTheRowsInUseOnlyOnceShown() {
        comm::DeviceTable table;
        DeviceListModel model(table);
        for (int j = 1; j <= 3; ++j) table.row(j).ip = QString("10.0.0.%1").arg(j);
        QCOMPARE(model.rowCount(), 0);  // the table fills during discovery; the list waits for the sort
        model.showTable();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 8);
        QCOMPARE(model.index(2, DeviceListModel::IpColumn).data().toString(), QString("10.0.0.3"));
        QCOMPARE(model.headerData(DeviceListModel::TypeColumn, Qt::Horizontal).toString(),
                 QString("Price Checker's type"));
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
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        table.row(1).typeAnswer = TypeAnswer::FixedMode;
        model.typeChanged(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(0, DeviceListModel::TypeColumn));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(0, DeviceListModel::DisplayModeColumn));
        model.typeChanged(2);  // a row the list does not show
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(DeviceListModelTests)
#include "device_list_model_tests.moc"
