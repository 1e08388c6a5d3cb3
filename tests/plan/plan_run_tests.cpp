// The run of a plan over a simulated shop (support/fake_shop.h, pcsim's device model behind
// the fake endpoints): the order of the address changes, what is refused before anything is
// sent, the writes and their read-back, the dry run and the cancel; each report row is checked
// against what the shop's modules hold at the end.
#include "comm/module_commands.h"
#include "comm/write_sequence.h"
#include "plan/plan_file.h"
#include "plan/plan_run.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

using namespace testsupport;
using plan::LineResult;
using plan::PlanRun;

namespace {

const QString MacA = QStringLiteral("0.36.119.2.5.1");
const QString MacB = QStringLiteral("0.36.119.2.5.2");
const QString MacC = QStringLiteral("0.36.119.2.5.3");
const QString Header = QStringLiteral("mac,ip,server_ip,router_ip,mask,display_mode,label\n");

// A shop, the exchange the run talks through and the table it fills.
struct ShopRun {
    static constexpr int TimeoutMs = 40;

    explicit ShopRun(const QList<Checker> &checkers)
        : exchange(exchangeOverFakes(TimeoutMs, module, checker, boxes)),
          shop(std::make_unique<FakeShop>(*module, *checker, checkers)),
          run(*exchange, table, [] { return QList<common::InterfaceAddress>(); }) {
        run.setCollectionWindowMs(30);
        run.setSettleMs(2 * int(FakeShop::RebootMs));
    }

    // Reads the plan (header added), previews it and, unless told to keep it, forgets what the
    // preview sent.
    void preview(const QString &lines, bool keepSent = false, const QString &header = Header) {
        // Cells left out at the end of a line are empty.
        QString text = header;
        for (const QString &line : lines.split('\n', Qt::SkipEmptyParts))
            text += line + QString(header.count(',') - line.count(','), ',') + '\n';
        const plan::PlanFile file = plan::readPlanFile(text.toUtf8());
        QVERIFY2(file.accepted(), qPrintable(file.problems.value(0).text()));
        // As the plan dialog does: asked, when given a question, only for the plan's locked modules.
        QVERIFY(finish(run.findModules(file.lines)));
        std::optional<QByteArray> password;
        if (askPassword && !run.lockedModules().isEmpty()) password = askPassword();
        QVERIFY(finish(run.classify(password)));
        if (keepSent) return;
        module->sent.clear();
        checker->sent.clear();
    }

    QList<LineResult> results() const {
        QList<LineResult> all;
        for (const plan::ReportRow &row : run.rows()) all << row.result;
        return all;
    }
    // The set commands the module at `ip` was sent (the refreshes log in and read, never set).
    QList<QByteArray> writesTo(const QString &ip) const {
        QList<QByteArray> writes;
        for (const QByteArray &data : module->sentTo(ip))
            if (data.startsWith('S')) writes << data;
        return writes;
    }
    // The assign broadcasts, each once however often it was tried.
    QList<QByteArray> assigns() const {
        QList<QByteArray> sent;
        for (const QByteArray &data : module->sentTo(FakeEndpoint::Broadcast))
            if (data.startsWith('A') && (sent.isEmpty() || sent.last() != data)) sent << data;
        return sent;
    }
    // The row of the last refresh with the module of `mac`, or null.
    const comm::DeviceRow *rowOf(const QString &mac) const {
        for (int n = 1; n <= table.count(); ++n)
            if (table.row(n).mac == mac) return &table.row(n);
        return nullptr;
    }

    // The password question of preview(); none: nothing is asked.
    std::function<std::optional<QByteArray>()> askPassword;
    RecordingMessageBoxes boxes;
    FakeEndpoint *module = nullptr;
    FakeEndpoint *checker = nullptr;
    std::unique_ptr<comm::Exchange> exchange;
    comm::DeviceTable table;
    std::unique_ptr<FakeShop> shop;
    PlanRun run;
};

Checker checkerAt(const QString &ip, const QString &mac) {
    Checker c;
    c.ip = ip;
    c.mac = mac;
    return c;
}

}  // namespace

class PlanRunTests : public QObject {
    Q_OBJECT
private slots:
    // A takes B's address while B moves to a free one: B goes first, both are confirmed, and
    // A's other settings are written at its new address.
    void chainIsMovedInOrderAndWritten() {
        ShopRun s({checkerAt("10.0.0.10", MacA), checkerAt("10.0.0.11", MacB)});
        s.preview("00:24:77:02:05:01,10.0.0.11,10.0.0.2,,,3-lines,till\n"
                  "0.36.119.2.5.2,10.0.0.12,,,,,door\n");
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Change, LineResult::Change}));
        QVERIFY(finish(s.run.apply()));

        QCOMPARE(s.assigns(),
                 (QList<QByteArray>{"A" + MacB.toLatin1() + "//10.0.0.12", "A" + MacA.toLatin1() + "//10.0.0.11"}));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Ok, LineResult::Ok}));
        QVERIFY(s.writesTo("10.0.0.11").contains("SDI10.0.0.2"));
        QVERIFY(s.writesTo("10.0.0.12").isEmpty());  // an address change alone needs no write
        // The report against the shop as the last refresh found it.
        for (const plan::ReportRow &row : s.run.rows()) {
            const comm::DeviceRow *found = s.rowOf(row.mac);
            QVERIFY(found);
            QCOMPARE(found->ip, row.value(plan::Setting::Ip).newValue);
            QVERIFY(s.shop->find(found->ip));
        }
        QCOMPARE(s.rowOf(MacA)->serverIp, QStringLiteral("10.0.0.2"));
        QVERIFY(s.shop->find("10.0.0.11")->device.threeLine());
        QVERIFY(!s.shop->find("10.0.0.10"));
    }

    // A swap is a conflict on both lines and neither module is sent anything.
    void swapIsRefusedAndNothingSent() {
        ShopRun s({checkerAt("10.0.0.10", MacA), checkerAt("10.0.0.11", MacB), checkerAt("10.0.0.20", MacC)});
        s.preview(MacA + ",10.0.0.11\n" + MacB + ",10.0.0.10\n" + MacC + ",,10.0.0.3\n");
        QVERIFY(finish(s.run.apply()));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Conflict, LineResult::Conflict, LineResult::Ok}));
        QVERIFY(s.run.rows()[0].message.contains("free address"));
        QVERIFY(s.assigns().isEmpty());
        QVERIFY(s.writesTo("10.0.0.10").isEmpty());
        QVERIFY(s.writesTo("10.0.0.11").isEmpty());
        QVERIFY(s.shop->find("10.0.0.10") && s.shop->find("10.0.0.11"));
    }

    // Lines with nothing to do, or nothing to do it to, send nothing; the others still run.
    void notFoundAndUnchangedLinesSendNothing() {
        ShopRun s({checkerAt("10.0.0.10", MacA), checkerAt("10.0.0.11", MacB)});
        s.preview(MacA + ",10.0.0.10,192.168.1.2,192.168.1.254,255.255.255.0\n"  // as it is
                  + "00-24-77-02-05-09,10.0.0.30\n"                              // absent
                  + MacB + ",,,10.0.0.254\n");
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Unchanged, LineResult::NotFound, LineResult::Change}));
        QVERIFY(finish(s.run.apply()));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Unchanged, LineResult::NotFound, LineResult::Ok}));
        QVERIFY(s.writesTo("10.0.0.10").isEmpty());
        QVERIFY(s.assigns().isEmpty());
        QCOMPARE(s.rowOf(MacB)->routerIp, QStringLiteral("10.0.0.254"));
    }

    // Beside a module that refuses its server query the refresh still reads the others' routers:
    // the plan reads no router again, so a router already right is unchanged; the module that
    // refused is asked for no router.
    void routersAreReadBesideAModuleThatRefusesItsServerQuery() {
        Checker refusing = checkerAt("10.0.0.10", MacA);
        refusing.replies = {{"GDI", "C"}};
        ShopRun s({refusing, checkerAt("10.0.0.11", MacB), checkerAt("10.0.0.12", MacC)});
        s.preview(MacB + ",,,192.168.1.254\n" + MacC + ",,,10.0.0.254\n", true);
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Unchanged, LineResult::Change}));
        QCOMPARE(s.run.rows()[0].value(plan::Setting::RouterIp).oldValue, QStringLiteral("192.168.1.254"));
        QCOMPARE(s.rowOf(MacB)->routerIp, QStringLiteral("192.168.1.254"));
        QCOMPARE(s.rowOf(MacC)->routerIp, QStringLiteral("192.168.1.254"));
        QCOMPARE(s.rowOf(MacA)->routerIp, QString());
        QCOMPARE(s.module->sentTo("10.0.0.11").count("GGI"), 1);
        QCOMPARE(s.module->sentTo("10.0.0.12").count("GGI"), 1);
        QCOMPARE(s.module->sentTo("10.0.0.10").count("GGI"), 0);
    }

    // Beside a module that does not answer, a module's price checker is still asked for its
    // type, so its display mode is written. A busy module's line is busy, and nothing is sent to it.
    void displayModeBesideASilentAndABusyModule() {
        Checker silent = checkerAt("10.0.0.13", MacA);
        silent.answers = false;
        Checker busy = checkerAt("10.0.0.11", MacB);
        busy.replies = {{"L", "R"}};
        ShopRun s({silent, busy, checkerAt("10.0.0.12", MacC)});
        s.preview(MacB + ",,,,,3-lines\n" + MacC + ",,,,,3-lines\n");
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Busy, LineResult::Change}));
        QVERIFY(finish(s.run.apply()));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Busy, LineResult::Ok}));
        QVERIFY(s.shop->find("10.0.0.12")->device.threeLine());
        QVERIFY(!s.shop->find("10.0.0.11")->device.threeLine());
        QVERIFY(s.writesTo("10.0.0.11").isEmpty());
    }

    // Modules of the plan that refuse the empty log-in: one password is asked for, once, and
    // tried on each; one it opens is read, changed and written like any other (and is left
    // without a password). Without an answer their lines stay `password`.
    void passwordAskedOnceForThePlansModules_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("the password given") << true;
        QTest::newRow("none given") << false;
    }
    void passwordAskedOnceForThePlansModules() {
        QFETCH(bool, answered);
        Checker first = checkerAt("10.0.0.10", MacA), second = checkerAt("10.0.0.11", MacB);
        first.password = second.password = "pw";
        ShopRun s({first, second, checkerAt("10.0.0.12", MacC)});
        int asked = 0;
        s.askPassword = [&]() -> std::optional<QByteArray> {
            ++asked;
            return answered ? std::optional<QByteArray>("pw") : std::nullopt;
        };
        s.preview(MacA + ",,10.0.0.2\n" + MacB + ",,10.0.0.2\n" + MacC + ",,10.0.0.2\n");
        QCOMPARE(asked, 1);
        const LineResult locked = answered ? LineResult::Change : LineResult::PasswordNeeded;
        QCOMPARE(s.results(), (QList<LineResult>{locked, locked, LineResult::Change}));
        QVERIFY(finish(s.run.apply()));
        const LineResult done = answered ? LineResult::Ok : LineResult::PasswordNeeded;
        QCOMPARE(s.results(), (QList<LineResult>{done, done, LineResult::Ok}));
        QCOMPARE(s.writesTo("10.0.0.10").contains("SPW"), answered);
        QVERIFY(!s.exchange->modulePasswords().of(MacA));  // a write leaves it without one
    }

    // A log-in refused with "D": at the refresh the module's password is not known (and the run
    // was given none to try); refused at the write, the line fails with the module's message
    // and the next line still runs.
    void refusedLogIn() {
        Checker refusing = checkerAt("10.0.0.10", MacA);
        refusing.replies = {{"L", "D"}};
        ShopRun s({refusing, checkerAt("10.0.0.11", MacB), checkerAt("10.0.0.12", MacC)});
        s.preview(MacA + ",,10.0.0.2\n" + MacB + ",,10.0.0.2\n" + MacC + ",,10.0.0.2\n");
        QCOMPARE(s.results().first(), LineResult::PasswordNeeded);
        s.shop->find("10.0.0.11")->replies = {{"L", "D"}};  // refuses from now on
        QVERIFY(finish(s.run.apply()));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::PasswordNeeded, LineResult::Failed, LineResult::Ok}));
        QCOMPARE(s.run.rows()[1].message, comm::moduleErrorText(comm::ReplyStatus::AccessDenied));
        QCOMPARE(s.rowOf(MacC)->serverIp, QStringLiteral("10.0.0.2"));
    }

    // The module acknowledges the set but never reports the value back: not confirmed, failed.
    void setNotHeldIsCaughtByTheReadBack() {
        ShopRun s({checkerAt("10.0.0.10", MacA)});
        s.preview(MacA + ",,,10.0.0.254\n");
        s.shop->find("10.0.0.10")->replies = {{"GGI", "A10.9.9.9"}};
        QVERIFY(finish(s.run.apply()));
        QCOMPARE(s.results(), QList<LineResult>{LineResult::Failed});
        QVERIFY2(s.run.rows()[0].message.startsWith(comm::unconfirmedSettingText("SGI")),
                 qPrintable(s.run.rows()[0].message));
    }

    // A name is written in the line's write session and read back; a module on DHCP given a new
    // address fails in the preview with its reason and is sent nothing: no assign broadcast,
    // no name.
    void namesAreWrittenAndDhcpModulesKeepTheirAddress() {
        Checker onDhcp = checkerAt("10.0.0.11", MacB);
        onDhcp.replies["X"] = "A" + MacB.toLatin1() + "/1001/N*AI*/**/pcsim/door";
        ShopRun s({checkerAt("10.0.0.10", MacA), onDhcp});
        const QString named = QStringLiteral("mac,ip,name\n");
        s.preview(MacA + ",,Till 2\n" + MacB + ",10.0.0.21,Door 2\n", false, named);
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Change, LineResult::Failed}));
        const QString reason =
            "the price checker takes its address from DHCP: a new address would be lost at its next restart";
        QCOMPARE(s.run.rows()[1].message, reason);
        QCOMPARE(s.run.rows()[1].value(plan::Setting::Name).oldValue, QStringLiteral("door"));
        QVERIFY(finish(s.run.apply()));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Ok, LineResult::Failed}));
        QCOMPARE(s.run.rows()[1].message, reason);
        QVERIFY(s.assigns().isEmpty());
        QVERIFY(s.writesTo("10.0.0.11").isEmpty());
        // The name comes last, read back before the reboot.
        const QList<QByteArray> toA = s.module->sentTo("10.0.0.10");
        const qsizetype set = toA.indexOf("SDNTill 2");
        QVERIFY(set > toA.indexOf("SE13"));
        qsizetype get = -1;
        for (qsizetype i = set; i < toA.size() && get < 0; ++i)
            if (toA[i].startsWith("GDN")) get = i;
        QVERIFY(get > set && get < toA.indexOf("E"));
        QCOMPARE(s.shop->find("10.0.0.10")->device.settings().at("DN"), std::string("Till 2"));
        QCOMPARE(s.run.rows()[0].value(plan::Setting::Name).newValue, QStringLiteral("Till 2"));
    }

    // A name the module already has sends nothing.
    void theNameItHasIsNotWritten() {
        Checker named = checkerAt("10.0.0.10", MacA);
        named.replies["X"] = "A" + MacA.toLatin1() + "/1001/N*AM*/**/pcsim/Till 2";
        ShopRun s({named});
        s.preview(MacA + ",Till 2\n", false, QStringLiteral("mac,name\n"));
        QCOMPARE(s.results(), QList<LineResult>{LineResult::Unchanged});
        QVERIFY(finish(s.run.apply()));
        QVERIFY(s.writesTo("10.0.0.10").isEmpty());
    }

    // The preview sends only the refresh's own commands.
    void previewSendsNoChange() {
        ShopRun s({checkerAt("10.0.0.10", MacA), checkerAt("10.0.0.11", MacB)});
        const plan::PlanFile file =
            plan::readPlanFile((Header + MacA + ",10.0.0.20,,,255.255.0.0,,\n" + MacB + ",,10.0.0.2,,,,\n").toUtf8());
        QVERIFY(finish(s.run.preview(file.lines)));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Change, LineResult::Change}));
        QVERIFY(s.assigns().isEmpty());
        for (const FakeEndpoint::Sent &sent : s.module->sent) QVERIFY2(!sent.data.startsWith('S'), sent.data);
        QCOMPARE(s.run.rows()[0].value(plan::Setting::Mask).oldValue, QStringLiteral("255.255.255.0"));
        QVERIFY(s.shop->find("10.0.0.10"));
    }

    // Cancel stops after the line under way; the rest are skipped and not written.
    void cancelStopsBetweenLines() {
        ShopRun s({checkerAt("10.0.0.10", MacA), checkerAt("10.0.0.11", MacB), checkerAt("10.0.0.12", MacC)});
        s.preview(MacA + ",,10.0.0.2\n" + MacB + ",,10.0.0.2\n" + MacC + ",,10.0.0.2\n");
        QList<PlanRun::LineState> states;
        connect(&s.run, &PlanRun::lineStateChanged, &s.run, [&](int index, PlanRun::LineState state) {
            if (index == 0) states << state;
            if (state == PlanRun::LineState::Writing) s.run.cancel();  // within the first write
        });
        QVERIFY(finish(s.run.apply()));
        QCOMPARE(states, (QList<PlanRun::LineState>{PlanRun::LineState::Writing, PlanRun::LineState::Finished}));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Ok, LineResult::Skipped, LineResult::Skipped}));
        QVERIFY(s.writesTo("10.0.0.11").isEmpty());
        QVERIFY(s.writesTo("10.0.0.12").isEmpty());
        QCOMPARE(s.rowOf(MacA)->serverIp, QStringLiteral("10.0.0.2"));
        QCOMPARE(s.rowOf(MacB)->serverIp, QStringLiteral("192.168.1.2"));
    }

    // Lines not chosen are skipped; a chosen line whose target the unchosen one would have
    // freed fails rather than share an address.
    void unchosenLinesAreSkipped() {
        ShopRun s({checkerAt("10.0.0.10", MacA), checkerAt("10.0.0.11", MacB)});
        s.preview(MacA + ",10.0.0.11\n" + MacB + ",10.0.0.12\n");
        QVERIFY(finish(s.run.apply({true, false})));
        QCOMPARE(s.results(), (QList<LineResult>{LineResult::Failed, LineResult::Skipped}));
        QVERIFY(s.assigns().isEmpty());
    }
};

QTEST_GUILESS_MAIN(PlanRunTests)
#include "plan_run_tests.moc"
