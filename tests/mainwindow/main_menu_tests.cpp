// The main window's menu bar: every command in its menu with its shortcut, the commands the
// menus share with the list, Quit and the About box, and accelerators that leave the
// buttons' ones alone.
#include "mainwindow/main_menu.h"
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/main_window_controls.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

using mainwindow::MainMenu;
using mainwindow::MainWindow;

namespace {

struct Fixture {
    testsupport::ScriptedExchange fakes{30};
    MainWindow form{*fakes.exchange, fakes.table, fakes.boxes};
    MainMenu *menu = form.findChild<MainMenu *>("mainMenu");
    Fixture() { form.setCollectionWindowMs(30); }
};

// Each entry of `menu` as "text|shortcut", separators left out.
QStringList entries(const QMenu *menu) {
    QStringList found;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            found << action->text() + "|" + action->shortcut().toString(QKeySequence::PortableText);
    return found;
}

QChar accelerator(const QString &text) {
    const qsizetype at = text.indexOf('&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

}  // namespace

class MainMenuTests : public QObject {
    Q_OBJECT
private slots:
    void everyCommandHasItsPlace() {
        Fixture f;
        QVERIFY(f.menu);
        QStringList titles;
        for (const QAction *action : f.menu->actions()) titles << action->text();
        QCOMPARE(titles, (QStringList{"&File", "E&dit", "&Help"}));
        QCOMPARE(entries(f.menu->fileMenu), (QStringList{"Apply plan...|Ctrl+O", "Save list...|Ctrl+S",
                                                         "Save report...|", "Find by address...|", "&Quit|Ctrl+Q"}));
        QCOMPARE(entries(f.menu->editMenu).first(), QString("Copy|Ctrl+C"));
        QCOMPARE(entries(f.menu->helpMenu), (QStringList{"&About pcconfig|"}));
        // The list's context menu keeps its commands: the same actions.
        const QList<QAction *> listMenu = testsupport::ui(f.form).deviceList->actions();
        QVERIFY(listMenu.contains(f.form.applyPlanAction));
        QVERIFY(listMenu.contains(f.menu->fileMenu->actions().at(1)));
        // The search by address and the report are the File menu's alone.
        QVERIFY(!listMenu.contains(f.form.findByAddressAction));
        QVERIFY(!listMenu.contains(f.form.saveReportAction));
        QVERIFY(listMenu.contains(f.menu->editMenu->actions().at(0)));
    }

    void applyPlanFromTheMenu() {
        Fixture f;
        QSignalSpy plan(&f.form, &MainWindow::applyPlanRequested);
        f.menu->fileMenu->actions().first()->trigger();
        QCOMPARE(plan.size(), 1);
    }

    void findByAddressFromTheMenu() {
        Fixture f;
        QSignalSpy find(&f.form, &MainWindow::findByAddressRequested);
        QSignalSpy plan(&f.form, &MainWindow::applyPlanRequested);
        f.menu->fileMenu->actions().at(3)->trigger();
        QCOMPARE(find.size(), 1);
        QCOMPARE(plan.size(), 0);
    }

    // "Save report..." asks for the report, except while the window refuses its commands.
    void saveReportFromTheMenu() {
        Fixture f;
        QSignalSpy report(&f.form, &MainWindow::saveReportRequested);
        QAction *entry = f.menu->fileMenu->actions().at(2);
        QCOMPARE(entry, f.form.saveReportAction);
        {
            const mainwindow::ScopedHold busy = f.form.busy();
            entry->trigger();
            QCOMPARE(report.size(), 0);
        }
        entry->trigger();
        QCOMPARE(report.size(), 1);
    }

    void quitClosesTheWindowAsItsCloseButtonDoes() {
        Fixture f;
        f.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.form));
        QSignalSpy closing(&f.form, &MainWindow::closing);
        f.menu->quitAction->trigger();
        QCOMPARE(closing.size(), 1);
        QVERIFY(!f.form.isVisible());
    }

    void aboutTellsVersionLicenceAndQt() {
        Fixture f;
        f.menu->aboutAction->trigger();
        QCOMPARE(f.fakes.boxes.texts().size(), 1);
        const QString about = f.fakes.boxes.texts().first();
        QVERIFY2(about.startsWith("pcconfig 2.40.0 "), qPrintable(about));
        QVERIFY(about.contains("Licence: MIT"));
        QVERIFY(about.endsWith("Qt " + QString::fromLatin1(qVersion())));
    }

    // Every shortcut of the window, its actions' and its own, reaches one command only.
    void shortcutsAreUnique() {
        Fixture f;
        QSet<QAction *> actions;
        for (QAction *action : f.form.findChildren<QAction *>()) actions.insert(action);
        QStringList keys;
        for (const QAction *action : actions)
            for (const QKeySequence &key : action->shortcuts()) keys << key.toString(QKeySequence::PortableText);
        for (const QShortcut *shortcut : f.form.findChildren<QShortcut *>())
            keys << shortcut->key().toString(QKeySequence::PortableText);
        QVERIFY(keys.contains("Ctrl+I"));
        for (const QString &key : keys) QVERIFY2(keys.count(key) == 1, qPrintable(key));
    }

    // Alt and a letter still reach every button: no menu title takes a button's letter.
    void acceleratorsAreUnique() {
        Fixture f;
        const testsupport::MainWindowControls ui = testsupport::ui(f.form);
        QStringList texts;
        for (const QPushButton *button :
             {ui.refreshButton, ui.changeIpButton, ui.autoIpButton, ui.setButton, ui.setAllButton})
            texts << button->text();
        for (const QAction *action : f.menu->actions()) texts << action->text();
        QSet<QChar> seen;
        for (const QString &text : texts) {
            const QChar key = accelerator(text);
            QVERIFY2(!key.isNull(), qPrintable(text));
            QVERIFY2(!seen.contains(key), qPrintable(text));
            seen.insert(key);
        }
    }
};

QTEST_MAIN(MainMenuTests)
#include "main_menu_tests.moc"
