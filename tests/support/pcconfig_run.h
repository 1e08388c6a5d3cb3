// The built pcconfig run as a user runs it from a terminal, without a display: nothing it does
// from the command line may need one, nor any Qt platform. Needs PCCONFIG_PATH.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

struct PcconfigRun {
    int exitCode = -1;  // also when it crashed or did not end in time
    QByteArray out;
    QString err;
    QString failure;  // why it did not end normally (QProcess's words), else empty

    QString outText() const { return QString::fromUtf8(out); }
    // Ended before it printed anything, without an exit status of its own.
    bool lostAtStart() const { return !failure.isEmpty() && out.isEmpty() && err.isEmpty(); }
};

// `language`: the system's language for the run (LANGUAGE, LANG), else the test's own.
inline PcconfigRun runPcconfig(const QStringList &arguments, int timeoutMs = 120000, const QString &language = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(name);
    if (!language.isEmpty()) {
        for (const char *name : {"LC_ALL", "LC_MESSAGES"}) environment.remove(name);
        environment.insert(QStringLiteral("LANGUAGE"), language.section(u'_', 0, 0));
        environment.insert(QStringLiteral("LANG"), language);
    }
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(PCCONFIG_PATH), arguments);
    const bool ended = process.waitForFinished(timeoutMs);
    PcconfigRun run{-1, process.readAllStandardOutput(), QString::fromUtf8(process.readAllStandardError()), {}};
    if (ended && process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    else
        run.failure = QStringLiteral("%1 (exit code %2)").arg(process.errorString()).arg(process.exitCode());
    return run;
}

}  // namespace testsupport
