// The start-up check of the address and mask given on the command line: which pairs are refused
// and with which words (table of cases), and that a refusal is told at once on stderr and in a
// box once the main window is open, after which the program goes on with this computer's own
// settings and says nothing more of it.
#include "app/given_address.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"

#include <QtTest>

#include <cstdio>

namespace {

const QString NotUsed = QStringLiteral("The address and mask given on the command line are not used: \"Analyze "
                                       "network settings of this computer\" reads this computer's own settings.");

// This computer's own settings, as the system would give them.
class OwnSettings final : public netinfo::LocalAddressSource {
public:
    netinfo::LocalAddresses read() override { return {{"255.255.0.0"}, {"172.20.4.9"}}; }
};

// What was written to `file` from its start.
QString contentsOf(std::FILE *file) {
    std::fflush(file);
    std::rewind(file);
    QByteArray bytes;
    char chunk[256];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.append(chunk, qsizetype(n));
    return QString::fromUtf8(bytes);
}

}  // namespace

class GivenAddressTests : public QObject {
    Q_OBJECT
private slots:
    void refusal_data() {
        QTest::addColumn<QStringList>("positional");
        QTest::addColumn<QString>("problem");  // the refusal's first line; empty: accepted
        QTest::newRow("none given") << QStringList{} << QString();
        QTest::newRow("a host and its mask") << QStringList{"192.168.1.5", "255.255.255.0"} << QString();
        QTest::newRow("host part 255") << QStringList{"10.0.0.255", "255.0.0.0"} << QString();
        QTest::newRow("a /31") << QStringList{"10.0.0.4", "255.255.255.254"} << QString();
        QTest::newRow("an octet over 255")
            << QStringList{"300.1.1.1", "255.255.255.0"} << "Computer IP (300.1.1.1) out of range";
        QTest::newRow("a network's own address")
            << QStringList{"192.168.1.0", "255.255.255.0"} << "Computer IP (192.168.1.0) out of range";
        QTest::newRow("no address") << QStringList{"pc-7", "255.255.255.0"} << "Computer IP (pc-7) out of range";
        QTest::newRow("the address first") << QStringList{"0.0.0.0", "abc"} << "Computer IP (0.0.0.0) out of range";
        QTest::newRow("a mask that is no address")
            << QStringList{"192.168.1.5", "abc"} << "Subnet mask (abc) out of range";
        QTest::newRow("a mask with a hole")
            << QStringList{"192.168.1.5", "255.0.255.0"} << "Subnet mask (255.0.255.0) out of range";
        QTest::newRow("ones after the zeros")
            << QStringList{"192.168.1.5", "0.255.255.255"} << "Subnet mask (0.255.255.255) out of range";
        QTest::newRow("no network bits") << QStringList{"192.168.1.5", "0.0.0.0"}
                                         << "Subnet mask (0.0.0.0) out of range";
        QTest::newRow("no host bits") << QStringList{"192.168.1.5", "255.255.255.255"}
                                      << "Subnet mask (255.255.255.255) out of range";
    }
    void refusal() {
        QFETCH(QStringList, positional);
        QFETCH(QString, problem);
        const QString refusal = app::givenAddressRefusal(positional);
        QCOMPARE(refusal, problem.isEmpty() ? QString() : problem + '\r' + NotUsed);
        std::FILE *err = std::tmpfile();
        QVERIFY(err);
        const app::GivenAddress given(positional, err);
        QCOMPARE(given.refused(), !problem.isEmpty());
        QCOMPARE(given.accepted(), problem.isEmpty() ? positional : QStringList());
        const QString prefix = QCoreApplication::applicationName() + QStringLiteral(": ");
        QCOMPARE(contentsOf(err), problem.isEmpty() ? QString() : prefix + problem + '\n' + prefix + NotUsed + '\n');
        std::fclose(err);
    }

    // The user hears of a bad address when the program starts, not when pressing "Analyze
    // network settings of this computer"; the analysis then gives this computer's own settings,
    // and says nothing.
    void aRefusedAddressIsToldAtStartAndLeftOut() {
        std::FILE *err = std::tmpfile();
        QVERIFY(err);
        const app::GivenAddress given({"300.1.1.1", "255.255.255.0"}, err);
        QVERIFY(contentsOf(err).contains("Computer IP (300.1.1.1) out of range"));
        std::fclose(err);

        testsupport::RecordingMessageBoxes boxes;
        testsupport::FakeEndpoint *module = new testsupport::FakeEndpoint, *checker = new testsupport::FakeEndpoint;
        app::Program program(boxes,
                             netinfo::LocalAddressDetector(given.accepted(), std::make_unique<OwnSettings>(), boxes),
                             std::unique_ptr<comm::Endpoint>(module), std::unique_ptr<comm::Endpoint>(checker), 40);
        program.mainWindow.setCollectionWindowMs(30);
        bool windowWasOpen = false;
        boxes.onShow = [&](const testsupport::ShownMessage &) { windowWasOpen = program.mainWindow.isVisible(); };
        program.mainWindow.show();
        given.tellWhenOpen(program.mainWindow, boxes);
        QTRY_COMPARE(boxes.texts(), QStringList{"Computer IP (300.1.1.1) out of range\r" + NotUsed});
        QCOMPARE(boxes.shown.first().kind, testsupport::ShownMessage::Information);
        QVERIFY(windowWasOpen);

        const netinfo::LocalAddresses analysed = program.thisComputer.detect();
        QCOMPARE(analysed.addresses, QStringList{"172.20.4.9"});
        QCOMPARE(analysed.masks, QStringList{"255.255.0.0"});
        QCOMPARE(boxes.shown.size(), 1);
        program.mainWindow.close();
    }
};

QTEST_MAIN(GivenAddressTests)
#include "given_address_tests.moc"
