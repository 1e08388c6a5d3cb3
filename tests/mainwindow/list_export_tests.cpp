// The list out of the main window: the context menu's actions and shortcuts, "Copy" of the
// selected price checker as a tab-separated line, "Save list..." as CSV, a cancelled save and
// a file that cannot be written.
#include "devicelist/device_detail_queries.h"
#include "mainwindow/list_export.h"
#include "mainwindow/main_window.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/main_window_controls.h"
#include "support/recording_message_boxes.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace mainwindow;
using namespace devicelist;
using testsupport::FakeEndpoint;
using testsupport::Replies;
using testsupport::typeReply;

namespace {

// 10.0.0.3 a three-line VKR named "till 3" talking to its server, 10.0.0.2 a two-line model with
// invalid settings on DHCP looking for its server, 10.0.0.1 silent after discovery (the routers of
// the two that answer are read all the same) and sending no names.
struct Fixture : testsupport::ScriptedExchange {
    // Must stand before the form, which is given a pointer to it: members are destroyed in reverse
    // order, so the form goes first.
    DeviceDetailQueries details{*exchange, table};
    MainWindow form{*exchange, table, boxes};

    Fixture() : ScriptedExchange(30) {
        shop.answerDiscovery({{"A0.36.119.2.5.1/1001/N*AM*", "10.0.0.1"},
                              {"A0.36.119.2.5.2/1001/N*EIA/**//=deli", "10.0.0.2"},
                              {"A0.36.119.2.5.3/1001/N**MU/**/SHOP/till 3", "10.0.0.3"}});
        // Only .3 and .2 get scripted module and type replies. Nothing beyond the discovery answer
        // is scripted for .1, which is what makes it the silent one.
        shop.answeringModule("10.0.0.3", "192.168.1.9", "192.168.1.254");
        shop.answeringModule("10.0.0.2", "192.168.1.9", "192.168.1.254");
        shop.answer("10.0.0.3", comm::typeQueryFrame(), Replies{typeReply('2', 0x40)});
        shop.answer("10.0.0.2", comm::typeQueryFrame(), Replies{typeReply('1', 0)});
        form.setCollectionWindowMs(60);
        form.setDeviceDetails(&details);
    }
    // Shown and through its first refresh, as the user finds it.
    bool shownAndListed() {
        form.show();
        // The window must be active before a test sends it keys, or the shortcuts would not fire.
        if (!QTest::qWaitForWindowActive(&form)) return false;
        // Both conditions count: before the first refresh has begun refreshing() can be false with
        // an empty list, and the details must have been read before rows are compared.
        return QTest::qWaitFor([this] { return !form.refreshing() && testsupport::ui(form).itemCount() == 3; });
    }
};

// The eight columns where they always were, then the module's own.
const QString Csv = "IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached,Name,Owner name,Connection,"
                    "Address from,Firmware\r\n"
                    "10.0.0.3,0.36.119.2.5.3,192.168.1.9,192.168.1.254,VKR (mode: 3-lines/free),3-lines/free,ok,"
                    "broadcast,till 3,SHOP,udp,manual,\r\n"
                    "10.0.0.2,0.36.119.2.5.2,192.168.1.9,192.168.1.254,VA/VB/VC,2-lines,invalid settings,broadcast,"
                    "'=deli,,arp,dhcp,\r\n"
                    "10.0.0.1,0.36.119.2.5.1,,,,,not answering,broadcast,,,closed,manual,\r\n";

}  // namespace

// Drives a main window over a scripted exchange and compares what reaches the clipboard, the CSV
// file, the status line and the message boxes with fixed texts. Each test builds its own Fixture,
// and most wait for the first refresh before they touch the list, since copying and saving write
// what is listed then. The file chooser is replaced by a function that returns a path, so no
// dialog waits for a user. The clipboard outlives a fixture, so the tests that start from a known
// text put "before" on it first.
class ListExportTests : public QObject {
    Q_OBJECT
private slots:
    void contextMenuOffersCopyAndSave() {
        Fixture f;
        // With this policy Qt builds the context menu from the widget's own actions, so the order
        // checked below is the order in the menu.
        QCOMPARE(testsupport::ui(f.form).deviceList->contextMenuPolicy(), Qt::ActionsContextMenu);
        const QList<QAction *> actions = testsupport::ui(f.form).deviceList->actions();
        // Checked before the indexing below, which would run past the end of a shorter list.
        QCOMPARE(actions.size(), 5);
        QCOMPARE(actions[0]->text(), QString("Copy"));
        // Both sides use Qt's standard key, so the check holds on platforms with other bindings;
        // only "Identify" has a fixed key combination.
        QCOMPARE(actions[0]->shortcut(), QKeySequence(QKeySequence::Copy));
        QCOMPARE(actions[1]->text(), QString("Save list..."));
        QCOMPARE(actions[1]->shortcut(), QKeySequence(QKeySequence::Save));
        QCOMPARE(actions[2]->text(), QString("Include masks"));
        QVERIFY(actions[2]->isCheckable() && !actions[2]->isChecked());
        QCOMPARE(actions[3]->text(), QString("Apply plan..."));
        QCOMPARE(actions[3]->shortcut(), QKeySequence(QKeySequence::Open));
        QCOMPARE(actions[4]->text(), QString("Identify"));
        QCOMPARE(actions[4]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
        QVERIFY(!actions[4]->isEnabled());  // no price checker is focused yet
        QVERIFY(!actions[0]->isEnabled());  // nothing is selected yet
    }

    // Each line has thirteen fields and so twelve tabs, empty fields included: the tab at the end
    // stands before the empty firmware. The silent module keeps its place in every column, with
    // five tabs between its MAC and its status for the four unread values.
    void ctrlCCopiesTheSelectedPriceChecker_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("line");
        QTest::newRow("answered") << 0
                                  << "10.0.0.3\t0.36.119.2.5.3\t192.168.1.9\t192.168.1.254\tVKR (mode: "
                                     "3-lines/free)\t3-lines/free\tok\tbroadcast\ttill 3\tSHOP\tudp\tmanual\t";
        // The name is copied as "=deli", while the CSV writes it as "'=deli", with an apostrophe
        // that keeps a spreadsheet from reading it as a formula.
        QTest::newRow("invalid settings") << 1
                                          << "10.0.0.2\t0.36.119.2.5.2\t192.168.1.9\t192.168.1.254\tVA/VB/"
                                             "VC\t2-lines\tinvalid settings\tbroadcast\t=deli\t\tarp\tdhcp\t";
        QTest::newRow("silent") << 2
                                << "10.0.0.1\t0.36.119.2.5.1\t\t\t\t\tnot answering\tbroadcast\t\t\tclosed\tmanual\t";
    }
    void ctrlCCopiesTheSelectedPriceChecker() {
        QFETCH(int, item);
        QFETCH(QString, line);
        Fixture f;
        QVERIFY(f.shownAndListed());
        QGuiApplication::clipboard()->setText("before");
        // A plain click: it chooses that one price checker alone, whatever keys were pressed before.
        QTreeView *list = testsupport::ui(f.form).deviceList;
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the list widget around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(item, 0)).center());
        // A disabled action ignores its shortcut, so the selection must have enabled it before
        // Ctrl+C is pressed.
        QVERIFY(f.form.listExport().copyAction->isEnabled());
        QTest::keyClick(testsupport::ui(f.form).deviceList, Qt::Key_C, Qt::ControlModifier);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), line);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void copyWithoutASelectionCopiesNothing() {
        Fixture f;
        QVERIFY(f.shownAndListed());
        testsupport::ui(f.form).deviceList->clearSelection();
        QVERIFY(!f.form.listExport().copyAction->isEnabled());
        QGuiApplication::clipboard()->setText("before");
        // Called directly, past the disabled action, to show that the method itself leaves the
        // clipboard alone when nothing is selected, rather than emptying it.
        f.form.listExport().copySelected();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    }

    void saveListWritesTheWholeListAsCsv() {
        Fixture f;
        QVERIFY(f.shownAndListed());
        QTemporaryDir dir;
        const QString path = dir.filePath("shop.csv");
        QWidget *askedWith = nullptr;
        // Records the widget it is given, so that the test can check that a real dialog would
        // belong to the main window.
        f.form.listExport().setFileChooser([&](QWidget *parent) {
            askedWith = parent;
            return path;
        });
        // The save is finished when trigger() returns, so the file can be read straight away
        // without waiting.
        f.form.listExport().saveAction->trigger();
        QCOMPARE(askedWith, &f.form);
        QFile file(path);
        // Opened without text mode, so the "\r\n" line ends are compared as they stand in the file
        // on every platform.
        QVERIFY(file.open(QIODevice::ReadOnly));
        // All three rows are expected although the test selected none: saving does not depend on
        // the selection, as copying does.
        QCOMPARE(QString::fromUtf8(file.readAll()), Csv);
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(f.form.findChild<QLabel *>("statusLine")->text(), "List saved to " + QDir::toNativeSeparators(path));
    }

    // "Include masks" refreshes the list at once with every module's mask read, and Copy and
    // Save list write it last; unticked, they write what they wrote before and no refresh
    // asks a mask again.
    void includeMasksReadsThemAndWritesThemLast() {
        Fixture f;
        f.shop.answer("10.0.0.3", "GNM", Replies{"A255.255.255.0"});
        // A mask with a gap in its ones is expected in the output exactly as the module sent it.
        f.shop.answer("10.0.0.2", "GNM", Replies{"A255.255.0.255"});
        QVERIFY(f.shownAndListed());
        // The first refresh has already run, so this shows that masks are not asked for unless the
        // action is ticked.
        QCOMPARE(f.shop.count("10.0.0.3", "GNM"), 0);
        // Created after the first refresh and before the trigger, so the signal waited for below
        // belongs to the refresh that ticking starts.
        QSignalSpy refreshed(&f.form, &MainWindow::refreshFinished);
        f.form.listExport().masksAction->trigger();
        QVERIFY(f.form.refreshing());
        QVERIFY(refreshed.wait(20000));
        QCOMPARE(f.shop.count("10.0.0.3", "GNM"), 1);
        QCOMPARE(f.shop.count("10.0.0.2", "GNM"), 1);
        QCOMPARE(f.shop.count("10.0.0.1", "GNM"), 0);  // silent: not logged in

        QTemporaryDir dir;
        const QString path = dir.filePath("shop.csv");
        f.form.listExport().setFileChooser([&](QWidget *) { return path; });
        f.form.listExport().saveList();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The silent row ends in two commas because both its firmware and its mask are empty; the
        // column is there for every row once the action is ticked.
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString("IP,MAC,Server's IP,Router's IP,Type,Display mode,Status,Reached,Name,Owner name,"
                         "Connection,Address from,Firmware,Subnet mask\r\n"
                         "10.0.0.3,0.36.119.2.5.3,192.168.1.9,192.168.1.254,VKR (mode: 3-lines/free),3-lines/free,"
                         "ok,broadcast,till 3,SHOP,udp,manual,,255.255.255.0\r\n"
                         "10.0.0.2,0.36.119.2.5.2,192.168.1.9,192.168.1.254,VA/VB/VC,2-lines,invalid settings,"
                         "broadcast,'=deli,,arp,dhcp,,255.255.0.255\r\n"
                         "10.0.0.1,0.36.119.2.5.1,,,,,not answering,broadcast,,,closed,manual,,\r\n"));
        testsupport::ui(f.form).focusItem(0);
        f.form.listExport().copySelected();
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(
            "\tok\tbroadcast\ttill 3\tSHOP\tudp\tmanual\t\t255.255.255.0"));

        f.form.listExport().masksAction->trigger();
        QVERIFY(!f.form.refreshing());  // nothing more to read
        file.close();                   // Windows replaces no file that is open
        f.form.listExport().saveList();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The same path is written again with less text than before, so equality also shows that
        // the old contents were replaced and no tail of them remains.
        QCOMPARE(QString::fromUtf8(file.readAll()), Csv);
        f.form.refreshButtonClicked();
        QVERIFY(refreshed.wait(20000));
        // The count runs from the start of the test, so still 1 after another complete refresh
        // means that the mask was not asked for again.
        QCOMPARE(f.shop.count("10.0.0.3", "GNM"), 1);
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void cancelledSaveWritesNothing() {
        Fixture f;
        QVERIFY(f.shownAndListed());
        QTemporaryDir dir;
        // An empty path is how the chooser reports a cancel. It is not an error, so no box may
        // appear.
        f.form.listExport().setFileChooser([](QWidget *) { return QString(); });
        f.form.listExport().saveList();
        QVERIFY(QDir(dir.path()).isEmpty());
        QVERIFY(f.boxes.shown.isEmpty());
    }

    void writeErrorIsShownInABox() {
        Fixture f;
        QVERIFY(f.shownAndListed());
        QTemporaryDir dir;
        // The directory "missing" is never created, so the file cannot be opened for writing;
        // saving is not expected to create it.
        const QString path = dir.filePath("missing/shop.csv");
        f.form.listExport().setFileChooser([&](QWidget *) { return path; });
        f.form.listExport().saveList();
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].kind, testsupport::ShownMessage::Information);
        // Only the beginning is compared, up to the colon and the line break; the text after that
        // is left open and printed if the check fails.
        QVERIFY2(f.boxes.shown[0].text.startsWith("Cannot save the list to " + QDir::toNativeSeparators(path) + ":\r"),
                 qPrintable(f.boxes.shown[0].text));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_MAIN(ListExportTests)
#include "list_export_tests.moc"
