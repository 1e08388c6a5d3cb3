// The status line under the buttons: its texts (table of cases), what it shows step by step
// through a refresh with a silent module, how long a command's sentence stays, and its place in
// the window.
#include "devicelist/device_detail_queries.h"
#include "devicelist/refresh_progress.h"
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/main_window_controls.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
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
        QTest::addColumn<int>("notReachingServer");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << QList<S>{} << 0 << "No price checkers found";
        QTest::newRow("one") << QList<S>{S::Ok} << 0 << "1 price checker";
        QTest::newRow("one, not answering") << QList<S>{S::NotAnswering} << 0 << "1 price checker, 1 not answering";
        QTest::newRow("seven, one silent") << QList<S>{S::Ok, S::Ok, S::NotAnswering, S::Ok, S::Ok, S::Ok, S::Ok} << 0
                                           << "7 price checkers, 1 not answering";
        QTest::newRow("one not reaching its server")
            << QList<S>{S::Ok, S::Ok} << 1 << "2 price checkers, 1 not reaching their server";
        QTest::newRow("two not reaching, one silent")
            << QList<S>{S::Ok, S::NotAnswering, S::Ok} << 2
            << "3 price checkers, 1 not answering, 2 not reaching their server";
        QTest::newRow("every kind") << QList<S>{S::AddressShared, S::InvalidSettings,
                                                S::NotAnswering,  S::Ok,
                                                S::AddressShared, S::NotAnswering,
                                                S::Busy,          S::PasswordNeeded}
                                    << 0
                                    << "8 price checkers, 2 not answering, 1 with invalid settings, "
                                       "2 sharing an address, 1 busy, 1 with a password";
    }
    void foundTexts() {
        QFETCH(QList<DeviceStatus>, statuses);
        QFETCH(int, notReachingServer);
        QFETCH(QString, text);
        QCOMPARE(foundText(statuses, notReachingServer), text);
    }

    void progressTexts_data() {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::newRow("one, none done") << 0 << 1 << "Asking 1 price checker: 0 done";
        QTest::newRow("one, done") << 1 << 1 << "Asking 1 price checker: 1 done";
        QTest::newRow("two") << 1 << 2 << "Asking 2 price checkers: 1 done";
        QTest::newRow("24, 20 done") << 20 << 24 << "Asking 24 price checkers: 20 done";
    }
    void progressTexts() {
        QFETCH(int, done);
        QFETCH(int, count);
        QFETCH(QString, text);
        QCOMPARE(searchingText(), QString("Searching..."));
        QCOMPARE(askingText(done, count), text);
    }

    // The line tells the search, then how many of the modules found are done (painted at most
    // every 100 ms: the two that answer are done long before the silent one), then what was found.
    void refreshWithASilentModule() {
        testsupport::ScriptedExchange fakes(150);  // the silent module's three tries take 450 ms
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
        shop.answer("10.0.0.1", comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        // 10.0.0.2 answers nothing after discovery: three log-in tries.

        // What the line shows, each text once, read every few milliseconds until the end.
        QStringList shown;
        const auto read = [&] {
            const QString text = testsupport::ui(form).statusLine->text();
            if (shown.isEmpty() || shown.last() != text) shown << text;
        };
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, read);
        connect(&form.refreshCycle(), &RefreshCycle::searching, this, read);
        reader.start(5);
        QSignalSpy finished(&form, &MainWindow::refreshFinished);
        form.refreshButtonClicked();
        QVERIFY(finished.wait(20000));
        read();
        QVERIFY(shown.size() >= 3);
        QCOMPARE(shown.first(), QString("Searching..."));
        QCOMPARE(shown.last(), QString("3 price checkers, 1 not answering"));
        // In between, only the count of those done, which never goes back.
        const QStringList between = shown.mid(1, shown.size() - 2);
        const QRegularExpression asking("^Asking 3 price checkers: (\\d) done$");
        int lastDone = 0;
        for (const QString &text : between) {
            const QRegularExpressionMatch match = asking.match(text);
            QVERIFY2(match.hasMatch(), qPrintable(text));
            QVERIFY2(match.captured(1).toInt() >= lastDone, qPrintable(shown.join(" | ")));
            lastDone = match.captured(1).toInt();
        }
        // Shown while the silent one was still tried.
        QVERIFY2(between.contains("Asking 3 price checkers: 2 done"), qPrintable(shown.join(" | ")));
        QCOMPARE(shop.commandsTo("10.0.0.2"), QByteArray("L L L"));
    }

    // After a refresh the line counts the modules whose discovery reply says they are looking
    // for their server, whatever else holds for them (here no details are asked: none answers).
    void theLineCountsThoseNotReachingTheirServer() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(60);
        fakes.shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N**MA/**//till 1", "10.0.0.1"},
                                    {"A0.36.119.2.5.2/1001/N**IA", "10.0.0.2"},
                                    {"A0.36.119.2.5.3/1001/N**MU", "10.0.0.3"}});
        form.refreshButtonClicked();
        testsupport::waitForRefresh(form);
        QCOMPARE(testsupport::ui(form).statusLine->text(),
                 QString("3 price checkers, 3 not answering, 2 not reaching their server"));
    }

    // What a command did stays in the line until the next refresh starts: a refresh already
    // under way when it is told (an activation's) ends without its own texts.
    void aToldSentenceStaysUntilTheNextRefresh() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(60);
        fakes.shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1", 5}});
        const QLabel *line = testsupport::ui(form).statusLine;
        form.refreshButtonClicked();
        QVERIFY(form.refreshing());
        form.tellDone("Settings written to 10.0.0.1.");
        QCOMPARE(line->text(), QString("Settings written to 10.0.0.1."));
        testsupport::waitForRefresh(form);
        QCOMPARE(line->text(), QString("Settings written to 10.0.0.1."));
        QCOMPARE(testsupport::ui(form).itemCount(), 1);  // the refresh has listed what it found
        form.tellDone("The next one.");
        QCOMPARE(line->text(), QString("The next one."));
        form.refreshButtonClicked();
        QCOMPARE(line->text(), QString("Searching..."));
        testsupport::waitForRefresh(form);
        QCOMPARE(line->text(), QString("1 price checker, 1 not answering"));
    }

    void theWindowGrowsByTheStatusLineOnly() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(30);
        // Under the menu bar, at the smallest size.
        const int top = form.findChild<QMenuBar *>("mainMenu")->height();
        QCOMPARE(form.minimumSize(), QSize(505, top + 254 + 20));
        QCOMPARE(form.height(), top + 254 + 20);
        QCOMPARE(testsupport::ui(form).statusLine->text(), QString());
        form.resize(form.minimumSize());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTRY_COMPARE(form.size(), QSize(505, top + 254 + 20));
        QTRY_COMPARE(testsupport::ui(form).statusLine->geometry(), QRect(0, top + 254, 505, 20));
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
