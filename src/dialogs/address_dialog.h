// What the "&Change IP" and "&Auto IP" dialogs share: a fixed-size modal dialog over the
// main window, its 11-pixel font and 75 x 25 buttons, Esc as its cancel button, and the
// rule that a run (assign broadcasts and the refresh after them) is not started twice.
#pragma once

#include "common/interface_addresses.h"
#include "common/message_boxes.h"

#include <QDialog>
#include <QSet>

#include <functional>

class QPushButton;

namespace comm {
class Exchange;
class ModuleCommands;
}  // namespace comm
namespace mainwindow {
class DeviceListWindow;
}
namespace plan {
class ChangeRecord;
}

namespace dialogs {

class PasswordPrompt;

class AddressDialog : public QDialog {
    Q_OBJECT
public:
    // True while a run of this dialog talks to the devices or refreshes the list; the
    // dialog's buttons, Esc and the title-bar close button are refused meanwhile.
    bool running() const { return running_; }

    // This computer's addresses, which no price checker may take (the system's by default).
    using InterfaceSource = std::function<QList<common::InterfaceAddress>()>;
    void setInterfaceSource(InterfaceSource interfaces) { interfaces_ = std::move(interfaces); }
    // Where every new address given (or failed) is kept; none by default.
    void setChangeRecord(plan::ChangeRecord *record) { record_ = record; }

protected:
    // `outerWidth` x `outerHeight` is the size with a standard window frame; what the user
    // is told is shown in `boxes`; the password of a module that has one is asked by `passwords`.
    AddressDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, common::MessageBoxes &boxes,
                  PasswordPrompt &passwords, int outerWidth, int outerHeight);

    QPushButton *makeButton(const char *name, int x, int y);
    // The button that Esc presses.
    void setCancelButton(QPushButton *button) { cancelButton_ = button; }

    comm::Exchange &exchange();
    // Why price checker `row` of the table may not take `newIp` (what holds it); empty when it
    // may. `leaving`: the MACs of the modules the same run moves away first.
    QString whyTaken(int row, const QString &newIp, const QSet<QString> &leaving = {}) const;
    // Keeps a new address tried for `mac` in the record: `message` empty when it was taken.
    void recordMove(const QString &command, const QString &mac, const QString &oldIp, const QString &newIp, bool moved,
                    const QString &message);

    void keyPressEvent(QKeyEvent *event) override;
    // The title-bar close button and Esc without a cancel button end up here.
    void reject() override;

    mainwindow::DeviceListWindow &main_;
    comm::ModuleCommands &commands_;
    common::MessageBoxes &boxes_;
    PasswordPrompt &passwords_;
    bool running_ = false;
    InterfaceSource interfaces_ = common::systemInterfaceAddresses;
    plan::ChangeRecord *record_ = nullptr;

private:
    QPushButton *cancelButton_ = nullptr;
};

}  // namespace dialogs
