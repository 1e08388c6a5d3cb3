// "Identify": the focused price checker is sent "B", and nothing else is sent to it or to any
// other; the status line says whether its lights now blink; the window is held busy while the
// module is waited for, and refuses the command while it refuses its others; the command is
// in the list's context menu and the Edit menu.
#include "comm/identify.h"
#include "comm/module_commands.h"
#include "dialogs/dialog_fixture.h"
#include "dialogs/identify_command.h"
#include "mainwindow/main_menu.h"
#include "support/fake_exchange.h"
#include "support/fake_list_window.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTreeView>

using namespace testsupport;

namespace {

const QString Ip = QStringLiteral("192.168.1.22");
const QString Mac = QStringLiteral("0.36.119.2.5.22");
const QString OtherIp = QStringLiteral("192.168.1.23");

}  // namespace

class IdentifyCommandTests : public QObject {
    Q_OBJECT
private slots:
    // What the module answers each "B" with, what the status line then says, how many "B" went.
    void tellsWhetherItsLightsBlink_data() {
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<int>("sends");
        QTest::newRow("A") << QByteArray("A") << QString() << "192.168.1.22 (0.36.119.2.5.22): its lights now blink"
                           << 1;
        QTest::newRow("silent") << QByteArray("-") << QString() << "192.168.1.22 (0.36.119.2.5.22) did not answer" << 2;
        QTest::newRow("silent, then A") << QByteArray("- A") << QString()
                                        << "192.168.1.22 (0.36.119.2.5.22): its lights now blink" << 2;
        QTest::newRow("another host's A") << QByteArray("A") << QStringLiteral("192.168.1.66")
                                          << "192.168.1.22 (0.36.119.2.5.22) did not answer" << 2;
        QTest::newRow("C") << QByteArray("C") << QString()
                           << "192.168.1.22 (0.36.119.2.5.22) did not blink: Incorrect name or function parameter" << 2;
        QTest::newRow("R") << QByteArray("R") << QString()
                           << "192.168.1.22 (0.36.119.2.5.22) did not blink: Price checker busy - another "
                              "programming session in progress"
                           << 1;
    }
    void tellsWhetherItsLightsBlink() {
        QFETCH(QByteArray, answers);
        QFETCH(QString, from);
        QFETCH(QString, sentence);
        QFETCH(int, sends);
        DialogFixture f(QList<Device>{{OtherIp, "0.36.119.2.5.23"}, {Ip, Mac}});
        f.focus(f.itemOf(Ip));
        f.shop->answer(Ip, "B", answers.constData(), from);
        QVERIFY(f.mainWindow.identifyAction->isEnabled());
        f.mainWindow.identifyAction->trigger();
        QCOMPARE(f.controls().statusLine->text(), sentence);
        // "B" alone, to that module alone: no log-in, no reboot, no broadcast, no firmware frame.
        QCOMPARE(f.module->sentData(), QList<QByteArray>(sends, "B"));
        QCOMPARE(f.commandsTo(Ip), QList<QByteArray>(sends, "B"));
        QVERIFY(f.checker->sent.isEmpty());
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(f.refreshes(), 0);
    }

    // The same command from the Edit menu, with its own shortcut, and in the list's context menu.
    void editMenuAndListOfferIt() {
        DialogFixture f(QList<Device>{{Ip, Mac}});
        QAction *identify = f.mainWindow.identifyAction;
        QCOMPARE(identify->text(), QString("Identify"));
        QCOMPARE(identify->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
        QVERIFY(f.mainWindow.mainMenu->editMenu->actions().contains(identify));
        QVERIFY(f.controls().deviceList->actions().contains(identify));
        f.focus(0);
        f.shop->answer(Ip, "B", "A");
        f.mainWindow.mainMenu->editMenu->actions().last()->trigger();
        QCOMPARE(f.controls().statusLine->text(), QString("192.168.1.22 (0.36.119.2.5.22): its lights now blink"));
    }

    // Without a focused price checker there is nothing to identify; while the window refuses its
    // commands, nothing is sent.
    void refusedWithoutAFocusedItemAndWhileBusy() {
        DialogFixture empty;
        QVERIFY(!empty.mainWindow.identifyAction->isEnabled());
        empty.mainWindow.identifyAction->trigger();
        QVERIFY(empty.module->sent.isEmpty());

        DialogFixture f(QList<Device>{{Ip, Mac}});
        f.focus(0);
        f.shop->answer(Ip, "B", "A");
        const QString before = f.controls().statusLine->text();
        {
            const mainwindow::ScopedHold busy = f.mainWindow.busy();
            f.mainWindow.identifyAction->trigger();
        }
        QVERIFY(f.module->sent.isEmpty());
        QCOMPARE(f.controls().statusLine->text(), before);
    }

    // While "B" waits for its answer the window refuses its commands; a module found by its
    // address is sent "B" at that address, as any other.
    void holdsTheWindowBusyWhileWaiting() {
        ScriptedExchange fakes(30);
        FakeListWindow window;
        comm::DeviceRow &row = window.devices.row(1);
        row.ip = Ip;
        row.mac = Mac;
        row.answered = true;
        row.reached = comm::Reached::Address;
        comm::ModuleCommands commands(*fakes.exchange);
        dialogs::IdentifyCommand identify(window, commands);
        bool busyWhileAsked = false;
        fakes.shop.answerWith(Ip, "B", [&](const QByteArray &) {
            busyWhileAsked = window.busyHeld;
            return std::optional<Turn>(Turn{ShopAnswer{"A", {}}});
        });
        identify.identifyFocusedRow();
        QVERIFY(busyWhileAsked);
        QVERIFY(!window.busyHeld);
        QCOMPARE(fakes.module->sentTo(Ip), QList<QByteArray>{"B"});
        QCOMPARE(window.told, QStringList{"192.168.1.22 (0.36.119.2.5.22): its lights now blink"});
    }
};

QTEST_MAIN(IdentifyCommandTests)
#include "identify_command_tests.moc"
