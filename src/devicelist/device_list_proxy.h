// The device list in the order the user asked for. Until a column is chosen the rows keep the
// program's own order (the device table's, after its sort); a chosen column sorts its
// addresses and MACs by their numbers, not as text, and its other texts in the user's
// language's order, with rows of equal value in the program's order. Whatever the order, a
// row of this model says which table row it shows: commands act on that device, never on a
// row number of the view. A find text narrows the rows to the price checkers whose address,
// server, MAC or name holds it; the MAC in the module's form or in any spelling a plan accepts.
// Qt Core only.
#pragma once

#include "devicelist/device_list_model.h"

#include <QSortFilterProxyModel>

namespace devicelist {

class DeviceListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DeviceListProxy(DeviceListModel *model, QObject *parent = nullptr);

    // The device table row that row `row` of this model shows, or 0 when it shows none.
    int tableRow(int row) const;
    // The row of this model that shows table row `tableRow`, or -1 when none does.
    int rowOfTableRow(int tableRow) const;
    // True while a column orders the rows.
    bool sorted() const { return sortColumn() >= 0; }

    // Shows only the rows that hold `text` (blanks around it ignored, any case); an empty text
    // shows every row.
    void setFindText(const QString &text);
    QString findText() const { return find_; }
    // True while a find text hides rows, or might.
    bool filtered() const { return !find_.isEmpty(); }
    // Whether a device with these fields holds the find text `text` (blanks already taken off).
    static bool holds(const QString &ip, const QString &serverIp, const QString &mac, const QString &name,
                      const QString &text);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    DeviceListModel *model_;
    QString find_;
};

}  // namespace devicelist
