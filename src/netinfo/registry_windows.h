// The Windows backends of the registry search: the registry (under HKEY_LOCAL_MACHINE in the
// program) and the system's version and host lookup. Built on Windows only.
#pragma once

#ifdef _WIN32

#include "netinfo/registry.h"
#include "netinfo/system_info.h"

namespace netinfo {

// The registry hive a WindowsRegistry reads.
enum class RegistryRoot { LocalMachine, CurrentUser };

// Opens root\basePath\path read-only. The program reads HKEY_LOCAL_MACHINE itself; tests give
// HKEY_CURRENT_USER and a private key of their own as `basePath`.
class WindowsRegistry final : public Registry {
public:
    explicit WindowsRegistry(RegistryRoot root = RegistryRoot::LocalMachine, QString basePath = {})
        : root_(root), basePath_(std::move(basePath)) {}
    std::unique_ptr<RegistryKey> openReadOnly(const QString &path) override;

private:
    RegistryRoot root_;
    QString basePath_;
};

class WindowsSystemInfo final : public SystemInfo {
public:
    PlatformVersion platformVersion() override;
    QStringList hostAddresses(const QString &name) override;
};

}  // namespace netinfo

#endif
