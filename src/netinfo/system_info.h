// What the registry search needs from the system besides the registry: the Windows version
// and the host-name lookup, behind an interface so that tests can give their own.
#pragma once

#include <QString>
#include <QStringList>

namespace netinfo {

// The platform id and version numbers that Windows reports for itself.
struct PlatformVersion {
    unsigned long platformId = 0;
    unsigned long major = 0;
    unsigned long minor = 0;
};

constexpr unsigned long PlatformWindows9x = 1;  // Windows 95, 98 and Me
constexpr unsigned long PlatformWindowsNT = 2;  // the Windows NT family

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual PlatformVersion platformVersion() = 0;
    // See `hostAddresses` in host_addresses.h.
    virtual QStringList hostAddresses(const QString &name) = 0;
};

}  // namespace netinfo
