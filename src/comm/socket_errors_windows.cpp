// The system's words for a Windows Sockets error number (FormatMessageW).
#include "comm/socket_errors_windows.h"

#include <windows.h>

namespace comm {

QString socketErrorText(const QString &step, int err) {
    wchar_t words[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, DWORD(err),
                                        0, words, DWORD(sizeof words / sizeof words[0]), nullptr);
    QString text = QString::fromWCharArray(words, int(length)).trimmed();
    // The words go inside longer messages: without the closing full stop, like strerror's.
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text.isEmpty()) text = QCoreApplication::translate("comm", "Windows Sockets error %1").arg(err);
    return step + QStringLiteral(": ") + text;
}

QString portRightsNote() {
    return QStringLiteral("Binding them needs no right on Windows; the installer adds the firewall rule \"pcconfig\"\n"
                          "that lets their replies in.\n");
}

}  // namespace comm
