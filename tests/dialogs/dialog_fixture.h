// The program over fake endpoints with scripted modules (the shop answers in their place: it
// holds none) and without the detail queries (the list shows what discovery found): for the unit tests of the "&Change
// IP" and "&Auto IP" dialogs.
#pragma once

#include "common/dotted_quad.h"
#include "controls/ip_address_edit.h"
#include "dialogs/modal_steps.h"
#include "support/fake_shop.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"

#include <QtTest>

#include <memory>

namespace testsupport {

struct Device {
    QString ip;
    QString mac;
    QByteArray flags = "N*AM*";  // of its discovery reply: the fourth, I, for an address from DHCP
};

struct DialogFixture : OwnsRecorder, ProgramUnderTest {
    std::unique_ptr<FakeShop> shop;

    // The devices answer discovery; the list is filled by one refresh before the test starts.
    explicit DialogFixture(const QList<Device> &found = {})
        : ProgramUnderTest(boxes, OverFakes{40, 50}), found_(found) {
        mainWindow.setDeviceDetails(nullptr);
        shop = std::make_unique<FakeShop>(*module, *checker);
        Turn replies;
        for (const Device &d : found) replies.append({"A" + d.mac.toLatin1() + "/1001/" + d.flags, d.ip});
        shop->answerDiscovery(replies);
        testsupport::refreshed(mainWindow);
        module->sent.clear();
    }

    // The module with `mac` answers its assign broadcasts for `ip` with `replies` ("D", "- A", ...),
    // from the address it was found at.
    void scriptAssign(const QString &mac, const QString &ip, const char *replies) {
        QString from;
        for (const Device &d : found_)
            if (d.mac == mac) from = d.ip;
        shop->answer(FakeEndpoint::Broadcast, ("A" + mac + "//" + ip).toLatin1(), replies, from);
    }

    // Modules behind a router instead: the shop holds them, the broadcast reaches none of them,
    // and every refresh asks `scan` by address; the list is filled by one refresh.
    void behindRouter(const QList<Checker> &modules, const QStringList &scan) {
        shop = std::make_unique<FakeShop>(*module, *checker, modules);
        shop->answerDiscovery({});
        QList<std::uint32_t> addresses;
        for (const QString &ip : scan) addresses << *common::parseDottedQuad(ip);
        exchange.setScanAddresses(addresses);
        testsupport::refreshed(mainWindow);
        forgetSent();
    }

private:
    QList<Device> found_;
};

}  // namespace testsupport
