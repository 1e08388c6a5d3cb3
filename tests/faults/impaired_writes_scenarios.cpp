// Configuration writes over an impaired path (test network, pcsim --impair): 5% loss both
// ways; duplication, reordering and delays around the 2000 ms time-out; all of them at once,
// with modules that repeat command IDs and with modules that do not; one device after another,
// and every device at once ("S&et all" and a plan write them so). A write reported done
// must have left every setting it wrote on its device (F2 to U3 included), read back afterwards over a
// clean path (for modules without IDs on the all-at-once path this is reported, not required);
// a failed write shows its step's message and sends nothing after it.
#include "comm/checker_frames.h"
#include "comm/command_ids.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/udp_endpoint.h"
#include "comm/write_each.h"
#include "comm/write_sequence.h"
#include "faulty_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"
#include "support/shown_reports.h"
#include "support/shown_write.h"

#include <QtTest>

using faults::FaultyShop;

namespace {

struct Target {
    QString name;
    comm::WriteParameters parameters;
};

// Device i of n: every fourth one's display mode can be chosen; the addresses differ per device.
// `deviceWords` go on every device's line.
QList<Target> targets(int n, QStringList &deviceLines, const QString &deviceWords) {
    QList<Target> list;
    for (int i = 0; i < n; ++i) {
        Target t;
        t.name = QStringLiteral("d%1").arg(i);
        comm::WriteParameters &p = t.parameters;
        p.oldIp = p.newIp = QStringLiteral("192.168.1.%1").arg(10 + i);
        p.mac = QStringLiteral("0.36.119.9.%1.%2").arg(i / 200).arg(i % 200);
        p.serverIp = QStringLiteral("10.1.%1.1").arg(i);
        p.router = i % 3 == 0 ? QString() : QStringLiteral("10.1.%1.254").arg(i);
        p.mask = i % 2 ? QStringLiteral("255.255.0.0") : QStringLiteral("255.255.255.0");
        p.writeMode = i % 4 == 0;
        p.mode = i % 2 ? common::DisplayMode::TwoLines : common::DisplayMode::ThreeLines;
        deviceLines << QStringLiteral("ip=%1 mac=%2 name=%3 type=%4 %5")
                           .arg(p.oldIp, p.mac, t.name, p.writeMode ? "2" : "1", deviceWords);
        list << t;
    }
    return list;
}

// Reads one setting: "G" + its two-letter code, the value behind the "A".
std::optional<QByteArray> readSetting(comm::Exchange &exchange, const QString &ip, const QByteArray &code) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const comm::Request get{.kind = comm::ReplyKind::ModuleData, .host = ip, .data = "G" + code};
        const comm::Answer answer = testsupport::finish(exchange.ask(get));
        if (answer.status == comm::ReplyStatus::Accepted) return answer.reply.mid(1);
    }
    return std::nullopt;
}

// The settings of the write that the device does not hold, as "SDI<value>" texts (F2 to U3
// included: the device knows them).
QStringList missingSettings(comm::Exchange &exchange, comm::ModuleCommands &commands, const Target &t) {
    const QString &ip = t.parameters.newIp;
    if (testsupport::finish(commands.sendModuleCommand(ip, "L", 5, false)) != comm::ReplyStatus::Accepted)
        return {"(no log-in for the read-back)"};
    QStringList missing;
    for (const comm::SettingStep &step : comm::settingSteps(t.parameters)) {
        const QByteArray code = step.command.mid(1, 2), value = step.command.mid(3);
        const std::optional<QByteArray> held = readSetting(exchange, ip, code);
        if (held != value) missing << QString::fromLatin1(step.command);
    }
    return missing;
}

// How a run's untrue writes are judged.
enum class Untrue {
    Fail,    // any write reported done with a setting missing fails the run
    Report,  // they are counted and reported (modules without command IDs on the all-at-once path)
};

// How the devices are written.
enum class Writes {
    OneAfterAnother,  // each by writeConfiguration, as the settings dialog writes one
    Together,         // all at once by writeEach, as "S&et all" and a plan's run write them
};

// PCC_FAULT_WRITES and PCC_FAULT_IMPAIR replace the number of writes and the impairment.
void writeEveryDevice(const char *scenario, QString impairment, int defaultCount, const QString &deviceWords = {},
                      Untrue untrueWrites = Untrue::Fail, Writes how = Writes::OneAfterAnother) {
    if (qEnvironmentVariableIsSet("PCC_FAULT_IMPAIR")) impairment = qEnvironmentVariable("PCC_FAULT_IMPAIR");
    const int count =
        qEnvironmentVariableIsSet("PCC_FAULT_WRITES") ? qEnvironmentVariableIntValue("PCC_FAULT_WRITES") : defaultCount;
    QStringList lines;
    const QList<Target> all = targets(count, lines, deviceWords);
    FaultyShop shop(lines, impairment);
    QVERIFY(shop.started());
    testsupport::RecordingMessageBoxes boxes;
    comm::Exchange exchange(std::make_unique<comm::UdpEndpoint>(comm::ModuleLocalPort,
                                                                comm::UdpEndpoint::Broadcasts::Allowed),
                            std::make_unique<comm::UdpEndpoint>(comm::CheckerPort,
                                                                comm::UdpEndpoint::Broadcasts::NotAllowed));
    testsupport::showReportsIn(exchange, boxes);
    comm::ModuleCommands commands(exchange);
    comm::CheckerFrames frames(exchange);
    QSignalSpy ended(&exchange, &comm::Exchange::endRequested);

    QElapsedTimer elapsed;
    elapsed.start();
    QList<comm::ReplyStatus> results;
    QMap<QString, int> failures;
    // Done without a word, or the failed step's own message, once.
    auto judge = [&failures](comm::ReplyStatus status, const QStringList &shown) {
        if (status == comm::ReplyStatus::Accepted) {
            QVERIFY2(shown.isEmpty(), qPrintable(shown.join(" | ")));
            return;
        }
        // The failed step's text, or the setting that could not be confirmed.
        QCOMPARE(shown.size(), 1);
        const QString text = shown.constFirst();
        QVERIFY2(text == comm::moduleErrorText(status) || text.startsWith("Setting not confirmed"), qPrintable(text));
        ++failures[text];
    };
    if (how == Writes::OneAfterAnother) {
        for (const Target &t : all) {
            boxes.clear();
            const comm::ReplyStatus status = testsupport::writeAndShow(commands, frames, t.parameters, boxes);
            results << status;
            if (results.size() % 10 == 0) qInfo("%d writes done", int(results.size()));
            judge(status, boxes.texts());
        }
    } else {
        QList<comm::WriteTarget> writes;
        for (const Target &t : all) writes.append({t.parameters});
        QList<std::optional<comm::TargetWritten>> written(all.size());
        comm::WriteEachCalls calls;
        calls.ended = [&written](int index, const comm::TargetWritten &w) { written[index] = w; };
        QVERIFY(testsupport::finish(comm::writeEach(commands, frames, writes, calls), 30 * 60 * 1000));
        for (const std::optional<comm::TargetWritten> &w : written) {
            QVERIFY(w);  // every write is reported
            results << w->result.status;
            judge(w->result.status, w->result.message.isEmpty() ? QStringList() : QStringList{w->result.message});
        }
    }
    const qint64 writeMs = elapsed.elapsed();
    const int strays = exchange.moduleIdSupport().straysRejected();
    // Devices that had a get without a command ID during the writes: read back without IDs.
    QSet<QString> readPlainly;
    for (const faults::Received &r : shop.received())
        if (r.port == 65535 && r.data.startsWith('G') && comm::splitCommandId(r.data).id.isEmpty())
            readPlainly.insert(r.device);
    int showedIds = 0, showedNone = 0;
    for (const Target &t : all) {
        const comm::IdSupport support = exchange.moduleIdSupport().of(t.parameters.mac);
        if (support == comm::IdSupport::Echoes) ++showedIds;
        if (support == comm::IdSupport::None) ++showedNone;
    }
    QCOMPARE(ended.size(), 0);

    // Let what the path still holds arrive, then read back over a clean path.
    testsupport::finish(exchange.sleep(3000));
    shop.calm();
    testsupport::finish(exchange.sleep(200));
    int done = 0, untrue = 0, failedButComplete = 0, rebootAfterFailure = 0;
    QStringList untrueDetails;
    // With PCC_FAULT_TRACE, what a device handled, for the writes that failed or were untrue.
    auto trace = [&shop](const QString &device, const QString &outcome) {
        if (!qEnvironmentVariableIsSet("PCC_FAULT_TRACE")) return;
        QStringList got;
        for (const QByteArray &d : shop.receivedBy(device)) got << QString::fromLatin1(d);
        qInfo().noquote() << device << outcome << "- handled:" << got.join(' ');
    };
    for (int i = 0; i < all.size(); ++i) {
        const QStringList missing = missingSettings(exchange, commands, all[i]);
        if (results[i] == comm::ReplyStatus::Accepted) {
            ++done;
            if (!missing.isEmpty()) {
                ++untrue;
                untrueDetails << all[i].name + ": " + missing.join(' ');
                trace(all[i].name, "done but missing " + missing.join(' '));
            }
        } else {
            trace(all[i].name, "failed");
            if (missing.isEmpty()) ++failedButComplete;
            // A write that stopped sent no reboot.
            if (shop.receivedBy(all[i].name).contains("E")) ++rebootAfterFailure;
        }
    }
    int datagrams = 0;
    for (const faults::Received &r : shop.received())
        if (r.source == FaultyShop::programIP()) ++datagrams;

    faults::figure(scenario, "impairment", impairment);
    faults::figure(scenario, "writes", all.size());
    faults::figure(scenario, "reported done", done);
    faults::figure(scenario, "reported failed", all.size() - done);
    for (auto it = failures.cbegin(); it != failures.cend(); ++it)
        faults::figure(scenario, "failed with \"" + it.key() + "\"", it.value());
    faults::figure(scenario, "done but a setting missing", untrue);
    faults::figure(scenario, "failed although every setting arrived", failedButComplete);
    faults::figure(scenario, "datagrams the devices handled", datagrams);
    faults::figure(scenario, "time of the writes (s)", QString::number(writeMs / 1000.0, 'f', 1));
    faults::figure(scenario, "mean time per write (s)", QString::number(writeMs / 1000.0 / all.size(), 'f', 2));
    faults::figure(scenario, "modules remembered as repeating command IDs", showedIds);
    faults::figure(scenario, "modules remembered as without command IDs", showedNone);
    faults::figure(scenario, "writes read back (in part) without command IDs", int(readPlainly.size()));
    // A run that passed over no stray reply never met the hazard that the read-back guards against.
    faults::figure(scenario, "stray replies the read-back passed over",
                   strays > 0 ? QString::number(strays) : QStringLiteral("0 (the hazard was not met)"));
    if (strays == 0) qWarning("%s: no stray reply was met, so this run shows nothing about them", scenario);
    if (!untrueDetails.isEmpty()) faults::figure(scenario, "settings missing", untrueDetails.join("; "));
    QCOMPARE(rebootAfterFailure, 0);
    if (untrueWrites == Untrue::Fail) QVERIFY2(untrue == 0, qPrintable(untrueDetails.join("; ")));
}

const QString AllAtOnce = QStringLiteral("loss=5,duplicate=20,reorder=20,gap=150,delay=1700-2300,delayed=20,seed=%1");

}  // namespace

class ImpairedWritesScenarios : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (!FaultyShop::available()) QSKIP("needs the test network (run through scripts/testnet)");
    }

    void lossOfFivePercentBothWays() { writeEveryDevice("loss", "loss=5,seed=11", 100); }

    void duplicationReorderingAndDelaysAroundTheTimeOut() {
        writeEveryDevice("duplication", "duplicate=20,reorder=20,gap=150,delay=1700-2300,delayed=20,seed=12", 25);
    }

    // Loss, duplication, reordering and delays at once, 20 writes a seed. Modules that repeat
    // command IDs (after "|", after the byte 166, or on their answers only and not on their
    // refusals) must see no write reported done with a setting missing; modules without them
    // (pcsim's ids=0: a get with an ID is answered "C") are read back as before the IDs, and
    // their figure is reported.
    void allAtOnce_data() {
        QTest::addColumn<int>("seed");
        QTest::addColumn<QString>("modules");
        QTest::addColumn<bool>("commandIds");
        const struct {
            const char *kind, *words;
            bool ids;
        } kinds[] = {{"ids", "ids=1", true},
                     {"noids", "ids=0", false},
                     {"ids166", "ids=1 idsep=166", true},
                     {"idsnorefusal", "ids=1 refusal_ids=0", true}};
        for (const auto &kind : kinds)
            for (const int seed : {13, 21, 34, 55, 89})
                QTest::newRow(qPrintable(QStringLiteral("%1-seed%2").arg(kind.kind).arg(seed)))
                    << seed << QString(kind.words) << kind.ids;
    }
    void allAtOnce() {
        if (qEnvironmentVariableIsSet("PCC_FAULT_SKIP_ROWS")) QSKIP("each row runs as a test of its own");
        QFETCH(int, seed);
        QFETCH(QString, modules);
        QFETCH(bool, commandIds);
        const QByteArray scenario = QByteArray("all at once, ") + QTest::currentDataTag();
        writeEveryDevice(scenario.constData(), AllAtOnce.arg(seed), 20, modules,
                         commandIds ? Untrue::Fail : Untrue::Report);
    }

    // The same faults with every device written at once: the writes' datagrams interleave on
    // the path, and each device's replies must still settle only its own session.
    void togetherLossOfFivePercent() {
        writeEveryDevice("together, loss", "loss=5,seed=11", 100, {}, Untrue::Fail, Writes::Together);
    }
    void togetherDuplicationReorderingAndDelays() {
        writeEveryDevice("together, duplication", "duplicate=20,reorder=20,gap=150,delay=1700-2300,delayed=20,seed=12",
                         25, {}, Untrue::Fail, Writes::Together);
    }
    void togetherAllAtOnce_data() { allAtOnce_data(); }
    void togetherAllAtOnce() {
        if (qEnvironmentVariableIsSet("PCC_FAULT_SKIP_ROWS")) QSKIP("each row runs as a test of its own");
        QFETCH(int, seed);
        QFETCH(QString, modules);
        QFETCH(bool, commandIds);
        const QByteArray scenario = QByteArray("together, all at once, ") + QTest::currentDataTag();
        writeEveryDevice(scenario.constData(), AllAtOnce.arg(seed), 20, modules,
                         commandIds ? Untrue::Fail : Untrue::Report, Writes::Together);
    }
};

QTEST_MAIN(ImpairedWritesScenarios)
#include "impaired_writes_scenarios.moc"
