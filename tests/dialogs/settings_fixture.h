// The program's main window with its detail queries, the settings dialog and the
// "&Change IP" dialog over fake endpoints, behind which a few simulated price checkers
// (support/fake_shop.h) answer and keep their settings: for the unit tests of the settings dialog.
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
#include "support/fake_shop.h"
#include "support/recording_message_boxes.h"
#include "support/scripted_devices.h"

#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace testsupport {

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
