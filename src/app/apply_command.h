// `pcconfig --apply PLAN.csv`: the plan read and checked before any socket opens, then its run
// over this computer's network without a window (or its preview with --dry-run), the report
// printed and saved, and "O" to every price checker the last refresh logged in to.
#pragma once

#include "app/command_line.h"
#include "plan/plan_report.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace app {

// The report in the format the command line asks for.
QString formatReport(const QList<plan::ReportRow> &rows, CommandLine::Format format);

// Saves the report as CSV in one piece (the file is replaced only when the whole is written);
// false with `error` set when it cannot.
bool saveReport(const QString &path, const QList<plan::ReportRow> &rows, QString &error);

// The exit status of a finished run: 0 when every line succeeded, else 1.
int applyExitStatus(const QList<plan::ReportRow> &rows, bool networkUsable);

// The whole command: messages and the plan's problems go to stderr, the report to `out`.
// Returns the exit status: 2 when the plan cannot be read or is refused, or the password file
// cannot be used (nothing is sent),
// otherwise applyExitStatus, or 1 when the report cannot be saved.
int runApply(const CommandLine &commandLine, std::FILE *out = stdout);

}  // namespace app
