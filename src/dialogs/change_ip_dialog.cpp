// ChangeIpDialog: controls, captions, opening from the main list, Set and Cancel.
#include "dialogs/change_ip_dialog.h"

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "common/address_rules.h"
#include "controls/ip_address_edit.h"
#include "dialogs/password_prompt.h"
#include "mainwindow/device_list_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace dialogs {
namespace {

constexpr std::uint8_t AssignTries = 5;
constexpr int PauseBeforeRefreshMs = 100;

}  // namespace

ChangeIpDialog::ChangeIpDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands,
                               common::MessageBoxes &boxes, PasswordPrompt &passwords)
    : AddressDialog(main, commands, boxes, passwords, 294, 129) {
    setObjectName(QStringLiteral("changeIpDialog"));
    // Created in tab order: the address, Cancel, Set.
    addressEdit = new controls::IpAddressEdit(this);
    addressEdit->setObjectName(QStringLiteral("addressEdit"));
    addressEdit->move(77, 24);
    cancelButton = makeButton("cancelButton", 45, 64);
    setButton = makeButton("setButton", 165, 64);
    setButton->setDefault(true);
    setCancelButton(cancelButton);
    macLabel = new QLabel(this);
    macLabel->setObjectName(QStringLiteral("macLabel"));
    macLabel->move(24, 32);
    macLabel->hide();
    connect(setButton, &QPushButton::clicked, this, &ChangeIpDialog::assignAddress);
    connect(cancelButton, &QPushButton::clicked, this, &ChangeIpDialog::cancel);
    setCaptions();
}

void ChangeIpDialog::setCaptions() {
    setWindowTitle(tr("Change IP"));
    cancelButton->setText(tr("&Cancel"));
    setButton->setText(tr("&Set"));
}

void ChangeIpDialog::openForFocusedRow() {
    const int row = main_.focusedRow();
    if (row == 0) return;
    const comm::DeviceRow device = main_.table().row(row);  // a copy: asking the password runs events
    if (device.access == comm::ModuleAccess::PasswordNeeded && !exchange().modulePasswords().of(device.mac)) {
        const mainwindow::ScopedHold talking = main_.busy();
        if (!passwords_.openModule(&main_.dialogParent(), commands_, device.ip, device.mac)) return;
    }
    addressEdit->setAddressText(device.ip);
    macLabel->setText(device.mac);
    interfaceIndex_ = device.interfaceIndex;
    presentIp_ = device.ip;
    // The main window is not activated by the dialog's opening, nor by its closing
    // (the main window only takes the focus back from a hidden window): no refresh.
    exec();
}

void ChangeIpDialog::assignAddress() {
    if (running_) return;  // the exchange carries one request at a time
    if (!common::isHostAddress(addressEdit->addressText())) {
        boxes_.information(tr("Bad price checker's IP"));
        return;
    }
    {
        QScopedValueRollback<bool> run(running_, true);
        const comm::ReplyStatus status = commands_.assignModuleIp(addressEdit->addressText(), macLabel->text(),
                                                                  AssignTries, interfaceIndex_, presentIp_);
        if (exchange().isClosing()) return;
        if (status != comm::ReplyStatus::Accepted) {
            boxes_.information(comm::moduleErrorText(status));
            return;
        }
        exchange().pause(PauseBeforeRefreshMs);
        main_.refresh();  // the dialog stays on the screen until the list is rebuilt
    }
    done(QDialog::Accepted);
}

void ChangeIpDialog::cancel() {
    if (running_) return;
    {
        QScopedValueRollback<bool> run(running_, true);
        main_.refresh();
    }
    done(QDialog::Rejected);
}

}  // namespace dialogs
