// Classifying a plan against the modules a refresh found: unchanged or change by the settings
// read, not found, not answering, the display-mode rules, address conflicts, and the order of
// the address changes (chains ordered, cycles and what waits for them refused).
#include "plan/plan_classification.h"
#include "plan/plan_file.h"

#include <QtTest>

using namespace plan;
// Lets QTest keep a FoundModule in a data column and QFETCH take it out again, since both go
// through Qt's metatypes. It stands outside the anonymous namespace because the macro specialises
// a Qt template, and so names the type in full.
Q_DECLARE_METATYPE(plan::FoundModule)

namespace {

// Module n has the MAC 0.36.119.2.5.n (00:24:77:02:05:0n in hexadecimal) and answered with
// the usual settings of the shop's network.
FoundModule module(int n, const QString &ip) {
    // Fields not set here keep their defaults, and the tables count on it: the "fixed model" rows
    // need modeSelectable unset, "a first name" needs an empty deviceName, and rows without
    // foundByAddress() or onDhcp() need those flags off.
    FoundModule found;
    found.mac = QStringLiteral("0.36.119.2.5.%1").arg(n);
    found.ip = ip;
    found.serverIp = QStringLiteral("192.168.1.2");
    found.routerIp = QStringLiteral("192.168.1.254");
    found.mask = QStringLiteral("255.255.255.0");
    found.interfaceIndex = 2;
    found.interfaceName = QStringLiteral("eth0");
    found.answered = true;
    found.displayMode = common::DisplayMode::TwoLines;
    return found;
}

// Keeps the MAC, the address and the interface: a module that gives no settings is still found and
// still holds its address, which the "held by" rows below depend on. The argument is a copy, so
// the caller's module stays as it was.
FoundModule silent(FoundModule found) {
    found.answered = false;
    found.serverIp.clear();
    found.routerIp.clear();
    found.mask.clear();
    found.displayMode.reset();
    return found;
}

// Built on silent(), so `answered` is false here too. The rows that expect "busy" therefore also
// check that this flag is reported ahead of "not answering".
FoundModule busy(FoundModule found) {
    found = silent(found);
    found.busy = true;
    return found;
}

// Like busy(), has `answered` false with one more flag. Its server was cleared on the way, so a
// change of server shows an empty old value.
FoundModule locked(FoundModule found) {
    found = silent(found);
    found.passwordNeeded = true;
    return found;
}

// The mode is given as text, so that a row reads like the plan's cell. The flag makes the mode a
// setting that can differ; without it, a mode other than the one shown fails the line.
FoundModule selectable(FoundModule found, const QString &mode) {
    found.modeSelectable = true;
    found.displayMode = common::displayModeFromText(mode);
    return found;
}

FoundModule withMask(FoundModule found, const QString &mask) {
    found.mask = mask;
    return found;
}

FoundModule withServer(FoundModule found, const QString &server) {
    found.serverIp = server;
    return found;
}

// Found by its address, behind a router, on 192.168.1.0/25.
FoundModule foundByAddress(FoundModule found) {
    found.foundByAddress = true;
    found.mask = QStringLiteral("255.255.255.128");
    return found;
}

// Unlike selectable(), leaves modeSelectable alone, so the result is still a model whose mode
// cannot be chosen.
FoundModule withDisplayMode(FoundModule found, const QString &mode) {
    found.displayMode = common::displayModeFromText(mode);  // "" for a type not known
    return found;
}

FoundModule named(FoundModule found, const QString &name) {
    found.deviceName = name;
    return found;
}

// Sets the flag and nothing else, so it can be put around silent() without undoing what that
// cleared.
FoundModule onDhcp(FoundModule found) {
    found.addressFromDhcp = true;
    return found;
}

// The plan's lines under the header "mac,ip,server_ip,router_ip,mask,display_mode", or with
// `header`.
QList<PlanLine> planOf(const QStringList &rows,
                       const QByteArray &header = "mac,ip,server_ip,router_ip,mask,display_mode") {
    const QByteArray file = header + '\n' + rows.join('\n').toUtf8() + '\n';
    const PlanFile plan = readPlanFile(file);
    // A refused plan does not stop the test here; the warning only tells why. It has no lines, so
    // the caller's comparison fails next, and without this text the log would show just a wrong
    // size.
    if (!plan.accepted()) qWarning() << "plan refused:" << plan.problems.first().text();
    return plan.lines;
}

// "2 change", "3 conflict: <reason>": each line's number, its outcome and its reason.
QStringList outcomesOf(const QList<PlanLine> &lines, const PlanClassification &classification) {
    QStringList texts;
    for (int i = 0; i < lines.size(); ++i) {
        // Pairs the two lists by position: the classification has one entry for each plan line, in
        // the plan's order, whatever order the address changes take.
        const LineClassification &c = classification.lines[i];
        QString text = QStringLiteral("%1 %2").arg(lines[i].line).arg(outcomeText(c.outcome));
        // The reason is part of the compared text, so a reason given for a plain "change" fails a
        // row just as a missing one does for a "conflict".
        if (!c.reason.isEmpty()) text += QStringLiteral(": ") + c.reason;
        texts << text;
    }
    return texts;
}

// The lines' numbers in the order of their address changes: "3 2".
QString addressOrder(const QList<PlanLine> &lines, const PlanClassification &classification) {
    QStringList numbers;
    // addressOrder holds positions in `lines`, not line numbers. For two rows, the positions 1, 0
    // become "3 2", which can be compared with the numbers in the outcomes.
    for (int i : classification.addressOrder) numbers << QString::number(lines[i].line);
    return numbers.join(QLatin1Char(' '));
}

// "server_ip 192.168.1.2 -> 10.0.0.2; mask  -> 255.255.0.0"
QString changesText(const LineClassification &c) {
    QStringList texts;
    for (const SettingChange &change : c.changes)
        texts << QStringLiteral("%1 %2 -> %3").arg(settingKey(change.setting), change.oldValue, change.newValue);
    return texts.join(QStringLiteral("; "));
}

}  // namespace

// QtTest pairs each slot with the one of the same name ending in _data, and runs it once for each
// row that one adds. A column's name and type must match its QFETCH, or the test aborts when it
// runs.
class PlanClassificationTests : public QObject {
    Q_OBJECT
private slots:
    // One line against one module: what differs, and when the line cannot run at all.
    void settings_data() {
        // `row` is one plan line under planOf()'s default header, `found` is the module offered to
        // it, and `changes` is the text of changesText(), empty when nothing differs.
        QTest::addColumn<QString>("row");
        QTest::addColumn<FoundModule>("found");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("changes");
        const FoundModule plain = module(1, "192.168.1.11");
        // The plan spells the MAC in hexadecimal with colons and the module in decimal with dots.
        // They match because 24 and 77 in hexadecimal are 36 and 119. Empty cells ask for nothing.
        QTest::newRow("only the MAC") << "00:24:77:02:05:01,,,,," << plain << "2 unchanged"
                                      << "";
        QTest::newRow("every value already holds")
            << "0.36.119.2.5.1,192.168.1.11,192.168.1.2,192.168.1.254,255.255.255.0,2-lines" << plain << "2 unchanged"
            << "";
        QTest::newRow("values read zero-padded hold")
            << "0.36.119.2.5.1,,192.168.1.2,,255.255.255.0,"
            << withMask(withServer(plain, "192.168.001.002"), "255.255.255.000") << "2 unchanged"
            << "";
        // The router's cell is empty and so is absent from the changes, although the module has a
        // router. The other three follow the order of the plan's columns.
        QTest::newRow("changed settings, in column order")
            << "0.36.119.2.5.1,192.168.1.31,10.0.0.2,,255.255.0.0," << plain << "2 change"
            << "ip 192.168.1.11 -> 192.168.1.31; server_ip 192.168.1.2 -> 10.0.0.2; mask 255.255.255.0 -> 255.255.0.0";
        QTest::newRow("a mask that was not read counts as a change")
            << "0.36.119.2.5.1,,,,255.255.255.0," << withMask(plain, "") << "2 change"
            << "mask  -> 255.255.255.0";
        // The only modules offered end in 1 and 9. With no module there is no old value to
        // compare, so the changes are empty even though the line asks for a new address.
        QTest::newRow("not found") << "0.36.119.2.5.7,192.168.1.31,,,," << plain << "2 not found"
                                   << "";
        // The address is known from finding the module, not from its answer, so this change can
        // still be listed with its old value.
        QTest::newRow("not answering") << "0.36.119.2.5.1,192.168.1.31,,,," << silent(plain) << "2 not answering"
                                       << "ip 192.168.1.11 -> 192.168.1.31";
        // The short "3-lines" in the plan and "3-lines/free" on the module are one mode, so
        // nothing is to be written.
        QTest::newRow("selectable model: same mode")
            << "0.36.119.2.5.1,,,,,3-lines" << selectable(plain, "3-lines/free") << "2 unchanged"
            << "";
        QTest::newRow("selectable model: other mode")
            << "0.36.119.2.5.1,,,,,2-lines" << selectable(plain, "3-lines/free") << "2 change"
            << "display_mode 3-lines/free -> 2-lines";
        QTest::newRow("fixed model: the mode it shows is ignored")
            << "0.36.119.2.5.1,,10.0.0.2,,,2-lines" << plain << "2 change"
            << "server_ip 192.168.1.2 -> 10.0.0.2";
        // The mode fails the whole line, yet the server's change stays in the list. The mode
        // itself is not listed, since it cannot be written.
        QTest::newRow("fixed model: another mode fails the line")
            << "0.36.119.2.5.1,,10.0.0.2,,,3-lines/free" << plain
            << "2 failed: display mode cannot be chosen on this model (it shows 2-lines)"
            << "server_ip 192.168.1.2 -> 10.0.0.2";
        // The module shows no mode to compare with, so even a mode that might be right cannot be
        // confirmed, and the line fails instead of the cell being ignored.
        QTest::newRow("unknown model: any mode fails the line")
            << "0.36.119.2.5.1,,,,,2-lines" << withDisplayMode(plain, "")
            << "2 failed: display mode cannot be chosen: the price checker's type is not known"
            << "";
        // The line also asks for a mode this module cannot be given. Being busy is reported first,
        // as the mode rule needs settings that were not read.
        QTest::newRow("busy") << "0.36.119.2.5.1,192.168.1.31,,,,3-lines" << busy(plain) << "2 busy"
                              << "ip 192.168.1.11 -> 192.168.1.31";
        QTest::newRow("password not known") << "0.36.119.2.5.1,,10.0.0.2,,," << locked(plain) << "2 password"
                                            << "server_ip  -> 10.0.0.2";
        QTest::newRow("found by its address: a new address in its network")
            << "0.36.119.2.5.1,192.168.1.31,,,," << foundByAddress(plain) << "2 change"
            << "ip 192.168.1.11 -> 192.168.1.31";
        QTest::newRow("found by its address: a new address outside its network fails the line")
            << "0.36.119.2.5.1,192.168.1.131,10.0.0.2,,," << foundByAddress(plain)
            << "2 failed: 192.168.1.131 is outside the price checker's present network 192.168.1.0/25 (its router: "
               "192.168.1.254). It stays reachable from here only if the routers lead there too."
            << "ip 192.168.1.11 -> 192.168.1.131; server_ip 192.168.1.2 -> 10.0.0.2";
        QTest::newRow("found by its address: its network's broadcast address fails the line")
            << "0.36.119.2.5.1,192.168.1.127,,,," << foundByAddress(plain)
            << "2 failed: 192.168.1.127 is the network or broadcast address of the price checker's network "
               "192.168.1.0/25: no price checker can be reached there."
            << "ip 192.168.1.11 -> 192.168.1.127";
        // The same new address and mask as in the row that fails above. Only the way the module
        // was found differs, so the network check must depend on that and not on the mask alone.
        QTest::newRow("found by broadcast: the assign broadcast gives any address")
            << "0.36.119.2.5.1,192.168.1.131,,,," << withMask(plain, "255.255.255.128") << "2 change"
            << "ip 192.168.1.11 -> 192.168.1.131";
        QTest::newRow("not answering comes before the mode")
            << "0.36.119.2.5.1,,,,,3-lines" << silent(plain) << "2 not answering"
            << "";
    }
    void settings() {
        QFETCH(QString, row);
        QFETCH(FoundModule, found);
        QFETCH(QString, outcome);
        QFETCH(QString, changes);
        const QList<PlanLine> lines = planOf({row});
        // Ends the test when the plan was refused, which keeps the reads of lines[0] below within
        // the list.
        QCOMPARE(lines.size(), 1);
        // Module 9 is put first so that the right module is at position 1: a classification that
        // took the first module, whatever its MAC, would fail. The empty last argument means no
        // addresses of this computer, so no conflict comes from there.
        const PlanClassification classification = classifyPlan(lines, {module(9, "192.168.1.19"), found}, {});
        QCOMPARE(outcomesOf(lines, classification), QStringList{outcome});
        QCOMPARE(changesText(classification.lines[0]), changes);
        // `module` is the position in the list of found modules: 1 for the module under test, and
        // -1 when no module has the line's MAC.
        QCOMPARE(classification.lines[0].module, outcome.contains("not found") ? -1 : 1);
    }

    // The name is written only where it differs from the one the module's discovery reply gave;
    // a module that takes its address from DHCP would lose a new one at its next restart, so
    // such a line fails in the preview, and its other settings with it.
    void namesAndDhcp_data() {
        QTest::addColumn<QString>("row");  // mac,ip,server_ip,name
        QTest::addColumn<FoundModule>("found");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("changes");
        const FoundModule plain = module(1, "192.168.1.11");
        const QString dhcp = "2 failed: the price checker takes its address from DHCP: a new address would be lost "
                             "at its next restart";
        QTest::newRow("the name it has") << "0.36.119.2.5.1,,,Till 2" << named(plain, "Till 2") << "2 unchanged"
                                         << "";
        QTest::newRow("another name") << "0.36.119.2.5.1,,,Till 3" << named(plain, "Till 2") << "2 change"
                                      << "name Till 2 -> Till 3";
        // Names are compared with their case, unlike the plan's column titles and display modes,
        // which are read in any case.
        QTest::newRow("a name differing in case") << "0.36.119.2.5.1,,,till 2" << named(plain, "Till 2") << "2 change"
                                                  << "name Till 2 -> till 2";
        QTest::newRow("a first name") << "0.36.119.2.5.1,,,Till 3" << plain << "2 change"
                                      << "name  -> Till 3";
        QTest::newRow("empty cell leaves the name")
            << "0.36.119.2.5.1,,10.0.0.2," << named(plain, "Till 2") << "2 change"
            << "server_ip 192.168.1.2 -> 10.0.0.2";
        QTest::newRow("DHCP: a new address fails the line")
            << "0.36.119.2.5.1,192.168.1.31,10.0.0.2,Till 3" << onDhcp(plain) << dhcp
            << "ip 192.168.1.11 -> 192.168.1.31; server_ip 192.168.1.2 -> 10.0.0.2; name  -> Till 3";
        // The DHCP rule looks for a change of address, not for a filled cell. A plan made from a
        // saved list has the present address on its lines and would otherwise fail for each such
        // module.
        QTest::newRow("DHCP: the address it has is no new one")
            << "0.36.119.2.5.1,192.168.1.11,,Till 3" << onDhcp(plain) << "2 change"
            << "name  -> Till 3";
        QTest::newRow("DHCP: other settings only") << "0.36.119.2.5.1,,10.0.0.2," << onDhcp(plain) << "2 change"
                                                   << "server_ip 192.168.1.2 -> 10.0.0.2";
        QTest::newRow("manual address: a new address is a change")
            << "0.36.119.2.5.1,192.168.1.31,," << plain << "2 change"
            << "ip 192.168.1.11 -> 192.168.1.31";
        // Not answering is reported ahead of the DHCP rule, as it is ahead of the display mode.
        QTest::newRow("DHCP, not answering: as any module that does not answer")
            << "0.36.119.2.5.1,192.168.1.31,," << onDhcp(silent(plain)) << "2 not answering"
            << "ip 192.168.1.11 -> 192.168.1.31";
    }
    void namesAndDhcp() {
        QFETCH(QString, row);
        QFETCH(FoundModule, found);
        QFETCH(QString, outcome);
        QFETCH(QString, changes);
        const QList<PlanLine> lines = planOf({row}, "mac,ip,server_ip,name");
        QCOMPARE(lines.size(), 1);
        const PlanClassification classification = classifyPlan(lines, {module(9, "192.168.1.19"), found}, {});
        QCOMPARE(outcomesOf(lines, classification), QStringList{outcome});
        QCOMPARE(changesText(classification.lines[0]), changes);
        // A failed line must not be among the address changes to run, although its new address is
        // still in its list of changes. For the other outcomes this check holds by itself.
        QVERIFY(classification.addressOrder.isEmpty() || !outcome.contains("failed"));
    }

    // Modules 1 to 4 at 192.168.1.11 to .14; module 9 at .19 is in no plan.
    void addresses_data() {
        QTest::addColumn<QStringList>("plan");
        QTest::addColumn<QList<FoundModule>>("found");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QString>("order");
        // Module 9 is the fifth entry, so positions are not module numbers: modules 1 to 4 are at
        // 0 to 3, and module 9 is at 4.
        const QList<FoundModule> shop{module(1, "192.168.1.11"), module(2, "192.168.1.12"), module(3, "192.168.1.13"),
                                      module(4, "192.168.1.14"), module(9, "192.168.1.19")};
        // `n` is a position in `shop`, not a module number: with(1, ...) replaces module 2 and
        // with(4, ...) replaces module 9. It works on a copy, so the rows do not affect each
        // other.
        const auto with = [&shop](int n, const FoundModule &changed) {
            QList<FoundModule> modules = shop;
            modules[n] = changed;
            return modules;
        };
        QTest::newRow("to a free address")
            << QStringList{"0.36.119.2.5.1,192.168.1.21,,,,"} << shop << QStringList{"2 change"} << "2";
        QTest::newRow("chain: the target is freed first")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,192.168.1.22,,,,"} << shop
            << QStringList{"2 change", "3 change"} << "3 2";
        QTest::newRow("chain of three") << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,",
                                                       "0.36.119.2.5.2,192.168.1.13,,,,",
                                                       "0.36.119.2.5.3,192.168.1.23,,,,"}
                                        << shop << QStringList{"2 change", "3 change", "4 change"} << "4 3 2";
        QTest::newRow("plan's order otherwise, a move right after the one it waits for")
            << QStringList{"0.36.119.2.5.3,192.168.1.33,,,,", "0.36.119.2.5.1,192.168.1.12,,,,",
                           "0.36.119.2.5.2,192.168.1.32,,,,", "0.36.119.2.5.4,192.168.1.34,,,,"}
            << shop << QStringList{"2 change", "3 change", "4 change", "5 change"} << "2 4 3 5";
        QTest::newRow("swap")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,192.168.1.11,,,,"} << shop
            << QStringList{"2 conflict: address swap with line 3: move one of them to a free address first",
                           "3 conflict: address swap with line 2: move one of them to a free address first"}
            << "";
        QTest::newRow("cycle of three beside a good move")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,192.168.1.13,,,,",
                           "0.36.119.2.5.3,192.168.1.11,,,,", "0.36.119.2.5.4,192.168.1.24,,,,"}
            << shop
            << QStringList{"2 conflict: address swap with lines 3 and 4: move one of them to a free address first",
                           "3 conflict: address swap with lines 2 and 4: move one of them to a free address first",
                           "4 conflict: address swap with lines 2 and 3: move one of them to a free address first",
                           "5 change"}
            << "5";
        QTest::newRow("held by a module outside the plan")
            << QStringList{"0.36.119.2.5.1,192.168.1.19,,,,"} << shop
            << QStringList{"2 conflict: 192.168.1.19 is held by 0.36.119.2.5.9, which is not in the plan"} << "";
        QTest::newRow("held by a line that keeps its address")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,,10.0.0.2,,,"} << shop
            << QStringList{"2 conflict: 192.168.1.12 is held by 0.36.119.2.5.2 (line 3), which keeps it", "3 change"}
            << "";
        QTest::newRow("held by a module that is not answering")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,192.168.1.22,,,,"}
            << with(1, silent(shop[1]))
            << QStringList{"2 conflict: 192.168.1.12 is held by 0.36.119.2.5.2 (line 3), which is not answering",
                           "3 not answering"}
            << "";
        QTest::newRow("held by a module that is busy")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,192.168.1.22,,,,"}
            << with(1, busy(shop[1]))
            << QStringList{"2 conflict: 192.168.1.12 is held by 0.36.119.2.5.2 (line 3), which is busy", "3 busy"}
            << "";
        QTest::newRow("held by a line that fails")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,192.168.1.22,,,,3-lines"} << shop
            << QStringList{"2 conflict: 192.168.1.12 is held by 0.36.119.2.5.2 (line 3), whose line fails",
                           "3 failed: display mode cannot be chosen on this model (it shows 2-lines)"}
            << "";
        QTest::newRow("a chain waiting for a conflict is refused back to its start")
            << QStringList{"0.36.119.2.5.1,192.168.1.12,,,,", "0.36.119.2.5.2,192.168.1.13,,,,",
                           "0.36.119.2.5.3,192.168.1.19,,,,"}
            << shop
            << QStringList{"2 conflict: 192.168.1.12 is held by 0.36.119.2.5.2 (line 3), whose line is a conflict",
                           "3 conflict: 192.168.1.13 is held by 0.36.119.2.5.3 (line 4), whose line is a conflict",
                           "4 conflict: 192.168.1.19 is held by 0.36.119.2.5.9, which is not in the plan"}
            << "";
        QTest::newRow("target shared by two modules, one moving away")
            << QStringList{"0.36.119.2.5.1,192.168.1.19,,,,", "0.36.119.2.5.2,192.168.1.22,,,,"}
            << with(1, module(2, "192.168.1.19"))
            << QStringList{"2 conflict: 192.168.1.19 is held by 0.36.119.2.5.9, which is not in the plan", "3 change"}
            << "3";
        QTest::newRow("target shared by two modules, both moving away")
            << QStringList{"0.36.119.2.5.1,192.168.1.19,,,,", "0.36.119.2.5.2,192.168.1.22,,,,",
                           "0.36.119.2.5.9,192.168.1.29,,,,"}
            << with(1, module(2, "192.168.1.19")) << QStringList{"2 change", "3 change", "4 change"} << "3 4 2";
        QTest::newRow("own address shared: moving away is fine")
            << QStringList{"0.36.119.2.5.1,192.168.1.21,10.0.0.2,,,"} << with(1, module(2, "192.168.1.11"))
            << QStringList{"2 change"} << "2";
        // With two modules on one address, settings sent there could reach the wrong one. A line
        // that also moves its module away, as in the row above, is not refused.
        QTest::newRow("own address shared: no settings written there")
            << QStringList{"0.36.119.2.5.1,,10.0.0.2,,,"} << with(1, module(2, "192.168.1.11"))
            << QStringList{"2 conflict: its address 192.168.1.11 is shared with 0.36.119.2.5.2, which is not in the "
                           "plan: "
                           "give it a free address first"}
            << "";
        QTest::newRow("own address shared: written once the other moves away")
            << QStringList{"0.36.119.2.5.1,,192.168.1.2,,,", "0.36.119.2.5.2,192.168.1.22,,,,"}
            << with(1, module(2, "192.168.1.11")) << QStringList{"2 change", "3 change"} << "3";
        // Module 9 is replaced by a second module 1. The new address .21 is free, but it is not
        // clear which of the two the line means, so it is refused with both addresses.
        QTest::newRow("a MAC answered from two addresses")
            << QStringList{"00:24:77:02:05:01,192.168.1.21,,,,"} << with(4, module(1, "192.168.1.19"))
            << QStringList{"2 conflict: 2 price checkers answer with this MAC (at 192.168.1.11, 192.168.1.19)"} << "";
        QTest::newRow("not found lines hold nothing")
            << QStringList{"0.36.119.2.5.7,192.168.1.11,,,,", "0.36.119.2.5.1,192.168.1.21,,,,"} << shop
            << QStringList{"2 not found", "3 change"} << "3";
    }
    void addresses() {
        QFETCH(QStringList, plan);
        QFETCH(QList<FoundModule>, found);
        QFETCH(QStringList, outcomes);
        QFETCH(QString, order);
        const QList<PlanLine> lines = planOf(plan);
        QCOMPARE(lines.size(), plan.size());
        const PlanClassification classification = classifyPlan(lines, found, {});
        QCOMPARE(outcomesOf(lines, classification), outcomes);
        QCOMPARE(addressOrder(lines, classification), order);
    }

    // A new address that this computer, a found server or router, or the network itself holds
    // is a conflict with its reason, as the window refuses it.
    void takenByWhatIsNoModule_data() {
        QTest::addColumn<QString>("newIp");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("this computer") << "192.168.1.1"
                                       << "2 conflict: 192.168.1.1 is this computer's address (eth0)";
        // This address is in another network than the module's, and the line is refused all the
        // same: the computer's addresses on all the interfaces given are checked.
        QTest::newRow("this computer's Wi-Fi") << "10.20.0.7"
                                               << "2 conflict: 10.20.0.7 is this computer's address (wlan0)";
        // No module is found at .2. The address is known to be taken only because module 1 itself
        // reported it as its server, and so the reason names that module.
        QTest::newRow("the shop's server")
            << "192.168.1.2"
            << "2 conflict: 192.168.1.2 is the server's address of the price checker 192.168.1.11";
        QTest::newRow("the shop's router")
            << "192.168.1.254"
            << "2 conflict: 192.168.1.254 is the router's address of the price checker 192.168.1.11";
        QTest::newRow("free") << "192.168.1.30"
                              << "2 change";
    }
    void takenByWhatIsNoModule() {
        QFETCH(QString, newIp);
        QFETCH(QString, outcome);
        // Filled by position, so these values depend on the order of InterfaceAddress's members.
        // The name and the address are what the expected reasons quote.
        const QList<common::InterfaceAddress> computer{{"eth0", true, false, "192.168.1.1", "255.255.255.0", 2, false,
                                                        true},
                                                       {"wlan0", true, false, "10.20.0.7", "255.255.0.0", 3, false,
                                                        true}};
        const QList<PlanLine> lines = planOf({"0.36.119.2.5.1," + newIp + ",,,,"});
        const PlanClassification classification = classifyPlan(lines, {module(1, "192.168.1.11")}, computer);
        QCOMPARE(outcomesOf(lines, classification), QStringList{outcome});
    }
};

// Makes the main() that runs the slots. The class is defined in a .cpp file, so its generated moc
// code has to be included after it, or the program does not link.
QTEST_MAIN(PlanClassificationTests)
#include "plan_classification_tests.moc"
