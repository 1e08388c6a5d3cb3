// The settings dialog over the test network: real sockets, the real 2000 ms and pcsim,
// whose record shows what each device received and whose settings the refreshed list
// reads back. A full write to one device, "S&et all" over three, the factory return.
#include "controls/ip_address_edit.h"
#include "dialogs/radio_group.h"
#include "dialogs/settings_steps.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/simulated_shop.h"
#include "support/write_commands.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

using namespace testsupport;

namespace {

const QString Settings = " server=192.168.1.2 router=192.168.1.254 mask=255.255.255.0";
const QString Question =
    "Some settings are invalid. Do you want to solve this problem by return to default factory settings?";

}  // namespace

class SettingsE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    void writeOneDeviceAndReadItBack() {
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 threeline=0" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(2), QStringList{"VKR (mode: 2-lines)"});
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(0); },
            [&] {
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.255.0"));  // read from the module
                d.serverEdit->setAddressText("192.168.1.3");
                d.routerEdit->setAddressText("192.168.1.253");
                d.maskEdit->setAddressText("255.255.0.0");
                d.modeGroup->setItemIndex(0);
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(shop.firstWrite("a"), fullWrite("192.168.1.3", "192.168.1.253", "255.255.0.0"));
        QVERIFY(shop.receivedBy("a", 1001).contains(comm::modeWriteFrame(common::DisplayMode::ThreeLines)));
        // The refresh after the write lists what the device now holds.
        QCOMPARE(shop.receivedBy("a").count("X"), 2);
        QCOMPARE(program.listed(1), QStringList{"192.168.1.3"});
        QCOMPARE(program.listed(2), QStringList{"VKR (mode: 3-lines/free)"});
        QCOMPARE(program.mainWindow.table().row(1).routerIp, QString("192.168.1.253"));
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(0); },
            [&] {
                QCOMPARE(d.serverEdit->addressText(), QString("192.168.1.3"));
                QCOMPARE(d.routerEdit->addressText(), QString("192.168.1.253"));
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.0.0"));
                QCOMPARE(d.modeGroup->itemIndex(), 0);
            }));
    }

    // A busy module listed first: the refresh marks it at once and reads no router, the type
    // of the one after it is still asked, and its dialog reads its router, so "&Set" writes its
    // settings as they are without anything typed.
    void writeBesideABusyModuleWithoutTypingTheRouter() {
        SimulatedShop shop({"ip=192.168.1.21 mac=0.36.119.2.5.21 name=busy busy=1" + Settings,
                            "ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 threeline=1" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.listed(), (QStringList{"192.168.1.21", "192.168.1.20"}));
        QVERIFY(program.hasIcon(0));
        QCOMPARE(program.listed(2), (QStringList{"", "VKR (mode: 3-lines/free)"}));
        // Asked once and its firmware, answered at once: no time-out waited.
        QCOMPARE(shop.receivedBy("busy"), (QList<QByteArray>{"X", "L", "V"}));
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(1); },
            [&] {
                QCOMPARE(d.routerEdit->addressText(), QString("192.168.1.254"));
                QCOMPARE(d.modeGroup->itemIndex(), 0);
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(shop.firstWrite("a"), fullWrite("192.168.1.2", "192.168.1.254", "255.255.255.0"));
    }

    // A module with a password: listed with its own mark; opening it asks for the password (a
    // wrong one is said so and asked again), the dialog opens filled from the module, and the
    // write leaves it without a password. The password is shown nowhere.
    void writeAModuleWithAPasswordAfterItIsTyped() {
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=locked type=2 password=s3cret" + Settings,
                            "ip=192.168.1.19 mac=0.36.119.2.5.19 name=busy busy=1" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        QList<QByteArray> typed{"guess", "s3cret"};
        int asked = 0;
        program.passwordPrompt.setQuestion([&](QWidget *, const QString &) -> std::optional<QByteArray> {
            ++asked;
            return typed.isEmpty() ? std::nullopt : std::optional<QByteArray>(typed.takeFirst());
        });
        testsupport::refreshed(program.mainWindow);
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.mainWindow.listModel().device(0).status, devicelist::DeviceStatus::PasswordNeeded);
        QCOMPARE(program.mainWindow.listModel().device(1).status, devicelist::DeviceStatus::Busy);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(0); },
            [&] {
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.255.0"));  // read from the module
                QCOMPARE(d.serverEdit->addressText(), QString("192.168.1.2"));
                QCOMPARE(d.routerEdit->addressText(), QString("192.168.1.254"));
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QCOMPARE(asked, 2);
        QCOMPARE(boxes->texts(), QStringList{"No access - probably incorrect password"});
        QCOMPARE(shop.firstWrite("locked"),
                 QList<QByteArray>{"Ls3cret"} + fullWrite("192.168.1.2", "192.168.1.254", "255.255.255.0").mid(1));
        // After the write's restart the module has no password: the refresh after it is let in.
        QCOMPARE(program.mainWindow.listModel().device(0).status, devicelist::DeviceStatus::Ok);
        QVERIFY(!program.exchange.modulePasswords().of("0.36.119.2.5.20"));
        for (const QString &text : boxes->texts()) QVERIFY(!text.contains("s3cret"));
    }

    // A module that acknowledges the new mask but keeps reporting its old one: the mask is
    // written again twice, then the write fails with the setting named and no reboot is sent.
    void settingTheModuleDoesNotKeepFailsTheWrite() {
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=1 answer.GNM=A255.255.255.0" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(0); },
            [&] {
                d.maskEdit->setAddressText("255.255.0.0");
                d.setButton->click();
            }));
        QCOMPARE(boxes->texts(), (QStringList{"Setting not confirmed by price checker: SNM255.255.0.0",
                                              "Error during writing parametres to price checker"}));
        const QList<QByteArray> heard = shop.receivedBy("a");
        QCOMPARE(heard.count("SNM255.255.0.0"), 3);
        QVERIFY(!heard.contains("E"));
        QCOMPARE(heard.count("X"), 2);  // the list is refreshed all the same
    }

    // A module that answers the get of some settings with "C" (it cannot report them) while it
    // acknowledges their set: the write reads each of them at every try, then goes on and
    // reboots the module.
    void writeToAModuleThatCannotReportSomeSettings() {
        const QList<QByteArray> unreportable{"GRM", "GTP", "GE1"};
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=1 unreadable=RM,TP,E1" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(0); },
            [&] {
                d.serverEdit->setAddressText("192.168.1.3");
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        QList<QByteArray> expected;
        for (const QByteArray &command : fullWrite("192.168.1.3", "192.168.1.254", "255.255.255.0"))
            for (int read = 0; read < (unreportable.contains(command) ? 5 : 1); ++read) expected << command;
        QCOMPARE(shop.firstWrite("a"), expected);
        QCOMPARE(program.listed(1), QStringList{"192.168.1.3"});
    }

    // The read-back's gets carry IDs after the separator the module takes: the probe tries "|",
    // then the byte 166. A module that leaves the ID off its refusals still cannot report a
    // setting it does not know, and is not waited for.
    void readBackWithIdsAfterEitherSeparator_data() {
        QTest::addColumn<QString>("module");
        QTest::addColumn<char>("separator");
        QTest::addColumn<int>("barProbes");  // gets with an ID after "|" the 166 module refused
        QTest::addColumn<int>("gets");       // with an ID after the module's separator
        QTest::newRow("after |") << "idsep=|" << '|' << 0 << 25;
        QTest::newRow("after 166") << "idsep=166" << '\xa6' << 1 << 25;
        // F2's get refused at each of its five tries.
        QTest::newRow("after 166, refusals without it, F2 unknown")
            << "idsep=166 refusal_ids=0 unreadable=F2 answer.SF2=C" << '\xa6' << 1 << 29;
    }
    void readBackWithIdsAfterEitherSeparator() {
        QFETCH(QString, module);
        QFETCH(char, separator);
        QFETCH(int, barProbes);
        QFETCH(int, gets);
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=1 " + module + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(0); },
            [&] {
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        QCOMPARE(program.exchange.moduleIdSupport().of("0.36.119.2.5.20"), comm::IdSupport::Echoes);
        QCOMPARE(program.exchange.moduleIdSupport().separatorOf("0.36.119.2.5.20"), separator);
        int withId = 0, otherSeparator = 0;
        for (const Received &r : shop.received()) {
            if (r.device != "a" || !r.data.startsWith('G') || r.data.size() <= 3) continue;
            (r.data.at(r.data.size() - 5) == separator ? withId : otherSeparator) += 1;
        }
        QCOMPARE(otherSeparator, barProbes);
        QCOMPARE(withId, gets);  // every setting read back with an ID
        QVERIFY(shop.receivedBy("a").contains("E"));
    }

    // What the module can be asked still fails a write: a set of a setting it cannot report
    // that is never acknowledged, and a setting it can report but does not keep.
    void writeFailsBesideSettingsTheModuleCannotReport_data() {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<QByteArray>("command");  // the failing one, sent three times
        QTest::addColumn<QString>("message");
        QTest::newRow("set unacknowledged")
            << "silent.STP=always" << QByteArray("STP0") << "No answer from price checker";
        QTest::newRow("setting not kept") << "answer.GNM=A255.255.255.0" << QByteArray("SNM255.255.0.0")
                                          << "Setting not confirmed by price checker: SNM255.255.0.0";
    }
    void writeFailsBesideSettingsTheModuleCannotReport() {
        QFETCH(QString, behaviour);
        QFETCH(QByteArray, command);
        QFETCH(QString, message);
        SimulatedShop shop(
            {"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=1 unreadable=RM,TP " + behaviour + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(0); },
            [&] {
                d.maskEdit->setAddressText("255.255.0.0");
                d.setButton->click();
            }));
        QCOMPARE(boxes->texts(), (QStringList{message, "Error during writing parametres to price checker"}));
        const QList<QByteArray> heard = shop.receivedBy("a");
        QCOMPARE(heard.count(command), 3);
        QVERIFY(!heard.contains("E"));
    }

    // A module takes "E" without a word, so nothing of one device's write is still on its
    // way during the next one's: no exchange of "S&et all" goes unanswered or meets a stray
    // reply, and the write sequence never waits for late arrivals.
    void setAllRunsWithoutASettleWait() {
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=1" + Settings,
                            "ip=192.168.1.21 mac=0.36.119.2.5.21 name=b type=1" + Settings,
                            "ip=192.168.1.22 mac=0.36.119.2.5.22 name=c type=1" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        const int irregularities = program.exchange.irregularities();
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { ui(program.mainWindow).setAllButton->click(); },
            [&] {
                d.serverEdit->setAddressText("192.168.1.3");
                d.writeMaskCheck->setChecked(false);
                d.writeRouterCheck->setChecked(false);
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        for (const char *device : {"a", "b", "c"}) QCOMPARE(shop.firstWrite(device), fullWrite("192.168.1.3", "", ""));
        QCOMPARE(program.listed(1), QStringList(3, "192.168.1.3"));
        QCOMPARE(program.exchange.irregularities(), irregularities);
    }

    void setAllOverThreeDevices() {
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2" + Settings,
                            "ip=192.168.1.21 mac=0.36.119.2.5.21 name=b type=1" + Settings,
                            "ip=192.168.1.22 mac=0.36.119.2.5.22 name=c type=2 threeline=1" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed(0), (QStringList{"192.168.1.22", "192.168.1.21", "192.168.1.20"}));
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { ui(program.mainWindow).setAllButton->click(); },
            [&] {
                d.serverEdit->setAddressText("192.168.1.3");
                d.routerEdit->setAddressText("192.168.1.253");
                d.writeMaskCheck->setChecked(false);  // the mask stays as it is
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        const QList<QByteArray> expected = fullWrite("192.168.1.3", "192.168.1.253", "");
        for (const char *device : {"a", "b", "c"}) QCOMPARE(shop.firstWrite(device), expected);
        // Written together: each device once.
        for (const char *device : {"a", "b", "c"}) QCOMPARE(shop.receivedBy(device).count("SRM1"), 1);
        // No mode was chosen since start-up: the models with a selectable mode get the empty
        // mode frame, the fixed model none; the display modes stay as they were.
        QVERIFY(shop.receivedBy("a", 1001).contains(QByteArray()));
        QVERIFY(shop.receivedBy("c", 1001).contains(QByteArray()));
        QVERIFY(!shop.receivedBy("b", 1001).contains(QByteArray()));
        QCOMPARE(program.listed(1), (QStringList{"192.168.1.3", "192.168.1.3", "192.168.1.3"}));
        QCOMPARE(program.listed(2), (QStringList{"VKR (mode: 3-lines/free)", "VA/VB/VC", "VKR (mode: 2-lines)"}));
        for (int row = 1; row <= 3; ++row)
            QCOMPARE(program.mainWindow.table().row(row).routerIp, QString("192.168.1.253"));
        // The mask was not written: it reads back as before.
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(1); },
            [&] { QCOMPARE(d.maskEdit->addressText(), QString("255.255.255.0")); }));
    }

    // One device of three does not keep the mask: the other two are written all the same, and
    // the one not written is told at the end, in one box, with its message.
    void setAllTellsThoseNotWrittenInOneBox() {
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=1" + Settings,
                            "ip=192.168.1.21 mac=0.36.119.2.5.21 name=b type=1 answer.GNM=A255.255.255.0" + Settings,
                            "ip=192.168.1.22 mac=0.36.119.2.5.22 name=c type=1" + Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { ui(program.mainWindow).setAllButton->click(); },
            [&] {
                d.serverEdit->setAddressText("192.168.1.3");
                d.maskEdit->setAddressText("255.255.0.0");
                d.writeRouterCheck->setChecked(false);
                d.setButton->click();
            }));
        QCOMPARE(boxes->texts(), QStringList{"These price checkers were not written:\r192.168.1.21 (0.36.119.2.5.21): "
                                             "Setting not confirmed by price checker: SNM255.255.0.0"});
        for (const char *device : {"a", "c"}) {
            const QList<QByteArray> written = shop.firstWrite(device);
            QVERIFY2(written.contains("SNM255.255.0.0") && written.contains("SDI192.168.1.3"), device);
            QCOMPARE(written.last(), QByteArray("E"));
        }
        const QList<QByteArray> heard = shop.receivedBy("b");
        QCOMPARE(heard.count("SNM255.255.0.0"), 3);
        QVERIFY(!heard.contains("E"));
        // The list is refreshed after the run: the two written show their new server.
        QCOMPARE(program.columnsOf("192.168.1.20").value(1), QString("192.168.1.3"));
        QCOMPARE(program.columnsOf("192.168.1.22").value(1), QString("192.168.1.3"));
    }

    void factoryReturn_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void factoryReturn() {
        QFETCH(bool, yes);
        // The module restarts at once after "E", so that the refresh right after finds it.
        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 bad=1 reboot_ms=0 setting.DN=till-2 "
                            "setting.ON=shop" +
                            Settings});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        QVERIFY(program.hasIcon(0));
        QVERIFY(program.mainWindow.table().row(1).badSettings);
        boxes->answerYes = yes;
        const bool reopened = whileModal(
            &program.settingsDialog, [&] { program.doubleClick(0); },
            [&] {
                QCOMPARE(program.settingsDialog.windowTitle(), QString("           Price Checker's configuration"));
                QCOMPARE(program.settingsDialog.serverEdit->addressText(), QString("0.0.0.0"));
                QCOMPARE(program.settingsDialog.maskEdit->addressText(), QString("255.255.255.0"));
            });
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].kind, ShownMessage::Question);
        QCOMPARE(boxes->shown[0].caption, QString("Error"));
        QCOMPARE(boxes->shown[0].text, Question);
        QCOMPARE(reopened, yes);
        const QList<QByteArray> heard = shop.receivedBy("a");
        if (yes) {
            const qsizetype reset = heard.indexOf("I");
            QVERIFY(reset > 0);
            QCOMPARE(heard.mid(reset - 1, 4), (QList<QByteArray>{"L", "I", "E", "X"}));
            QCOMPARE(program.listed(1), QStringList{"0.0.0.0"});
            QVERIFY(!program.hasIcon(0));
            QVERIFY(!program.mainWindow.table().row(1).badSettings);
            // The module kept its names, and the program wrote none.
            QCOMPARE(program.mainWindow.table().row(1).status.deviceName, QString("till-2"));
            QCOMPARE(program.mainWindow.table().row(1).status.ownerName, QString("shop"));
            for (const QByteArray &data : heard) QVERIFY2(!data.startsWith("SDN") && !data.startsWith("SON"), data);
        } else {
            QVERIFY(!heard.contains("I") && !heard.contains("E"));
            QCOMPARE(heard.count("X"), 1);
            QVERIFY(program.hasIcon(0));
            QCOMPARE(program.listed(1), QStringList{"192.168.1.2"});
        }
    }
};

QTEST_MAIN(SettingsE2eTests)
#include "settings_e2e_tests.moc"
