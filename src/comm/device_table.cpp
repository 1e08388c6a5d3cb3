// Device table rows, discovery reply fields, the duplicate test and where the rows were found.
#include "comm/device_table.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace comm {

DiscoveryFields parseDiscoveryFields(const QByteArray &reply) {
    DiscoveryFields fields;
    QString *targets[] = {&fields.mac, &fields.second, &fields.third};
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
    return fields.third.size() >= 3 && fields.third.at(2) == QLatin1Char('E');
}

bool isModuleMAC(const QString &text) {
    const QStringList numbers = text.split(QLatin1Char('.'));
    if (numbers.size() != 6) return false;
    for (const QString &number : numbers) {
        if (number.isEmpty()) return false;
        int value = 0;
        for (const QChar c : number) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
            value = value * 10 + (c.unicode() - '0');
            if (value > 255) return false;  // also keeps a long run of digits from overflowing
        }
    }
    return true;
}

bool hasModuleReplyForm(const QByteArray &reply) {
    if (!reply.startsWith('A')) return false;
    const qsizetype slash = reply.indexOf('/');
    return slash > 0 && isModuleMAC(QString::fromLatin1(reply.mid(1, slash - 1)));
}

void DeviceTable::clear() { rows_.fill(NumerIP{}); }

int DeviceTable::count() const {
    int n = 0;
    while (n < Rows && rows_[n].inUse()) ++n;
    return n;
}

bool DeviceTable::IsKnownMAC(const QByteArray &reply) const {
    const QString mac = parseDiscoveryFields(reply).mac;
    if (mac.isEmpty()) return false;
    for (const NumerIP &row : rows_) {
        if (row.MAC.isEmpty()) break;
        if (row.MAC == mac) return true;
    }
    return false;
}

DeviceTable::StoreResult DeviceTable::storeDiscoveryReply(const QByteArray &reply, const QString &sender,
                                                          int interfaceIndex) {
    if (!hasModuleReplyForm(reply)) return StoreResult::NotAReply;
    if (IsKnownMAC(reply)) return StoreResult::Known;
    for (NumerIP &row : rows_) {
        if (!row.MAC.isEmpty()) continue;
        const DiscoveryFields fields = parseDiscoveryFields(reply);
        row.MAC = fields.mac;
        row.SecondField = fields.second;
        row.BadSettings = reportsBadSettings(fields);
        row.IP = sender;
        row.InterfaceIndex = interfaceIndex;
        return StoreResult::Stored;
    }
    return StoreResult::TableFull;
}

int DeviceTable::interfaceOfMAC(const QString &mac) const {
    for (const NumerIP &row : rows_)
        if (row.inUse() && !mac.isEmpty() && row.MAC == mac) return row.InterfaceIndex;
    return 0;
}

int DeviceTable::mostCommonInterface() const {
    QList<int> order;  // interfaces in the order of their first row
    QHash<int, int> rowsOn;
    for (const NumerIP &row : rows_) {
        if (!row.inUse() || row.InterfaceIndex <= 0) continue;
        if (!rowsOn.contains(row.InterfaceIndex)) order << row.InterfaceIndex;
        ++rowsOn[row.InterfaceIndex];
    }
    int best = 0;
    for (int index : order)
        if (best == 0 || rowsOn.value(index) > rowsOn.value(best)) best = index;
    return best;
}

bool DeviceTable::addressShared(int number) const {
    if (number < 1 || number > Rows || !row(number).inUse()) return false;
    const QString &ip = row(number).IP;
    for (int other = 1; other <= Rows; ++other)
        if (other != number && row(other).IP == ip) return true;
    return false;
}

}  // namespace comm
