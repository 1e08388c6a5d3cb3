// "Find by address...": asks for the ranges to search by address (price checkers behind a
// router or a VPN, which no broadcast reaches), as --scan takes them, then refreshes. The
// ranges last for the program's run: every later refresh scans them too.
#pragma once

#include "comm/exchange.h"
#include "common/interface_addresses.h"
#include "common/message_boxes.h"
#include "mainwindow/device_list_window.h"

#include <QDialog>

#include <functional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace dialogs {

class FindByAddressDialog : public QDialog {
    Q_OBJECT
public:
    using InterfaceSource = std::function<QList<common::InterfaceAddress>()>;
    // Refused ranges are told in `boxes`; `interfaces` gives this computer's interfaces, whose
    // broadcast addresses a scan may not name.
    FindByAddressDialog(mainwindow::DeviceListWindow &window, comm::Exchange &exchange, common::MessageBoxes &boxes,
                        InterfaceSource interfaces);

    // Shows the dialog modally with the ranges in use; OK with ranges that are accepted puts
    // them in use (none: the broadcast alone) and refreshes.
    void openDialog();

    // The ranges as typed: separated by blanks or commas.
    static QStringList rangesOf(const QString &text);

    QLabel *promptLabel;
    QLineEdit *rangesEdit;
    QLabel *noteLabel;
    QDialogButtonBox *buttons;

protected:
    void accept() override;  // refused ranges keep the dialog open

private:
    mainwindow::DeviceListWindow &window_;
    comm::Exchange &exchange_;
    common::MessageBoxes &boxes_;
    InterfaceSource interfaces_;
    QList<std::uint32_t> accepted_;
    QString acceptedText_;  // as typed, offered again at the next opening
};

}  // namespace dialogs
