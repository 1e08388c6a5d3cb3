// The program's main window with its detail queries, the settings dialog and the
// "&Change IP" dialog over fake endpoints, behind which a few simulated price checkers
// answer and keep their settings: for the unit tests of the settings dialog.
#pragma once

#include "comm/checker_frames.h"
#include "dialogs/settings_steps.h"
#include "support/fake_endpoint.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/scripted_devices.h"
#include "support/write_commands.h"

#include <QMap>
#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace testsupport {

// One price checker: its module's settings, its model and how it answers.
struct Checker {
    QString ip;
    QString mac;
    QString server = QStringLiteral("192.168.1.2");
    QString router = QStringLiteral("192.168.1.254");
    QString mask = QStringLiteral("255.255.255.0");
    char type = '2';         // '2': the display mode can be chosen; '1': it cannot
    bool threeLine = false;  // display mode of type '2'
    bool bad = false;        // the module reports invalid settings until the factory return
    bool answers = true;     // false: the module answers discovery only
    QMap<QByteArray, QByteArray> otherSettings;  // code -> value, of the settings not above
    // Command prefix -> the module's reply instead of its own ("-" is silence).
    QMap<QByteArray, QByteArray> replies;
};

// The modules and price checkers behind the two fake endpoints.
class FakeShop {
public:
    FakeShop(FakeEndpoint &module, FakeEndpoint &checker, const QList<Checker> &devices)
        : checkers(devices), module_(module), checker_(checker) {
        module_.onSend = [this](const FakeEndpoint::Sent &s) { moduleReceived(s); };
        checker_.onSend = [this](const FakeEndpoint::Sent &s) { checkerReceived(s); };
    }

    Checker *find(const QString &ip) {
        for (Checker &c : checkers)
            if (c.ip == ip) return &c;
        return nullptr;
    }

    QList<Checker> checkers;
    // Runs on every datagram the program sends on the module endpoint, after the answer.
    std::function<void(const FakeEndpoint::Sent &)> onModuleSend;

private:
    void moduleReceived(const FakeEndpoint::Sent &s) {
        if (s.host == ScriptedDevices::Broadcast) {
            if (s.data == "X")
                for (const Checker &c : checkers)
                    module_.deliver("A" + c.mac.toLatin1() + (c.bad ? "/1001/N*EM*" : "/1001/N*AM*"), c.ip);
        } else if (Checker *c = find(s.host); c && c->answers) {
            const QByteArray reply = answer(*c, s.data);
            if (reply != "-") module_.deliver(reply, c->ip);
        }
        if (onModuleSend) onModuleSend(s);
    }

    QByteArray answer(Checker &c, const QByteArray &command) {
        for (auto it = c.replies.cbegin(); it != c.replies.cend(); ++it)
            if (command.startsWith(it.key())) return it.value();
        if (command == "E") return "-";  // a module takes its reboot without a word
        if (command == "L") return "A";
        if (command == "GDI") return "A" + c.server.toLatin1();
        if (command == "GGI") return "A" + c.router.toLatin1();
        if (command == "GNM") return "A" + c.mask.toLatin1();
        if (command.startsWith('G') && c.otherSettings.contains(command.mid(1)))
            return "A" + c.otherSettings.value(command.mid(1));
        if (command == "I") {
            c.bad = false;
            c.server = c.router = QStringLiteral("0.0.0.0");
            c.mask = QStringLiteral("255.255.255.0");
            c.otherSettings.clear();
            return "A";
        }
        if (command.startsWith('S') && command.size() >= 3) {
            const QString value = QString::fromLatin1(command.mid(3));
            const QByteArray code = command.mid(1, 2);
            if (code == "DI") c.server = value;
            if (code == "GI") c.router = value;
            if (code == "NM") c.mask = value;
            if (code != "DI" && code != "GI" && code != "NM") c.otherSettings[code] = command.mid(3);
            return "A";
        }
        return "C";
    }

    void checkerReceived(const FakeEndpoint::Sent &s) {
        Checker *c = find(s.host);
        if (!c || !c->answers) return;
        if (s.data == comm::typeQueryFrame()) {
            checker_.deliver(typeReply(c->type, c->threeLine ? 0x40 : 0), c->ip);
        } else if (s.data == comm::modeWriteFrame(0) || s.data == comm::modeWriteFrame(1)) {
            c->threeLine = s.data == comm::modeWriteFrame(0);
            checker_.deliver(QByteArray::fromHex("02800603"), c->ip);
        }
    }

    FakeEndpoint &module_;
    FakeEndpoint &checker_;
};

// The program over fake endpoints with the shop behind them: for the unit tests of the
// settings dialog.
struct SettingsFixture : ProgramUnderTest {
    static constexpr int TimeoutMs = 40;
    static constexpr int CollectionMs = 30;

    std::unique_ptr<FakeShop> shop;
    RecordingMessageBoxes &boxes = RecordingMessageBoxes::install();

    // The list is filled by one refresh before the test starts; what it sent is forgotten.
    explicit SettingsFixture(const QList<Checker> &checkers = {})
        : ProgramUnderTest(OverFakes{TimeoutMs, CollectionMs}) {
        shop = std::make_unique<FakeShop>(*module, *checker, checkers);
        form2.setPauseAfterWriteMs(10);
        form1.bPobierzIPClick();
        forget();
    }

    void forget() {
        forgetSent();
        boxes.clear();
    }
};

}  // namespace testsupport
