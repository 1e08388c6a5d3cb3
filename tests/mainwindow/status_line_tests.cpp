// The status line under the buttons: its texts (table of cases), what it shows step by step
// through a refresh with a silent module, and its place in the window.
#include "devicelist/device_detail_queries.h"
#include "devicelist/refresh_progress.h"
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/main_window_controls.h"
#include "support/recording_message_boxes.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

using namespace mainwindow;
using namespace devicelist;
using testsupport::FakeEndpoint;
using testsupport::Replies;
using testsupport::typeReply;
using S = devicelist::DeviceStatus;

class StatusLineTests : public QObject {
    Q_OBJECT
private slots:
    void foundTexts_data() {
        QTest::addColumn<QList<DeviceStatus>>("statuses");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QList<S>{} << "No price checkers found";
        QTest::newRow("one") << QList<S>{S::Ok} << "1 price checker";
        QTest::newRow("one, not answering") << QList<S>{S::NotAnswering} << "1 price checker, 1 not answering";
        QTest::newRow("seven, one silent") << QList<S>{S::Ok, S::Ok, S::NotAnswering, S::Ok, S::Ok, S::Ok, S::Ok}
                                           << "7 price checkers, 1 not answering";
        QTest::newRow("every kind") << QList<S>{S::AddressShared, S::InvalidSettings,
                                                S::NotAnswering,  S::Ok,
                                                S::AddressShared, S::NotAnswering,
                                                S::Busy,          S::PasswordNeeded}
                                    << "8 price checkers, 2 not answering, 1 with invalid settings, "
                                       "2 sharing an address, 1 busy, 1 with a password";
    }
    void foundTexts() {
        QFETCH(QList<DeviceStatus>, statuses);
        QFETCH(QString, text);
        QCOMPARE(foundText(statuses), text);
    }

    void progressTexts() {
        QCOMPARE(searchingText(), QString("Searching..."));
        QCOMPARE(askingText("192.168.1.140", 3, 7), QString("Asking 192.168.1.140 (3 of 7)"));
    }

    void refreshWithASilentModule() {
        testsupport::ScriptedExchange fakes(30);
        testsupport::FakeShop &shop = fakes.shop;
        DeviceDetailQueries details(*fakes.exchange, fakes.table);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(60);
        form.setDeviceDetails(&details);
        shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"},
                              {"A0.36.119.2.5.2/1001/N*AM*", "10.0.0.2"},
                              {"A0.36.119.2.5.3/1001/N*AM*", "10.0.0.3"}});
        shop.answeringModule("10.0.0.3", "192.168.1.9", "192.168.1.254");
        shop.answeringModule("10.0.0.1", "192.168.1.9", "192.168.1.254");
        shop.answer("10.0.0.3", comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        // 10.0.0.2 answers nothing after discovery: three log-in tries.

        // What the line shows each time a step begins, read after the window has updated it.
        QStringList shown;
        const auto read = [&] {
            if (shown.isEmpty() || shown.last() != testsupport::ui(form).statusLine->text())
                shown << testsupport::ui(form).statusLine->text();
        };
        connect(&form.refreshCycle(), &RefreshCycle::searching, this, read);
        connect(&form.refreshCycle(), &RefreshCycle::asking, this, read);
        form.refreshButtonClicked();
        read();
        QCOMPARE(shown, (QStringList{"Searching...",
                                     // server addresses, in the order of discovery
                                     "Asking 10.0.0.1 (1 of 3)", "Asking 10.0.0.2 (2 of 3)", "Asking 10.0.0.3 (3 of 3)",
                                     // types, in list order, passing over the silent one
                                     "Asking 10.0.0.3 (1 of 3)", "Asking 10.0.0.1 (3 of 3)",
                                     "3 price checkers, 1 not answering"}));
        QCOMPARE(shop.commandsTo("10.0.0.2"), QByteArray("L L L"));
    }

    void theWindowGrowsByTheStatusLineOnly() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        // Under the menu bar, at the default size.
        const int top = form.findChild<QMenuBar *>("mainMenu")->height();
        QCOMPARE(form.size(), QSize(505, top + 254 + 20));
        QCOMPARE(testsupport::ui(form).statusLine->geometry(), QRect(0, top + 254, 505, 20));
        QCOMPARE(testsupport::ui(form).statusLine->text(), QString());
        QCOMPARE(testsupport::ui(form).listFrame->geometry(), QRect(0, top + 8, 505, 225));
        QCOMPARE(testsupport::ui(form).setAllButton->geometry(), QRect(397, top + 184, 97, 33));
        // The status line's text fits its height.
        QVERIFY(testsupport::ui(form).statusLine->fontMetrics().height() +
                    2 * testsupport::ui(form).statusLine->frameWidth() <=
                20);
    }
};

QTEST_MAIN(StatusLineTests)
#include "status_line_tests.moc"
