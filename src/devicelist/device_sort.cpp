// The list order: by last octet first, 127 down to 0 and then 255 down to 128.
#include "devicelist/device_sort.h"

#include "common/dotted_quad.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace devicelist {

std::int32_t sortKey(const QString &ip) {
    // A text that is no address keys as inet_addr's all-ones value, -1.
    const std::uint32_t address = common::parseDottedQuad(ip).value_or(common::AllOnesAddress);
    return static_cast<std::int32_t>(common::firstOctetLowest(address));
}

void sortDeviceTable(comm::DeviceTable &table) {
    constexpr int last = comm::DeviceTable::Rows - 1;  // 254
    // Each row's key is computed once and moves with its row: the passes compare keys
    // tens of thousands of times.
    std::array<std::int32_t, comm::DeviceTable::Rows + 1> keys{};  // by row number
    for (int row = 1; row <= comm::DeviceTable::Rows; ++row)
        if (table.row(row).inUse()) keys[row] = sortKey(table.row(row).ip);
    for (int pass = 1; pass <= last; ++pass) {
        for (int k = last; k >= pass; --k) {
            comm::DeviceRow &upper = table.row(k);
            comm::DeviceRow &lower = table.row(k + 1);
            if (!upper.inUse() || !lower.inUse()) continue;
            if (keys[k] > keys[k + 1]) continue;
            std::swap(upper, lower);
            std::swap(keys[k], keys[k + 1]);
            if (upper.ip == lower.ip) upper.answered = false;
        }
    }
}

void orderDeviceTable(comm::DeviceTable &table) {
    const int count = table.count();
    std::vector<comm::DeviceRow> rows;
    rows.reserve(std::size_t(count));
    for (int row = 1; row <= count; ++row) rows.push_back(table.row(row));
    std::stable_sort(rows.begin(), rows.end(),
                     [](const comm::DeviceRow &a, const comm::DeviceRow &b) { return sortKey(a.ip) > sortKey(b.ip); });
    for (int row = 1; row <= count; ++row) table.row(row) = rows[std::size_t(row - 1)];
}

}  // namespace devicelist
