// The "Set IP's for all Price Checkers" dialog of "&Auto IP": gives every listed price checker,
// in table order, a consecutive address from a starting address, then refreshes the list.
#pragma once

#include "dialogs/address_dialog.h"

class QLabel;
class QPushButton;

namespace controls {
class IpAddressEdit;
}

namespace dialogs {

class AutoIpDialog : public AddressDialog {
    Q_OBJECT
public:
    AutoIpDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, common::MessageBoxes &boxes,
                 PasswordPrompt &passwords);

    // "&Auto IP" of the main window: opens the dialog modally; the starting address is
    // the one entered last time ("0.0.0.0" at first). While the window's list is sorted or
    // narrowed by a find, a note above the buttons says that every listed price checker is
    // numbered, in the program's own order.
    void openDialog();
    // "&Set" (Enter): numbers rows 1 to 254 of the device table from the starting address.
    // Every address of the run must be a host address, else "Bad beginning price
    // checker's IP" and nothing is sent. Modules whose password is needed: one password is
    // asked for first (Cancel sends nothing) and tried on each; one it does not open is
    // skipped, and named once the run is over. Modules found by their address get theirs by
    // their IP setting; their networks are read first, and addresses outside them are given only
    // when the user confirms them (nothing is sent otherwise). The first refused row stops the run with its
    // message, the dialog open and no refresh; otherwise the list is refreshed and the
    // dialog closes.
    void assignConsecutiveAddresses();
    // "&Cancel" (Esc): closes the dialog; nothing is sent and the list is not refreshed.
    void cancel();

    QLabel *startAddressLabel;
    controls::IpAddressEdit *startAddressEdit;
    QPushButton *cancelButton;
    QPushButton *setButton;
    QLabel *orderNote;

private:
    void setCaptions();
};

}  // namespace dialogs
