// The headless run of a plan over the real endpoints, with what it reports printed as the
// message boxes.
#include "app/apply_command.h"

#include "app/endpoints.h"
#include "app/exchange_messages.h"
#include "app/list_command.h"
#include "app/network_shutdown.h"
#include "common/interface_addresses.h"
#include "common/printed_message_boxes.h"
#include "dialogs/job_wait.h"
#include "plan/plan_file.h"
#include "plan/plan_run.h"

#include <QFile>
#include <QSaveFile>

namespace app {
namespace {

void print(std::FILE *stream, const QString &text) {
    std::fputs(text.toUtf8().constData(), stream);
    std::fflush(stream);
}

}  // namespace

QString formatReport(const QList<plan::ReportRow> &rows, CommandLine::Format format) {
    switch (format) {
    case CommandLine::Format::Csv: return plan::reportCsv(rows);
    case CommandLine::Format::Json: return plan::reportJson(rows);
    case CommandLine::Format::Table: break;
    }
    return plan::reportTable(rows);
}

bool saveReport(const QString &path, const QList<plan::ReportRow> &rows, QString &error) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        const QByteArray data = plan::reportCsv(rows).toUtf8();
        if (file.write(data) == data.size() && file.commit()) return true;
    }
    error = file.errorString();
    return false;
}

int applyExitStatus(const QList<plan::ReportRow> &rows, bool networkUsable) {
    return networkUsable && plan::allSucceeded(rows) ? 0 : 1;
}

int runApply(const CommandLine &commandLine, std::FILE *out) {
    QFile file(commandLine.planPath);
    if (!file.open(QIODevice::ReadOnly)) {
        print(stderr,
              QStringLiteral("pcconfig: cannot read the plan %1: %2\n").arg(commandLine.planPath, file.errorString()));
        return BadCommandLineExit;
    }
    const plan::PlanFile planFile = plan::readPlanFile(file.readAll());
    if (!planFile.accepted()) {
        // Every problem, so that the plan can be put right in one go; no socket has been opened.
        for (const plan::PlanProblem &problem : planFile.problems)
            print(stderr, QStringLiteral("pcconfig: %1: %2\n").arg(commandLine.planPath, problem.text()));
        print(stderr, QStringLiteral("pcconfig: the plan is refused: nothing was sent.\n"));
        return BadCommandLineExit;
    }

    const std::optional<QByteArray> password = passwordToTry(commandLine);
    if (!password) return BadCommandLineExit;
    const std::optional<QList<std::uint32_t>> scan = scanAddressesOf(commandLine);
    if (!scan) return BadCommandLineExit;

    // Nothing waits for a click: what the window shows in a box goes to stderr.
    common::PrintedMessageBoxes boxes(stderr);
    comm::Exchange exchange(networkModuleEndpoint(), networkCheckerEndpoint());
    showExchangeMessages(exchange, boxes);
    useThisComputersInterfaces(exchange);
    exchange.setScanAddresses(*scan);
    const comm::PasswordToTry trying(exchange.modulePasswords(), password);
    comm::DeviceTable table;
    plan::PlanRun run(exchange, table, common::systemInterfaceAddresses);
    QObject::connect(&run, &plan::PlanRun::notice, [&boxes](const QString &text) { boxes.information(text); });
    if (dialogs::waitForJob(run.preview(planFile.lines)) && !commandLine.dryRun) dialogs::waitForJob(run.apply());
    const bool networkUsable = run.networkUsable() && !exchange.isClosing();
    // Every module the last refresh logged in to is logged out; a module written has restarted
    // already with the write's own "E".
    shutDownNetwork(exchange, table, LastWord::LogOut);

    print(out, formatReport(run.rows(), commandLine.format));
    if (!commandLine.reportPath.isEmpty()) {
        QString error;
        if (!saveReport(commandLine.reportPath, run.rows(), error)) {
            print(stderr,
                  QStringLiteral("pcconfig: cannot save the report to %1: %2\n").arg(commandLine.reportPath, error));
            return 1;
        }
    }
    return applyExitStatus(run.rows(), networkUsable);
}

}  // namespace app
