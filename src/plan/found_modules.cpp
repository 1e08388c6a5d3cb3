// Device table rows into the classification's found modules.
#include "plan/found_modules.h"

#include "devicelist/listed_device.h"

namespace plan {

// Copies the device table into FoundModule values, one per row, counting rows from 1 as the table
// does. Each row's interface index is looked up in the given list to add the name.
QString interfaceName(const QList<common::InterfaceAddress> &interfaces, int index) {
    // Index 0 gets no name, even if an entry carries it.
    if (index == 0) return {};
    for (const common::InterfaceAddress &address : interfaces)
        if (address.index == index) return address.name;
    return {};
}

QList<FoundModule> foundModules(const comm::DeviceTable &table, const QList<common::InterfaceAddress> &interfaces) {
    QList<FoundModule> modules;
    for (int number = 1; number <= table.count(); ++number) {
        const comm::DeviceRow &row = table.row(number);
        FoundModule module;
        module.mac = row.mac;
        module.ip = row.ip;
        module.answered = row.answered;
        module.busy = row.access == comm::ModuleAccess::Busy;
        module.passwordNeeded = row.access == comm::ModuleAccess::PasswordNeeded;
        if (row.answered) {
            module.serverIp = row.serverIp;
            module.routerIp = row.routerIp;
        }
        module.interfaceIndex = row.interfaceIndex;
        module.foundByAddress = row.reached == comm::Reached::Address;
        module.interfaceName = interfaceName(interfaces, row.interfaceIndex);
        module.modeSelectable = row.modeSelectable;
        module.typeRead = row.typeAnswer != comm::TypeAnswer::NotAsked;
        module.displayMode = row.displayMode();
        module.deviceName = row.status.deviceName;
        module.addressFromDhcp = row.status.addressSource == comm::AddressSource::Dhcp;
        modules << module;
    }
    return modules;
}

}  // namespace plan
