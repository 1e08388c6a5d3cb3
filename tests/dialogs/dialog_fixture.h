// The program over fake endpoints with scripted modules and without the detail queries (the
// list shows what discovery found): for the unit tests of the "&Change IP" and "&Auto IP"
// dialogs.
#pragma once

#include "controls/ip_address_edit.h"
#include "dialogs/modal_steps.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/scripted_devices.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace testsupport {

struct Device {
    QString ip;
    QString mac;
};

struct DialogFixture : OwnsRecorder, ProgramUnderTest {
    std::unique_ptr<ScriptedDevices> devices;
    // Runs on every datagram the program sends on the module endpoint, after the devices answered.
    std::function<void(const FakeEndpoint::Sent &)> onModuleSend;

    // The devices answer discovery; the list is filled by one refresh before the test starts.
    explicit DialogFixture(const QList<Device> &found = {})
        : ProgramUnderTest(boxes, OverFakes{40, 50}), found_(found) {
        mainWindow.setDeviceDetails(nullptr);
        devices = std::make_unique<ScriptedDevices>(*module, *checker);
        QList<QPair<QByteArray, QString>> replies;
        for (const Device &d : found) replies.append({"A" + d.mac.toLatin1() + "/1001/N*AM*", d.ip});
        devices->discoveryReplies(replies);
        auto answer = module->onSend;
        module->onSend = [this, answer](const FakeEndpoint::Sent &s) {
            answer(s);
            if (onModuleSend) onModuleSend(s);
        };
        mainWindow.refreshButtonClicked();
        module->sent.clear();
    }

    // The module with `mac` answers its assign broadcasts for `ip` with `replies` ("D", "- A", ...),
    // from the address it was found at.
    void scriptAssign(const QString &mac, const QString &ip, const char *replies) {
        QString from;
        for (const Device &d : found_)
            if (d.mac == mac) from = d.ip;
        devices->script(ScriptedDevices::Broadcast, ("A" + mac + "//" + ip).toLatin1(), replies, from);
    }

private:
    QList<Device> found_;
};

}  // namespace testsupport
