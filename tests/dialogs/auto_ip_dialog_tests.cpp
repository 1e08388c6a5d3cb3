// The "Set IP's for all Price Checkers" dialog over fake endpoints: the starting address
// kept between openings, the whole run checked before sending, the run numbered in table order,
// the moves in waves, the refused rows told together at the end, an empty table, Cancel, its look.
#include "dialog_fixture.h"
#include "support/main_window_controls.h"

#include "dialogs/auto_ip_preview.h"
#include "dialogs/password_prompt.h"
#include "mainwindow/find_bar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using namespace testsupport;

namespace {

// Listed (table order) as .20, .7, .130: not the ascending order of the addresses.
const QList<Device> Three{{"192.168.1.130", "0.36.119.2.5.130"},
                          {"192.168.1.7", "0.36.119.2.5.7"},
                          {"192.168.1.20", "0.36.119.2.5.20"}};

QByteArray assign(const QString &mac, const QString &ip) { return ("A" + mac + "//" + ip).toLatin1(); }

// The modules' assigns go together: their order across modules is not theirs to keep.
QList<QByteArray> sorted(QList<QByteArray> datagrams) {
    std::sort(datagrams.begin(), datagrams.end());
    return datagrams;
}

QString macAt(const QString &ip) { return "0.36.119.2.5." + ip.section('.', 3); }

}  // namespace

class AutoIpDialogTests : public QObject {
    Q_OBJECT
private slots:
    // Offered from the first price checker of the run, at every opening; Cancel sends nothing.
    void startingAddressIsTheFirstsAndCancelDoesNothing() {
        DialogFixture f(Three);
        QVERIFY(whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            QCOMPARE(f.autoIpDialog.startAddressEdit->addressText(), QString("192.168.1.20"));
            f.autoIpDialog.startAddressEdit->setAddressText("10.0.0.5");
            pressInAddress(f.autoIpDialog.startAddressEdit, Qt::Key_Escape);
            QVERIFY(!f.autoIpDialog.isVisible());
        }));
        QVERIFY(whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            QCOMPARE(f.autoIpDialog.startAddressEdit->addressText(), QString("192.168.1.20"));
            f.autoIpDialog.cancelButton->click();
            QVERIFY(!f.autoIpDialog.isVisible());
        }));
        QVERIFY(f.module->sent.isEmpty());  // no assign, no refresh
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // The preview lists every move in the order of numbering, with the addresses passed over
    // and why; nothing is sent before "Start", and its "Cancel" leaves the dialog as it was.
    void previewComesFirstAndPassesOverTakenAddresses() {
        DialogFixture f(Three);
        dialogs::AutoIpPreview *preview = f.autoIpDialog.previewDialog;
        QStringList rows;
        bool sentBeforeStart = true;
        bool startIsDefault = false;
        QTimer look;  // inside the preview's modal display
        connect(&look, &QTimer::timeout, preview, [&] {
            if (QApplication::activeModalWidget() != preview) return;
            look.stop();
            for (int i = 0; i < preview->moveList->topLevelItemCount(); ++i) {
                const QTreeWidgetItem *item = preview->moveList->topLevelItem(i);
                rows << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('|');
            }
            sentBeforeStart = !f.assigns().isEmpty();
            startIsDefault = preview->startButton->isDefault();
            preview->cancelButton->click();
        });
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.97");
            look.start(1);
            f.autoIpDialog.setButton->click();
            QVERIFY(f.autoIpDialog.isVisible());  // the preview's Cancel goes back to the dialog
        });
        QCOMPARE(rows,
                 (QStringList{"192.168.1.20|0.36.119.2.5.20|192.168.1.97|", "192.168.1.7|0.36.119.2.5.7|192.168.1.98|",
                              "||192.168.1.99|passed over: 192.168.1.99 is this computer's address (eth0)",
                              "192.168.1.130|0.36.119.2.5.130|192.168.1.100|"}));
        QVERIFY(!sentBeforeStart);
        QVERIFY(startIsDefault);
        QVERIFY(f.assigns().isEmpty());
        QCOMPARE(f.refreshes(), 0);

        StartWhenPreviewed previewed(preview, preview->startButton);
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.97");
            f.autoIpDialog.setButton->click();
        });
        QCOMPARE(previewed.shown, 1);
        QCOMPARE(sorted(f.assigns()),
                 sorted({assign("0.36.119.2.5.20", "192.168.1.97"), assign("0.36.119.2.5.7", "192.168.1.98"),
                         assign("0.36.119.2.5.130", "192.168.1.100")}));
        QCOMPARE(f.refreshes(), 1);
    }

    // Modules that take their address from DHCP are named in one question before the preview;
    // No sends nothing and shows no preview.
    void modulesOnDhcpAreNamedBeforeThePreview_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }
    void modulesOnDhcpAreNamedBeforeThePreview() {
        QFETCH(bool, yes);
        QList<Device> shop = Three;
        shop[0].flags = shop[2].flags = "N*AI*";
        DialogFixture f(shop);
        f.boxes.answerYes = yes;
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        int previewsBeforeTheQuestion = -1;
        f.boxes.onShow = [&](const ShownMessage &) { previewsBeforeTheQuestion = previewed.shown; };
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.1");
            f.autoIpDialog.setButton->click();
            QCOMPARE(f.autoIpDialog.isVisible(), !yes);
        });
        // Listed as .20, .7, .130: .130 and .20 are on DHCP, named in the run's order.
        QCOMPARE(f.boxes.texts(),
                 QStringList{"2 of these price checkers take their address from DHCP: they keep a new address only "
                             "until their next restart, when the DHCP server gives them one again:\n" +
                             dialogs::PasswordPrompt::moduleName("192.168.1.20", "0.36.119.2.5.20") + "\n" +
                             dialogs::PasswordPrompt::moduleName("192.168.1.130", "0.36.119.2.5.130") +
                             "\n\nGive the price checkers these addresses anyway?"});
        QCOMPARE(previewsBeforeTheQuestion, 0);
        QCOMPARE(previewed.shown, yes ? 1 : 0);
        QCOMPARE(f.assigns().size(), yes ? 3 : 0);
        if (!yes) QVERIFY(f.module->sent.isEmpty());
    }

    void rejectedRunSendsNothing_data() {
        QTest::addColumn<QString>("start");
        QTest::newRow("the initial 0.0.0.0") << "0.0.0.0";
        QTest::newRow("loopback") << "127.0.0.1";
        QTest::newRow("class A broadcast") << "10.255.255.255";
        QTest::newRow("class C network") << "192.168.1.0";
        QTest::newRow("row 3 would pass .254") << "192.168.1.253";
        QTest::newRow("row 2 would get .0") << "192.168.1.255";
    }
    void rejectedRunSendsNothing() {
        QFETCH(QString, start);
        DialogFixture f(Three);
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText(start);
            pressInAddress(f.autoIpDialog.startAddressEdit, Qt::Key_Return);
            QVERIFY(f.autoIpDialog.isVisible());
        });
        QCOMPARE(f.boxes.texts(), QStringList{"Bad beginning price checker's IP"});
        QVERIFY(f.module->sent.isEmpty());
    }

    void runNumbersInTableOrderThenRefreshes() {
        DialogFixture f(Three);
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        QCOMPARE(f.listed(), (QStringList{"192.168.1.20", "192.168.1.7", "192.168.1.130"}));
        bool shownDuringRefresh = false;
        connect(&f.mainWindow, &mainwindow::MainWindow::refreshFinished, this,
                [&] { shownDuringRefresh = f.autoIpDialog.isVisible(); });
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.1");
            pressInAddress(f.autoIpDialog.startAddressEdit, Qt::Key_Return);
            QVERIFY(!f.autoIpDialog.isVisible());
        });
        QCOMPARE(sorted(f.assigns()),
                 sorted({assign("0.36.119.2.5.20", "192.168.1.1"), assign("0.36.119.2.5.7", "192.168.1.2"),
                         assign("0.36.119.2.5.130", "192.168.1.3")}));
        QCOMPARE(f.refreshes(), 1);
        QVERIFY(shownDuringRefresh);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    // Sorted by address and narrowed to one price checker, the run still numbers every listed
    // one in table order, and the dialog says so; without either the note is not shown.
    void sortedAndFoundTheRunNumbersEveryListedInTableOrder() {
        DialogFixture f(Three);
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog,
                   [&] { QVERIFY(!f.autoIpDialog.orderNote->isVisible()); });
        ui(f.mainWindow).deviceList->sortByColumn(devicelist::DeviceListModel::IpColumn, Qt::AscendingOrder);
        f.mainWindow.findBar->findEdit->setText("192.168.1.2");
        QCOMPARE(ui(f.mainWindow).itemCount(), 1);
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            QVERIFY(f.autoIpDialog.orderNote->isVisible());
            const QLabel *note = f.autoIpDialog.orderNote;
            QCOMPARE(note->text(), QString("Numbers all listed, in the program's order"));
            QVERIFY(note->fontMetrics().horizontalAdvance(note->text()) <= note->contentsRect().width());
            QVERIFY(note->geometry().bottom() < f.autoIpDialog.setButton->geometry().top());
            QVERIFY(note->geometry().top() > f.autoIpDialog.startAddressEdit->geometry().bottom());
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.1");
            pressInAddress(f.autoIpDialog.startAddressEdit, Qt::Key_Return);
        });
        QCOMPARE(sorted(f.assigns()),
                 sorted({assign("0.36.119.2.5.20", "192.168.1.1"), assign("0.36.119.2.5.7", "192.168.1.2"),
                         assign("0.36.119.2.5.130", "192.168.1.3")}));
    }

    // A refused row does not stop the run: the others still take their addresses, the refused
    // are named together at the end, in table order, each with its message; the list is rebuilt
    // and the dialog stays open for another try.
    void refusedRowsAreToldTogetherAtTheEnd_data() {
        QTest::addColumn<QStringList>("refusing");  // "address=reply" of the modules refusing their assign
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("the middle row") << QStringList{"192.168.1.7=D"}
                                        << QStringList{
                                               "192.168.1.7 (0.36.119.2.5.7): No access - probably incorrect password"};
        QTest::newRow("the first and the last row")
            << QStringList{"192.168.1.130=C", "192.168.1.20=D"}
            << QStringList{"192.168.1.20 (0.36.119.2.5.20): No access - probably incorrect password",
                           "192.168.1.130 (0.36.119.2.5.130): Incorrect name or function parameter"};
    }
    void refusedRowsAreToldTogetherAtTheEnd() {
        QFETCH(QStringList, refusing);
        QFETCH(QStringList, lines);
        DialogFixture f(Three);
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        const QStringList targets{"192.168.1.1", "192.168.1.2", "192.168.1.3"};  // for .20, .7, .130
        const QStringList listed{"192.168.1.20", "192.168.1.7", "192.168.1.130"};
        QCOMPARE(f.listed(), listed);
        for (const QString &r : refusing) {
            const QString ip = r.section('=', 0, 0);
            f.scriptAssign(macAt(ip), targets[listed.indexOf(ip)], qPrintable(r.section('=', 1)));
        }
        QList<QByteArray> run;
        for (int k = 0; k < 3; ++k) run << assign(macAt(listed[k]), targets[k]);
        const QString box = "These price checkers were not given their new address:\r" + lines.join('\r');
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.1");
            f.autoIpDialog.setButton->click();
            QVERIFY(f.autoIpDialog.isVisible());
            QCOMPARE(sorted(f.assigns()), sorted(run));  // each row once: a refusal is not asked again
            QCOMPARE(f.boxes.texts(), QStringList{box});
            QCOMPARE(f.refreshes(), 1);
            QCOMPARE(f.listed(), listed);       // rebuilt: the shop's modules answer where they were
            f.autoIpDialog.setButton->click();  // the whole run again
            QVERIFY(f.autoIpDialog.isVisible());
        });
        QCOMPARE(sorted(f.assigns()), sorted(run + run));
        QCOMPARE(f.boxes.texts(), QStringList(2, box));
        QCOMPARE(f.refreshes(), 2);
    }

    // The moves go together, but one whose new address a listed module still holds goes only
    // after that module's move has ended; when all wait for another (the addresses go round),
    // the first goes alone. Every module answers "A" at each of its tries, so that its move
    // lasts five assigns.
    void movesGoInWaves_data() {
        QTest::addColumn<QStringList>("answers");  // last numbers, in the order they answer discovery
        QTest::addColumn<QStringList>("devices");  // the same in table order, the program's own
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("together");  // moves (by present last number) under way at once
        QTest::addColumn<QStringList>("after");     // "a>b": a's move begins after b's ended
        const QStringList three{"130", "7", "20"}, threeListed{"20", "7", "130"};
        QTest::newRow("none waits") << three << threeListed << "192.168.1.1" << QStringList{"20", "7", "130"}
                                    << QStringList{};
        QTest::newRow("the address of one listed later")
            << three << threeListed << "192.168.1.130" << QStringList{"7", "130"} << QStringList{"20>130"};
        QTest::newRow("the address of one listed earlier")
            << three << threeListed << "192.168.1.5" << QStringList{"20", "7"} << QStringList{"130>7"};
        // .3 -> .2 and .2 -> .3 wait for each other; .1 -> .4 for none.
        QTest::newRow("the addresses go round") << QStringList{"3", "2", "1"} << QStringList{"3", "2", "1"}
                                                << "192.168.1.2" << QStringList{} << QStringList{"2>3"};
    }
    void movesGoInWaves() {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, devices);
        QFETCH(QString, start);
        QFETCH(QStringList, together);
        QFETCH(QStringList, after);
        const auto ipOf = [](const QString &last) { return "192.168.1." + last; };
        QList<Device> found;
        for (const QString &last : answers) found << Device{ipOf(last), macAt(ipOf(last))};
        DialogFixture f(found);
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        QStringList listed;
        for (const QString &last : devices) listed << ipOf(last);
        QCOMPARE(f.listed(), listed);
        const int first = start.section('.', 3).toInt();
        QHash<QString, QByteArray> moveOf;  // by present last number
        QList<QByteArray> expected;
        for (int k = 0; k < devices.size(); ++k) {
            const QString mac = macAt(listed[k]), target = ipOf(QString::number(first + k));
            f.scriptAssign(mac, target, "A");
            moveOf[devices[k]] = assign(mac, target);
            expected << QList<QByteArray>(5, moveOf[devices[k]]);
        }
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText(start);
            pressInAddress(f.autoIpDialog.startAddressEdit, Qt::Key_Return);
            QVERIFY(!f.autoIpDialog.isVisible());
        });
        const QList<QByteArray> sent = f.assigns();
        QCOMPARE(sorted(sent), sorted(expected));
        for (const QString &a : together)
            for (const QString &b : together)
                if (a != b)
                    QVERIFY2(sent.indexOf(moveOf[a]) < sent.lastIndexOf(moveOf[b]), qPrintable(a + " with " + b));
        for (const QString &pair : after) {
            const QByteArray waiting = moveOf[pair.section('>', 0, 0)], held = moveOf[pair.section('>', 1)];
            QVERIFY2(sent.indexOf(waiting) > sent.lastIndexOf(held), qPrintable(pair));
        }
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(f.refreshes(), 1);
    }

    // .20 is to take .130, which .130 refuses to leave: .20 is not moved onto it, and both are named.
    void aMoveWhoseHolderStayedIsNotMade() {
        DialogFixture f(Three);
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        f.scriptAssign("0.36.119.2.5.130", "192.168.1.132", "D");
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.130");
            f.autoIpDialog.setButton->click();
        });
        QVERIFY(!f.assigns().contains(assign("0.36.119.2.5.20", "192.168.1.130")));
        QVERIFY(f.assigns().contains(assign("0.36.119.2.5.7", "192.168.1.131")));
        QCOMPARE(f.boxes.texts(),
                 QStringList{"These price checkers were not given their new address:\r"
                             "192.168.1.20 (0.36.119.2.5.20): 192.168.1.130 is still held by another price checker: "
                             "the address was not changed\r"
                             "192.168.1.130 (0.36.119.2.5.130): No access - probably incorrect password"});
    }

    // With no rows there is nothing to refuse or send, so Set counts as a success: the dialog
    // closes and the list is refreshed once.
    void emptyTableSendsNothingAndRefreshes() {
        DialogFixture f;
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.1");
            f.autoIpDialog.setButton->click();
            QVERIFY(!f.autoIpDialog.isVisible());
        });
        QVERIFY(f.assigns().isEmpty());
        QCOMPARE(f.refreshes(), 1);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void oneRunAtATime() {
        DialogFixture f(Three);
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        int tries = 0;
        f.shop->onModuleSend = [&](const FakeEndpoint::Sent &sent) {
            if (sent.data != assign("0.36.119.2.5.7", "192.168.1.2") && sent.data != "X") return;
            QTimer::singleShot(0, &f.autoIpDialog, [&] {
                ++tries;
                f.autoIpDialog.setButton->click();
                f.autoIpDialog.cancelButton->click();
                f.autoIpDialog.close();
                QVERIFY(f.autoIpDialog.isVisible());
            });
        };
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.1");
            f.autoIpDialog.setButton->click();
        });
        QCOMPARE(tries, 2);
        QCOMPARE(f.assigns().size(), 3);
        QCOMPARE(f.refreshes(), 1);
        QCOMPARE(f.autoIpDialog.result(), int(QDialog::Accepted));
    }

    // Modules found by their address get their numbers by their IP setting (no assign broadcast
    // reaches them). Their networks are read before anything is changed: addresses outside them
    // are asked about once, for all, and nothing is set unless the user confirms.
    void modulesFoundByTheirAddress_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("question");
        QTest::addColumn<bool>("moved");
        const auto outside = [](const char *to) {
            return QString("%1 is outside the price checker's present network 10.20.0.0/24 (its router: 10.20.0.1). "
                           "It stays reachable from here only if the routers lead there too.")
                .arg(to);
        };
        const QString both = outside("10.30.0.50") + "\n" + outside("10.30.0.51") +
                             "\n\nGive the price checkers these addresses anyway?";
        QTest::newRow("their network") << "10.20.0.50" << false << "" << true;
        QTest::newRow("outside, not confirmed") << "10.30.0.50" << false << both << false;
        QTest::newRow("outside, confirmed") << "10.30.0.50" << true << both << true;
    }
    void modulesFoundByTheirAddress() {
        QFETCH(QString, start);
        QFETCH(bool, confirm);
        QFETCH(QString, question);
        QFETCH(bool, moved);
        DialogFixture f;
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        QList<Checker> routed;
        for (const char *last : {"5", "9"}) {
            Checker c;
            c.ip = QString("10.20.0.") + last;
            c.mac = QString("0.36.119.3.0.") + last;
            c.router = "10.20.0.1";
            routed << c;
        }
        f.behindRouter(routed, {"10.20.0.5", "10.20.0.9"});
        // Numbered in table order, the order their answers came in.
        const QString firstListed = f.mainWindow.table().row(1).ip, secondListed = f.mainWindow.table().row(2).ip;
        f.boxes.answerYes = confirm;
        whileModal(ui(f.mainWindow).autoIpButton, &f.autoIpDialog, [&] {
            f.autoIpDialog.startAddressEdit->setAddressText(start);
            pressInAddress(f.autoIpDialog.startAddressEdit, Qt::Key_Return);
            if (f.autoIpDialog.isVisible()) f.autoIpDialog.close();
        });
        QVERIFY(f.assigns().isEmpty());
        QCOMPARE(f.boxes.texts(), question.isEmpty() ? QStringList{} : QStringList{question});
        const QString first = start, second = start.section('.', 0, 2) + ".51";
        QCOMPARE(f.commandsTo(firstListed).contains(("SIP" + first).toLatin1()), moved);
        QCOMPARE(f.commandsTo(secondListed).contains(("SIP" + second).toLatin1()), moved);
        QCOMPARE(f.shop->find(first) != nullptr && f.shop->find(second) != nullptr, moved);
        QStringList listed = f.listed(0);
        listed.sort();
        if (moved) QCOMPARE(listed, (QStringList{first, second}));
    }

    void look() {
        DialogFixture f;
        dialogs::AutoIpDialog &d = f.autoIpDialog;
        QCOMPARE(d.windowTitle(), QString("Set IP's for all Price Checkers"));
        // This comes to 314 x 115.
        QCOMPARE(d.size(), QSize(322 - 8, 142 - 27));  // client area of the 322 x 142 window
        QCOMPARE(d.startAddressLabel->text(), QString("Starting IP address:"));
        QCOMPARE(d.startAddressLabel->pos(), QPoint(104, 18));
        QCOMPARE(d.startAddressLabel->font().pixelSize(), 13);
        QVERIFY(d.startAddressLabel->width() >= d.startAddressLabel->sizeHint().width());  // not clipped
        // right() is the last pixel column inside the label, x + width - 1, so it must be below
        // the dialog's width.
        QVERIFY(d.startAddressLabel->geometry().right() < d.width());
        QCOMPARE(d.startAddressEdit->geometry(), QRect(96, 40, 128, 20));
        QCOMPARE(d.cancelButton->geometry(), QRect(45, 80, 75, 25));
        QCOMPARE(d.setButton->geometry(), QRect(197, 80, 75, 25));
        QCOMPARE(d.cancelButton->text(), QString("&Cancel"));
        QCOMPARE(d.setButton->text(), QString("&Set"));
        QVERIFY(d.setButton->isDefault());
        QCOMPARE(d.font().pixelSize(), 11);
        f.mainWindow.show();
        QTRY_COMPARE(f.refreshes(), 1);  // the first activation
        // The refresh set off by showing the window has to end before the dialog is opened over
        // it.
        QTRY_VERIFY(!f.mainWindow.refreshing());
        whileModal(ui(f.mainWindow).autoIpButton, &d,
                   [&] { expectCentredWithFocusIn(&f.mainWindow, &d, d.startAddressEdit, "auto_ip_dialog.png"); });
    }
};

QTEST_MAIN(AutoIpDialogTests)
#include "auto_ip_dialog_tests.moc"
