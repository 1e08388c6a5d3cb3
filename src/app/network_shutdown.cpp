#include "app/network_shutdown.h"

#include <QThread>

namespace app {

void shutDownNetwork(comm::Exchange &exchange, const comm::DeviceTable &table, LastWord word) {
    if (exchange.isClosing()) {
        exchange.shutDown();
        return;
    }
    exchange.beginClosing();
    // Every row, as an empty one does not end the walk.
    for (int row = 1; row <= comm::DeviceTable::Rows; ++row) {
        const comm::DeviceRow &device = table.row(row);
        if (device.ip.isEmpty()) continue;
        if (word == LastWord::Reboot)
            exchange.sendLastWord(device.ip, QByteArrayLiteral("E"), device.interfaceIndex);
        else if (device.loggedIn)
            exchange.sendLastWord(device.ip, QByteArrayLiteral("O"), device.interfaceIndex);
    }
    QThread::msleep(1);  // the datagrams leave before their socket closes
    exchange.shutDown();
}

}  // namespace app
