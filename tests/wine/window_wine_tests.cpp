// The Windows build's window over the test network, under Wine: the demo shop found on every
// interface (a price checker on an address of another network among them) and listed, a
// screenshot of the list saved, a write with its read-back, Change IP, the question for a
// module with invalid settings, and the "E" to every device at close. The shop is one pcsim
// for the whole run, so each test reads only what its own steps added to the record.
#include "controls/ip_address_edit.h"
#include "dialogs/modal_steps.h"
#include "dialogs/settings_steps.h"
#include "support/program_under_test.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"
#include "support/write_commands.h"
#include "wine/demo_shop_record.h"

#include <QDir>
#include <QTreeView>
#include <QtTest>

using namespace testsupport;
using winetests::DemoShopRecord;

namespace {

// The demo shop (scripts/demo-shop.devices) as the list shows it, in list order: address,
// server's address, type.
const QList<QStringList> DemoShop{
    {"192.168.1.24", "0.0.0.0", "VA/VB/VC"},
    {"192.168.1.23", "192.168.1.2", "VKR (mode: 2-lines)"},
    {"192.168.1.22", "192.168.1.2", "VKR (mode: 3-lines/free)"},
    {"192.168.1.21", "192.168.1.2", "VA/VB/VC"},
    {"10.0.0.5", "10.0.0.2", "????"},
    {"192.168.1.140", "", ""},
    {"192.168.1.130", "192.168.1.2", "VA/VB/VC"},  // asked for its type past the one that did not answer
};
const QStringList Names{"checkout", "bakery", "dairy", "entrance", "stockroom", "office", "garden"};

QList<QStringList> listedRows(const ProgramUnderTest &program) {
    QList<QStringList> rows;
    for (const QString &ip : program.listed()) rows << program.columnsOf(ip);
    return rows;
}

}  // namespace

class WindowWineTests : public QObject {
    Q_OBJECT
    std::unique_ptr<RecordingMessageBoxes> boxes;

private slots:
    void initTestCase() {
        if (!DemoShopRecord::available()) QSKIP("needs the demo shop in the test network (scripts/wine-testnet)");
    }
    void init() { boxes = std::make_unique<RecordingMessageBoxes>(); }

    void listsTheDemoShop() {
        ProgramUnderTest program(*boxes);
        program.mainWindow.show();
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(listedRows(program), DemoShop);
        QVERIFY(boxes->shown.isEmpty());
        // Marked: invalid settings (checkout), not answering its queries (office).
        QVERIFY(program.hasIcon(0));
        QVERIFY(!program.hasIcon(1));
        for (const QString &device : Names)
            QVERIFY2(DemoShopRecord::receivedBy(device).contains("X"), qPrintable(device));
        QVERIFY(QDir().mkpath(PCC_SCREENSHOTS));
        const QString picture = QDir(PCC_SCREENSHOTS).filePath("wine-main-window.png");
        QVERIFY(program.mainWindow.grab().save(picture));
        qInfo("The main window under Wine: %s", qPrintable(picture));
    }

    void writesOneDeviceAndReadsItBack() {
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        const int dairy = program.itemOf("192.168.1.22");
        QVERIFY(dairy >= 0);
        const qsizetype heardBefore = DemoShopRecord::receivedBy("dairy").size();
        dialogs::SettingsDialog &d = program.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { program.doubleClick(dairy); },
            [&] {
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.255.0"));  // read from the module
                d.serverEdit->setAddressText("192.168.1.3");
                d.routerEdit->setAddressText("192.168.1.253");
                d.maskEdit->setAddressText("255.255.255.0");
                d.setButton->click();
                QVERIFY(!d.isVisible());
            }));
        QVERIFY(boxes->shown.isEmpty());
        // The read-back's gets as sent, less the command ID each carries to a module that echoes one.
        QList<QByteArray> heard;
        for (const QByteArray &data : DemoShopRecord::settledReceivedBy("dairy").mid(heardBefore))
            heard << withoutCommandId(data);
        const qsizetype login = heard.indexOf("SRM1") - 1;
        QVERIFY(login >= 0);
        const QList<QByteArray> write = fullWrite("192.168.1.3", "192.168.1.253", "255.255.255.0");
        QCOMPARE(heard.mid(login, write.size()), write);
        // The refresh after the write lists what the module now holds.
        QCOMPARE(program.columnsOf("192.168.1.22").value(1), QString("192.168.1.3"));
    }

    void changeIpMovesADevice() {
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        const int garden = program.itemOf("192.168.1.130");
        QVERIFY(garden >= 0);
        program.focus(garden);
        QVERIFY(whileModal(ui(program.mainWindow).changeIpButton, &program.changeIpDialog, [&] {
            QCOMPARE(program.changeIpDialog.addressEdit->addressText(), QString("192.168.1.130"));
            program.changeIpDialog.addressEdit->setAddressText("192.168.1.131");
            pressInAddress(program.changeIpDialog.addressEdit, Qt::Key_Return);
            QVERIFY(!program.changeIpDialog.isVisible());
        }));
        QVERIFY(boxes->shown.isEmpty());
        QVERIFY(program.itemOf("192.168.1.131") >= 0);
        QCOMPARE(program.itemOf("192.168.1.130"), -1);
    }

    void invalidSettingsAskForTheFactoryReturn() {
        ProgramUnderTest program(*boxes);
        testsupport::refreshed(program.mainWindow);
        const int checkout = program.itemOf("192.168.1.24");
        QVERIFY(checkout >= 0);
        boxes->answerYes = false;
        whileModal(
            &program.settingsDialog, [&] { program.doubleClick(checkout); }, [] {});
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->shown[0].caption, QString("Error"));
        QCOMPARE(boxes->shown[0].text, QString("Some settings are invalid. Do you want to solve this problem by "
                                               "return to default factory settings?"));
        QVERIFY(!DemoShopRecord::receivedBy("checkout").contains("I"));
    }

    void closingSendsTheRebootToEveryDevice() {
        ProgramUnderTest program(*boxes);
        program.mainWindow.show();
        testsupport::refreshed(program.mainWindow);
        QCOMPARE(program.listed().size(), DemoShop.size());
        program.mainWindow.close();
        for (const QString &device : Names) {
            const QList<QByteArray> heard = DemoShopRecord::settledReceivedBy(device);
            QVERIFY2(!heard.isEmpty() && heard.last() == "E", qPrintable(device));
        }
    }
};

QTEST_MAIN(WindowWineTests)
#include "window_wine_tests.moc"
