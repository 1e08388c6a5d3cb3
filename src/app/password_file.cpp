// The password file's first line.
#include "app/password_file.h"

#include "comm/module_passwords.h"

#include <QFile>

namespace app {
namespace {

// Enough to hold a first line the module could take, and to tell one that is longer.
constexpr qint64 MostRead = 4096;

}  // namespace

PasswordFile passwordFromContents(const QByteArray &contents, const QString &path) {
    const qsizetype end = contents.indexOf('\n');
    QByteArray line = end < 0 ? contents : contents.left(end);
    if (end >= 0 && line.endsWith('\r')) line.chop(1);
    if (line.size() > comm::MaxPasswordLength)
        return {std::nullopt, QStringLiteral("the password in %1 is longer than %2 characters (its first line is the "
                                             "password)")
                                  .arg(path)
                                  .arg(comm::MaxPasswordLength)};
    return {line, {}};
}

PasswordFile readPasswordFile(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot read the password file %1: %2").arg(path, file.errorString())};
    const QByteArray contents = file.read(MostRead);
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, QStringLiteral("cannot read the password file %1: %2").arg(path, file.errorString())};
    return passwordFromContents(contents, path);
}

}  // namespace app
