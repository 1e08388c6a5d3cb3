// The program as main() assembles it, over fake endpoints: what the parts do together that
// none of them does alone.
#include "app/network_shutdown.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using testsupport::OverFakes;
using testsupport::ProgramUnderTest;

class ProgramTests : public QObject {
    Q_OBJECT
private slots:
    // The window's close: every row of the table with an address gets "E" on port 65535, out
    // of the interface on which it was found (an empty row does not end the walk). A command-line
    // run: "O" to the rows whose module the refresh logged in to ("+" after the address). Then
    // both endpoints close.
    void shutDownSaysGoodbyeToEveryRow_data() {
        QTest::addColumn<QStringList>("ips");  // of rows 1, 2, ...; empty: a free row
        QTest::addColumn<int>("word");
        QTest::addColumn<bool>("alreadyClosing");
        QTest::addColumn<QStringList>("told");
        const int reboot = int(app::LastWord::Reboot), logOut = int(app::LastWord::LogOut);
        QTest::newRow("two rows, a free one between")
            << QStringList{"10.0.0.1", "", "10.0.0.3+"} << reboot << false << QStringList{"10.0.0.1", "10.0.0.3"};
        QTest::newRow("empty table") << QStringList{} << reboot << false << QStringList{};
        // A socket failure has been reported and is ending the program: nothing more is sent.
        QTest::newRow("already ending") << QStringList{"10.0.0.1"} << reboot << true << QStringList{};
        QTest::newRow("log out of the sessions") << QStringList{"10.0.0.1+", "10.0.0.2", "", "10.0.0.4+"} << logOut
                                                 << false << QStringList{"10.0.0.1", "10.0.0.4"};
        QTest::newRow("log out, already ending") << QStringList{"10.0.0.1+"} << logOut << true << QStringList{};
    }
    void shutDownSaysGoodbyeToEveryRow() {
        QFETCH(QStringList, ips);
        QFETCH(int, word);
        QFETCH(bool, alreadyClosing);
        QFETCH(QStringList, told);
        testsupport::ScriptedExchange fakes(40);
        for (int row = 1; row <= ips.size(); ++row) {
            fakes.table.row(row).ip = QString(ips[row - 1]).remove('+');
            fakes.table.row(row).loggedIn = ips[row - 1].endsWith('+');
            fakes.table.row(row).interfaceIndex = 10 + row;
        }
        if (alreadyClosing) fakes.exchange->beginClosing();
        app::shutDownNetwork(*fakes.exchange, fakes.table, app::LastWord(word));
        QStringList sentTo;
        for (const auto &sent : fakes.module->sent) {
            QCOMPARE(sent.data, word == int(app::LastWord::Reboot) ? QByteArray("E") : QByteArray("O"));
            QCOMPARE(sent.port, quint16(65535));
            QCOMPARE(fakes.table.row(sent.interfaceIndex - 10).ip, sent.host);
            sentTo << sent.host;
        }
        QCOMPARE(sentTo, told);
        QVERIFY(fakes.module->closed && fakes.checker->closed);
        QVERIFY(fakes.exchange->isClosing());
        QVERIFY(fakes.boxes.shown.isEmpty());
    }

    // Closing the window ends a refresh under way at once, sends "E" to every device that
    // discovery found and closes both endpoints.
    void closingDuringARefreshEndsItAndRebootsTheDevicesFound() {
        testsupport::RecordingMessageBoxes boxes;
        ProgramUnderTest program(boxes, OverFakes{40, 60000});
        testsupport::FakeShop shop(*program.module, *program.checker);
        shop.answerDiscovery({{"A0.36.119.2.5.1/1", "10.0.0.1"}, {"A0.36.119.2.5.2/1", "10.0.0.2"}});
        QSignalSpy finished(&program.mainWindow, &mainwindow::MainWindow::refreshFinished);
        program.mainWindow.show();
        QTimer::singleShot(300, &program.mainWindow, [&] { program.mainWindow.close(); });
        QElapsedTimer elapsed;
        elapsed.start();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(program.refreshes(), 1);
        QVERIFY(elapsed.elapsed() < 5000);
        QStringList rebooted;
        for (const auto &sent : program.module->sent)
            if (sent.data == "E") rebooted << sent.host;
        // In the list's order, which the table keeps while the refresh still collects answers.
        QCOMPARE(rebooted, (QStringList{"10.0.0.2", "10.0.0.1"}));
        QVERIFY(program.module->closed && program.checker->closed);
        QVERIFY(!program.mainWindow.refreshing());
        QVERIFY(boxes.shown.isEmpty());
    }
};

QTEST_MAIN(ProgramTests)
#include "program_tests.moc"
