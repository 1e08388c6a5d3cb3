// The program over fake endpoints, behind which a few simulated price checkers
// (support/fake_shop.h, pcsim's device model) answer and keep their settings: for the unit
// tests of the settings dialog.
#pragma once

#include "dialogs/settings_steps.h"
#include "support/fake_shop.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/write_commands.h"

#include <QtTest>

#include <memory>

namespace testsupport {

struct SettingsFixture : OwnsRecorder, ProgramUnderTest {
    static constexpr int TimeoutMs = 40;
    static constexpr int CollectionMs = 30;

    std::unique_ptr<FakeShop> shop;

    // The list is filled by one refresh before the test starts; what it sent is forgotten.
    // This computer's address is read from `addresses` (null: the system's own).
    explicit SettingsFixture(const QList<Checker> &checkers = {},
                             std::unique_ptr<netinfo::LocalAddressSource> addresses = nullptr)
        : ProgramUnderTest(boxes, OverFakes{TimeoutMs, CollectionMs}, std::move(addresses)) {
        shop = std::make_unique<FakeShop>(*module, *checker, checkers);
        settingsDialog.setPauseAfterWriteMs(10);
        testsupport::refreshed(mainWindow);
        forget();
    }

    void forget() {
        forgetSent();
        boxes.clear();
    }
};

// A price checker of the shop at `ip`, its MAC ending in the address's last number.
inline Checker checker(const QString &ip, char type = '2', bool threeLine = false) {
    Checker c;
    c.ip = ip;
    c.mac = "0.36.119.2.5." + ip.section('.', 3);
    c.type = type;
    c.threeLine = threeLine;
    return c;
}

}  // namespace testsupport
