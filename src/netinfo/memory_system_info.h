// A fixed system for tests of the registry search: a given Windows version and host
// addresses, counting how often each was asked for.
#pragma once

#include "netinfo/system_info.h"

namespace netinfo {

class MemorySystemInfo final : public SystemInfo {
public:
    MemorySystemInfo(PlatformVersion version, QStringList hostAddresses)
        : version(version), hostAddresses(std::move(hostAddresses)) {}

    PlatformVersion platformVersion() override {
        ++versionQueries;
        return version;
    }
    QStringList GetHostAddresses(const QString &name) override {
        lookedUpNames << name;
        return hostAddresses;
    }

    PlatformVersion version;
    QStringList hostAddresses;
    int versionQueries = 0;
    QStringList lookedUpNames;
};

}  // namespace netinfo
