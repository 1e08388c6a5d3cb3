// Numbering of the "&Auto IP" run with inet_addr and inet_ntoa.
#include "dialogs/address_numbering.h"

#include <arpa/inet.h>

#include <algorithm>

namespace dialogs {

QStringList numberedAddresses(const QString &start, int rows) {
    in_addr address{};
    address.s_addr = inet_addr(start.toLatin1().constData());
    // In memory the address is in network order: its last byte is the last octet.
    auto *octets = reinterpret_cast<unsigned char *>(&address.s_addr);
    QStringList addresses;
    for (int k = 0; k < std::clamp(rows, 0, MaxNumberedRows); ++k) {
        addresses << QString::fromLatin1(inet_ntoa(address));
        ++octets[3];  // wraps from 255 to 0
    }
    return addresses;
}

}  // namespace dialogs
