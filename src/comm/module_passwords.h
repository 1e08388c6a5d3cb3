// The passwords of the modules that refuse the empty log-in, by MAC, for this run only: kept in
// memory, never written, printed or shown. A log-in tries the empty password first and, when it
// is refused with "D", the module's own (once known) and then the one password a command was
// given to try on every such module.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace comm {

// The longest password the module takes.
constexpr int MaxPasswordLength = 8;

class ModulePasswords {
public:
    // The password a log-in to the module with `mac` was accepted with.
    std::optional<QByteArray> of(const QString &mac) const;
    void remember(const QString &mac, const QByteArray &password);
    // A successful write leaves the module without a password.
    void forget(const QString &mac) { known_.remove(mac); }

    // The password to try on every module that refuses the empty log-in (the command line's, or
    // the one a command for many modules asked for); none: only the known ones are tried.
    void setToTry(std::optional<QByteArray> password) { toTry_ = std::move(password); }
    bool hasToTry() const { return toTry_.has_value(); }

    // What a log-in refused without a password tries next, in order, each once.
    QList<QByteArray> candidates(const QString &mac) const;

private:
    QHash<QString, QByteArray> known_;
    std::optional<QByteArray> toTry_;
};

// Holds a password to try for as long as it lives (one command for many modules).
class PasswordToTry {
public:
    PasswordToTry(ModulePasswords &passwords, std::optional<QByteArray> password) : passwords_(passwords) {
        passwords_.setToTry(std::move(password));
    }
    ~PasswordToTry() { passwords_.setToTry(std::nullopt); }
    PasswordToTry(const PasswordToTry &) = delete;
    PasswordToTry &operator=(const PasswordToTry &) = delete;

private:
    ModulePasswords &passwords_;
};

}  // namespace comm
