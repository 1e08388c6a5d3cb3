// The program as main() builds it, for the fault scenarios: the exchange over real sockets,
// the device detail queries and the main window, with its list read back as texts.
#pragma once

#include "comm/exchange.h"
#include "comm/udp_endpoint.h"
#include "mainwindow/device_detail_queries.h"
#include "mainwindow/main_window.h"

#include <QTreeWidget>

namespace faults {

struct ProgramUnderTest {
    comm::Exchange exchange{std::make_unique<comm::UdpEndpoint>(1154, true),
                            std::make_unique<comm::UdpEndpoint>(comm::CheckerPort, false)};
    mainwindow::DeviceDetailQueries details{exchange};
    mainwindow::TForm1 form{exchange};

    ProgramUnderTest() { form.setDeviceDetails(&details); }

    // Column `column` of every listed item, in list order.
    QStringList listed(int column = 0) const {
        QStringList texts;
        for (int i = 0; i < form.lvIP->topLevelItemCount(); ++i) texts << form.lvIP->topLevelItem(i)->text(column);
        return texts;
    }
    // The listed item of one address: its three columns, or nothing.
    QStringList itemOf(const QString &ip) const {
        for (int i = 0; i < form.lvIP->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = form.lvIP->topLevelItem(i);
            if (item->text(0) == ip) return {item->text(0), item->text(1), item->text(2)};
        }
        return {};
    }
};

}  // namespace faults
