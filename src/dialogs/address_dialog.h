// What the "&Change IP" and "&Auto IP" dialogs share: a fixed-size modal dialog over the
// main window, its 11-pixel font and 75 x 25 buttons, Esc as its cancel button, and the
// rule that a run (assign broadcasts and the refresh after them) is not started twice.
#pragma once

#include "common/message_boxes.h"

#include <QDialog>

class QPushButton;

namespace comm {
class Exchange;
class ModuleCommands;
}  // namespace comm
namespace mainwindow {
class DeviceListWindow;
}

namespace dialogs {

class PasswordPrompt;

class AddressDialog : public QDialog {
    Q_OBJECT
public:
    // True while a run of this dialog talks to the devices or refreshes the list; the
    // dialog's buttons, Esc and the title-bar close button are refused meanwhile.
    bool running() const { return running_; }

protected:
    // `outerWidth` x `outerHeight` is the size with a standard window frame; what the user
    // is told is shown in `boxes`; the password of a module that has one is asked by `passwords`.
    AddressDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, common::MessageBoxes &boxes,
                  PasswordPrompt &passwords, int outerWidth, int outerHeight);

    QPushButton *makeButton(const char *name, int x, int y);
    // The button that Esc presses.
    void setCancelButton(QPushButton *button) { cancelButton_ = button; }

    comm::Exchange &exchange();

    void keyPressEvent(QKeyEvent *event) override;
    // The title-bar close button and Esc without a cancel button end up here.
    void reject() override;

    mainwindow::DeviceListWindow &main_;
    comm::ModuleCommands &commands_;
    common::MessageBoxes &boxes_;
    PasswordPrompt &passwords_;
    bool running_ = false;

private:
    QPushButton *cancelButton_ = nullptr;
};

}  // namespace dialogs
