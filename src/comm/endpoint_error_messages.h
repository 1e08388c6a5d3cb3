// Texts of the warning shown when a socket of the program fails; lines are joined by CR.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace comm {

QString moduleEndpointErrorMessage(int code, const QString &description);
QString checkerEndpointErrorMessage(int code, const QString &description);
// Caption of both warnings.
QString endpointErrorCaption();

}  // namespace comm
