// The main window with fake endpoints: captions, the refresh cycle, the list fill, the choice
// that follows its price checkers through a refresh, the refusal of commands during a cycle and
// the activation rule.
#include "mainwindow/activation_tracker.h"
#include "mainwindow/main_window.h"
#include "support/fake_endpoint.h"
#include "support/fake_exchange.h"
#include "support/fake_shop.h"
#include "support/main_window_controls.h"
#include "support/recording_message_boxes.h"
#include "support/refreshed.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

using namespace mainwindow;
using namespace devicelist;
using testsupport::FakeEndpoint;

namespace {

// Length of the collection window in these tests. It has to be long enough for a timer at half of
// it to fire inside the running refresh.
constexpr int CollectionMs = 80;

struct Fixture {
    testsupport::RecordingMessageBoxes boxes;
    comm::DeviceTable table;
    FakeEndpoint *module;
    FakeEndpoint *checker;
    std::unique_ptr<comm::Exchange> exchange;
    std::unique_ptr<testsupport::FakeShop> shop;
    std::unique_ptr<MainWindow> form;

    // `replies`: discovery replies as (text, sender), sent back for every "X".
    explicit Fixture(QList<QPair<QByteArray, QString>> replies = {}) {
        exchange = testsupport::exchangeOverFakes(40, module, checker, boxes);
        shop = std::make_unique<testsupport::FakeShop>(*module, *checker);
        testsupport::Turn discovery;
        for (const auto &reply : replies) discovery.append({reply.first, reply.second, 5});
        shop->answerDiscovery(discovery);
        form = std::make_unique<MainWindow>(*exchange, table, boxes);
        form->setCollectionWindowMs(CollectionMs);
    }
    int broadcasts() const {
        int n = 0;
        for (const auto &s : module->sent) n += s.data == "X";
        return n;
    }
    QStringList listed(int column = 0) const {
        QStringList texts;
        for (int i = 0; i < testsupport::ui(*form).itemCount(); ++i)
            texts << testsupport::ui(*form).itemText(i, column);
        return texts;
    }
};

// The MACs of the selected items, top to bottom, and of the focused one.
QStringList chosenMacs(const MainWindow &form) {
    const testsupport::MainWindowControls ui = testsupport::ui(form);
    QStringList macs;
    for (int item = 0; item < ui.itemCount(); ++item)
        if (ui.itemSelected(item)) macs << ui.itemText(item, DeviceListModel::MacColumn);
    return macs;
}
QString focusedMac(const MainWindow &form) {
    const QModelIndex focused = testsupport::ui(form).deviceList->currentIndex();
    return focused.isValid() ? focused.siblingAtColumn(DeviceListModel::MacColumn).data().toString() : QString();
}
// Selects the items of `macs` and focuses that of `focused`, as Ctrl+clicks do.
void choose(const MainWindow &form, const QStringList &macs, const QString &focused) {
    const testsupport::MainWindowControls ui = testsupport::ui(form);
    QItemSelectionModel *selection = ui.deviceList->selectionModel();
    selection->clear();
    for (int item = 0; item < ui.itemCount(); ++item) {
        const QModelIndex index = ui.deviceList->model()->index(item, 0);
        const QString mac = ui.itemText(item, DeviceListModel::MacColumn);
        if (macs.contains(mac)) selection->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        if (mac == focused) selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
}

}  // namespace

class MainWindowTests : public QObject {
    Q_OBJECT
private slots:
    void creationSetsCaptionsOnly() {
        Fixture f;
        QVERIFY(!f.form->captionsPending());
        QCOMPARE(f.form->windowTitle(), QString(25, ' ') + "Price Checker's configuration (ver.2.40)");
        QCOMPARE(testsupport::ui(*f.form).refreshButton->text(), QString("&Refresh"));
        QCOMPARE(testsupport::ui(*f.form).changeIpButton->text(), QString("&Change IP"));
        QCOMPARE(testsupport::ui(*f.form).autoIpButton->text(), QString("&Auto IP"));
        QCOMPARE(testsupport::ui(*f.form).setButton->text(), QString("&Set"));
        // The mnemonic is on the e because "&Set" already uses S.
        QCOMPARE(testsupport::ui(*f.form).setAllButton->text(), QString("S&et all"));
        QCOMPARE(testsupport::ui(*f.form).deviceList->model()->headerData(2, Qt::Horizontal).toString(),
                 QString("Price Checker's type"));
        // Building the window sends nothing; the first discovery waits for the activation or the
        // button.
        QCOMPARE(f.broadcasts(), 0);
    }

    void controlsSitWhereTheyBelong() {
        Fixture f;
        // At the smallest size, the classic window's places, under the menu bar, which spans the
        // window's width.
        f.form->resize(f.form->minimumSize());
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        const QMenuBar *menu = f.form->findChild<QMenuBar *>("mainMenu");
        QTRY_COMPARE(menu->geometry(), QRect(0, 0, 505, menu->sizeHint().height()));
        const int top = menu->height();
        QCOMPARE(testsupport::ui(*f.form).deviceList->geometry(), QRect(5, top + 16, 380, 209));
        QCOMPARE(testsupport::ui(*f.form).refreshButton->geometry(), QRect(397, top + 24, 97, 33));
        QCOMPARE(testsupport::ui(*f.form).setAllButton->geometry(), QRect(397, top + 184, 97, 33));
        QCOMPARE(testsupport::ui(*f.form).deviceList->columnWidth(2), 170);
        QVERIFY(!testsupport::ui(*f.form).noAnswerImage->isVisibleTo(f.form.get()));
    }

    void refreshListsDevicesSortedWithIcons() {
        Fixture f({{"A0.36.119.2.5.1/1001/N*AM*", "192.168.1.200"},
                   {"A0.36.119.2.5.2/1001/N*EM*", "192.168.1.5"},
                   {"A0.36.119.2.5.3/1001/N*AM*", "192.168.1.10"}});
        QSignalSpy finished(f.form.get(), &MainWindow::refreshFinished);
        f.form->refreshButtonClicked();
        QVERIFY(f.form->refreshing());  // the button starts it; the window goes on meanwhile
        testsupport::waitForRefresh(*f.form);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(f.listed(), (QStringList{"192.168.1.10", "192.168.1.5", "192.168.1.200"}));
        // Without the detail queries nothing has answered: "!" without type, except the bad one.
        QCOMPARE(f.listed(2), (QStringList{"", "    ", ""}));
        QVERIFY(testsupport::ui(*f.form).itemMarked(0));
        QVERIFY(testsupport::ui(*f.form).itemMarked(1));
        QCOMPARE(testsupport::ui(*f.form).deviceList->currentIndex().row(), 0);
        QVERIFY(testsupport::ui(*f.form).itemSelected(0));
        QVERIFY(testsupport::ui(*f.form).deviceList->isEnabled());
        QCOMPARE(f.form->focusedRow(), 1);
        QCOMPARE(f.form->table().row(2).ip, QString("192.168.1.5"));  // item k shows row k + 1
        QCOMPARE(f.form->cursor().shape(), Qt::ArrowCursor);          // the arrow is back
        QVERIFY(testsupport::ui(*f.form).changeIpButton->isEnabled());
    }

    void badSettingsShowsItsIconWhateverAnswered() {
        Fixture f;
        f.form->table().row(1) = {"10.0.0.1", "m1", "", "10.0.0.9", "", true, true};
        f.form->table().row(2) = {"10.0.0.2", "m2", "", "10.0.0.9", "", true, false};
        f.form->table().row(3) = {"10.0.0.3", "m3", "", "", "", false, false};
        // Fills the list from the table without a discovery, and sorts first: row 1 of the setup
        // ends up as item 2.
        f.form->listDevices();
        QCOMPARE(f.listed(), (QStringList{"10.0.0.3", "10.0.0.2", "10.0.0.1"}));
        QCOMPARE(f.listed(1), (QStringList{"", "10.0.0.9", "10.0.0.9"}));
        QCOMPARE(f.listed(2), (QStringList{"", "    ", "    "}));
        QVERIFY(testsupport::ui(*f.form).itemMarked(0));   // no answer
        QVERIFY(!testsupport::ui(*f.form).itemMarked(1));  // answered
        QVERIFY(testsupport::ui(*f.form).itemMarked(2));   // bad settings
        // A cache key identifies the image, so different keys show that silence and bad settings
        // have different icons.
        QVERIFY(testsupport::ui(*f.form).itemMark(0).cacheKey() != testsupport::ui(*f.form).itemMark(2).cacheKey());
    }

    // Two modules at one address: both rows carry the exclamation mark, whatever they answered
    // or reported; the type is not asked for either.
    void rowsSharingAnAddressBothCarryTheExclamationMark() {
        Fixture f;
        f.form->table().row(1) = {"10.0.0.5", "0.36.119.2.5.1", "", "10.0.0.9", "", true, false};
        f.form->table().row(2) = {"10.0.0.3", "0.36.119.2.5.2", "", "", "", false, false};
        // Same address as row 1 but with bad settings, to see which of the two marks wins.
        f.form->table().row(3) = {"10.0.0.5", "0.36.119.2.5.3", "", "10.0.0.9", "", true, true};
        f.form->table().row(4) = {"10.0.0.7", "0.36.119.2.5.4", "", "10.0.0.9", "", true, false};
        f.form->listDevices();
        QCOMPARE(f.listed(), (QStringList{"10.0.0.7", "10.0.0.5", "10.0.0.5", "10.0.0.3"}));
        QCOMPARE(f.listed(2), (QStringList{"    ", "", "", ""}));
        const testsupport::MainWindowControls list = testsupport::ui(*f.form);
        QVERIFY(!list.itemMarked(0));
        const qint64 noAnswer = list.itemMark(3).cacheKey();
        QVERIFY(list.itemMarked(3));
        QCOMPARE(list.itemMark(1).cacheKey(), noAnswer);
        QCOMPARE(list.itemMark(2).cacheKey(), noAnswer);  // also over bad settings
    }

    // The focused and the selected price checkers stay chosen through a refresh that lists them
    // in another order, one at a new address and found last; they never move to another one
    // while the refresh lists the rows as they come.
    void theChoiceFollowsItsPriceCheckersThroughARefresh() {
        Fixture f({{"A0.36.119.2.5.1/1", "10.0.0.1"},
                   {"A0.36.119.2.5.2/1", "10.0.0.2"},
                   {"A0.36.119.2.5.3/1", "10.0.0.3"},
                   {"A0.36.119.2.5.4/1", "10.0.0.4"}});
        testsupport::refreshed(*f.form);
        QCOMPARE(f.listed(), (QStringList{"10.0.0.4", "10.0.0.3", "10.0.0.2", "10.0.0.1"}));
        choose(*f.form, {"0.36.119.2.5.2", "0.36.119.2.5.4"}, "0.36.119.2.5.2");
        QCOMPARE(chosenMacs(*f.form), (QStringList{"0.36.119.2.5.4", "0.36.119.2.5.2"}));

        // .2 now answers from 10.0.0.200, which the program lists last, and after the others;
        // the answers come far enough apart for the list to be rebuilt between them.
        testsupport::Turn discovery{{"A0.36.119.2.5.3/1", "10.0.0.3", 5},
                                    {"A0.36.119.2.5.1/1", "10.0.0.1", 120},
                                    {"A0.36.119.2.5.4/1", "10.0.0.4", 130},
                                    {"A0.36.119.2.5.2/1", "10.0.0.200", 240}};
        f.shop->answerDiscovery(discovery);
        f.form->setCollectionWindowMs(300);
        int rebuilt = 0;
        QStringList wrong;  // what was chosen at any rebuild of the list that is no choice of the user
        connect(testsupport::ui(*f.form).deviceList->model(), &QAbstractItemModel::modelReset, this, [&] {
            ++rebuilt;
            for (const QString &mac : chosenMacs(*f.form))
                if (mac != "0.36.119.2.5.2" && mac != "0.36.119.2.5.4") wrong << mac;
            const QString current = focusedMac(*f.form);
            if (!current.isEmpty() && current != "0.36.119.2.5.2") wrong << "focused " + current;
        });
        testsupport::refreshed(*f.form);
        QCOMPARE(f.listed(), (QStringList{"10.0.0.4", "10.0.0.3", "10.0.0.1", "10.0.0.200"}));
        QCOMPARE(wrong, QStringList());
        QVERIFY(rebuilt > 2);  // emptied, some listed, all listed
        QCOMPARE(chosenMacs(*f.form), (QStringList{"0.36.119.2.5.4", "0.36.119.2.5.2"}));
        QCOMPARE(focusedMac(*f.form), QString("0.36.119.2.5.2"));
        QCOMPARE(f.form->table().row(f.form->focusedRow()).ip, QString("10.0.0.200"));
        QCOMPARE(f.form->selectedRows(), (QList<int>{1, 4}));
    }

    // A chosen price checker that a refresh does not find again is no longer chosen; when the
    // focused one is gone, the first still selected takes the focus, else the first item.
    void aChosenPriceCheckerNotFoundAgainIsDropped_data() {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QStringList>("selectedAfter");
        QTest::addColumn<QString>("focusedAfter");
        QTest::newRow("a selected one gone") << QStringList{"0.36.119.2.5.1", "0.36.119.2.5.3"} << "0.36.119.2.5.1"
                                             << QStringList{"0.36.119.2.5.1"} << "0.36.119.2.5.1";
        QTest::newRow("the focused one gone") << QStringList{"0.36.119.2.5.1", "0.36.119.2.5.3"} << "0.36.119.2.5.3"
                                              << QStringList{"0.36.119.2.5.1"} << "0.36.119.2.5.1";
        QTest::newRow("every chosen one gone")
            << QStringList{"0.36.119.2.5.3"} << "0.36.119.2.5.3" << QStringList{"0.36.119.2.5.2"} << "0.36.119.2.5.2";
    }
    void aChosenPriceCheckerNotFoundAgainIsDropped() {
        QFETCH(QStringList, selected);
        QFETCH(QString, focused);
        QFETCH(QStringList, selectedAfter);
        QFETCH(QString, focusedAfter);
        Fixture f(
            {{"A0.36.119.2.5.1/1", "10.0.0.1"}, {"A0.36.119.2.5.2/1", "10.0.0.2"}, {"A0.36.119.2.5.3/1", "10.0.0.3"}});
        testsupport::refreshed(*f.form);
        choose(*f.form, selected, focused);
        f.shop->answerDiscovery({{"A0.36.119.2.5.1/1", "10.0.0.1", 5}, {"A0.36.119.2.5.2/1", "10.0.0.2", 5}});
        testsupport::refreshed(*f.form);
        QCOMPARE(chosenMacs(*f.form), selectedAfter);
        QCOMPARE(focusedMac(*f.form), focusedAfter);
    }

    void repeatedRefreshesNeverDuplicate() {
        Fixture f({{"A0.36.119.2.5.1/1", "10.0.0.1"}, {"A0.36.119.2.5.2/1", "10.0.0.2"}});
        testsupport::refreshed(*f.form);
        testsupport::refreshed(*f.form);
        QCOMPARE(f.broadcasts(), 2);
        QCOMPARE(f.listed().size(), 2);
    }

    void nothingFoundLeavesAnEmptyListAndTheArrow() {
        Fixture f;
        testsupport::refreshed(*f.form);
        QCOMPARE(f.listed().size(), 0);
        QCOMPARE(f.form->focusedRow(), 0);
        QCOMPARE(f.form->cursor().shape(), Qt::ArrowCursor);
    }

    void suppressedActivationChangesNothing() {
        Fixture f;
        // Kept in a named local, so the object lives to the end of the test; a discarded result
        // would be destroyed before the next line.
        const mainwindow::ScopedHold suppressed = f.form->suppressActivationRefresh();
        // Called directly, without the window system. This would be the first activation, which
        // normally refreshes, so the missing broadcast is due to the suppression.
        f.form->handleActivation();
        QCOMPARE(f.broadcasts(), 0);
    }

    void commandsAreRefusedDuringARefresh() {
        Fixture f({{QByteArray("A0.36.119.2.5.1/1"), QString("10.0.0.1")}});
        QSignalSpy commands(f.form.get(), &MainWindow::changeIpRequested);
        QSignalSpy autoIP(f.form.get(), &MainWindow::autoIpRequested);
        QTimer::singleShot(CollectionMs / 2, f.form.get(), [&] {
            QVERIFY(f.form->refreshing());
            QVERIFY(!testsupport::ui(*f.form).refreshButton->isEnabled());
            f.form->refreshButtonClicked();  // a second refresh inside the first
            testsupport::ui(*f.form).changeIpButton->click();
            testsupport::ui(*f.form).autoIpButton->click();
        });
        testsupport::refreshed(*f.form);
        QCOMPARE(f.broadcasts(), 1);
        QCOMPARE(commands.size(), 0);
        QCOMPARE(autoIP.size(), 0);
        testsupport::ui(*f.form).autoIpButton->click();  // after the cycle "&Auto IP" works again
        QCOMPARE(autoIP.size(), 1);
    }

    void enterRunsARefresh() {
        Fixture f;
        f.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.form.get()));
        QTRY_COMPARE(f.broadcasts(), 1);  // the first activation
        // A command given during a cycle is refused, so the key must wait until the first refresh
        // has ended.
        QTRY_VERIFY(!f.form->refreshing());
        testsupport::ui(*f.form).deviceList->setFocus();
        // Sent to the list, which has the focus, to show that Enter reaches the refresh from
        // there.
        QTest::keyClick(testsupport::ui(*f.form).deviceList, Qt::Key_Return);
        QTRY_COMPARE(f.broadcasts(), 2);
        QTRY_VERIFY(!f.form->refreshing());
    }

    // The three inputs are whether this is the first activation, whether the focus came from a
    // window of this program, and whether that window is still visible.
    void activationRule_data() {
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("fromProgramWindow");
        QTest::addColumn<bool>("previousVisible");
        QTest::addColumn<bool>("refreshes");
        // The first activation refreshes whatever the other two say.
        QTest::newRow("first activation") << true << false << false << true;
        QTest::newRow("from another visible window of ours") << false << true << true << true;
        // Differs from the case above only in visibility: a closed dialog is a window of the
        // program but no longer on screen.
        QTest::newRow("a modal dialog closed") << false << true << false << false;
        QTest::newRow("back from another program") << false << false << false << false;
    }
    void activationRule() {
        QFETCH(bool, first);
        QFETCH(bool, fromProgramWindow);
        QFETCH(bool, previousVisible);
        QFETCH(bool, refreshes);
        QCOMPARE(activationRefreshes(first, fromProgramWindow, previousVisible), refreshes);
    }

    void takingFocusFromAnotherVisibleWindowRefreshes() {
        Fixture f;
        f.form->show();
        // Waits for active and not just exposed, because it is the activation that starts the
        // refresh.
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_COMPARE(f.broadcasts(), 1);
        QTRY_VERIFY(!f.form->refreshing());
        // A top-level window without a parent, so it takes the activation away from the main
        // window.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        f.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
        QTRY_COMPARE(f.broadcasts(), 2);
        QTRY_VERIFY(!f.form->refreshing());
        // The other window goes away first (like a dialog closing): no refresh.
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Hidden before the main window is activated again, so the previous window is no longer
        // visible when the rule is applied.
        other.hide();
        f.form->activateWindow();
        // A refresh that must not come gives nothing to wait for, so a fixed pause is allowed
        // before counting.
        QTest::qWait(100);
        QCOMPARE(f.broadcasts(), 2);
    }
};

// The tests create real widgets, so they need a full QApplication.
QTEST_MAIN(MainWindowTests)
#include "main_window_tests.moc"
