// A new address for a module found by its address, over the fake shop (support/fake_shop.h):
// its IP setting written and read back, the reboot, the module asked at its new address, and
// what a failure leaves behind (the setting it had, no session), so that no later reboot moves
// it unasked.
#include "comm/address_by_setting.h"
#include "comm/write_sequence.h"
#include "support/comm_metatypes.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/finish.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

using namespace comm;
using testsupport::Checker;
using testsupport::FakeShop;

using Replies = QMap<QByteArray, QByteArray>;

namespace {

const QString Present = QStringLiteral("10.20.0.5");
const QString NewIp = QStringLiteral("10.20.0.77");
const QString Mac = QStringLiteral("0.36.119.3.0.5");
// In all at the new address: two halves of four asks each, "E" again between them.
constexpr int WaitMs = 4 * NewAddressAskEveryMs * 2;

struct Fixture {
    explicit Fixture(QMap<QByteArray, QByteArray> replies = {}, QMap<QByteArray, QByteArray> settings = {}) {
        Checker c;
        c.ip = Present;
        c.mac = Mac;
        c.replies = std::move(replies);
        c.otherSettings = std::move(settings);
        shop.emplace(*module, *checker, QList<Checker>{c});
    }
    AddressChange change() {
        return testsupport::finish(giveAddressBySetting(commands, Present, Mac, NewIp, 0, WaitMs));
    }
    // The module's commands to its present address, without the "X" asked at the new one.
    QByteArray commandsToPresent() const { return shop->commandsTo(Present); }
    std::string storedIp() { return moduleNow()->device.settings().at("IP"); }
    FakeShop::Module *moduleNow() {
        FakeShop::Module *m = shop->find(Present);
        return m ? m : shop->find(NewIp);
    }

    testsupport::RecordingMessageBoxes boxes;
    testsupport::FakeEndpoint *module = nullptr;
    testsupport::FakeEndpoint *checker = nullptr;
    std::unique_ptr<Exchange> exchange = testsupport::exchangeOverFakes(30, module, checker, boxes);
    ModuleCommands commands{*exchange};
    std::optional<FakeShop> shop;
};

}  // namespace

class AddressBySettingTests : public QObject {
    Q_OBJECT
private slots:
    void theModuleMovesAtItsRebootAndIsFoundThere() {
        Fixture f;
        const AddressChange change = f.change();
        QVERIFY2(change.succeeded(), qPrintable(change.message));
        QCOMPARE(f.commandsToPresent(), QByteArray("L GDH GIP SIP10.20.0.77 GIP E"));
        QVERIFY(f.shop->find(NewIp) && !f.shop->find(Present));
        QVERIFY(f.shop->count(NewIp, "X") >= 1);
        // Every refresh of the run asks it at its new address.
        QVERIFY(f.exchange->scanAddresses().contains(0x0A14004Du));
    }

    // A reboot that never reached the module (it still holds this host's session): "E" again
    // halfway through the wait.
    void aLostRebootIsSentAgain() {
        Fixture f;
        int reboots = 0;
        f.shop->answerWith(Present, "E", [&](const QByteArray &) -> std::optional<testsupport::Turn> {
            if (++reboots == 1) return testsupport::Turn{};  // lost on the way: the module never hears it
            return std::nullopt;
        });
        const AddressChange change = f.change();
        QVERIFY2(change.succeeded(), qPrintable(change.message));
        QCOMPARE(reboots, 2);
        QVERIFY(f.shop->find(NewIp));
    }

    // Whatever fails before the reboot leaves the module with the IP setting it had and without
    // a session; nothing after the failure is sent.
    void aFailureBeforeTheRebootUndoesTheSet_data() {
        QTest::addColumn<Replies>("replies");
        QTest::addColumn<Replies>("settings");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("undone");
        QTest::newRow("the log-in refused") << Replies{{"L", "D"}} << Replies{} << QByteArray("L L L")
                                            << moduleErrorText(ReplyStatus::AccessDenied) << false;
        QTest::newRow("DHCP on") << Replies{} << Replies{{"DH", "1"}} << QByteArray("L GDH O")
                                 << QCoreApplication::translate("comm",
                                                                "The price checker takes its address from a DHCP "
                                                                "server (its setting DH is on): an address set here "
                                                                "would not be used.")
                                 << false;
        QTest::newRow("the set refused") << Replies{{"SIP10.20.0.77", "C"}} << Replies{}
                                         << QByteArray(
                                                "L GDH GIP SIP10.20.0.77 SIP10.20.0.77 SIP10.20.0.77 SIP10.20.0.5 O")
                                         << moduleErrorText(ReplyStatus::UnknownCommand) << true;
        // Read back with another value each time: written again twice, then the value it held
        // before (as it read then) is written back.
        QTest::newRow("another value read back")
            << Replies{{"GIP", "A10.20.0.99"}} << Replies{}
            << QByteArray("L GDH GIP SIP10.20.0.77 GIP SIP10.20.0.77 GIP SIP10.20.0.77 GIP SIP10.20.0.99 O")
            << unconfirmedSettingText("SIP10.20.0.77") << false;
    }
    void aFailureBeforeTheRebootUndoesTheSet() {
        QFETCH(Replies, replies);
        QFETCH(Replies, settings);
        QFETCH(QByteArray, sent);
        QFETCH(QString, message);
        QFETCH(bool, undone);
        Fixture f(replies, settings);
        const AddressChange change = f.change();
        QVERIFY(!change.succeeded());
        QCOMPARE(change.message, message);
        QCOMPARE(f.commandsToPresent(), sent);
        QVERIFY(f.shop->find(Present));
        QCOMPARE(f.shop->count(NewIp, "X"), 0);
        QVERIFY(!f.moduleNow()->device.loggedIn() || !sent.endsWith(" O"));
        if (undone) QCOMPARE(f.storedIp(), std::string("10.20.0.5"));
        QVERIFY(!f.exchange->scanAddresses().contains(0x0A14004Du));
    }

    // A module that does not come back at its new address (it refuses its reboot here) is told
    // as such once the wait is over; it is not among the scan's addresses.
    void aModuleNotFoundAtItsNewAddressFails() {
        Fixture f({{"E", "D"}});
        const AddressChange change = f.change();
        QVERIFY(!change.succeeded());
        QCOMPARE(change.message, notAtNewAddressText(NewIp));
        QCOMPARE(f.shop->count(Present, "E"), 2);
        QVERIFY(f.shop->find(Present));
        QVERIFY(!f.exchange->scanAddresses().contains(0x0A14004Du));
    }
};

QTEST_GUILESS_MAIN(AddressBySettingTests)
#include "address_by_setting_tests.moc"
