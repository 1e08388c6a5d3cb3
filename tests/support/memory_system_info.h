// A fixed system for tests of the registry search: a given Windows version and host
// addresses, counting how often each was asked for.
#pragma once

#include "netinfo/system_info.h"

namespace testsupport {

class MemorySystemInfo final : public netinfo::SystemInfo {
public:
    MemorySystemInfo(netinfo::PlatformVersion version, QStringList addresses)
        : version(version), addresses(std::move(addresses)) {}

    netinfo::PlatformVersion platformVersion() override {
        ++versionQueries;
        return version;
    }
    QStringList hostAddresses(const QString &name) override {
        lookedUpNames << name;
        return addresses;
    }

    netinfo::PlatformVersion version;
    QStringList addresses;
    int versionQueries = 0;
    QStringList lookedUpNames;
};

}  // namespace testsupport
