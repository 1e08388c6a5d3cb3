// The "Change IP" dialog against a fake of the window it belongs to: what it does with the row
// the window names is the new-address job's, and the window is asked for exactly one refresh
// when the module took its address, none when it did not.
#include "comm/module_commands.h"
#include "dialogs/change_ip_dialog.h"
#include "dialogs/password_prompt.h"
#include "support/fake_exchange.h"
#include "support/fake_list_window.h"

#include "controls/ip_address_edit.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

const QString Mac = QStringLiteral("0.36.119.2.5.20");
const QString Present = QStringLiteral("192.168.1.20");

struct Fixture : ScriptedExchange {
    FakeListWindow window;
    comm::ModuleCommands commands{*exchange};
    dialogs::PasswordPrompt passwords{boxes};
    dialogs::ChangeIpDialog dialog{window, commands, boxes, passwords};

    Fixture() : ScriptedExchange(30) {
        comm::DeviceRow &row = window.devices.row(1);
        row.ip = Present;
        row.mac = Mac;
        row.answered = true;
        row.interfaceIndex = 2;
        // Another price checker, whose server and router were read.
        comm::DeviceRow &other = window.devices.row(2);
        other.ip = QStringLiteral("192.168.1.22");
        other.mac = QStringLiteral("0.36.119.2.5.22");
        other.serverIp = QStringLiteral("192.168.1.2");
        other.routerIp = QStringLiteral("192.168.1.254");
        other.answered = true;
        other.interfaceIndex = 2;
        dialog.setInterfaceSource([] {
            return QList<common::InterfaceAddress>{{"eth0", true, false, "192.168.1.1", "255.255.255.0", 2, false,
                                                    true},
                                                   {"wlan0", true, false, "10.20.0.7", "255.255.0.0", 3, false, true}};
        });
    }
    // Opens the dialog for the focused row, types `address` and presses "&Set".
    void setAddress(const QString &address) {
        QTimer::singleShot(0, &dialog, [this, address] {
            dialog.addressEdit->setAddressText(address);
            dialog.setButton->click();
            if (dialog.isVisible()) dialog.close();
        });
        dialog.openForFocusedRow();
    }
};

}  // namespace

class ChangeIpAgainstWindowTests : public QObject {
    Q_OBJECT
private slots:
    // The module's answers to its assign broadcasts, and what the window then sees.
    void newAddress_data() {
        QTest::addColumn<QByteArray>("answers");
        QTest::addColumn<int>("refreshes");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("silent: taken") << QByteArray("-") << 1 << QStringList();
        QTest::newRow("refused") << QByteArray("D") << 0
                                 << QStringList{QStringLiteral("No access - probably incorrect password")};
    }
    void newAddress() {
        QFETCH(QByteArray, answers);
        QFETCH(int, refreshes);
        QFETCH(QStringList, shown);
        Fixture f;
        f.shop.answer(FakeEndpoint::Broadcast, ("A" + Mac + "//192.168.1.77").toLatin1(), answers.constData(), Present);
        f.setAddress(QStringLiteral("192.168.1.77"));
        QCOMPARE(f.window.refreshes, refreshes);
        QCOMPARE(f.boxes.texts(), shown);
        // Only the assign broadcast by the module's MAC went out, from its interface.
        for (const FakeEndpoint::Sent &sent : f.module->sent) {
            QCOMPARE(sent.host, FakeEndpoint::Broadcast);
            QVERIFY(sent.data.startsWith("A" + Mac.toLatin1()));
        }
        QVERIFY(!f.module->sent.isEmpty());
    }

    // An address that something else holds is refused with what holds it; nothing is sent, nothing
    // refreshed, and nothing told as done.
    void takenAddressSendsNothing_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reason");
        QTest::newRow("another price checker") << "192.168.1.22"
                                               << "192.168.1.22 is held by another price checker (0.36.119.2.5.22)";
        QTest::newRow("this computer") << "192.168.1.1"
                                       << "192.168.1.1 is this computer's address (eth0)";
        QTest::newRow("this computer's Wi-Fi") << "10.20.0.7"
                                               << "10.20.0.7 is this computer's address (wlan0)";
        QTest::newRow("a listed server") << "192.168.1.2"
                                         << "192.168.1.2 is the server's address of the price checker 192.168.1.22";
        QTest::newRow("a listed router") << "192.168.1.254"
                                         << "192.168.1.254 is the router's address of the price checker 192.168.1.22";
    }
    void takenAddressSendsNothing() {
        QFETCH(QString, address);
        QFETCH(QString, reason);
        Fixture f;
        f.setAddress(address);
        QCOMPARE(f.boxes.texts(), QStringList{reason});
        QVERIFY(f.module->sent.isEmpty());
        QCOMPARE(f.window.refreshes, 0);
        QVERIFY(f.window.told.isEmpty());
    }

    // The dialog names its price checker, and a new address is said in the status line.
    void namesItsPriceCheckerAndSaysWhatWasDone() {
        Fixture f;
        f.shop.answer(FakeEndpoint::Broadcast, ("A" + Mac + "//192.168.1.31").toLatin1(), "-", Present);
        QString shownFor;
        QTimer::singleShot(0, &f.dialog, [&] { shownFor = f.dialog.moduleLabel->text(); });
        f.setAddress(QStringLiteral("192.168.1.31"));
        QCOMPARE(shownFor, QString("192.168.1.20 (MAC 0.36.119.2.5.20)"));
        QCOMPARE(f.window.told, QStringList{"192.168.1.20 is now 192.168.1.31"});
    }

    // An address that is no host is refused before anything is sent, and nothing is refreshed.
    void badAddressSendsNothing() {
        Fixture f;
        f.setAddress(QStringLiteral("192.168.1.255"));
        QCOMPARE(f.boxes.texts(), QStringList{QStringLiteral("Bad price checker's IP")});
        QVERIFY(f.module->sent.isEmpty());
        QCOMPARE(f.window.refreshes, 0);
    }
};

QTEST_MAIN(ChangeIpAgainstWindowTests)
#include "change_ip_against_window_tests.moc"
