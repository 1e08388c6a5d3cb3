// The program as main() builds it, for every test that drives the whole of it: on the test
// network's sockets (end-to-end tests, fault scenarios, benchmarks) or over two fake
// endpoints with short time-outs (the dialog and settings tests). Its list is read and its
// controls are used as a user would use them.
#pragma once

#include "app/program.h"
#include "netinfo/detect_local_addresses.h"
#include "support/fake_endpoint.h"
#include "support/main_window_controls.h"

namespace testsupport {

// The program over fake endpoints: the exchange's time-out and the discovery collection
// window, both short.
struct OverFakes {
    int timeoutMs = 40;
    int collectionMs = 30;
};

// The program as started without an address and mask on its command line (the test program's
// own arguments are none of its business); its messages go to `boxes`.
class ProgramUnderTest : public app::Program {
public:
    // On this computer's network, every interface in use, as the program runs.
    explicit ProgramUnderTest(common::MessageBoxes &boxes)
        : app::Program(boxes, netinfo::LocalAddressDetector({}, nullptr, boxes)) {}
    // Over fakes; this computer's address is read from `addresses` (null: the system's own).
    ProgramUnderTest(common::MessageBoxes &boxes, const OverFakes &fakes,
                     std::unique_ptr<netinfo::LocalAddressSource> addresses = nullptr)
        : ProgramUnderTest(boxes, fakes, std::move(addresses), new FakeEndpoint, new FakeEndpoint) {}

    // The endpoints when built over fakes, else null.
    FakeEndpoint *const module = nullptr;
    FakeEndpoint *const checker = nullptr;

    MainWindowControls controls() const { return ui(mainWindow); }

    // Column `column` of every listed item, in list order.
    QStringList listed(int column = 0) const {
        const MainWindowControls list = controls();
        QStringList texts;
        for (int i = 0; i < list.itemCount(); ++i) texts << list.itemText(i, column);
        return texts;
    }
    // The list's item that shows `ip`, or -1.
    int itemOf(const QString &ip) const { return int(listed().indexOf(ip)); }
    // The three columns of the item that shows `ip`, or nothing.
    QStringList columnsOf(const QString &ip) const {
        const int item = itemOf(ip);
        if (item < 0) return {};
        return {listed(0).at(item), listed(1).at(item), listed(2).at(item)};
    }
    // True when the item carries a mark (not answering, shared address, invalid settings).
    bool hasIcon(int item) const { return controls().itemMarked(item); }

    void focus(int item) { controls().focusItem(item); }
    // A double-click on the item, as the user makes it.
    void doubleClick(int item) { controls().doubleClickItem(item); }

    // Over fakes: what was sent, by device.
    QList<QByteArray> commandsTo(const QString &ip) const { return module->sentTo(ip); }
    QList<QByteArray> framesTo(const QString &ip) const { return checker->sentTo(ip); }
    // Refresh cycles started (discovery broadcasts).
    int refreshes() const { return module->sentTo(FakeEndpoint::Broadcast).count("X"); }
    // The assign broadcasts sent, in order.
    QList<QByteArray> assigns() const {
        QList<QByteArray> sent;
        for (const QByteArray &data : module->sentTo(FakeEndpoint::Broadcast))
            if (data.startsWith('A')) sent << data;
        return sent;
    }
    // Forgets what was sent so far.
    void forgetSent() {
        module->sent.clear();
        checker->sent.clear();
    }

private:
    ProgramUnderTest(common::MessageBoxes &boxes, const OverFakes &fakes,
                     std::unique_ptr<netinfo::LocalAddressSource> addresses, FakeEndpoint *module,
                     FakeEndpoint *checker)
        : app::Program(boxes, netinfo::LocalAddressDetector({}, std::move(addresses), boxes),
                       std::unique_ptr<comm::Endpoint>(module), std::unique_ptr<comm::Endpoint>(checker),
                       fakes.timeoutMs),
          module(module), checker(checker) {
        mainWindow.setCollectionWindowMs(fakes.collectionMs);
        // Not the machine's own: an address of the tests' shop must not be taken by chance.
        changeIpDialog.setInterfaceSource(laptopInterfaces);
        autoIpDialog.setInterfaceSource(laptopInterfaces);
    }

public:
    // The computer the fakes run on: wired into the shop at 192.168.1.99/24, and on Wi-Fi.
    static QList<common::InterfaceAddress> laptopInterfaces() {
        return {{"lo", true, true, "127.0.0.1", "255.0.0.0", 1, false, false},
                {"eth0", true, false, "192.168.1.99", "255.255.255.0", 2, false, true},
                {"wlan0", true, false, "10.77.0.7", "255.255.0.0", 3, false, true}};
    }
};

}  // namespace testsupport
