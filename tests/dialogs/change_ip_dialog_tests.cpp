// The "Change IP" dialog over fake endpoints: opening from the list, Set with its checks
// and refusals, Cancel, Esc and the title-bar close button, one run at a time, its look.
#include "dialog_fixture.h"
#include "support/main_window_controls.h"

#include <QLabel>
#include <QPushButton>

using namespace testsupport;

namespace {

const Device A{"192.168.1.20", "0.36.119.2.5.20"};
const Device B{"192.168.1.7", "0.36.119.2.5.7"};  // listed second: row 2

QList<QByteArray> assignsOf(const Device &device, const QString &ip, int times) {
    return QList<QByteArray>(times, ("A" + device.mac + "//" + ip).toLatin1());
}

void focusItem(DialogFixture &f, int item) { ui(f.form1).lvIP->setCurrentItem(ui(f.form1).lvIP->topLevelItem(item)); }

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
        ui(f.form1).lvIP->setCurrentItem(nullptr);
        QVERIFY(!whileModal(ui(f.form1).bZmienIP, &f.form3, [] {}));
        QVERIFY(f.module->sent.isEmpty());
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void opensWithTheFocusedRowWithoutRefreshing() {
        DialogFixture f({A, B});
        f.form1.show();
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.form1.windowHandle());
        QTRY_COMPARE(f.refreshes(), 1);  // the first activation
        QTRY_VERIFY(!f.form1.refreshing());
        focusItem(f, 1);
        f.module->sent.clear();
        const bool opened = whileModal(ui(f.form1).bZmienIP, &f.form3, [&] {
            QTRY_COMPARE(QGuiApplication::focusWindow(), f.form3.windowHandle());
            QCOMPARE(f.form3.reIP->IPString(), B.ip);
            QCOMPARE(f.form3.Label2->text(), B.mac);
            QVERIFY(!f.form3.Label2->isVisible());
            f.form3.close();  // the title-bar close button
        });
        QVERIFY(opened);
        // Back in the main window (the window manager's part: offscreen activates nothing).
        f.form1.activateWindow();
        QTRY_COMPARE(QGuiApplication::focusWindow(), f.form1.windowHandle());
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
        QTest::newRow("present address again") << B.ip << QByteArray() << 1 << "" << true;
        QTest::newRow("module answers every try") << "192.168.1.77" << QByteArray("A") << 5 << "" << true;
        QTest::newRow("broadcast address") << "192.168.1.255" << QByteArray() << 0 << "Bad price checker's IP" << false;
        QTest::newRow("empty octet") << "192.168..77" << QByteArray() << 0 << "Bad price checker's IP" << false;
        QTest::newRow("refused: D") << "192.168.1.77" << QByteArray("D") << 5
                                    << "No access - probably incorrect password" << false;
        QTest::newRow("refused: C") << "192.168.1.77" << QByteArray("C") << 5 << "Incorrect name or function parameter"
                                    << false;
    }
    void set() {
        QFETCH(QString, entered);
        QFETCH(QByteArray, answers);
        QFETCH(int, broadcasts);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        DialogFixture f({A, B});
        focusItem(f, 1);
        if (!answers.isEmpty()) f.scriptAssign(B.mac, entered, answers.constData());
        bool shownDuringRefresh = false;
        connect(&f.form1, &mainwindow::TForm1::refreshFinished, this,
                [&] { shownDuringRefresh = f.form3.isVisible(); });
        bool openAfterSet = false;
        whileModal(ui(f.form1).bZmienIP, &f.form3, [&] {
            if (entered.contains(".."))
                f.form3.reIP->findChild<QLineEdit *>("inRIP3")->clear();  // "192.168..77"
            else
                f.form3.reIP->setIPString(entered);
            pressInAddress(f.form3.reIP, Qt::Key_Return);
            openAfterSet = f.form3.isVisible();
        });
        QCOMPARE(f.assigns(), assignsOf(B, entered, broadcasts));
        QCOMPARE(f.boxes.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(openAfterSet, !closes);
        QCOMPARE(f.refreshes(), closes ? 1 : 0);
        QCOMPARE(shownDuringRefresh, closes);  // the list is rebuilt before the dialog goes
    }

    void cancel_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("refreshes");
        QTest::newRow("Cancel button") << "cancel" << 1;
        QTest::newRow("Esc") << "esc" << 1;
        QTest::newRow("title-bar close") << "close" << 0;
    }
    void cancel() {
        QFETCH(QString, how);
        QFETCH(int, refreshes);
        DialogFixture f({A, B});
        whileModal(ui(f.form1).bZmienIP, &f.form3, [&] {
            f.form3.reIP->setIPString("192.168.1.77");
            if (how == "cancel")
                f.form3.bCofnij->click();
            else if (how == "esc")
                pressInAddress(f.form3.reIP, Qt::Key_Escape);
            else
                f.form3.close();
            QVERIFY(!f.form3.isVisible());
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
        f.onModuleSend = [&](const FakeEndpoint::Sent &sent) {
            if (!sent.data.startsWith('A') && sent.data != "X") return;
            QTimer::singleShot(0, &f.form3, [&] {
                ++tries;
                f.form3.bZapisz->click();
                pressInAddress(f.form3.reIP, Qt::Key_Return);
                f.form3.bCofnij->click();
                pressInAddress(f.form3.reIP, Qt::Key_Escape);
                f.form3.close();
                QVERIFY(f.form3.isVisible());
            });
        };
        whileModal(ui(f.form1).bZmienIP, &f.form3, [&] {
            f.form3.reIP->setIPString("192.168.1.77");
            f.form3.bZapisz->click();
        });
        QCOMPARE(tries, 2);
        QCOMPARE(f.assigns(), assignsOf(A, "192.168.1.77", 1));
        QCOMPARE(f.refreshes(), 1);
        QCOMPARE(f.form3.result(), int(QDialog::Accepted));
    }

    void look() {
        DialogFixture f({A});
        dialogs::TForm3 &d = f.form3;
        QCOMPARE(d.windowTitle(), QString("Change IP"));
        QCOMPARE(d.size(), QSize(294 - 8, 129 - 27));  // client area of the 294 x 129 window
        QCOMPARE(d.reIP->geometry(), QRect(77, 24, 120, 20));
        QCOMPARE(d.bCofnij->geometry(), QRect(45, 64, 75, 25));
        QCOMPARE(d.bZapisz->geometry(), QRect(165, 64, 75, 25));
        QCOMPARE(d.bCofnij->text(), QString("&Cancel"));
        QCOMPARE(d.bZapisz->text(), QString("&Set"));
        QVERIFY(d.bZapisz->isDefault());
        QCOMPARE(d.font().pixelSize(), 11);
        f.form1.show();
        QTRY_COMPARE(f.refreshes(), 1);  // the first activation
        QTRY_VERIFY(!f.form1.refreshing());
        whileModal(ui(f.form1).bZmienIP, &d, [&] {
            for (QPushButton *button : {d.bCofnij, d.bZapisz})  // the caption fits with room to spare
                QVERIFY(button->fontMetrics().horizontalAdvance(button->text().remove('&')) + 16 <= button->width());
            expectCentredWithFocusIn(&f.form1, &d, d.reIP, "change_ip_dialog.png");  // the address first
        });
    }
};

QTEST_MAIN(ChangeIpDialogTests)
#include "change_ip_dialog_tests.moc"
