// TForm5: controls, captions, the numbered run of assign broadcasts and Cancel.
#include "dialogs/set_all_ips_dialog.h"

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "common/message_boxes.h"
#include "controls/ripedit.h"
#include "dialogs/address_numbering.h"
#include "dialogs/host_address.h"
#include "mainwindow/device_list_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace dialogs {
namespace {

constexpr std::uint8_t AssignTries = 5;

}  // namespace

TForm5::TForm5(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands)
    : AddressDialog(main, commands, 322, 142) {
    setObjectName(QStringLiteral("Form5"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont labelFont = font();
    labelFont.setPixelSize(13);
    Label1->setFont(labelFont);
    Label1->move(104, 18);
    // Created in tab order: the address, Cancel, Set.
    IPPoczatkowe = new controls::TRIPEdit(this);
    IPPoczatkowe->setObjectName(QStringLiteral("IPPoczatkowe"));
    IPPoczatkowe->setGeometry(96, 40, 128, 20);
    IPPoczatkowe->setIPString(QStringLiteral("0.0.0.0"));
    bCofnij = makeButton("bCofnij", 45, 80);
    bZapisz = makeButton("bZapisz", 197, 80);
    bZapisz->setDefault(true);
    setCancelButton(bCofnij);
    connect(bZapisz, &QPushButton::clicked, this, &TForm5::bZapiszClick);
    connect(bCofnij, &QPushButton::clicked, this, &TForm5::bCofnijClick);
    FormCreate();
}

void TForm5::FormCreate() {
    setWindowTitle(QStringLiteral("Set IP's for all Price Checkers"));
    Label1->setText(QStringLiteral("Starting IP address:"));
    Label1->adjustSize();  // the label takes the width of its text
    bCofnij->setText(QStringLiteral("&Cancel"));
    bZapisz->setText(QStringLiteral("&Set"));
}

void TForm5::Button2Click() { exec(); }

void TForm5::bZapiszClick() {
    if (running_) return;  // the exchange carries one request at a time
    const QString start = IPPoczatkowe->IPString();
    // The rows taking part, in table order (the list's order after the last refresh).
    QStringList macs;
    const comm::DeviceTable &table = main_.table();
    for (int k = 1; k <= MaxNumberedRows && table.row(k).inUse(); ++k) macs << table.row(k).MAC;
    const QStringList addresses = numberedAddresses(start, int(macs.size()));
    // The whole run is checked before anything is sent: the last octet wraps, so a run
    // may reach a.b.c.255 or a.b.c.0, addresses no price checker can be reached at.
    if (!IsHostAddress(start) || !std::all_of(addresses.begin(), addresses.end(), IsHostAddress)) {
        common::messageBoxes().information(QStringLiteral("Bad beginning price checker's IP"));
        return;
    }
    {
        QScopedValueRollback<bool> run(running_, true);
        for (qsizetype k = 0; k < addresses.size(); ++k) {
            const std::uint8_t status = commands_.AssignModuleIP(addresses[k], macs[k], AssignTries);
            if (exchange().isClosing()) return;
            if (status != comm::ReplyStatus::Accepted) {
                common::messageBoxes().information(comm::ModuleErrorText(status));
                return;
            }
        }
        main_.refresh();  // the dialog stays on the screen until the list is rebuilt
    }
    done(QDialog::Accepted);
}

void TForm5::bCofnijClick() {
    if (running_) return;
    done(QDialog::Rejected);
    main_.dialogParent().update();
}

}  // namespace dialogs
