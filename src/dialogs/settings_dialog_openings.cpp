// SettingsDialog's openings from the main window: for one price checker (double-click and
// "&Set"), for all of them ("S&et all"), and the return to factory settings offered
// instead to a module that reports invalid settings.
#include "dialogs/settings_dialog.h"

#include "comm/factory_return.h"
#include "comm/module_commands.h"
#include "comm/tries.h"
#include "controls/ip_address_edit.h"
#include "dialogs/first_field.h"
#include "dialogs/job_wait.h"
#include "dialogs/radio_group.h"
#include "mainwindow/device_list_window.h"
#include "plan/change_record.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dialogs {
namespace {

constexpr std::uint8_t MaskTries = comm::tries::MaskRead;

}  // namespace

void SettingsDialog::openFromList() {
    ipEdit->setEnabled(true);
    const int row = main_.focusedRow();
    if (row == 0 || !main_.table().row(row).inUse()) return;
    // Whichever of two modules at one address answers ARP takes each command: a write or a
    // factory return would leave both half changed. "&Change IP" reaches one by its MAC.
    if (main_.table().addressShared(row)) {
        boxes_.information(sharedAddressText());
        return;
    }
    // A copy: the waits below run events.
    const comm::DeviceRow device = main_.table().row(row);
    if (device.badSettings) {
        offerFactoryReturn(row);
        return;
    }
    if (device.access == comm::ModuleAccess::PasswordNeeded) {
        openWithPassword(row);
        return;
    }
    if (!device.answered) {
        emit changeIpNeeded(row);
        return;
    }
    {
        // Until the mask is read the dialog is not closed, "&Set" does nothing and the main
        // window's commands are refused.
        const Conversation talking(*this);
        // Modal from this first show (the dialog is modal from its creation): the window manager
        // maps it once, and exec() below only runs its modal display. Hiding and showing it again
        // within milliseconds races with the manager's handling of the first map, which can lose
        // the window and leave an invisible modal dialog. Its size is set first, so that it opens
        // centred.
        showNameRow(true);
        show();
        for (QWidget *shown : std::initializer_list<QWidget *>{cancelButton, macLabel, ipLabel, macEdit, ipEdit})
            shown->show();
        leftOutNote->hide();
        forAll_ = false;
        for (QCheckBox *box : {writeServerCheck, writeMaskCheck, writeRouterCheck}) box->hide();
        macEdit->setText(device.mac);
        macEdit->setEnabled(false);
        ipEdit->setText(device.ip);
        // The name as the module's discovery reply gave it, shown as text.
        shownName_ = device.status.deviceName;
        nameEdit->setText(shownName_);
        serverEdit->setAddressText(device.serverIp);  // the same as writing inet_addr of the text

        // A router the refresh did not read (a module opened with its password since) is read here,
        // as the mask.
        QString router = device.routerIp;
        if (router.isEmpty())
            router = waitForJob(commands_.readSetting(device.ip, "GGI", MaskTries, device.mac)).valueOr(router);
        routerEdit->setAddressText(router);
        // Stays empty when the read fails.
        const comm::ModuleCommands::ReadResult mask =
            waitForJob(commands_.readSubnetMask(device.ip, MaskTries, device.mac));
        if (mask.status == comm::ReplyStatus::NotSent) {  // the program is closing
            hide();
            return;
        }
        modeGroup->setVisible(device.modeSelectable);
        modeLabel->setVisible(device.modeSelectable);
        if (device.modeSelectable) modeGroup->setItemIndex(device.threeLine ? 0 : 1);
        maskEdit->setAddressText(mask.value);
        readMask_ = mask.value;
        ipEdit->setEnabled(false);
    }
    startInFirstField(routerEdit);
    exec();
}

void SettingsDialog::openFromSetButton() {
    setWindowTitle(QString(11, QLatin1Char(' ')) + tr("Price Checker's configuration"));
    if (main_.focusedRow() != 0) openFromList();
}

void SettingsDialog::openForAll() {
    if (main_.focusedRow() == 0) return;
    const comm::DeviceTable &table = main_.table();
    // Two or more selected: those; otherwise every listed one.
    QList<int> chosen = main_.selectedRows();
    const bool selection = chosen.size() >= 2;
    if (!selection) {
        chosen.clear();
        for (int k = 1; k <= comm::DeviceTable::Rows && table.row(k).inUse(); ++k) chosen << k;
    }
    for (int k : std::as_const(chosen)) {
        if (table.addressShared(k)) {
            boxes_.information(sharedAddressText());
            return;
        }
    }
    // One that did not answer the detail queries is left out, and named; a module whose
    // password is needed is asked for it when "&Set" writes.
    allRows_.clear();
    QStringList leftOut;
    for (int k : std::as_const(chosen)) {
        const comm::DeviceRow &row = table.row(k);
        if (!row.answered && row.access != comm::ModuleAccess::PasswordNeeded)
            leftOut << row.ip;
        else
            allRows_ << k;
    }
    leftOutRows_ = int(leftOut.size());
    if (allRows_.isEmpty()) {
        boxes_.information(tr("None of these price checkers answers: there is nothing to write"));
        return;
    }
    forAll_ = true;
    setWindowTitle(selection ? tr("Global settings for %n selected price checkers", "", int(chosen.size()))
                             : tr("Global settings for all price checkers"));
    for (QWidget *hidden : std::initializer_list<QWidget *>{macLabel, ipLabel, ipEdit, macEdit}) hidden->hide();
    showNameRow(false);  // names are given one price checker at a time
    leftOutNote->setText(leftOut.isEmpty() ? QString()
                                           : tr("Left out, not answering: %1").arg(leftOut.join(QStringLiteral(", "))));
    leftOutNote->setVisible(!leftOut.isEmpty());
    cancelButton->show();
    for (QCheckBox *box : {writeServerCheck, writeMaskCheck, writeRouterCheck}) {
        box->show();
        box->setChecked(true);
    }
    for (controls::IpAddressEdit *field : {serverEdit, maskEdit, routerEdit}) field->setAddress(0);
    // The mode group and its label stay as the last opening left them.
    startInFirstField(routerEdit);
    exec();
}

void SettingsDialog::offerFactoryReturn(int row) {
    const QString ip = main_.table().row(row).ip;
    const QString mac = main_.table().row(row).mac;
    if (!boxes_.question(tr("Error"), tr("Some settings are invalid. Do you want to solve this problem "
                                         "by return to default factory settings?")))
        return;
    {
        const Conversation talking(*this);
        const comm::ReplyStatus status = waitForJob(comm::returnToFactorySettings(commands_, ip));
        if (status == comm::ReplyStatus::NotSent) return;  // the program is closing
        const QString message = status == comm::ReplyStatus::Accepted ? QString() : comm::moduleErrorText(status);
        if (record_) {
            plan::ReportRow &done = record_->add(QStringLiteral("Factory return"), mac);
            done.value(plan::Setting::Ip).oldValue = ip;
            done.result = message.isEmpty() ? plan::LineResult::Ok : plan::LineResult::Failed;
            done.message = message;
        }
        if (!message.isEmpty()) {
            boxes_.information(message);
            main_.tellDone(tr("%1: not returned to factory settings: %2").arg(ip, message));
            return;
        }
    }
    // The list is rebuilt; the same price checker, found by its MAC wherever the refresh put it,
    // is opened as by "&Set" (a module that does not answer yet is not).
    main_.refresh();
    main_.tellDone(tr("%1: returned to factory settings").arg(ip));
    const comm::DeviceTable &table = main_.table();
    for (int k = 1; k <= table.count(); ++k) {
        if (table.row(k).mac != mac) continue;
        emit setNeeded(k);
        return;
    }
}

}  // namespace dialogs
