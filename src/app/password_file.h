// `--password-file FILE`: the password that --list and --apply try on every module refusing the
// empty log-in. It is read, and refused with a clear message, before anything is sent; it is
// never printed.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace app {

struct PasswordFile {
    std::optional<QByteArray> password;  // set when the file is accepted
    QString error;                       // why it is refused (it never holds the password)
};

// The file's first line, without its LF or CR LF: at most 8 bytes.
PasswordFile passwordFromContents(const QByteArray &contents, const QString &path);
// Reads `path`; a file that is missing or cannot be read is refused.
PasswordFile readPasswordFile(const QString &path);

}  // namespace app
