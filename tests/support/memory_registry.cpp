// The in-memory registry of the tests.
#include "support/memory_registry.h"

namespace testsupport {
namespace {

// Yields the form under which key() files its entries, so lookups match: "\Soft\Abc\" becomes
// "soft\abc", and a path of backslashes alone becomes the empty root path.
QString normalized(const QString &path) {
    QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('\\')).toLower();
}

// Holds its own copy of the key, so later changes to the registry don't show in a key already
// opened.
class MemoryRegistryKey final : public netinfo::RegistryKey {
public:
    explicit MemoryRegistryKey(MemoryRegistry::Key key) : key_(std::move(key)) {}

    QStringList subkeyNames() const override { return key_.subkeys; }

    QString textValue(const QString &name) const override {
        const auto found = key_.values.constFind(name.toLower());
        // A value of another type reads as empty text, just like a missing one.
        if (found == key_.values.constEnd() || found->type != MemoryRegistry::ValueType::Text) return {};
        const QByteArray &bytes = found->bytes;
        const qsizetype end = bytes.indexOf('\0');
        return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
    }

    // Keeps the terminators: text "AB" comes back as three bytes. A missing name gives an empty
    // array.
    QByteArray rawValue(const QString &name) const override { return key_.values.value(name.toLower()).bytes; }

private:
    MemoryRegistry::Key key_;
};

}  // namespace

// Walks down from the root, creating what is missing. The reference may dangle once another key is
// inserted, so use it at once.
MemoryRegistry::Key &MemoryRegistry::key(const QString &path) {
    const QStringList parts = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    QString parent;
    keys_[parent];
    for (const QString &part : parts) {
        const QString child = parent.isEmpty() ? part.toLower() : parent + QLatin1Char('\\') + part.toLower();
        // Listing only new children keeps duplicates out of subkeys; the first spelling stays.
        if (!keys_.contains(child)) {
            keys_[parent].subkeys << part;
            keys_[child];
        }
        parent = child;
    }
    return keys_[parent];
}

void MemoryRegistry::addKey(const QString &path) { key(path); }

void MemoryRegistry::setValue(const QString &path, const QString &name, Value value) {
    key(path).values.insert(name.toLower(), std::move(value));
}

void MemoryRegistry::setText(const QString &path, const QString &name, const QString &text) {
    setValue(path, name, {ValueType::Text, text.toLatin1() + '\0'});
}

void MemoryRegistry::setMultiText(const QString &path, const QString &name, const QStringList &texts) {
    QByteArray bytes;
    for (const QString &text : texts) bytes += text.toLatin1() + '\0';
    // The extra null ends the list: "a", "b" is stored as a 0 b 0 0.
    setValue(path, name, {ValueType::MultiText, bytes + '\0'});
}

void MemoryRegistry::setBinary(const QString &path, const QString &name, const QByteArray &bytes) {
    setValue(path, name, {ValueType::Binary, bytes});
}

void MemoryRegistry::refuseOpen(const QString &path) { key(path).refusesOpen = true; }

std::unique_ptr<netinfo::RegistryKey> MemoryRegistry::openReadOnly(const QString &path) {
    // Recorded before the lookup, as the caller spelled it, so failed attempts count too.
    attempts_ << path;
    const auto found = keys_.constFind(normalized(path));
    if (found == keys_.constEnd() || found->refusesOpen) return nullptr;
    return std::make_unique<MemoryRegistryKey>(*found);
}

}  // namespace testsupport
