// TForm2's openings from the main window: for one price checker (double-click and
// "&Set"), for all of them ("S&et all"), and the return to factory settings offered
// instead to a module that reports invalid settings.
#include "dialogs/settings_dialog.h"

#include "comm/factory_return.h"
#include "comm/module_commands.h"
#include "common/message_boxes.h"
#include "controls/ripedit.h"
#include "dialogs/radio_group.h"
#include "mainwindow/device_list_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dialogs {
namespace {

constexpr std::uint8_t MaskTries = 3;

}  // namespace

void TForm2::lvIPDblClick() {
    mIPSpr->setEnabled(true);
    const int row = main_.focusedRow();
    if (row == 0 || !main_.table().row(row).inUse()) return;
    // Whichever of two modules at one address answers ARP takes each command: a write or a
    // factory return would leave both half changed. "&Change IP" reaches one by its MAC.
    if (main_.table().addressShared(row)) {
        common::messageBoxes().information(SharedAddressText);
        return;
    }
    // A copy: the waits below run events.
    const comm::NumerIP device = main_.table().row(row);
    if (device.BadSettings) {
        offerFactoryReturn(row);
        return;
    }
    if (!device.Answered) {
        main_.openChangeIP(row);  // "&Change IP" for a module that did not answer
        return;
    }
    {
        // Until the dialog is shown modally it is not closed, "&Set" does nothing and the
        // main window's commands are refused.
        const Conversation talking(*this);
        show();
        for (QWidget *shown : std::initializer_list<QWidget *>{Button2, Label11, Label2, eMac, mIPSpr}) shown->show();
        for (QCheckBox *box : {cbZmien1, cbZmien2, cbZmien3}) box->hide();
        eMac->setText(device.MAC);
        eMac->setEnabled(false);
        mIPSpr->setText(device.IP);
        mIPSerw->setIPString(device.ServerIP);  // the same as writing inet_addr of the text
        mRIP->setIPString(device.RouterIP);

        QString mask;  // stays empty when the read fails
        commands_.GetSubnetMask(mask, device.IP, MaskTries);
        if (commands_.exchange().isClosing()) {
            hide();
            return;
        }
        rgTryb->setVisible(device.ModeSelectable);
        Label9->setVisible(device.ModeSelectable);
        if (device.ModeSelectable) rgTryb->setItemIndex(device.ThreeLine ? 0 : 1);
        mSubnet->setIPString(mask);
        mIPSpr->setEnabled(false);

        // A modal display needs a hidden dialog; the main window taking the focus back
        // meanwhile does not refresh the list.
        const mainwindow::ScopedHold noRefresh = main_.suppressActivationRefresh();
        hide();
    }
    exec();
}

void TForm2::bUstawClick() {
    setWindowTitle(QStringLiteral("           Price Checker's configuration"));
    if (main_.focusedRow() != 0) lvIPDblClick();
}

void TForm2::bUstawWszClick() {
    if (main_.focusedRow() == 0) return;
    const comm::DeviceTable &table = main_.table();
    for (int k = 1; k <= comm::DeviceTable::Rows; ++k) {
        if (table.addressShared(k)) {
            common::messageBoxes().information(SharedAddressText);
            return;
        }
    }
    for (int k = 1; k <= comm::DeviceTable::Rows; ++k) {
        if (table.row(k).inUse() && !table.row(k).Answered) {
            common::messageBoxes().information(
                QStringLiteral("Not all price checkers have proper IP - function unaccessed"));
            return;
        }
    }
    setWindowTitle(QStringLiteral("Global settings for all price checkers"));
    for (QWidget *hidden : std::initializer_list<QWidget *>{Label11, Label2, mIPSpr, eMac}) hidden->hide();
    for (QCheckBox *box : {cbZmien1, cbZmien2, cbZmien3}) {
        box->show();
        box->setChecked(true);
    }
    for (controls::TRIPEdit *field : {mIPSerw, mSubnet, mRIP}) field->setIPAddress(0);
    // The mode group, its label and "&Cancel" stay as the last opening left them.
    exec();
}

void TForm2::offerFactoryReturn(int row) {
    const QString ip = main_.table().row(row).IP;
    if (!common::messageBoxes().question(QStringLiteral("Error"),
                                         QStringLiteral("Some settings are invalid. Do you want to solve this problem "
                                                        "by return to default factory settings?")))
        return;
    {
        const Conversation talking(*this);
        const std::uint8_t status = comm::ReturnToFactorySettings(commands_, ip);
        if (commands_.exchange().isClosing()) return;
        if (status != 0) {
            common::messageBoxes().information(comm::ModuleErrorText(status));
            return;
        }
    }
    // The list is rebuilt; the item at the same place is opened, as by "&Set".
    main_.refresh();
    main_.openSet(row);
}

}  // namespace dialogs
