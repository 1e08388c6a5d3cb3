// ChangeIpDialog: controls, captions, opening from the main list, Set and Cancel.
#include "dialogs/change_ip_dialog.h"

#include "comm/address_by_setting.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "common/address_rules.h"
#include "common/network_fit.h"
#include "controls/ip_address_edit.h"
#include "dialogs/job_wait.h"
#include "dialogs/password_prompt.h"
#include "mainwindow/device_list_window.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace dialogs {
namespace {

constexpr std::uint8_t AssignTries = 5;
constexpr int PauseBeforeRefreshMs = 100;
constexpr int OuterWidth = 294, OuterHeight = 129;
constexpr int RoutedNoteHeight = 44;  // three lines of the note under the buttons

}  // namespace

ChangeIpDialog::ChangeIpDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands,
                               common::MessageBoxes &boxes, PasswordPrompt &passwords)
    : AddressDialog(main, commands, boxes, passwords, OuterWidth, OuterHeight) {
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
    routedNote = new QLabel(this);
    routedNote->setObjectName(QStringLiteral("routedNote"));
    baseHeight_ = height();
    routedNote->setGeometry(8, baseHeight_ - 6, width() - 16, RoutedNoteHeight);
    routedNote->setWordWrap(true);
    routedNote->hide();
    connect(setButton, &QPushButton::clicked, this, &ChangeIpDialog::assignAddress);
    connect(cancelButton, &QPushButton::clicked, this, &ChangeIpDialog::cancel);
    setCaptions();
}

void ChangeIpDialog::setCaptions() {
    setWindowTitle(tr("Change IP"));
    cancelButton->setText(tr("&Cancel"));
    setButton->setText(tr("&Set"));
    routedNote->setText(tr("Found by its address, through a router: the price checker must still be reachable "
                           "through the router at its new address."));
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
    routerIp_ = device.routerIp;
    foundByAddress_ = device.reached == comm::Reached::Address;
    routedNote->setVisible(foundByAddress_);
    setFixedHeight(baseHeight_ + (foundByAddress_ ? RoutedNoteHeight : 0));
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
        if (foundByAddress_) {
            if (!changeBySetting(addressEdit->addressText())) return;
        } else {
            const comm::ReplyStatus status = waitForJob(commands_.assignModuleIp(
                addressEdit->addressText(), macLabel->text(), AssignTries, interfaceIndex_, presentIp_));
            if (exchange().isClosing()) return;
            if (status != comm::ReplyStatus::Accepted) {
                boxes_.information(comm::moduleErrorText(status));
                return;
            }
            waitForJob(exchange().sleep(PauseBeforeRefreshMs));
        }
        main_.refresh();  // the dialog stays on the screen until the list is rebuilt
    }
    done(QDialog::Accepted);
}

bool ChangeIpDialog::changeBySetting(const QString &newIp) {
    const QString mac = macLabel->text();
    const comm::PresentNetwork network = waitForJob(comm::readPresentNetwork(commands_, presentIp_, mac, routerIp_));
    if (exchange().isClosing()) return false;
    if (network.status != comm::ReplyStatus::Accepted) {
        boxes_.information(comm::moduleErrorText(network.status));
        return false;
    }
    const common::NewAddressVerdict verdict = common::judgeNewAddress(presentIp_, network.mask, network.router, newIp);
    if (verdict.refused()) {
        boxes_.information(verdict.reason);
        return false;
    }
    if (!verdict.reason.isEmpty() &&
        !boxes_.question(tr("Change IP"),
                         verdict.reason + QStringLiteral("\n\n") + tr("Give the price checker this address anyway?")))
        return false;
    const comm::AddressChange change =
        waitForJob(comm::giveAddressBySetting(commands_, presentIp_, mac, newIp, interfaceIndex_));
    if (exchange().isClosing()) return false;
    if (!change.succeeded()) {
        boxes_.information(change.message);
        return false;
    }
    return true;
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
