// Device table rows, discovery reply fields, the duplicate test and where the rows were found.
#include "comm/device_table.h"

#include "common/mac_address.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace comm {

DiscoveryFields parseDiscoveryFields(const QByteArray &reply) {
    DiscoveryFields fields;
    QString *targets[] = {&fields.mac, &fields.dataPort, &fields.flags};
    qsizetype start = 1;  // fields start after the leading "A"
    for (QString *target : targets) {
        if (start > reply.size()) break;  // a field that starts beyond the end is empty
        qsizetype slash = reply.indexOf('/', start);
        qsizetype end = slash < 0 ? reply.size() : slash;
        *target = QString::fromLatin1(reply.mid(start, end - start));
        if (slash < 0) break;
        start = slash + 1;
    }
    return fields;
}

bool reportsBadSettings(const DiscoveryFields &fields) {
    return fields.flags.size() >= 3 && fields.flags.at(2) == QLatin1Char('E');
}

bool hasModuleReplyForm(const QByteArray &reply) {
    if (!reply.startsWith('A')) return false;
    const qsizetype slash = reply.indexOf('/');
    return slash > 0 && common::isModuleMac(QString::fromLatin1(reply.mid(1, slash - 1)));
}

std::optional<common::DisplayMode> DeviceRow::displayMode() const {
    switch (typeAnswer) {
    case TypeAnswer::SelectableMode: return threeLine ? common::DisplayMode::ThreeLines : common::DisplayMode::TwoLines;
    case TypeAnswer::FixedMode: return common::DisplayMode::TwoLines;
    case TypeAnswer::NotAsked:
    case TypeAnswer::Unknown: break;
    }
    return std::nullopt;
}

void DeviceTable::clear() { rows_.fill(DeviceRow{}); }

int DeviceTable::count() const {
    int n = 0;
    while (n < Rows && rows_[n].inUse()) ++n;
    return n;
}

int DeviceTable::rowOf(const QString &mac) const {
    for (int n = 0; n < Rows && rows_[n].inUse(); ++n)
        if (rows_[n].mac == mac) return n + 1;
    return 0;
}

bool DeviceTable::isKnownMac(const QByteArray &reply) const {
    const QString mac = parseDiscoveryFields(reply).mac;
    if (mac.isEmpty()) return false;
    for (const DeviceRow &row : rows_) {
        if (row.mac.isEmpty()) break;
        if (row.mac == mac) return true;
    }
    return false;
}

DeviceTable::StoreResult DeviceTable::storeDiscoveryReply(const QByteArray &reply, const QString &sender,
                                                          int interfaceIndex, bool byAddress) {
    if (!hasModuleReplyForm(reply)) return StoreResult::NotAReply;
    // A second answer changes nothing: it may be the broadcast's, come late, or its own "X"
    // answered twice. A row once reached by its address stays so, as a unicast is what surely
    // reaches it (the assign broadcast may not).
    if (isKnownMac(reply)) return StoreResult::Known;
    for (DeviceRow &row : rows_) {
        if (!row.mac.isEmpty()) continue;
        const DiscoveryFields fields = parseDiscoveryFields(reply);
        row.mac = fields.mac;
        row.dataPort = fields.dataPort;
        row.badSettings = reportsBadSettings(fields);
        row.status = readModuleStatus(reply);
        row.ip = sender;
        row.interfaceIndex = interfaceIndex;
        row.reached = byAddress ? Reached::Address : Reached::Broadcast;
        return StoreResult::Stored;
    }
    return StoreResult::TableFull;
}

int DeviceTable::mostCommonInterface() const {
    // QHash has no dependable order, so this list decides ties: rows on interfaces 3, 2, 2, 3 give
    // 3.
    QList<int> order;  // interfaces in the order of their first row
    QHash<int, int> rowsOn;
    for (const DeviceRow &row : rows_) {
        if (!row.inUse() || row.interfaceIndex <= 0) continue;
        if (!rowsOn.contains(row.interfaceIndex)) order << row.interfaceIndex;
        ++rowsOn[row.interfaceIndex];
    }
    int best = 0;
    for (int index : order)
        if (best == 0 || rowsOn.value(index) > rowsOn.value(best)) best = index;
    return best;
}

bool DeviceTable::addressShared(int number) const {
    // The range is checked first because row() throws for a number outside 1 to 255.
    if (number < 1 || number > Rows || !row(number).inUse()) return false;
    const QString &ip = row(number).ip;
    // Unused rows have an empty IP and cannot match, since this row's IP is not empty.
    for (int other = 1; other <= Rows; ++other)
        if (other != number && row(other).ip == ip) return true;
    return false;
}

}  // namespace comm
