// The list of price checkers as every reader sees it: the window's list view, "Copy", "Save
// list..." and `pcconfig --list`. The one place that says what a row of the device table shows:
// its columns, its type text, its mark and their tool tips. List row k shows table row k + 1.
// Qt Core only.
#pragma once

#include "comm/device_table.h"
#include "devicelist/listed_device.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace devicelist {

// The small picture in front of a row's address.
enum class DeviceMark {
    None,
    NotAnswering,     // no answer to the address queries, busy, or an address another row shares
    InvalidSettings,  // the module reports invalid settings
    PasswordNeeded,   // the module refuses the empty log-in and no known password opened it
    ServerUnreached,  // otherwise fine, but the module keeps looking for its server by ARP
};

class DeviceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The classic three columns first; the window shows the MAC after the address and the
    // router, display mode and status columns when asked, how each row was reached once a row
    // was found by its address, the module's name once one has a name. New columns join at the
    // end: every reader finds the earlier ones where they were.
    enum Column {
        IpColumn,
        ServerColumn,
        TypeColumn,
        MacColumn,
        RouterColumn,
        DisplayModeColumn,
        StatusColumn,
        ReachedColumn,
        NameColumn,  // the device name; its tool tip gives the owner name
        OwnerNameColumn,
        ConnectionColumn,
        AddressSourceColumn,
        FirmwareColumn,
        ColumnCount
    };
    // The row's DeviceMark, in the address column; a view turns it into a picture. The
    // address column's tool tip says what the mark means.
    static constexpr int MarkRole = Qt::UserRole;

    // The type column's texts.
    static inline const QString TypePlaceholder = QStringLiteral("    ");  // answered, type not asked
    static inline const QString UnknownType = QStringLiteral("????");
    static inline const QString ThreeLineType = QStringLiteral("VKR (mode: 3-lines/free)");
    static inline const QString TwoLineType = QStringLiteral("VKR (mode: 2-lines)");
    static inline const QString FixedModeType = QStringLiteral("VA/VB/VC");

    explicit DeviceListModel(const comm::DeviceTable &table, QObject *parent = nullptr);

    // Lists the table's rows in use (after the sort), or nothing (while a refresh rebuilds the table).
    void showTable();
    void clear();
    // Row `tableRow`'s type answer has changed.
    void typeChanged(int tableRow);
    // Row `tableRow`'s details have come in (its addresses, its mark).
    void rowChanged(int tableRow);

    static int tableRow(int listRow) { return listRow + 1; }
    static int listRow(int tableRow) { return tableRow - 1; }
    QModelIndex indexOfTableRow(int tableRow, int column = IpColumn) const;

    // What the type column holds, in English as the export writes it; the window shows it
    // through shownTypeText, in the user's language.
    QString typeText(int tableRow) const;
    static QString shownTypeText(const QString &type);
    // The display mode and status columns in the user's language (the export keeps its words).
    static QString shownDisplayModeText(const QString &mode);
    static QString shownStatusText(DeviceStatus status);
    static QString shownReachedText(comm::Reached reached);
    static QString shownConnectionText(comm::Connection connection);
    static QString shownAddressSourceText(comm::AddressSource source);
    DeviceMark mark(int tableRow) const;
    // What the row's mark means, in a sentence; empty for a row without one.
    QString markToolTip(int tableRow) const;
    // A listed row as the export writes it, and every listed row.
    ListedDevice device(int listRow) const;
    QList<ListedDevice> devices() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const comm::DeviceTable &table_;
    int listed_ = 0;
};

}  // namespace devicelist
