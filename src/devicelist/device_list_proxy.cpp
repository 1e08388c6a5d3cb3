// The list's sort by a column and its find.
#include "devicelist/device_list_proxy.h"

#include "common/decimal_octets.h"
#include "common/dotted_quad.h"
#include "common/mac_address.h"

#include <algorithm>
#include <compare>

namespace devicelist {
namespace {

// Texts that hold no value of the column (an address not read, a MAC not in the module's
// form) come before every value, and among themselves in text order.
template <class Value>
std::weak_ordering compareValues(const std::optional<Value> &left, const std::optional<Value> &right) {
    if (left && right) return *left <=> *right;
    return bool(left) <=> bool(right);
}

std::optional<std::uint32_t> addressValue(const QString &text) {
    // Numerically: 10.0.0.9 before 10.0.0.10, 192.168.1.5 before 192.168.1.200.
    if (text.isEmpty()) return std::nullopt;
    return common::parseDottedQuad(text);
}

std::optional<std::uint64_t> macValue(const QString &text) {
    const std::optional<QList<int>> bytes = common::decimalOctets(text.trimmed(), 6);
    if (!bytes) return std::nullopt;
    std::uint64_t value = 0;
    for (int byte : *bytes) value = value << 8 | std::uint64_t(byte);
    return value;
}

}  // namespace

DeviceListProxy::DeviceListProxy(DeviceListModel *model, QObject *parent)
    : QSortFilterProxyModel(parent), model_(model) {
    setSourceModel(model);
    // A type found during a refresh moves its row when the list is sorted by type.
    setDynamicSortFilter(true);
}

int DeviceListProxy::tableRow(int row) const {
    const QModelIndex source = mapToSource(index(row, 0));
    return source.isValid() ? DeviceListModel::tableRow(source.row()) : 0;
}

int DeviceListProxy::rowOfTableRow(int tableRow) const {
    const QModelIndex shown = mapFromSource(model_->indexOfTableRow(tableRow));
    return shown.isValid() ? shown.row() : -1;
}

void DeviceListProxy::setFindText(const QString &text) {
    const QString find = text.trimmed();
    if (find == find_) return;
    find_ = find;
    invalidateRowsFilter();
}

bool DeviceListProxy::holds(const QString &ip, const QString &serverIp, const QString &mac, const QString &name,
                            const QString &text) {
    if (text.isEmpty()) return true;
    const auto has = [&text](const QString &field) { return field.contains(text, Qt::CaseInsensitive); };
    if (has(ip) || has(serverIp) || has(name)) return true;
    const QStringList spellings = common::macSpellings(mac);
    return std::any_of(spellings.begin(), spellings.end(), has);
}

bool DeviceListProxy::filterAcceptsRow(int sourceRow, const QModelIndex &) const {
    if (find_.isEmpty()) return true;
    const auto field = [&](int column) { return model_->index(sourceRow, column).data().toString(); };
    return holds(field(DeviceListModel::IpColumn), field(DeviceListModel::ServerColumn),
                 field(DeviceListModel::MacColumn), field(DeviceListModel::NameColumn), find_);
}

bool DeviceListProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const {
    const QString a = left.data().toString(), b = right.data().toString();
    std::weak_ordering order = std::weak_ordering::equivalent;
    switch (left.column()) {
    case DeviceListModel::IpColumn:
    case DeviceListModel::ServerColumn:
    case DeviceListModel::RouterColumn: order = compareValues(addressValue(a), addressValue(b)); break;
    case DeviceListModel::MacColumn: order = compareValues(macValue(a), macValue(b)); break;
    default: break;
    }
    if (order != std::weak_ordering::equivalent) return order < 0;
    if (const int byText = QString::localeAwareCompare(a.trimmed(), b.trimmed()); byText != 0) return byText < 0;
    // Equal rows stay in the program's order, in either direction (a descending sort asks
    // with the two rows exchanged).
    return sortOrder() == Qt::AscendingOrder ? left.row() < right.row() : left.row() > right.row();
}

}  // namespace devicelist
