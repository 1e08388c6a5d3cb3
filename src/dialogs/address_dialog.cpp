// Frame, font, buttons and the key and close handling of the address dialogs.
#include "dialogs/address_dialog.h"

#include "comm/module_commands.h"
#include "mainwindow/device_list_window.h"
#include "operations/taken_addresses.h"
#include "plan/change_record.h"

#include <QKeyEvent>
#include <QPushButton>

namespace dialogs {
namespace {

// A window with a standard frame and caption is 8 pixels wider and 27 taller than its
// client area (as the main window).
constexpr int FrameWidth = 8;
constexpr int FrameHeight = 27;

}  // namespace

AddressDialog::AddressDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands,
                             common::MessageBoxes &boxes, PasswordPrompt &passwords, int outerWidth, int outerHeight)
    : QDialog(&main.dialogParent()), main_(main), commands_(commands), boxes_(boxes), passwords_(passwords) {
    // With the main window as parent the dialog opens centred over it.
    setFixedSize(outerWidth - FrameWidth, outerHeight - FrameHeight);
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);
}

QPushButton *AddressDialog::makeButton(const char *name, int x, int y) {
    auto *button = new QPushButton(this);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(x, y, 75, 25);
    return button;
}

comm::Exchange &AddressDialog::exchange() { return commands_.exchange(); }

void AddressDialog::recordMove(const QString &command, const QString &mac, const QString &oldIp, const QString &newIp,
                               bool moved, const QString &message) {
    if (!record_) return;
    plan::ReportRow &row = record_->add(command, mac);
    row.value(plan::Setting::Ip) = {oldIp, newIp};
    row.result = moved ? plan::LineResult::Ok : plan::LineResult::Failed;
    row.message = message;
}

QString AddressDialog::whyTaken(int row, const QString &newIp, const QSet<QString> &leaving) const {
    const comm::DeviceRow &device = main_.table().row(row);
    const operations::TakenAddresses taken(operations::TakenAddresses::listedIn(main_.table()), interfaces_());
    return taken.whyTaken({device.mac, newIp, device.interfaceIndex, device.reached == comm::Reached::Address},
                          leaving);
}

void AddressDialog::keyPressEvent(QKeyEvent *event) {
    if (event->matches(QKeySequence::Cancel) && cancelButton_) {
        if (cancelButton_->isEnabled()) cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void AddressDialog::reject() {
    if (running_) return;
    QDialog::reject();
}

}  // namespace dialogs
