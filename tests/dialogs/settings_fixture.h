// The program's main window with its detail queries, the settings dialog and the
// "&Change IP" dialog over fake endpoints, behind which a few simulated price checkers
// answer and keep their settings: for the unit tests of the settings dialog.
#pragma once

#include "comm/checker_frames.h"
#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "dialogs/change_ip_dialog.h"
#include "dialogs/settings_dialog.h"
#include "dialogs/settings_steps.h"
#include "dialogs/write_commands.h"
#include "mainwindow/device_detail_queries.h"
#include "mainwindow/main_window.h"
#include "support/fake_endpoint.h"
#include "support/recording_message_boxes.h"
#include "support/scripted_devices.h"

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

struct SettingsFixture {
    static constexpr int TimeoutMs = 40;
    static constexpr int CollectionMs = 30;

    FakeEndpoint *module;
    FakeEndpoint *checker;
    std::unique_ptr<comm::Exchange> exchange;
    std::unique_ptr<FakeShop> shop;
    std::unique_ptr<mainwindow::DeviceDetailQueries> details;
    std::unique_ptr<mainwindow::TForm1> form1;
    std::unique_ptr<comm::ModuleCommands> commands;
    std::unique_ptr<dialogs::TForm2> form2;
    std::unique_ptr<dialogs::TForm3> form3;
    RecordingMessageBoxes &boxes = RecordingMessageBoxes::install();

    // The list is filled by one refresh before the test starts; what it sent is forgotten.
    explicit SettingsFixture(const QList<Checker> &checkers = {}) {
        auto m = std::make_unique<FakeEndpoint>();
        auto c = std::make_unique<FakeEndpoint>();
        module = m.get();
        checker = c.get();
        exchange = std::make_unique<comm::Exchange>(std::move(m), std::move(c), TimeoutMs);
        shop = std::make_unique<FakeShop>(*module, *checker, checkers);
        details = std::make_unique<mainwindow::DeviceDetailQueries>(*exchange);
        form1 = std::make_unique<mainwindow::TForm1>(*exchange);
        form1->setDeviceDetails(details.get());
        form1->setCollectionWindowMs(CollectionMs);
        commands = std::make_unique<comm::ModuleCommands>(*exchange);
        // Created in the program's order: the main window, this dialog, the change-IP dialog.
        form2 = std::make_unique<dialogs::TForm2>(*form1, *commands);
        form2->setPauseAfterWriteMs(10);
        form3 = std::make_unique<dialogs::TForm3>(*form1, *commands);
        QObject::connect(form1.get(), &mainwindow::TForm1::changeIPRequested, form3.get(),
                         &dialogs::TForm3::lbIPClick);
        QObject::connect(form1.get(), &mainwindow::TForm1::setRequested, form2.get(), &dialogs::TForm2::bUstawClick);
        QObject::connect(form1.get(), &mainwindow::TForm1::setAllRequested, form2.get(),
                         &dialogs::TForm2::bUstawWszClick);
        QObject::connect(form1.get(), &mainwindow::TForm1::listDoubleClicked, form2.get(),
                         &dialogs::TForm2::lvIPDblClick);
        form1->bPobierzIPClick();
        forget();
    }

    void forget() {
        module->sent.clear();
        checker->sent.clear();
        boxes.clear();
    }
    // Module commands sent to `ip`, in order.
    QList<QByteArray> commandsTo(const QString &ip) const { return ScriptedDevices::sentTo(*module, ip); }
    // Frames sent to the price checker at `ip`, in order.
    QList<QByteArray> framesTo(const QString &ip) const { return ScriptedDevices::sentTo(*checker, ip); }
    // Refresh cycles started (discovery broadcasts).
    int refreshes() const { return ScriptedDevices::sentTo(*module, ScriptedDevices::Broadcast).count("X"); }
    QStringList listed(int column = 0) const {
        QStringList texts;
        for (int i = 0; i < form1->lvIP->topLevelItemCount(); ++i) texts << form1->lvIP->topLevelItem(i)->text(column);
        return texts;
    }
    void focusItem(int item) { form1->lvIP->setCurrentItem(form1->lvIP->topLevelItem(item)); }
    // A double-click on the list's item, as the user makes it.
    void doubleClick(int item) {
        focusItem(item);
        emit form1->lvIP->itemDoubleClicked(form1->lvIP->topLevelItem(item), 0);
    }
};

}  // namespace testsupport
