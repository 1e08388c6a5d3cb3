// The module endpoint speaks Polish to the user, the checker endpoint English.
#include "comm/endpoint_error_messages.h"

#include "comm/socket_errors.h"

#include <QStringList>

namespace comm {
namespace {

// Builds the warning texts from an error number and its description. Each text opens with a fixed
// heading and ends with advice chosen by the error number, and the lines are joined into one
// string at the end. The module texts are fixed literals, while the checker texts go through Qt's
// translation and so can follow the interface language.
bool isUnreachable(int code) { return code == WsaError::NetworkUnreachable || code == WsaError::HostUnreachable; }

QString joinLines(const QStringList &lines) { return lines.join(QLatin1Char('\r')); }

}  // namespace

QString endpointErrorCaption() { return QStringLiteral("UWAGA"); }

QString moduleEndpointErrorMessage(int code, const QString &description) {
    QStringList lines{
        QStringLiteral("Błąd przy wysyłaniu ramki UDP - program zostanie zakończony."),
        QStringLiteral("Numer błędu: ") + QString::number(code),
        QStringLiteral("Opis błędu:  ") + description,
    };
    // Both branches add three lines, the second with an empty one, so the message has six lines
    // either way.
    if (isUnreachable(code))
        lines << QStringLiteral("Sprawdź czy komputer posiada stały adres IP")
              << QStringLiteral("i czy lokalna sieć komputerowa jest dostępna")
              << QStringLiteral("(połączenie lokalne jest włączone).");
    else
        lines << QStringLiteral("Sprawdź czy sieć lokalna jest dostępna")
              << QStringLiteral("i prawidłowo skonfigurowana.") << QString();
    return joinLines(lines);
}

QString checkerEndpointErrorMessage(int code, const QString &description) {
    QStringList lines{QCoreApplication::translate("comm", "Error sending UDP frame - program will be closed.")};
    // Another program holds the port, so the advice to switch it off replaces the number and
    // description: three lines in all, and an early return.
    if (code == WsaError::AddressInUse) {
        lines << QCoreApplication::translate("comm", "Before configuration switch off Price Checker's server")
              << QCoreApplication::translate("comm", "(e.g. qelvaro.exe).");
        return joinLines(lines);
    }
    lines << QCoreApplication::translate("comm", "Error No: ") + QString::number(code)
          << QCoreApplication::translate("comm", "Description:  ") + description;
    // An unreachable network or host adds three lines of advice, six in all; other errors get one
    // empty line, so that text ends with a CR.
    if (isUnreachable(code))
        lines << QCoreApplication::translate("comm", "Check if computer has static IP")
              << QCoreApplication::translate("comm", "and if local network is available.")
              << QCoreApplication::translate("comm", "(local connection is switched on).");
    else
        lines << QString();
    return joinLines(lines);
}

}  // namespace comm
