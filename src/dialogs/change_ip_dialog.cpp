// ChangeIpDialog: controls, captions, opening from the main list, Set and Cancel.
#include "dialogs/change_ip_dialog.h"

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/tries.h"
#include "common/address_rules.h"
#include "common/network_fit.h"
#include "controls/ip_address_edit.h"
#include "dialogs/first_field.h"
#include "dialogs/job_wait.h"
#include "dialogs/password_prompt.h"
#include "mainwindow/device_list_window.h"
#include "operations/new_address.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

namespace dialogs {
namespace {

constexpr int OuterWidth = 294, OuterHeight = 129;
constexpr int RoutedNoteHeight = 44;  // three lines of the note under the buttons

// The command's name in the record of changes.
QString recordName() { return QStringLiteral("Change IP"); }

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
    moduleLabel = new QLabel(this);
    moduleLabel->setObjectName(QStringLiteral("moduleLabel"));
    moduleLabel->setGeometry(4, 4, width() - 8, 16);
    moduleLabel->setAlignment(Qt::AlignCenter);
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
    moduleLabel->setText(tr("%1 (MAC %2)").arg(device.ip, device.mac));
    row_ = row;
    interfaceIndex_ = device.interfaceIndex;
    presentIp_ = device.ip;
    routerIp_ = device.routerIp;
    foundByAddress_ = device.reached == comm::Reached::Address;
    onDhcp_ = device.status.addressSource == comm::AddressSource::Dhcp;
    routedNote->setVisible(foundByAddress_);
    setFixedHeight(baseHeight_ + (foundByAddress_ ? RoutedNoteHeight : 0));
    startInFirstField(addressEdit);
    // The main window is not activated by the dialog's opening, nor by its closing
    // (the main window only takes the focus back from a hidden window): no refresh.
    exec();
}

void ChangeIpDialog::assignAddress() {
    if (running_) return;  // one new address at a time
    const QString newIp = addressEdit->addressText();
    if (!common::isHostAddress(newIp)) {
        boxes_.information(tr("Bad price checker's IP"));
        return;
    }
    // Nothing is sent for an address that something else holds.
    if (const QString taken = whyTaken(row_, newIp); !taken.isEmpty()) {
        boxes_.information(taken);
        return;
    }
    // DHCP gives the module its address again at its next restart: nothing is sent unless the
    // user wants the address for that long.
    if (onDhcp_ && newIp != presentIp_ &&
        !boxes_.question(tr("Change IP"),
                         dhcpText() + QStringLiteral("\n\n") + tr("Give the price checker this address anyway?")))
        return;
    {
        QScopedValueRollback<bool> run(running_, true);
        const operations::AddressMove move{presentIp_,      macLabel->text(), newIp, interfaceIndex_,
                                           foundByAddress_, routerIp_,        {}};
        // A module found by its address keeps an address of its network unless the user says so.
        const operations::MoveCheck check = waitForJob(operations::checkMove(commands_, move));
        if (check.status == comm::ReplyStatus::NotSent) return;  // the program is closing
        if (check.status != comm::ReplyStatus::Accepted || check.verdict.refused()) {
            boxes_.information(check.message());
            return;
        }
        if (!check.verdict.reason.isEmpty() &&
            !boxes_.question(tr("Change IP"), check.verdict.reason + QStringLiteral("\n\n") +
                                                  tr("Give the price checker this address anyway?")))
            return;
        const operations::MoveResult result = waitForJob(operations::giveNewAddress(commands_, move));
        if (result.status == comm::ReplyStatus::NotSent) return;  // the program is closing
        recordMove(recordName(), move.mac, presentIp_, newIp, result.moved(), result.message);
        if (!result.moved()) {
            boxes_.information(result.message);
            main_.tellDone(tr("%1 was not given %2: %3").arg(presentIp_, newIp, result.message));
            return;
        }
        if (!foundByAddress_ && !waitForJob(exchange().sleep(comm::tries::PauseBeforeRefreshMs))) return;
        main_.refresh();
        main_.tellDone(tr("%1 is now %2").arg(presentIp_, newIp));
    }
    done(QDialog::Accepted);
}

QString ChangeIpDialog::dhcpText() {
    return tr("The price checker takes its address from DHCP: it keeps a new address only until its next "
              "restart, when the DHCP server gives it one again.");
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
