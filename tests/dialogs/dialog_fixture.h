// The program's main window and its two address dialogs over fake endpoints, with
// scripted modules: for the unit tests of the "&Change IP" and "&Auto IP" dialogs.
#pragma once

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "controls/ripedit.h"
#include "dialogs/change_ip_dialog.h"
#include "dialogs/set_all_ips_dialog.h"
#include "mainwindow/main_window.h"
#include "dialogs/modal_steps.h"
#include "support/fake_endpoint.h"
#include "support/recording_message_boxes.h"
#include "support/scripted_devices.h"

#include <QTreeWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace testsupport {

struct Device {
    QString ip;
    QString mac;
};

struct DialogFixture {
    static constexpr int TimeoutMs = 40;
    static constexpr int CollectionMs = 50;

    FakeEndpoint *module;
    FakeEndpoint *checker;
    std::unique_ptr<comm::Exchange> exchange;
    std::unique_ptr<ScriptedDevices> devices;
    std::unique_ptr<mainwindow::TForm1> form1;
    std::unique_ptr<comm::ModuleCommands> commands;
    std::unique_ptr<dialogs::TForm3> form3;
    std::unique_ptr<dialogs::TForm5> form5;
    RecordingMessageBoxes &boxes = RecordingMessageBoxes::install();
    // Runs on every datagram the program sends on the module endpoint, after the devices answered.
    std::function<void(const FakeEndpoint::Sent &)> onModuleSend;

    // The devices answer discovery; the list is filled by one refresh before the test starts.
    explicit DialogFixture(const QList<Device> &found = {}) {
        auto m = std::make_unique<FakeEndpoint>();
        auto c = std::make_unique<FakeEndpoint>();
        module = m.get();
        checker = c.get();
        exchange = std::make_unique<comm::Exchange>(std::move(m), std::move(c), TimeoutMs);
        devices = std::make_unique<ScriptedDevices>(*module, *checker);
        QList<QPair<QByteArray, QString>> replies;
        for (const Device &d : found) replies.append({"A" + d.mac.toLatin1() + "/1001/N*AM*", d.ip});
        devices->discoveryReplies(replies);
        auto answer = module->onSend;
        module->onSend = [this, answer](const FakeEndpoint::Sent &s) {
            answer(s);
            if (onModuleSend) onModuleSend(s);
        };
        form1 = std::make_unique<mainwindow::TForm1>(*exchange);
        form1->setCollectionWindowMs(CollectionMs);
        commands = std::make_unique<comm::ModuleCommands>(*exchange);
        form3 = std::make_unique<dialogs::TForm3>(*form1, *commands);
        form5 = std::make_unique<dialogs::TForm5>(*form1, *commands);
        QObject::connect(form1.get(), &mainwindow::TForm1::changeIPRequested, form3.get(),
                         &dialogs::TForm3::lbIPClick);
        QObject::connect(form1.get(), &mainwindow::TForm1::autoIPRequested, form5.get(),
                         &dialogs::TForm5::Button2Click);
        form1->bPobierzIPClick();
        module->sent.clear();
    }

    // The assign broadcasts sent, in order.
    QList<QByteArray> assigns() const {
        QList<QByteArray> sent;
        for (const QByteArray &data : ScriptedDevices::sentTo(*module, ScriptedDevices::Broadcast))
            if (data.startsWith('A')) sent << data;
        return sent;
    }
    // Refresh cycles started (discovery broadcasts).
    int refreshes() const { return ScriptedDevices::sentTo(*module, ScriptedDevices::Broadcast).count("X"); }

    // The module with `mac` answers its assign broadcasts for `ip` with `replies` ("D", "- A", ...).
    void scriptAssign(const QString &mac, const QString &ip, const char *replies) {
        devices->script(ScriptedDevices::Broadcast, ("A" + mac + "//" + ip).toLatin1(), replies);
    }

    QStringList listed() const {
        QStringList texts;
        for (int i = 0; i < form1->lvIP->topLevelItemCount(); ++i) texts << form1->lvIP->topLevelItem(i)->text(0);
        return texts;
    }
};

}  // namespace testsupport
