// The window and every dialog in Polish: each label's, button's, check box's and radio button's
// text fits its control (font metrics against the rectangle the style draws the text in), the
// accelerators of a window are unique, and the texts are the translation's. With
// PCC_SCREENSHOT_DIR set, a picture of each is saved there.
#include "settings_fixture.h"

#include "app/translations.h"
#include "common/widget_message_boxes.h"
#include "dialogs/find_by_address_dialog.h"
#include "dialogs/password_dialog.h"
#include "dialogs/password_prompt.h"
#include "dialogs/plan_dialog.h"
#include "dialogs/radio_group.h"
#include "mainwindow/find_bar.h"
#include "mainwindow/main_menu.h"
#include "support/main_window_controls.h"
#include "support/refreshed.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>

using namespace testsupport;

namespace {

// The text as drawn: "&&" is an ampersand, "&x" underlines x.
QString shownText(const QString &text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

// The accelerator letter of a text, lower case; null without one.
QChar accelerator(const QString &text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return text[i + 1].toLower();
        ++i;
    }
    return {};
}

int widestLine(const QWidget *control, const QString &text) {
    int widest = 0;
    for (const QString &line : shownText(text).split(u'\n'))
        widest = qMax(widest, control->fontMetrics().horizontalAdvance(line));
    return widest;
}

// The room a button's style leaves its text: beside the check box's or radio button's mark,
// inside the push button's bevel.
int textRoom(const QAbstractButton *button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button)) element = QStyle::SE_CheckBoxContents;
    if (qobject_cast<const QRadioButton *>(button)) element = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(element, &option, button).width();
}

int textRoom(const QLabel *label) {
    return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
}

// Every shown text of `window` that is wider than its control, and every accelerator used
// twice, as "objectName: text (needs N px, has M)".
QStringList misfits(const QWidget *window) {
    QStringList found;
    QHash<QChar, QString> accelerators;
    const auto check = [&](const QWidget *control, const QString &text, int room) {
        if (text.isEmpty()) return;
        if (const int needed = widestLine(control, text); needed > room)
            found << QStringLiteral("%1: %2 (needs %3 px, has %4)")
                         .arg(control->objectName(), text)
                         .arg(needed)
                         .arg(room);
        if (const QChar key = accelerator(text); !key.isNull()) {
            if (accelerators.contains(key))
                found << QStringLiteral("accelerator %1 twice: %2 and %3").arg(key, accelerators[key], text);
            accelerators.insert(key, text);
        }
    };
    for (const QWidget *control : window->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(window)) continue;
        if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->wordWrap()) {
            check(label, label->text(), textRoom(label));
        } else if (label) {
            // A wrapped text must fit in the label's height at its width.
            if (const int needed = label->heightForWidth(label->width()); needed > label->height())
                found << QStringLiteral("%1: %2 (needs %3 px of height, has %4)")
                             .arg(label->objectName(), label->text())
                             .arg(needed)
                             .arg(label->height());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(control))
            check(button, button->text(), textRoom(button));
    }
    // A menu bar sizes its titles itself; their accelerators share the window's letters.
    for (const QMenuBar *bar : window->findChildren<QMenuBar *>())
        for (const QAction *menu : bar->actions()) check(bar, menu->text(), std::numeric_limits<int>::max());
    return found;
}

void expectFitsAndSave(QWidget *window, const QString &screenshotName) {
    const QStringList wrong = misfits(window);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("\n"))));
    const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR");
    if (!dir.isEmpty()) QVERIFY(window->grab().save(dir + "/" + screenshotName));
}

// A shop whose every price checker answers: the settings dialog opens for all of them.
const QList<Checker> Shop{checker("192.168.1.20", '2', true), checker("192.168.1.21"), checker("192.168.1.22", '1')};

}  // namespace

class PolishFitTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // As main() does for the window under a Polish system, before any widget is made.
        const QStringList loaded = app::installTranslations(*qApp, QLocale(QLocale::Polish, QLocale::Poland));
        QVERIFY2(!loaded.isEmpty(), "the program's Polish translation is not in its resources");
        qtTranslated_ = loaded.size() == 2;
    }

    void mainWindowWithItsStatusLine() {
        QList<Checker> shop = Shop;
        shop << checker("192.168.1.19");  // listed last: the types above it are asked
        shop.last().answers = false;
        SettingsFixture f(shop);
        f.mainWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow));
        QTRY_COMPARE(f.refreshes(), 1);  // the first activation
        waitForRefresh(f.mainWindow);
        const MainWindowControls ui = f.controls();
        QCOMPARE(ui.refreshButton->text(), QString("&Odśwież"));
        QCOMPARE(ui.statusLine->text(), QString("4 sprawdzarki cen, 1 nie odpowiada"));
        expectFitsAndSave(&f.mainWindow, "pl-main-window.png");
    }

    // Grown, sorted by server and narrowed by the find: the texts still fit, the find's too.
    void mainWindowMaximisedSortedAndFound() {
        SettingsFixture f(Shop);
        f.mainWindow.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow));
        QTRY_VERIFY(f.mainWindow.width() > 700);
        QTRY_VERIFY(!f.mainWindow.refreshing());
        const MainWindowControls ui = f.controls();
        QCOMPARE(f.mainWindow.mainMenu->fileMenu->title(), QString("&Plik"));
        expectFitsAndSave(&f.mainWindow, "pl-main-maximised.png");
        ui.deviceList->sortByColumn(devicelist::DeviceListModel::ServerColumn, Qt::DescendingOrder);
        expectFitsAndSave(&f.mainWindow, "pl-main-sorted.png");
        f.mainWindow.findBar->open();
        f.mainWindow.findBar->findEdit->setText("2.5.21");  // a MAC fragment: 192.168.1.21 only
        QCOMPARE(f.mainWindow.findBar->findLabel->text(), QString("Szukaj:"));
        QCOMPARE(ui.itemCount(), 1);
        expectFitsAndSave(&f.mainWindow, "pl-main-filtered.png");
    }

    void settingsDialog_data() {
        QTest::addColumn<bool>("forAll");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("one price checker") << false << "pl-settings-one.png";
        QTest::newRow("all price checkers") << true << "pl-settings-all.png";
    }
    void settingsDialog() {
        QFETCH(bool, forAll);
        QFETCH(QString, screenshot);
        SettingsFixture f(Shop);
        f.mainWindow.show();
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d,
            [&] {
                f.focus(2);  // the three-line model, listed last: its display modes are shown
                (forAll ? f.controls().setAllButton : f.controls().setButton)->click();
            },
            [&] {
                QVERIFY(d.writeMaskCheck->isVisible() == forAll);
                QVERIFY(d.modeGroup->isVisible());
                QCOMPARE(d.cancelButton->text(), QString("&Anuluj"));
                expectFitsAndSave(&d, screenshot);
            }));
    }

    // For a module found by its address, the dialog also says that the router must still reach it.
    void changeIpDialog_data() {
        QTest::addColumn<bool>("behindRouter");
        QTest::addColumn<QString>("screenshot");
        QTest::newRow("found by broadcast") << false << "pl-change-ip.png";
        QTest::newRow("found by its address") << true << "pl-change-ip-routed.png";
    }
    void changeIpDialog() {
        QFETCH(bool, behindRouter);
        QFETCH(QString, screenshot);
        SettingsFixture f(Shop);
        if (behindRouter) {
            f.shop = std::make_unique<FakeShop>(*f.module, *f.checker, QList<Checker>{checker("10.20.0.5")});
            f.shop->answerDiscovery({});
            f.exchange.setScanAddresses({0x0A140005u});
            testsupport::refreshed(f.mainWindow);
        }
        f.mainWindow.show();
        QVERIFY(whileModal(
            &f.changeIpDialog,
            [&] {
                f.focus(0);
                f.controls().changeIpButton->click();
            },
            [&] {
                QCOMPARE(f.changeIpDialog.windowTitle(), QString("Zmiana IP"));
                QCOMPARE(f.changeIpDialog.routedNote->isVisible(), behindRouter);
                expectFitsAndSave(&f.changeIpDialog, screenshot);
            }));
    }

    void autoIpDialog() {
        SettingsFixture f(Shop);
        f.mainWindow.show();
        // Sorted: the dialog's note on the order is shown too.
        f.controls().deviceList->sortByColumn(devicelist::DeviceListModel::IpColumn, Qt::AscendingOrder);
        QVERIFY(whileModal(
            &f.autoIpDialog, [&] { f.controls().autoIpButton->click(); },
            [&] {
                QCOMPARE(f.autoIpDialog.startAddressLabel->text(), QString("Początkowy adres IP:"));
                QVERIFY(f.autoIpDialog.orderNote->isVisible());
                expectFitsAndSave(&f.autoIpDialog, "pl-auto-ip.png");
            }));
    }

    void findByAddressDialog() {
        SettingsFixture f(Shop);
        f.mainWindow.show();
        QVERIFY(whileModal(
            &f.findByAddressDialog, [&] { f.mainWindow.findByAddressAction->trigger(); },
            [&] {
                QCOMPARE(f.findByAddressDialog.windowTitle(), QString("Wyszukiwanie po adresie"));
                QCOMPARE(f.mainWindow.findByAddressAction->text(), QString("Znajdź po adresie..."));
                expectFitsAndSave(&f.findByAddressDialog, "pl-find-by-address.png");
            }));
    }

    void planPreview() {
        SettingsFixture f(Shop);
        f.mainWindow.show();
        QTemporaryDir dir;
        QFile plan(dir.filePath("plan.csv"));
        QVERIFY(plan.open(QIODevice::WriteOnly));
        plan.write("mac,ip,server_ip,label\n"
                   "0.36.119.2.5.20,192.168.1.30,,Kasa 1\n"
                   "0.36.119.2.5.21,,192.168.1.2,Wejście\n"
                   "0.36.119.2.5.22,,192.168.1.5,Nabiał\n"
                   "0.36.119.2.5.99,,,Magazyn\n");
        plan.close();
        f.planDialog.setCollectionWindowMs(SettingsFixture::CollectionMs);
        f.planDialog.setPlanChooser([&](QWidget *) { return plan.fileName(); });
        QVERIFY(whileModal(
            &f.planDialog, [&] { f.mainWindow.applyPlanAction->trigger(); },
            [&] {
                QCOMPARE(f.planDialog.progressLabel->text(), QString("Zaznacz wiersze do wykonania i naciśnij Start."));
                expectFitsAndSave(&f.planDialog, "pl-plan.png");
                f.planDialog.cancelButton->click();
            }));
    }

    void passwordDialog() {
        SettingsFixture f(Shop);
        dialogs::PasswordDialog dialog(&f.mainWindow,
                                       dialogs::PasswordPrompt::tr("The price checker %1 is protected by a password:")
                                           .arg("192.168.1.20"));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QString("Hasło sprawdzarki cen"));
        QCOMPARE(dialog.promptLabel->text(), QString("Sprawdzarka cen 192.168.1.20 jest chroniona hasłem:"));
        // The wrapped lines fit the dialog's width.
        for (const QLabel *label : {dialog.promptLabel, dialog.writeNote})
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
        expectFitsAndSave(&dialog, "pl-password.png");
    }

    void messageBox() {
        SettingsFixture f(Shop);
        f.mainWindow.show();
        common::WidgetMessageBoxes boxes;
        QMessageBox *shown = nullptr;
        QTimer watch;  // looks at every pass of the box's event loop
        connect(&watch, &QTimer::timeout, this, [&] {
            shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!shown) return;
            watch.stop();
            QVERIFY(shown->text().startsWith("Niektóre ustawienia są nieprawidłowe."));
            // Qt's own buttons speak Polish where Qt's translation is at hand.
            if (qtTranslated_) QCOMPARE(shown->button(QMessageBox::No)->text(), QString("&Nie"));
            expectFitsAndSave(shown, "pl-message-box.png");
            shown->button(QMessageBox::No)->click();
        });
        watch.start(0);
        QVERIFY(
            !boxes.question(dialogs::SettingsDialog::tr("Error"),
                            dialogs::SettingsDialog::tr("Some settings are invalid. Do you want to solve this problem "
                                                        "by return to default factory settings?")));
        QVERIFY(shown);
    }

private:
    bool qtTranslated_ = false;
};

QTEST_MAIN(PolishFitTests)
#include "polish_fit_tests.moc"
