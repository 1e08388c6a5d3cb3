// The "Change IP" dialog over fake endpoints: opening from the list, Set with its checks
// and refusals, Cancel, Esc and the title-bar close button, one run at a time, its look.
#include "dialog_fixture.h"
#include "support/main_window_controls.h"

#include <QLabel>
#include <QPushButton>

using namespace testsupport;

namespace {

// Drives the Change IP dialog through its own widgets and compares what reached the fake module,
// the message boxes and the refresh count. A DialogFixture fills the list by one refresh and then
// clears the sent record, so its counts start from zero. whileModal presses the main window's
// button and runs the given steps while the dialog is open. What can be seen only during that time
// is kept in local variables and compared after the dialog has gone. The modules are reached by
// broadcast, except in the one test that puts a module behind a router.
const Device A{"192.168.1.20", "0.36.119.2.5.20"};
const Device B{"192.168.1.7", "0.36.119.2.5.7"};  // listed second: row 2

QList<QByteArray> assignsOf(const Device &device, const QString &ip, int times) {
    return QList<QByteArray>(times, ("A" + device.mac + "//" + ip).toLatin1());
}

// Items count from 0 but table rows from 1: item 1 is row 2, which is B in a list of A and B.
void focusItem(DialogFixture &f, int item) { ui(f.mainWindow).focusItem(item); }

}  // namespace

class ChangeIpDialogTests : public QObject {
    Q_OBJECT
private slots:
    void noFocusedItemOpensNothing_data() {
        QTest::addColumn<QList<Device>>("found");
        QTest::newRow("empty list") << QList<Device>{};
        QTest::newRow("focus cleared") << QList<Device>{A, B};
    }
    void noFocusedItemOpensNothing() {
        QFETCH(QList<Device>, found);
        DialogFixture f(found);
        // An invalid index leaves the list without a current item although it has rows; for the
        // empty list it changes nothing.
        ui(f.mainWindow).deviceList->setCurrentIndex({});
        // The steps are empty because whileModal must report that the dialog never opened.
        QVERIFY(!whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [] {}));
        QVERIFY(f.module->sent.isEmpty());
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void opensWithTheFocusedRowWithoutRefreshing() {
        DialogFixture f({A, B});
        f.mainWindow.show();
        // The window has to be really active first, so that the later return to it counts as a
        // second activation and not as the first.
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.mainWindow.windowHandle());
        QTRY_COMPARE(f.refreshes(), 1);  // the first activation
        QTRY_VERIFY(!f.mainWindow.refreshing());
        focusItem(f, 1);
        // Cleared only after the activation's refresh is over; otherwise its discovery message
        // would spoil the check at the end that nothing was sent.
        f.module->sent.clear();
        const bool opened = whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [&] {
            QTRY_COMPARE(QGuiApplication::focusWindow(), f.changeIpDialog.windowHandle());
            QCOMPARE(f.changeIpDialog.addressEdit->addressText(), B.ip);
            QCOMPARE(f.changeIpDialog.macLabel->text(), B.mac);
            // The label carries the focused module's MAC for the dialog but is not shown to the
            // user.
            QVERIFY(!f.changeIpDialog.macLabel->isVisible());
            f.changeIpDialog.close();  // the title-bar close button
        });
        // Without this the test could pass with the steps above never run.
        QVERIFY(opened);
        // Back in the main window (the window manager's part: offscreen activates nothing).
        f.mainWindow.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.mainWindow.windowHandle());
        // Handles whatever the activation has queued, so that a refresh started by it would
        // already be in the sent record.
        QCoreApplication::processEvents();
        QVERIFY(f.module->sent.isEmpty());  // neither an assign nor a refresh
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void set_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QByteArray>("answers");  // of the module to its assign broadcasts
        QTest::addColumn<int>("broadcasts");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::newRow("module silent: took it") << "192.168.1.77" << QByteArray() << 1 << "" << true;
        // Entering the address the module already has is no shortcut: the assign is still
        // broadcast once.
        QTest::newRow("present address again") << B.ip << QByteArray() << 1 << "" << true;
        // An "A" to each try is no refusal: the broadcast is repeated up to five times, and the
        // dialog then closes as after silence.
        QTest::newRow("module answers every try") << "192.168.1.77" << QByteArray("A") << 5 << "" << true;
        // The address is checked before anything is sent, hence 0 broadcasts and a dialog left
        // open to correct it.
        QTest::newRow("broadcast address") << "192.168.1.255" << QByteArray() << 0 << "Bad price checker's IP" << false;
        QTest::newRow("empty octet") << "192.168..77" << QByteArray() << 0 << "Bad price checker's IP" << false;
        // A refusal is the module's answer: one broadcast, its message, the dialog stays open.
        QTest::newRow("refused: D") << "192.168.1.77" << QByteArray("D") << 1
                                    << "No access - probably incorrect password" << false;
        QTest::newRow("refused: C") << "192.168.1.77" << QByteArray("C") << 1 << "Incorrect name or function parameter"
                                    << false;
        // The script answers the first broadcast with F and would leave a second one unanswered.
        // The refusal has to end the run at once; going on to the silence would look like success.
        QTest::newRow("refused after silence would have come")
            << "192.168.1.77" << QByteArray("F -") << 1 << "Internal error" << false;
        QTest::newRow("busy") << "192.168.1.77" << QByteArray("R") << 1
                              << "Price checker busy - another programming session in progress" << false;
    }
    void set() {
        QFETCH(QString, entered);
        QFETCH(QByteArray, answers);
        QFETCH(int, broadcasts);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        DialogFixture f({A, B});
        focusItem(f, 1);
        // An empty script means a silent module. The script matches the exact address entered, so
        // it answers only the broadcast this row expects.
        if (!answers.isEmpty()) f.scriptAssign(B.mac, entered, answers.constData());
        bool shownDuringRefresh = false;
        // Connected after the fixture's own refresh, so only a refresh started by the dialog can
        // set the flag.
        connect(&f.mainWindow, &mainwindow::MainWindow::refreshFinished, this,
                [&] { shownDuringRefresh = f.changeIpDialog.isVisible(); });
        bool openAfterSet = false;
        whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [&] {
            // The empty octet is made by clearing one field of the address the dialog opened with.
            // The row expects no broadcast, so the text of `entered` only chooses this branch.
            if (entered.contains(".."))
                f.changeIpDialog.addressEdit->findChild<QLineEdit *>("octetField3")->clear();  // "192.168..77"
            else
                f.changeIpDialog.addressEdit->setAddressText(entered);
            pressInAddress(f.changeIpDialog.addressEdit, Qt::Key_Return);
            // The key press returns after the whole run, refresh included, so visibility here
            // already tells whether Set closed the dialog.
            openAfterSet = f.changeIpDialog.isVisible();
        });
        QCOMPARE(f.assigns(), assignsOf(B, entered, broadcasts));
        QCOMPARE(f.boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(openAfterSet, !closes);
        // A successful Set refreshes the list exactly once; a failed check or a refusal leaves the
        // list alone.
        QCOMPARE(f.refreshes(), closes ? 1 : 0);
        QCOMPARE(shownDuringRefresh, closes);  // the list is rebuilt before the dialog goes
    }

    // A module that takes its address from DHCP keeps a new one only until its next restart:
    // the dialog says so and asks first; No sends nothing and leaves the dialog open.
    void dhcpModuleIsAskedAbout_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("broadcasts");
        QTest::newRow("No: nothing sent") << "192.168.1.77" << false << true << 0;
        QTest::newRow("Yes: given") << "192.168.1.77" << true << true << 1;
        // The prepared answer is No, so a question asked by mistake would also stop the broadcast
        // and fail the count.
        QTest::newRow("its present address: nothing to ask") << B.ip << false << false << 1;
    }
    void dhcpModuleIsAskedAbout() {
        QFETCH(QString, entered);
        QFETCH(bool, yes);
        QFETCH(bool, asked);
        QFETCH(int, broadcasts);
        Device onDhcp = B;
        onDhcp.flags = "N*AI*";
        DialogFixture f({A, onDhcp});
        focusItem(f, 1);
        // Set before the dialog opens, since the recording box answers at once when the question
        // comes.
        f.boxes.answerYes = yes;
        bool openAfterSet = false;
        whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [&] {
            f.changeIpDialog.addressEdit->setAddressText(entered);
            pressInAddress(f.changeIpDialog.addressEdit, Qt::Key_Return);
            openAfterSet = f.changeIpDialog.isVisible();
        });
        const QString question = "The price checker takes its address from DHCP: it keeps a new address only until "
                                 "its next restart, when the DHCP server gives it one again.\n\n"
                                 "Give the price checker this address anyway?";
        QCOMPARE(f.boxes.texts(), asked ? QStringList{question} : QStringList{});
        if (asked) QCOMPARE(f.boxes.shown.first().kind, ShownMessage::Question);
        QCOMPARE(f.assigns(), assignsOf(B, entered, broadcasts));
        // No script is set, so a broadcast meets silence and counts as taken; the dialog stays
        // open only when nothing was sent.
        QCOMPARE(openAfterSet, broadcasts == 0);
        // Stricter than the assign count: after No there is no refresh either.
        if (broadcasts == 0) QVERIFY(f.module->sent.isEmpty());
    }

    void cancel_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("refreshes");
        // Cancel and Esc close the dialog and refresh the list once, while the title-bar button
        // closes it without a refresh.
        QTest::newRow("Cancel button") << "cancel" << 1;
        QTest::newRow("Esc") << "esc" << 1;
        QTest::newRow("title-bar close") << "close" << 0;
    }
    void cancel() {
        QFETCH(QString, how);
        QFETCH(int, refreshes);
        DialogFixture f({A, B});
        whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [&] {
            // A new, valid address is typed first, so that the check for no assigns shows it was
            // dropped and not merely missing.
            f.changeIpDialog.addressEdit->setAddressText("192.168.1.77");
            if (how == "cancel")
                f.changeIpDialog.cancelButton->click();
            else if (how == "esc")
                pressInAddress(f.changeIpDialog.addressEdit, Qt::Key_Escape);
            else
                f.changeIpDialog.close();
            QVERIFY(!f.changeIpDialog.isVisible());
        });
        QVERIFY(f.assigns().isEmpty());
        QCOMPARE(f.refreshes(), refreshes);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void oneRunAtATime() {
        DialogFixture f({A, B});
        int tries = 0;
        // During the assign's wait and during the refresh after it, the user presses every
        // key of the dialog again.
        f.shop->onModuleSend = [&](const FakeEndpoint::Sent &sent) {
            // Lets through only the assign broadcast and the discovery "X" of the refresh, the two
            // points at which the dialog is waiting.
            if (!sent.data.startsWith('A') && sent.data != "X") return;
            // Queued rather than called directly: the send has to return first, so that the
            // presses arrive from the event loop during the wait, as a user's would.
            QTimer::singleShot(0, &f.changeIpDialog, [&] {
                ++tries;
                f.changeIpDialog.setButton->click();
                pressInAddress(f.changeIpDialog.addressEdit, Qt::Key_Return);
                f.changeIpDialog.cancelButton->click();
                pressInAddress(f.changeIpDialog.addressEdit, Qt::Key_Escape);
                f.changeIpDialog.close();
                // None of the five presses may close the dialog while its run goes on.
                QVERIFY(f.changeIpDialog.isVisible());
            });
        };
        whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [&] {
            f.changeIpDialog.addressEdit->setAddressText("192.168.1.77");
            f.changeIpDialog.setButton->click();
        });
        // One try for the single assign broadcast and one for the discovery message; a second run
        // would add more.
        QCOMPARE(tries, 2);
        // No item was focused by the test, so the assign goes to A, the first listed.
        QCOMPARE(f.assigns(), assignsOf(A, "192.168.1.77", 1));
        QCOMPARE(f.refreshes(), 1);
        // The Cancel, Esc and close presses must not turn the running Set into a rejected dialog.
        QCOMPARE(f.changeIpDialog.result(), int(QDialog::Accepted));
    }

    // A module found by its address (behind a router): no assign broadcast, which would not
    // reach it, but its IP setting and a reboot, after its network is read; the dialog says that
    // the router must still reach it, and an address outside its network is given only when the
    // user confirms it.
    void aModuleFoundByItsAddress_data() {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("confirm");  // the answer to a question, if one is asked
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("moves");
        const QString outside = "10.30.0.7 is outside the price checker's present network 10.20.0.0/24 (its "
                                "router: 10.20.0.1). It stays reachable from here only if the routers lead there "
                                "too.\n\nGive the price checker this address anyway?";
        // The prepared answer is No, so the move also shows that no question stood in its way.
        QTest::newRow("its network") << "10.20.0.77" << false << ""
                                     << "" << true;
        QTest::newRow("outside, not confirmed") << "10.30.0.7" << false << outside << "" << false;
        QTest::newRow("outside, confirmed") << "10.30.0.7" << true << outside << "" << true;
        QTest::newRow("its network's broadcast address")
            << "10.20.0.255" << true << ""
            << "10.20.0.255 is the network or broadcast address of the price checker's network 10.20.0.0/24: no "
               "price checker can be reached there."
            << false;
    }
    void aModuleFoundByItsAddress() {
        QFETCH(QString, entered);
        QFETCH(bool, confirm);
        QFETCH(QString, question);
        QFETCH(QString, message);
        QFETCH(bool, moves);
        DialogFixture f;
        Checker routed;
        routed.ip = "10.20.0.5";
        routed.mac = "0.36.119.3.0.5";
        routed.router = "10.20.0.1";
        f.behindRouter({routed}, {routed.ip});
        // Makes sure of the starting point: had the module been found by broadcast, the dialog
        // would take the other path.
        QCOMPARE(f.mainWindow.table().row(1).reached, comm::Reached::Address);
        f.boxes.answerYes = confirm;
        focusItem(f, 0);
        bool noteShown = false;
        whileModal(ui(f.mainWindow).changeIpButton, &f.changeIpDialog, [&] {
            // Read while the dialog is open, because a child of a closed dialog is never visible.
            noteShown = f.changeIpDialog.routedNote->isVisible();
            // The picture is saved only when the environment variable names a directory; rows that
            // do not move write the same file, so the last one stays.
            if (const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR"); !dir.isEmpty() && !moves)
                QVERIFY(f.changeIpDialog.grab().save(dir + "/change_ip_dialog_routed.png"));
            f.changeIpDialog.addressEdit->setAddressText(entered);
            pressInAddress(f.changeIpDialog.addressEdit, Qt::Key_Return);
            // A refused or unconfirmed address leaves the dialog open, so it is closed here to end
            // the modal run.
            if (f.changeIpDialog.isVisible()) f.changeIpDialog.close();
        });
        QVERIFY(noteShown);
        QVERIFY(f.assigns().isEmpty());
        QStringList shown;
        if (!question.isEmpty()) shown << question;
        if (!message.isEmpty()) shown << message;
        QCOMPARE(f.boxes.texts(), shown);
        // The setting is sent to the old address, the only one at which the module can be reached
        // before it moves.
        QCOMPARE(f.commandsTo("10.20.0.5").contains(("SIP" + entered).toLatin1()), moves);
        // Looks at the shop's own state: the module must really hold the new address, not just
        // have been sent the command.
        QCOMPARE(f.shop->find(entered) != nullptr, moves);
        // The refresh after it finds the module at its new address, by that address.
        if (moves) QVERIFY(f.itemOf(entered) >= 0);
    }

    void look() {
        DialogFixture f({A});
        dialogs::ChangeIpDialog &d = f.changeIpDialog;
        QCOMPARE(d.windowTitle(), QString("Change IP"));
        // The frame takes 8 pixels of width and 27 of height, which leaves 286 x 102.
        QCOMPARE(d.size(), QSize(294 - 8, 129 - 27));  // client area of the 294 x 129 window
        QCOMPARE(d.addressEdit->geometry(), QRect(77, 24, 120, 20));
        QCOMPARE(d.cancelButton->geometry(), QRect(45, 64, 75, 25));
        QCOMPARE(d.setButton->geometry(), QRect(165, 64, 75, 25));
        QCOMPARE(d.cancelButton->text(), QString("&Cancel"));
        QCOMPARE(d.setButton->text(), QString("&Set"));
        QVERIFY(d.setButton->isDefault());
        QCOMPARE(d.font().pixelSize(), 11);
        f.mainWindow.show();
        QTRY_COMPARE(f.refreshes(), 1);  // the first activation
        // Opening the dialog during the activation's refresh would meet a busy window, so the test
        // waits for its end.
        QTRY_VERIFY(!f.mainWindow.refreshing());
        whileModal(ui(f.mainWindow).changeIpButton, &d, [&] {
            // The ampersand only marks the shortcut letter and is not drawn, so it is removed
            // before measuring. With 16 pixels to spare in a 75 pixel button, the caption may be
            // at most 59 wide.
            for (QPushButton *button : {d.cancelButton, d.setButton})  // the caption fits with room to spare
                QVERIFY(button->fontMetrics().horizontalAdvance(button->text().remove('&')) + 16 <= button->width());
            expectCentredWithFocusIn(&f.mainWindow, &d, d.addressEdit, "change_ip_dialog.png");  // the address first
        });
    }
};

QTEST_MAIN(ChangeIpDialogTests)
#include "change_ip_dialog_tests.moc"
