// A fixed system for tests of the registry search: a given Windows version and host
// addresses, counting how often each was asked for.
#pragma once

#include "netinfo/system_info.h"

namespace netinfo {

class MemorySystemInfo final : public SystemInfo {
public:
    MemorySystemInfo(PlatformVersion version, QStringList addresses)
        : version(version), addresses(std::move(addresses)) {}

    PlatformVersion platformVersion() override {
        ++versionQueries;
        return version;
    }
    QStringList hostAddresses(const QString &name) override {
        lookedUpNames << name;
        return addresses;
    }

    PlatformVersion version;
    QStringList addresses;
    int versionQueries = 0;
    QStringList lookedUpNames;
};

}  // namespace netinfo
