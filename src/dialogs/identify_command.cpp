// The "Identify" command: "B", its wait and its sentence.
#include "dialogs/identify_command.h"

#include "comm/identify.h"
#include "comm/module_commands.h"
#include "dialogs/job_wait.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScopedValueRollback>

namespace dialogs {

IdentifyCommand::IdentifyCommand(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands, QObject *parent)
    : QObject(parent), main_(main), commands_(commands) {}

void IdentifyCommand::identifyFocusedRow() {
    if (running_) return;
    const int row = main_.focusedRow();
    if (row == 0) return;
    const comm::DeviceRow device = main_.table().row(row);  // a copy: the wait runs events
    QScopedValueRollback<bool> run(running_, true);
    const mainwindow::ScopedHold talking = main_.busy();
    // Up to two time-outs: the pointer says that the window is waiting for the module.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const comm::ReplyStatus status = waitForJob(comm::identifyModule(commands_, device.ip));
    QGuiApplication::restoreOverrideCursor();
    if (const QString sentence = outcome(device.ip, device.mac, status); !sentence.isEmpty()) main_.tellDone(sentence);
}

QString IdentifyCommand::outcome(const QString &ip, const QString &mac, comm::ReplyStatus status) {
    switch (status) {
    case comm::ReplyStatus::Accepted: return tr("%1 (%2): its lights now blink").arg(ip, mac);
    case comm::ReplyStatus::NotSent: return {};
    case comm::ReplyStatus::NoAnswer: return tr("%1 (%2) did not answer").arg(ip, mac);
    default: return tr("%1 (%2) did not blink: %3").arg(ip, mac, comm::moduleErrorText(status));
    }
}

}  // namespace dialogs
