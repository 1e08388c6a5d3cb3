// Checking a device name before it is written.
#include "comm/device_name.h"

#include <QCoreApplication>

#include <algorithm>

namespace comm {
namespace {

bool isNameCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == ' ' || u == '-' ||
           u == '_';
}

}  // namespace

bool isDeviceName(const QString &name) {
    return name.size() <= MaxDeviceNameLength && std::all_of(name.cbegin(), name.cend(), isNameCharacter);
}

QString deviceNameProblem(const QString &name) {
    if (name.size() > MaxDeviceNameLength)
        return QCoreApplication::translate("comm", "The name is too long: a price checker keeps up to %1 characters")
            .arg(MaxDeviceNameLength);
    if (!isDeviceName(name))
        return QCoreApplication::translate("comm",
                                           "The name may hold only letters A-Z, digits, spaces, \"-\" and \"_\"");
    return {};
}

}  // namespace comm
