// Price checkers whose module has a password, over fake endpoints with pcsim's device model
// (support/fake_shop.h): the password dialog, the list's mark, the opening that asks for the
// password, "&Change IP" carrying it, the commands for many that ask once and skip what it does
// not open; the password is shown, exported and kept nowhere.
#include "controls/ip_address_edit.h"
#include "dialogs/auto_ip_preview.h"
#include "dialogs/modal_steps.h"
#include "dialogs/password_dialog.h"
#include "dialogs/password_prompt.h"
#include "mainwindow/list_export.h"
#include "settings_fixture.h"
#include "support/main_window_controls.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>

using namespace testsupport;

namespace {

const QByteArray Secret = "s3cret!";

Checker withPassword(const QString &ip, const QString &password = QString::fromLatin1(Secret)) {
    Checker c = checker(ip);
    c.password = password;
    return c;
}

Checker busy(const QString &ip) {
    Checker c = checker(ip);
    c.replies = {{"L", "R"}};
    return c;
}

// Answers the password questions in turn; an empty answer is Cancel.
struct Answers {
    QList<QByteArray> given;
    QStringList prompts;  // what each question said
    dialogs::PasswordPrompt::Question question() {
        return [this](QWidget *, const QString &prompt) -> std::optional<QByteArray> {
            prompts << prompt;
            if (given.isEmpty() || given.first().isEmpty()) return std::nullopt;
            return given.takeFirst();
        };
    }
};

// The module commands sent to `ip` that carry a password or a setting.
QList<QByteArray> logInsTo(const SettingsFixture &f, const QString &ip) {
    QList<QByteArray> sent;
    for (const QByteArray &data : f.commandsTo(ip))
        if (data.startsWith('L')) sent << data;
    return sent;
}

}  // namespace

class PasswordTests : public QObject {
    Q_OBJECT
private slots:
    // Masked, at most 8 characters, OK and Cancel, and the line on what a write does.
    void passwordDialog() {
        dialogs::PasswordDialog dialog(nullptr, "The price checker 192.168.1.7 is protected by a password:");
        QCOMPARE(dialog.windowTitle(), QString("Price checker's password"));
        QCOMPARE(dialog.passwordEdit->echoMode(), QLineEdit::Password);
        QCOMPARE(dialog.passwordEdit->maxLength(), 8);
        QCOMPARE(dialog.writeNote->text(), QString("A write leaves the price checker without a password."));
        QVERIFY(dialog.buttons->button(QDialogButtonBox::Ok) && dialog.buttons->button(QDialogButtonBox::Cancel));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.passwordEdit, QString::fromLatin1(Secret) + "toolong");
        QCOMPARE(dialog.password(), Secret + "t");  // the first 8
        QVERIFY(!dialog.passwordEdit->displayText().contains("s3cret"));
        const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR");
        if (!dir.isEmpty()) QVERIFY(dialog.grab().save(dir + "/password-dialog.png"));
        dialog.buttons->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // A module that refuses the empty log-in has a mark and a status of its own, beside a busy
    // one and one that answers; no box is shown during the refresh.
    void listShowsThePasswordAndBusyMarks() {
        SettingsFixture f({checker("192.168.1.22"), withPassword("192.168.1.21"), busy("192.168.1.20")});
        QVERIFY(f.boxes.shown.isEmpty());
        QStringList statuses;
        for (const devicelist::ListedDevice &device : f.mainWindow.listModel().devices())
            statuses << devicelist::statusText(device.status);
        QCOMPARE(statuses, (QStringList{"ok", "password", "busy"}));
        const MainWindowControls list = f.controls();
        QVERIFY(!list.itemMarked(0) && list.itemMarked(1) && list.itemMarked(2));
        QVERIFY(list.itemMark(1).pixmap(16).toImage() != list.itemMark(2).pixmap(16).toImage());
        QCOMPARE(list.statusLine->text(), QString("3 price checkers, 1 busy, 1 with a password"));
        const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR");
        if (!dir.isEmpty()) {
            f.mainWindow.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f.mainWindow));
            QVERIFY(f.mainWindow.grab().save(dir + "/list-with-marks.png"));
        }
    }

    // Opening it asks for its password: a wrong one is said so and asked again; the right one
    // opens the dialog filled from the module, and its write leaves the module without one.
    // Cancel sends nothing.
    void openingAsksForThePassword_data() {
        QTest::addColumn<QList<QByteArray>>("answers");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QList<QByteArray>>("logIns");  // sent before the dialog opens or the asking ends
        QTest::addColumn<bool>("opens");
        QTest::newRow("right at once") << QList<QByteArray>{Secret} << QStringList{} << QList<QByteArray>{"L" + Secret}
                                       << true;
        QTest::newRow("wrong, then right")
            << QList<QByteArray>{"guess", Secret} << QStringList{"No access - probably incorrect password"}
            << QList<QByteArray>{"Lguess", "Lguess", "Lguess", "L" + Secret} << true;
        QTest::newRow("cancel") << QList<QByteArray>{""} << QStringList{} << QList<QByteArray>{} << false;
        QTest::newRow("wrong, then cancel")
            << QList<QByteArray>{"guess", ""} << QStringList{"No access - probably incorrect password"}
            << QList<QByteArray>{"Lguess", "Lguess", "Lguess"} << false;
    }
    void openingAsksForThePassword() {
        QFETCH(QList<QByteArray>, answers);
        QFETCH(QStringList, messages);
        QFETCH(QList<QByteArray>, logIns);
        QFETCH(bool, opens);
        Checker locked = withPassword("192.168.1.21");
        locked.server = "192.168.1.3";
        SettingsFixture f({checker("192.168.1.22"), locked});
        Answers question{answers, {}};
        f.passwordPrompt.setQuestion(question.question());
        QCOMPARE(f.listed().at(1), locked.ip);
        dialogs::SettingsDialog &d = f.settingsDialog;
        const bool opened = whileModal(
            &d, [&] { f.doubleClick(1); },
            [&] {
                QCOMPARE(logInsTo(f, locked.ip).mid(0, logIns.size()), logIns);
                QCOMPARE(d.serverEdit->addressText(), QString("192.168.1.3"));
                QCOMPARE(d.maskEdit->addressText(), QString("255.255.255.0"));
                d.setButton->click();
                QVERIFY(!d.isVisible());
            });
        QCOMPARE(opened, opens);
        QCOMPARE(f.boxes.texts(), messages);
        QVERIFY(question.prompts.first().contains(locked.ip));
        if (!opens) {
            QCOMPARE(logInsTo(f, locked.ip), logIns);
            QCOMPARE(f.refreshes(), 0);
            return;
        }
        // The write logged in with the password, and left the module without one: the refresh
        // after it is let in with the empty log-in, and the password is no longer kept.
        QVERIFY(f.commandsTo(locked.ip).contains("SPW"));
        QVERIFY(!f.exchange.modulePasswords().of(locked.mac));
        QCOMPARE(f.mainWindow.listModel().device(1).status, devicelist::DeviceStatus::Ok);
    }

    // Change IP asks the same way, and the assign broadcast carries the password.
    void changeIpCarriesThePassword() {
        const Checker locked = withPassword("192.168.1.21");
        SettingsFixture f({locked});
        Answers question{{"guess", Secret}, {}};
        f.passwordPrompt.setQuestion(question.question());
        f.focus(0);
        QVERIFY(whileModal(
            &f.changeIpDialog, [&] { f.controls().changeIpButton->click(); },
            [&] {
                f.changeIpDialog.addressEdit->setAddressText("192.168.1.77");
                f.changeIpDialog.setButton->click();
            }));
        QCOMPARE(f.boxes.texts(), QStringList{"No access - probably incorrect password"});
        // Answered "A" at every try, as a module that took it answers.
        QCOMPARE(f.assigns(), QList<QByteArray>(5, "A" + locked.mac.toLatin1() + "/" + Secret + "/192.168.1.77"));
        QVERIFY(f.shop->find("192.168.1.77"));
        QCOMPARE(f.listed(), QStringList{"192.168.1.77"});
    }

    // The commands for many ask once, before anything is sent, for a password to try on every
    // module that refuses the empty log-in; one it does not open is skipped and named at the end.
    void setAllAsksOnceAndSkipsWhatItDoesNotOpen() {
        const Checker open = checker("192.168.1.23"), first = withPassword("192.168.1.22"),
                      other = withPassword("192.168.1.21", "other");
        SettingsFixture f({open, first, other});
        Answers question{{Secret}, {}};
        f.passwordPrompt.setQuestion(question.question());
        dialogs::SettingsDialog &d = f.settingsDialog;
        QVERIFY(whileModal(
            &d, [&] { f.controls().setAllButton->click(); },
            [&] {
                QVERIFY(f.module->sent.isEmpty());
                d.serverEdit->setAddressText("10.0.0.2");
                d.writeMaskCheck->setChecked(false);
                d.writeRouterCheck->setChecked(false);
                d.setButton->click();
            }));
        QCOMPARE(question.prompts.size(), 1);
        QCOMPARE(f.boxes.texts(),
                 QStringList{dialogs::PasswordPrompt::skippedText({"192.168.1.21 (" + other.mac + ")"})});
        for (const Checker &c : {open, first}) QVERIFY(f.commandsTo(c.ip).contains("SDI10.0.0.2"));
        QVERIFY(!f.commandsTo(other.ip).contains("SDI10.0.0.2"));
    }

    void setAllCancelledSendsNothing() {
        SettingsFixture f({checker("192.168.1.23"), withPassword("192.168.1.22")});
        Answers question{{""}, {}};
        f.passwordPrompt.setQuestion(question.question());
        QVERIFY(whileModal(
            &f.settingsDialog, [&] { f.controls().setAllButton->click(); },
            [&] {
                f.settingsDialog.serverEdit->setAddressText("10.0.0.2");
                f.settingsDialog.writeMaskCheck->setChecked(false);
                f.settingsDialog.writeRouterCheck->setChecked(false);
                f.settingsDialog.setButton->click();
                QVERIFY(f.settingsDialog.isVisible());
            }));
        QCOMPARE(question.prompts.size(), 1);
        QVERIFY(f.module->sent.isEmpty());
    }

    void autoIpCarriesThePasswordAndSkipsWhatItDoesNotOpen() {
        const Checker open = checker("192.168.1.23"), locked = withPassword("192.168.1.22"),
                      other = withPassword("192.168.1.21", "other");
        SettingsFixture f({open, locked, other});
        StartWhenPreviewed previewed(f.autoIpDialog.previewDialog, f.autoIpDialog.previewDialog->startButton);
        Answers question{{Secret}, {}};
        f.passwordPrompt.setQuestion(question.question());
        QVERIFY(whileModal(
            &f.autoIpDialog, [&] { f.controls().autoIpButton->click(); },
            [&] {
                f.autoIpDialog.startAddressEdit->setAddressText("192.168.1.50");
                f.autoIpDialog.setButton->click();
            }));
        QCOMPARE(question.prompts.size(), 1);
        // Each opened module its own assigns (the modules' turns may interleave), none for the other.
        QList<QByteArray> assigns = f.assigns(),
                          expected = QList<QByteArray>(5, "A" + open.mac.toLatin1() + "//192.168.1.50") +
                                     QList<QByteArray>(5, "A" + locked.mac.toLatin1() + "/" + Secret + "/192.168.1.51");
        std::sort(assigns.begin(), assigns.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(assigns, expected);
        QCOMPARE(f.boxes.texts(),
                 QStringList{dialogs::PasswordPrompt::skippedText({"192.168.1.21 (" + other.mac + ")"})});
    }

    // Nothing the program shows, copies or saves holds the password: not the boxes, not the
    // list's Copy line or its saved CSV, not the password dialog's entry.
    void thePasswordIsShownAndExportedNowhere() {
        const Checker locked = withPassword("192.168.1.21");
        SettingsFixture f({locked, withPassword("192.168.1.22", "other")});
        Answers question{{"guess", Secret}, {}};
        f.passwordPrompt.setQuestion(question.question());
        QVERIFY(whileModal(
            &f.settingsDialog, [&] { f.doubleClick(1); }, [] {}));
        QVERIFY(f.exchange.modulePasswords().of(locked.mac));
        QTemporaryDir dir;
        const QString saved = dir.filePath("list.csv");
        f.mainWindow.listExport().setFileChooser([&](QWidget *) { return saved; });
        f.mainWindow.listExport().saveList();
        f.focus(0);
        f.mainWindow.listExport().copySelected();
        QFile csv(saved);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray exported = csv.readAll() + QGuiApplication::clipboard()->text().toUtf8();
        QVERIFY(exported.contains("192.168.1.21"));
        for (const QByteArray &password : {Secret, QByteArray("guess")}) {
            QVERIFY(!exported.contains(password));
            for (const QString &text : f.boxes.texts() + question.prompts) QVERIFY(!text.contains(password));
        }
    }
};

QTEST_MAIN(PasswordTests)
#include "password_tests.moc"
