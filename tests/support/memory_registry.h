// An in-memory registry for tests: keys with their values, keys that refuse to be opened,
// and a record of every key that was asked for.
#pragma once

#include "netinfo/registry.h"

#include <QHash>
#include <QMap>

namespace testsupport {

class MemoryRegistry final : public netinfo::Registry {
public:
    // Adds the key and any missing parents; subkeys are listed in the order they were added.
    // Paths are backslash-separated and, as in the registry, compared without regard to case.
    void addKey(const QString &path);
    // Values, added with their key: a REG_SZ string, a REG_MULTI_SZ list, REG_BINARY bytes.
    void setText(const QString &path, const QString &name, const QString &text);
    void setMultiText(const QString &path, const QString &name, const QStringList &texts);
    void setBinary(const QString &path, const QString &name, const QByteArray &bytes);
    // The key stays listed under its parent but cannot be opened.
    void refuseOpen(const QString &path);

    std::unique_ptr<netinfo::RegistryKey> openReadOnly(const QString &path) override;
    // Every path given to openReadOnly, in order, opened or not.
    const QStringList &openAttempts() const { return attempts_; }

    enum class ValueType { Text, MultiText, Binary };
    struct Value {
        ValueType type;
        QByteArray bytes;
    };
    struct Key {
        QStringList subkeys;          // names as added
        QMap<QString, Value> values;  // by lower-case name
        bool refusesOpen = false;
    };

private:
    Key &key(const QString &path);
    void setValue(const QString &path, const QString &name, Value value);

    QHash<QString, Key> keys_;  // by lower-case path without surrounding backslashes
    QStringList attempts_;
};

}  // namespace testsupport
