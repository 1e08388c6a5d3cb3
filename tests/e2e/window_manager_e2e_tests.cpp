// The dialogs as a real window manager shows them: the program on the xcb platform, on an Xvfb
// display run by openbox (scripts/wm-display), against pcsim in the test network. A window shown
// and hidden again within milliseconds races with the manager's own handling of its map, and a
// modal dialog lost that way leaves the program looking hung; the offscreen platform of the
// other dialog tests has no window manager and cannot show it.
#include "dialogs/address_dialog.h"
#include "dialogs/settings_dialog.h"
#include "support/network_test_case.h"
#include "support/program_under_test.h"
#include "support/simulated_shop.h"
#include "support/x_window_state.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

using namespace testsupport;

namespace {

// The dialog must be on the screen within this time of the key...
constexpr int ShownWithinMs = 2000;
// ...and stay there this long: a window manager still busy with an earlier unmap may show the
// window for a moment and then take it away.
constexpr int StaysShownMs = 250;
// Time for the keyboard focus to reach the dialog and for its opening to finish talking.
constexpr int ReadyWithinMs = 5000;

// True while the dialog talks to the devices: its "&Cancel" is refused meanwhile.
bool talking(const QDialog &dialog) {
    if (const auto *settings = qobject_cast<const dialogs::SettingsDialog *>(&dialog)) return settings->busy();
    if (const auto *address = qobject_cast<const dialogs::AddressDialog *>(&dialog)) return address->running();
    return false;
}

bool onScreen(const QDialog &dialog) {
    const QWindow *window = dialog.windowHandle();
    return QApplication::activeModalWidget() == &dialog && window && window->isExposed() &&
           XWindowState::shownByWindowManager(window);
}

// One opening by Alt+`key` in `main`, followed until "&Cancel" (Alt+C, as the user presses it)
// has closed `dialog`: whether the window manager showed the dialog within ShownWithinMs (kept it
// for StaysShownMs and gave it the keyboard), and how often the dialog was shown and hidden on
// the way. A dialog that is not shown is closed all the same, so that the next opening can follow.
class Opening : public QObject {
public:
    // With a `screenshot` path, a picture of the whole screen (the window manager's frames
    // included) is saved there once the dialog is shown.
    Opening(QWidget &main, Qt::Key key, QDialog &dialog, const QString &screenshot)
        : dialog_(dialog), screenshot_(screenshot) {
        dialog_.installEventFilter(this);
        connect(&look_, &QTimer::timeout, this, &Opening::lookAtTheDialog);
        look_.start(10);
        sinceKey_.start();
        QTest::keyClick(&main, key, Qt::AltModifier);
    }

    bool shown = false;
    bool decided = false;  // "&Cancel" pressed, or given up
    // Show and hide events of the dialog before "&Cancel" (or giving up).
    int shows = 0;
    int hides = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == &dialog_ && !decided) {
            if (event->type() == QEvent::Show) ++shows;
            if (event->type() == QEvent::Hide) ++hides;
        }
        return false;
    }

private:
    void lookAtTheDialog() {
        if (!shown) {
            if (!onScreen(dialog_)) {
                onScreenSince_.invalidate();
            } else if (!onScreenSince_.isValid()) {
                onScreenSince_.start();
                shownAfterMs_ = sinceKey_.elapsed();
            }
            shown =
                onScreenSince_.isValid() && onScreenSince_.elapsed() >= StaysShownMs && shownAfterMs_ <= ShownWithinMs;
            if (shown && !screenshot_.isEmpty()) QGuiApplication::primaryScreen()->grabWindow(0).save(screenshot_);
            if (!shown && sinceKey_.elapsed() > ShownWithinMs + StaysShownMs) giveUp();
            return;
        }
        if (dialog_.isActiveWindow() && !talking(dialog_)) {
            look_.stop();
            decided = true;
            QTest::keyClick(&dialog_, Qt::Key_C, Qt::AltModifier);  // "&Cancel"
        } else if (sinceKey_.elapsed() > ReadyWithinMs) {
            shown = false;  // on the screen, but never given the keyboard
            giveUp();
        }
    }

    void giveUp() {
        look_.stop();
        decided = true;
        if (dialog_.isVisible()) dialog_.done(QDialog::Rejected);
    }

    QDialog &dialog_;
    const QString screenshot_;
    QTimer look_;
    QElapsedTimer sinceKey_;
    QElapsedTimer onScreenSince_;
    qint64 shownAfterMs_ = 0;
};

QString numbers(const QList<int> &list) {
    QStringList texts;
    for (int n : list) texts << QString::number(n);
    return texts.join(", ");
}

}  // namespace

class WindowManagerE2eTests : public testsupport::NetworkTestCase {
    Q_OBJECT

private slots:

    // Each dialog is opened over and over from the main window's key, on a price checker that
    // answers at once: the settings dialog reads its mask in a few milliseconds.
    void everyOpeningIsShown_data() {
        QTest::addColumn<int>("key");  // with Alt, in the main window
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("openings");
        QTest::addColumn<int>("refreshesPerOpening");  // "&Change IP"'s "&Cancel" refreshes
        QTest::newRow("&Set") << int(Qt::Key_S) << "settingsDialog" << 30 << 0;
        QTest::newRow("&Change IP") << int(Qt::Key_C) << "changeIpDialog" << 10 << 1;
        QTest::newRow("&Auto IP") << int(Qt::Key_A) << "autoIpDialog" << 10 << 0;
        QTest::newRow("S&et all") << int(Qt::Key_E) << "settingsDialog" << 10 << 0;
    }
    void everyOpeningIsShown() {
        QFETCH(int, key);
        QFETCH(QString, dialog);
        QFETCH(int, openings);
        QFETCH(int, refreshesPerOpening);
        if (qEnvironmentVariableIsEmpty("PCC_WINDOW_MANAGER"))
            QSKIP("needs a display run by a window manager (run through scripts/wm-display)");
        QCOMPARE(QGuiApplication::platformName(), QString("xcb"));
        QVERIFY(XWindowState::windowManagerRunning());

        SimulatedShop shop({"ip=192.168.1.20 mac=0.36.119.2.5.20 name=a type=2 server=192.168.1.2 "
                            "router=192.168.1.254 mask=255.255.255.0"});
        QVERIFY(shop.started());
        ProgramUnderTest program(*boxes);
        QWidget &main = program.mainWindow;
        auto *shownDialog = main.findChild<QDialog *>(dialog);
        QVERIFY(shownDialog);
        main.show();
        QTRY_VERIFY(XWindowState::shownByWindowManager(main.windowHandle()));
        QTRY_COMPARE(program.listed(), QStringList{"192.168.1.20"});  // the first activation's refresh
        QTRY_VERIFY(!program.mainWindow.refreshing());

        const qsizetype maskReadsBefore = shop.receivedBy("a").count("GNM");
        const QString screenshotDir = qEnvironmentVariable("PCC_SCREENSHOT_DIR");
        QList<int> notShown;
        QList<int> shownAgain;  // shown, hidden and shown again within the opening
        for (int opening = 1; opening <= openings; ++opening) {
            // The window manager gives the keyboard back to the main window after each dialog.
            QTRY_VERIFY(main.isActiveWindow());
            const QString screenshot =
                opening == 1 && !screenshotDir.isEmpty()
                    ? screenshotDir + "/window_manager_" +
                          QString(QTest::currentDataTag()).remove('&').replace(' ', '_').toLower() + ".png"
                    : QString();
            Opening seen(main, Qt::Key(key), *shownDialog, screenshot);
            QVERIFY2(QTest::qWaitFor([&] { return seen.decided && !shownDialog->isVisible(); }, 15000),
                     qPrintable(QString("opening %1: the dialog did not close").arg(opening)));
            if (!seen.shown) notShown << opening;
            if (seen.shows != 1 || seen.hides != 0) shownAgain << opening;
        }
        QVERIFY2(notShown.isEmpty() && shownAgain.isEmpty(),
                 qPrintable(QString("of %1 openings, not shown by the window manager (or not given the keyboard) "
                                    "within 2 s: %2 (%3); shown more than once: %4 (%5)")
                                .arg(openings)
                                .arg(notShown.size())
                                .arg(numbers(notShown))
                                .arg(shownAgain.size())
                                .arg(numbers(shownAgain))));
        QVERIFY(boxes->shown.isEmpty());
        // Neither the focus moving between the windows nor "&Cancel" refreshed the list, but for
        // "&Change IP"'s.
        QCOMPARE(shop.receivedBy("a").count("X"), 1 + openings * refreshesPerOpening);
        // Each opening for one price checker read its mask.
        if (key == Qt::Key_S) QCOMPARE(shop.receivedBy("a").count("GNM") - maskReadsBefore, openings);
    }
};

QTEST_MAIN(WindowManagerE2eTests)
#include "window_manager_e2e_tests.moc"
