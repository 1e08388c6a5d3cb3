// SettingsDialog and the modules with a password: the password of one asked for before its
// dialog opens, and one password asked for "S&et all".
#include "dialogs/settings_dialog.h"

#include "comm/module_commands.h"
#include "dialogs/password_prompt.h"
#include "mainwindow/device_list_window.h"

namespace dialogs {

void SettingsDialog::openWithPassword(int row) {
    const comm::DeviceRow device = main_.table().row(row);  // a copy: asking and the log-in run events
    {
        const Conversation talking(*this);
        if (!passwords_.openModule(&main_.dialogParent(), commands_, device.ip, device.mac)) return;
    }
    // Its MAC now has the password: the refresh logs in with it and reads the module's settings.
    main_.refresh();
    const comm::DeviceTable &table = main_.table();
    for (int k = 1; k <= table.count(); ++k)
        if (table.row(k).mac == device.mac) emit setNeeded(k);
}

std::optional<QByteArray> SettingsDialog::passwordForAll() {
    const comm::DeviceTable &table = main_.table();
    const comm::ModulePasswords &known = commands_.exchange().modulePasswords();
    for (int k : std::as_const(allRows_)) {
        const comm::DeviceRow &row = table.row(k);
        if (row.inUse() && row.access == comm::ModuleAccess::PasswordNeeded && !known.of(row.mac))
            return passwords_.askForMany(this);
    }
    return QByteArray();  // none is needed: the empty password tries nothing
}

}  // namespace dialogs
