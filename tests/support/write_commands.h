// The module commands of a whole write when every command is accepted at once and every
// setting reads back as written.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <algorithm>
#include <cctype>

namespace testsupport {

// A module command as the module reads it: without the command ID that the read-back's gets
// carry at their end ("|" or the byte 166, and 1 to 4 of 0-9, A-Z, a-z).
inline QByteArray withoutCommandId(const QByteArray &command) {
    const qsizetype bar = std::max(command.lastIndexOf('|'), command.lastIndexOf('\xA6'));
    const QByteArray id = bar < 0 ? QByteArray() : command.mid(bar + 1);
    const bool isId = !id.isEmpty() && id.size() <= 4 &&
                      std::all_of(id.begin(), id.end(), [](char c) { return std::isalnum(uchar(c)) != 0; });
    return isId ? command.left(bar) : command;
}

// The commands with the addresses given (an empty one is neither written nor read back):
// the log-in, the settings, the read-back of every one, the reboot.
inline QList<QByteArray> fullWrite(const QString &server, const QString &router, const QString &mask) {
    QList<QByteArray> all{"L", "SRM1"};
    QList<QByteArray> reads{"GRM"};
    const QList<QPair<QByteArray, QString>> addresses{{"DI", server}, {"GI", router}, {"NM", mask}};
    for (const auto &[code, value] : addresses) {
        if (value.isEmpty()) continue;
        all << "S" + code + value.toLatin1();
        reads << "G" + code;
    }
    all << QList<QByteArray>{"STP0",    "SCT255", "SRC0", "SSE0", "SPW",  "SBR4", "SPN1001",
                             "SDP1001", "SPR0",   "SBB1", "SFC0", "SMD0", "SSA0", "SF11",
                             "SF20",    "SF30",   "SS12", "SU11", "SU20", "SU30", "SE13"};
    reads << QList<QByteArray>{"GTP", "GCT", "GRC", "GSE", "GPW", "GBR", "GPN", "GDP", "GPR", "GBB", "GFC",
                               "GMD", "GSA", "GF1", "GF2", "GF3", "GS1", "GU1", "GU2", "GU3", "GE1"};
    return all + reads + QList<QByteArray>{"E"};
}

}  // namespace testsupport
