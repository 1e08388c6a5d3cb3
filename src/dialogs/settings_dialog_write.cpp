// TForm2's "&Set": the checks of the mode in use, the write to one or to every listed
// price checker, the pause after it and the refresh of the main list.
#include "dialogs/settings_dialog.h"

#include "comm/module_commands.h"
#include "comm/write_sequence.h"
#include "common/message_boxes.h"
#include "controls/ripedit.h"
#include "dialogs/settings_checks.h"
#include "mainwindow/device_list_window.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace dialogs {

void TForm2::Button1Click() {
    if (busy()) return;  // one write at a time through the one exchange
    Button2->hide();
    if (forAllCheckers())
        writeAllCheckers();
    else
        writeOneChecker();
}

void TForm2::writeOneChecker() {
    const QString ip = mIPSpr->text();
    const QString mask = mSubnet->IPString();
    const QString server = mIPSerw->IPString();
    const QString router = mRIP->IPString();
    if (const QString message = oneCheckerMessage(ip, mask, router, server); !message.isEmpty()) {
        common::messageBoxes().information(message);
        return;
    }
    const int row = main_.focusedRow();
    if (row == 0) return;  // the list cannot change while the dialog is shown modally
    const comm::NumerIP device = main_.table().row(row);
    comm::Exchange &exchange = commands_.exchange();
    pbZapis->show();
    std::uint8_t status;
    {
        const Conversation talking(*this);
        const comm::WriteResult result = comm::WriteConfiguration(commands_, frames_,
                                                                  {device.IP, ip, device.MAC, server, mask, router,
                                                                   modeValue(), device.ModeSelectable});
        if (exchange.isClosing()) return;
        status = result.status;
        if (status != 0) {
            common::messageBoxes().information(result.message);
            common::messageBoxes().information(QStringLiteral("Error during writing parametres to price checker"));
        } else {
            hide();
            exchange.pause(pauseAfterWriteMs_);
            if (exchange.isClosing()) return;
        }
    }
    closeAndRefresh(status == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void TForm2::writeAllCheckers() {
    // A value whose "Change" box is not ticked is not written.
    const QString server = cbZmien1->isChecked() ? mIPSerw->IPString() : QString();
    const QString mask = cbZmien2->isChecked() ? mSubnet->IPString() : QString();
    const QString router = cbZmien3->isChecked() ? mRIP->IPString() : QString();
    if (const QString message = allCheckersMessage(server, mask, router); !message.isEmpty()) {
        common::messageBoxes().information(message);
        return;
    }
    const std::uint8_t mode = modeValue();
    comm::Exchange &exchange = commands_.exchange();
    pbZapis->show();
    {
        const Conversation talking(*this);
        for (int k = 1; k <= comm::DeviceTable::Rows; ++k) {
            const comm::NumerIP device = main_.table().row(k);  // a copy: the write runs events
            if (!device.inUse()) continue;
            // A price checker that fails shows its message; the next one follows.
            const comm::WriteResult result = comm::WriteConfiguration(commands_, frames_,
                                                                      {device.IP, device.IP, device.MAC, server, mask,
                                                                       router, mode, device.ModeSelectable});
            if (exchange.isClosing()) return;
            if (result.status != 0) common::messageBoxes().information(result.message);
        }
        pbZapis->hide();
        hide();
        exchange.pause(pauseAfterWriteMs_);
        if (exchange.isClosing()) return;
    }
    closeAndRefresh(QDialog::Accepted);
}

void TForm2::closeAndRefresh(int result) {
    pbZapis->hide();
    done(result);
    main_.refresh();
}

}  // namespace dialogs
