// Fuzzing of the discovery reply handling: the reply fields, isKnownMac and the storing of
// new modules in the device table, from any sender, up to a full table.
//
// Input: a byte n (rows filled beforehand with modules 0.36.119.2.5.1 .. 0.36.119.2.5.n, n up to
// 255), then
// replies: a sender byte and a length-prefixed reply of up to 4096 bytes each.
#include "comm/device_table.h"
#include "fuzz_input.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using comm::DeviceTable;

namespace {

struct DeviceRowTexts {
    const QChar *ip;
    const QChar *mac;
};

const QString Senders[] = {"192.168.1.20", "192.168.1.21", "192.168.1.250", "10.0.0.1"};

// Rows in use from row 1 without a gap, nothing in use after them.
void checkRowsWithoutGaps(const DeviceTable &table) {
    const int n = table.count();
    FUZZ_CHECK(n >= 0 && n <= DeviceTable::Rows);
    for (int row = n + 1; row <= DeviceTable::Rows; ++row) FUZZ_CHECK(!table.row(row).inUse());
}

// A cheap summary of the rows other than `skip`: the storage of their IP and MAC texts, which
// stays where it is unless a row is written.
std::uint64_t fingerprint(const DeviceTable &table, int skip) {
    std::uint64_t sum = 0;
    for (int r = 1; r <= DeviceTable::Rows; ++r) {
        if (r == skip) continue;
        const DeviceRowTexts t{table.row(r).ip.constData(), table.row(r).mac.constData()};
        sum = sum * 1099511628211ull + reinterpret_cast<std::uintptr_t>(t.ip) +
              3 * reinterpret_cast<std::uintptr_t>(t.mac);
    }
    return sum;
}

// The form of a module's reply, judged without the program's own helper: "A", then six
// "."-separated runs of decimal digits, each worth at most 255, then "/".
bool looksLikeModuleReply(const QByteArray &reply) {
    if (!reply.startsWith('A')) return false;
    const qsizetype slash = reply.indexOf('/');
    if (slash < 0) return false;
    const QList<QByteArray> numbers = reply.mid(1, slash - 1).split('.');
    if (numbers.size() != 6) return false;
    for (const QByteArray &number : numbers) {
        if (number.isEmpty() || number.size() != qsizetype(std::strspn(number.constData(), "0123456789"))) return false;
        QByteArray significant = number;
        while (significant.size() > 1 && significant.startsWith('0')) significant.remove(0, 1);
        if (significant.size() > 3 || significant.toInt() > 255) return false;
    }
    return true;
}

void checkFields(const QByteArray &reply) {
    const comm::DiscoveryFields f = comm::parseDiscoveryFields(reply);
    for (const QString *field : {&f.mac, &f.dataPort, &f.flags}) FUZZ_CHECK(!field->contains('/'));
    // The fields are the reply's first three "/"-separated parts after its first character.
    const QByteArray rest = reply.mid(1);
    const QList<QByteArray> parts = rest.split('/');
    FUZZ_CHECK(f.mac == QString::fromLatin1(parts.value(0)));
    FUZZ_CHECK(f.dataPort == QString::fromLatin1(parts.value(1)));
    FUZZ_CHECK(f.flags == QString::fromLatin1(parts.value(2)));
    FUZZ_CHECK(comm::reportsBadSettings(f) == (f.flags.size() >= 3 && f.flags[2] == 'E'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    fuzzing::Input in(data, size);
    DeviceTable table;
    const int prefilled = in.byte() % (DeviceTable::Rows + 1);
    static const QStringList macs = [] {
        QStringList list;
        for (int row = 1; row <= DeviceTable::Rows; ++row) list << QStringLiteral("0.36.119.2.5.%1").arg(row);
        return list;
    }();
    for (int row = 1; row <= prefilled; ++row) {
        table.row(row).mac = macs[row - 1];
        table.row(row).ip = Senders[0];
    }
    for (int replies = 0; replies < 16 && !in.done(); ++replies) {
        const QString sender = Senders[in.byte() % 4];
        const QByteArray reply = in.text(4096);
        checkFields(reply);
        const bool moduleForm = looksLikeModuleReply(reply);
        FUZZ_CHECK(comm::hasModuleReplyForm(reply) == moduleForm);

        const bool known = table.isKnownMac(reply);
        const int freeRow = [&] {
            for (int row = 1; row <= DeviceTable::Rows; ++row)
                if (table.row(row).mac.isEmpty()) return row;
            return 0;
        }();
        const std::uint64_t others = fingerprint(table, freeRow);
        const QString freeRowIP = freeRow ? table.row(freeRow).ip : QString();
        const DeviceTable::StoreResult result = table.storeDiscoveryReply(reply, sender);
        checkRowsWithoutGaps(table);

        if (!moduleForm) {
            FUZZ_CHECK(result == DeviceTable::StoreResult::NotAReply);
        } else if (known) {
            FUZZ_CHECK(result == DeviceTable::StoreResult::Known);
            FUZZ_CHECK(!comm::parseDiscoveryFields(reply).mac.isEmpty());
        } else if (freeRow == 0) {
            FUZZ_CHECK(result == DeviceTable::StoreResult::TableFull);
        } else {
            FUZZ_CHECK(result == DeviceTable::StoreResult::Stored);
            const comm::DiscoveryFields f = comm::parseDiscoveryFields(reply);
            const comm::DeviceRow &row = table.row(freeRow);
            FUZZ_CHECK(row.ip == sender && row.mac == f.mac && row.dataPort == f.dataPort);
            FUZZ_CHECK(row.badSettings == comm::reportsBadSettings(f));
            // The module is known from now on; the other rows are untouched.
            FUZZ_CHECK(!f.mac.isEmpty() && table.isKnownMac(reply));
            FUZZ_CHECK(fingerprint(table, freeRow) == others);
            continue;
        }
        FUZZ_CHECK(fingerprint(table, freeRow) == others);
        if (freeRow) FUZZ_CHECK(table.row(freeRow).ip.constData() == freeRowIP.constData());
    }
    return 0;
}
