// The main window's size: its default size is its smallest, it can be maximised, and what it
// gains goes to the list while the buttons keep to the list's right and the status line to the
// bottom.
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/main_window_controls.h"

#include <QtTest>

using mainwindow::MainWindow;

class WindowLayoutTests : public QObject {
    Q_OBJECT
private slots:
    void theDefaultSizeIsTheSmallest() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        QCOMPARE(form.minimumSize(), form.size());
        QVERIFY(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(form.maximumWidth() > 2000 && form.maximumHeight() > 2000);
        const QSize before = form.size();
        form.resize(300, 200);
        QCOMPARE(form.size(), before);
    }

    void growth_data() {
        QTest::addColumn<QSize>("gained");
        QTest::newRow("wider") << QSize(300, 0);
        QTest::newRow("taller") << QSize(0, 250);
        QTest::newRow("both, as on a 1024 x 768 screen") << QSize(1024 - 505, 700 - 274);
    }
    void growth() {
        QFETCH(QSize, gained);
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(30);
        const testsupport::MainWindowControls ui = testsupport::ui(form);
        const QRect frame = ui.listFrame->geometry(), list = ui.deviceList->geometry();
        QList<QPushButton *> buttons{ui.refreshButton, ui.changeIpButton, ui.autoIpButton, ui.setButton,
                                     ui.setAllButton};
        QList<QRect> buttonPlaces;
        for (QPushButton *button : buttons) buttonPlaces << button->geometry();
        const QSize defaultSize = form.size();
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        form.resize(defaultSize + gained);
        QTRY_COMPARE(ui.listFrame->geometry(), frame.adjusted(0, 0, gained.width(), gained.height()));
        QCOMPARE(ui.deviceList->geometry(), list.adjusted(0, 0, gained.width(), gained.height()));
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(buttons[i]->geometry(), buttonPlaces[i].translated(gained.width(), 0));
        QCOMPARE(ui.statusLine->geometry(), QRect(0, form.height() - 20, form.width(), 20));

        form.resize(defaultSize);  // and back
        QTRY_COMPARE(ui.deviceList->geometry(), list);
        QCOMPARE(ui.setAllButton->geometry(), buttonPlaces.last());
    }

    void maximisedTheListFillsTheScreen() {
        testsupport::ScriptedExchange fakes(30);
        MainWindow form(*fakes.exchange, fakes.table, fakes.boxes);
        form.setCollectionWindowMs(30);
        form.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The offscreen screen is 800 x 800; its window frame takes a few pixels of it.
        QTRY_VERIFY(form.width() > 700 && form.height() > 700);
        const testsupport::MainWindowControls ui = testsupport::ui(form);
        QCOMPARE(ui.deviceList->geometry().right(), ui.refreshButton->geometry().left() - 13);
        QCOMPARE(ui.statusLine->geometry().bottom(), form.height() - 1);
    }
};

QTEST_MAIN(WindowLayoutTests)
#include "window_layout_tests.moc"
