// The "Change IP" dialog: gives the price checker of the main list's focused item a new
// address, then refreshes the list: by the assign broadcast for its MAC, or, for one found by
// its address (behind a router), by its IP setting and a reboot.
#pragma once

#include "dialogs/address_dialog.h"

class QLabel;
class QPushButton;

namespace controls {
class IpAddressEdit;
}

namespace dialogs {

class ChangeIpDialog : public AddressDialog {
    Q_OBJECT
public:
    ChangeIpDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, common::MessageBoxes &boxes,
                   PasswordPrompt &passwords);

    // "&Change IP" of the main window: opens the dialog modally with the focused row's
    // address and MAC; does nothing when the list has no focused item. Opening the
    // dialog does not refresh the list. A module whose password is needed is asked for it
    // first (Cancel opens nothing): its assign broadcast carries it.
    void openForFocusedRow();
    // "&Set" (Enter): checks the address (a host address that nothing else holds: another
    // listed price checker, this computer, a listed server or router), assigns it, then refreshes the list while the
    // dialog is still shown and closes it. A rejected address or a refused assign shows
    // its message and leaves the dialog open. A module found by its address is first read for
    // its present network: an address outside it is given only when the user confirms it. So is
    // a new address for a module that takes its address from DHCP, which it keeps only until
    // its next restart.
    void assignAddress();
    // "&Cancel" (Esc): nothing is sent; the list is refreshed, then the dialog closes.
    // Either way the selection stays on the price checker (the window follows it by its MAC).
    // The title-bar close button neither sends nor refreshes.
    void cancel();

    controls::IpAddressEdit *addressEdit;
    QPushButton *cancelButton;
    QPushButton *setButton;
    QLabel *macLabel;     // invisible: the MAC of the row being changed
    QLabel *moduleLabel;  // which price checker the dialog is for: its present address and MAC
    QLabel *routedNote;   // shown for a module found by its address

    // What "&Set" says of a module that takes its address from DHCP before it asks.
    static QString dhcpText();

private:
    void setCaptions();

    int row_ = 0;             // its device table row
    int interfaceIndex_ = 0;  // where the module of that row was found
    QString presentIp_;       // the address it answers at until it takes the new one
    QString routerIp_;        // its router as the refresh read it; empty when not read
    bool foundByAddress_ = false;
    bool onDhcp_ = false;  // its discovery reply says its address came from DHCP
    int baseHeight_ = 0;   // without the note
};

}  // namespace dialogs
