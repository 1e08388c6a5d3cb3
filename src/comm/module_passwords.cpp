// The run's module passwords.
#include "comm/module_passwords.h"

namespace comm {

std::optional<QByteArray> ModulePasswords::of(const QString &mac) const {
    const auto found = known_.constFind(mac);
    if (found == known_.cend()) return std::nullopt;
    return *found;
}

void ModulePasswords::remember(const QString &mac, const QByteArray &password) {
    if (!mac.isEmpty()) known_.insert(mac, password);
}

QList<QByteArray> ModulePasswords::candidates(const QString &mac) const {
    QList<QByteArray> tried;
    if (const std::optional<QByteArray> own = of(mac)) tried << *own;
    // The empty password has been refused already.
    if (toTry_ && !toTry_->isEmpty() && !tried.contains(*toTry_)) tried << *toTry_;
    return tried;
}

}  // namespace comm
