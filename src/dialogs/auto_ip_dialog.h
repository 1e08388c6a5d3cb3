// The "Set IP's for all Price Checkers" dialog of "&Auto IP": gives the listed price checkers
// (or the selected ones), in table order, consecutive free addresses from a starting address,
// after a preview of who gets which, then refreshes the list.
#pragma once

#include "dialogs/address_dialog.h"

class QLabel;
class QPushButton;

namespace controls {
class IpAddressEdit;
}

namespace dialogs {

class AutoIpPreview;

class AutoIpDialog : public AddressDialog {
    Q_OBJECT
public:
    AutoIpDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, common::MessageBoxes &boxes,
                 PasswordPrompt &passwords);

    // "&Auto IP" of the main window: opens the dialog modally for its run: the selected
    // price checkers when two or more are selected (the dialog says how many), else every
    // listed one. The starting address offered is the first one's present address. While the
    // window's list is sorted or narrowed by a find, a note above the buttons says that every
    // listed price checker is numbered, in the program's own order.
    void openDialog();
    // "&Set" (Enter): numbers the run in table order from the starting address, passing over
    // every address something outside the run holds (another listed price checker, this
    // computer, a listed server or router, the network's own and broadcast addresses) and
    // never past .254; a run that does not fit, or a start that is no host address, is "Bad
    // beginning price checker's IP" and nothing is sent. Modules that take their address from
    // DHCP (which gives them one again at their next restart) are named in one question, and No
    // sends nothing. Then the preview shows every move and
    // every address passed over; nothing is sent before its "Start". Modules whose password is
    // needed: one password is asked for first (Cancel sends nothing) and tried on each; one it
    // does not open is skipped, and named once the run is over. Modules found by their address
    // get theirs by their IP setting; their networks are read first, and addresses outside them
    // are given only when the user confirms them. The moves go together (a module whose new
    // address another of the run still holds waits for it); the failed ones are named in one
    // box at the end. The list is then refreshed, the status line says how many moved and
    // every move is kept in the record of changes.
    void assignConsecutiveAddresses();
    // "&Cancel" (Esc): closes the dialog; nothing is sent and the list is not refreshed.
    void cancel();

    QLabel *startAddressLabel;
    controls::IpAddressEdit *startAddressEdit;
    QPushButton *cancelButton;
    QPushButton *setButton;
    QLabel *orderNote;
    AutoIpPreview *previewDialog;  // what the run will do, before it does

private:
    void setCaptions();
    // The device table rows of the run, in table order.
    QList<int> runRows() const;
    static QString doneText(int moved, int count, int locked);
    // What "&Set" says before it names the modules on DHCP.
    static QString dhcpText(int count);
};

}  // namespace dialogs
