// The Windows backends of the registry search: the registry under HKEY_LOCAL_MACHINE and the
// system's version and host lookup. Built on Windows only.
#pragma once

#ifdef _WIN32

#include "netinfo/registry.h"
#include "netinfo/system_info.h"

namespace netinfo {

class WindowsRegistry final : public Registry {
public:
    std::unique_ptr<RegistryKey> openReadOnly(const QString &path) override;
};

class WindowsSystemInfo final : public SystemInfo {
public:
    PlatformVersion platformVersion() override;
    QStringList GetHostAddresses(const QString &name) override;
};

}  // namespace netinfo

#endif
