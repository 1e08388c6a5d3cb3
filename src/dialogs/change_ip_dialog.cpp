// TForm3: controls, captions, opening from the main list, Set and Cancel.
#include "dialogs/change_ip_dialog.h"

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "common/message_boxes.h"
#include "controls/ripedit.h"
#include "dialogs/host_address.h"
#include "mainwindow/device_list_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace dialogs {
namespace {

constexpr std::uint8_t AssignTries = 5;
constexpr int PauseBeforeRefreshMs = 100;

}  // namespace

TForm3::TForm3(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands)
    : AddressDialog(main, commands, 294, 129) {
    setObjectName(QStringLiteral("Form3"));
    // Created in tab order: the address, Cancel, Set.
    reIP = new controls::TRIPEdit(this);
    reIP->setObjectName(QStringLiteral("reIP"));
    reIP->move(77, 24);
    bCofnij = makeButton("bCofnij", 45, 64);
    bZapisz = makeButton("bZapisz", 165, 64);
    bZapisz->setDefault(true);
    setCancelButton(bCofnij);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(24, 32);
    Label2->hide();
    connect(bZapisz, &QPushButton::clicked, this, &TForm3::bZapiszClick);
    connect(bCofnij, &QPushButton::clicked, this, &TForm3::bCofnijClick);
    FormCreate();
}

void TForm3::FormCreate() {
    setWindowTitle(QStringLiteral("Change IP"));
    bCofnij->setText(QStringLiteral("&Cancel"));
    bZapisz->setText(QStringLiteral("&Set"));
}

void TForm3::lbIPClick() {
    const int row = main_.focusedRow();
    if (row == 0) return;
    const comm::NumerIP &device = main_.table().row(row);
    reIP->setIPString(device.IP);
    Label2->setText(device.MAC);
    // The main window is not activated by the dialog's opening, nor by its closing
    // (the main window only takes the focus back from a hidden window): no refresh.
    exec();
}

void TForm3::bZapiszClick() {
    if (running_) return;  // the exchange carries one request at a time
    if (!IsHostAddress(reIP->IPString())) {
        common::messageBoxes().information(QStringLiteral("Bad price checker's IP"));
        return;
    }
    {
        QScopedValueRollback<bool> run(running_, true);
        const std::uint8_t status = commands_.AssignModuleIP(reIP->IPString(), Label2->text(), AssignTries);
        if (exchange().isClosing()) return;
        if (status != comm::ReplyStatus::Accepted) {
            common::messageBoxes().information(comm::ModuleErrorText(status));
            return;
        }
        exchange().pause(PauseBeforeRefreshMs);
        main_.refresh();  // the dialog stays on the screen until the list is rebuilt
    }
    done(QDialog::Accepted);
}

void TForm3::bCofnijClick() {
    if (running_) return;
    {
        QScopedValueRollback<bool> run(running_, true);
        main_.refresh();
    }
    done(QDialog::Rejected);
}

}  // namespace dialogs
