// The part of the Windows registry that address detection reads, as a small interface:
// a Windows backend (registry_windows.h) and an in-memory one for tests (tests/support/memory_registry.h).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace netinfo {

// A key opened read-only; closed when destroyed.
class RegistryKey {
public:
    virtual ~RegistryKey() = default;
    // The names of the direct subkeys, in the order the registry lists them.
    virtual QStringList subkeyNames() const = 0;
    // A string value (REG_SZ or REG_EXPAND_SZ) up to its first NUL; empty when the value is
    // absent or of another type.
    virtual QString textValue(const QString &name) const = 0;
    // All the bytes of a value of any type, string types in the ANSI code page (one byte per
    // character, as the ANSI registry calls give them); empty when absent.
    virtual QByteArray rawValue(const QString &name) const = 0;
};

// The keys under HKEY_LOCAL_MACHINE (or wherever a backend was rooted).
class Registry {
public:
    virtual ~Registry() = default;
    // Opens the key at `path` (backslash-separated, under HKEY_LOCAL_MACHINE) read-only;
    // nullptr when it cannot be opened.
    virtual std::unique_ptr<RegistryKey> openReadOnly(const QString &path) = 0;
};

}  // namespace netinfo
