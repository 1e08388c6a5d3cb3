// The list order: by last octet first, 127 down to 0 and then 255 down to 128.
#include "mainwindow/device_sort.h"

#include <arpa/inet.h>
#include <array>
#include <utility>

namespace mainwindow {

std::int32_t sortKey(const QString &ip) {
    const in_addr_t value = ::inet_addr(ip.toLatin1().constData());
    // inet_addr keeps the first octet in the lowest byte; convert to host order explicitly
    // so the key is the same on any machine.
    const std::uint32_t networkOrder = ntohl(value);
    const std::uint32_t a = networkOrder >> 24, b = (networkOrder >> 16) & 0xff, c = (networkOrder >> 8) & 0xff,
                        d = networkOrder & 0xff;
    return static_cast<std::int32_t>((d << 24) | (c << 16) | (b << 8) | a);
}

void sortDeviceTable(comm::DeviceTable &table) {
    constexpr int last = comm::DeviceTable::Rows - 1;  // 254
    // Each row's key is computed once and moves with its row: the passes compare keys
    // tens of thousands of times.
    std::array<std::int32_t, comm::DeviceTable::Rows + 1> keys{};  // by row number
    for (int row = 1; row <= comm::DeviceTable::Rows; ++row)
        if (table.row(row).inUse()) keys[row] = sortKey(table.row(row).IP);
    for (int pass = 1; pass <= last; ++pass) {
        for (int k = last; k >= pass; --k) {
            comm::NumerIP &upper = table.row(k);
            comm::NumerIP &lower = table.row(k + 1);
            if (!upper.inUse() || !lower.inUse()) continue;
            if (keys[k] > keys[k + 1]) continue;
            std::swap(upper, lower);
            std::swap(keys[k], keys[k + 1]);
            if (upper.IP == lower.IP) upper.Answered = false;
        }
    }
}

}  // namespace mainwindow
