// AutoIpDialog: controls, captions, the numbered run of new addresses and Cancel.
#include "dialogs/auto_ip_dialog.h"

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/tries.h"
#include "common/address_rules.h"
#include "common/network_fit.h"
#include "controls/ip_address_edit.h"
#include "dialogs/address_numbering.h"
#include "dialogs/auto_ip_preview.h"
#include "dialogs/first_field.h"
#include "dialogs/job_wait.h"
#include "dialogs/password_prompt.h"
#include "mainwindow/device_list_window.h"
#include "operations/address_moves_run.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <algorithm>

namespace dialogs {
namespace {

constexpr std::uint8_t LogInTries = comm::tries::LogIn;

// The command's name in the record of changes.
QString recordName() { return QStringLiteral("Auto IP"); }

}  // namespace

AutoIpDialog::AutoIpDialog(mainwindow::DeviceListWindow &main, comm::ModuleCommands &commands,
                           common::MessageBoxes &boxes, PasswordPrompt &passwords)
    : AddressDialog(main, commands, boxes, passwords, 322, 142) {
    setObjectName(QStringLiteral("autoIpDialog"));
    startAddressLabel = new QLabel(this);
    startAddressLabel->setObjectName(QStringLiteral("startAddressLabel"));
    QFont labelFont = font();
    labelFont.setPixelSize(13);
    startAddressLabel->setFont(labelFont);
    startAddressLabel->move(104, 18);
    // Created in tab order: the address, Cancel, Set.
    startAddressEdit = new controls::IpAddressEdit(this);
    startAddressEdit->setObjectName(QStringLiteral("startAddressEdit"));
    startAddressEdit->setGeometry(96, 40, 128, 20);
    startAddressEdit->setAddressText(QStringLiteral("0.0.0.0"));
    previewDialog = new AutoIpPreview(this);
    cancelButton = makeButton("cancelButton", 45, 80);
    setButton = makeButton("setButton", 197, 80);
    setButton->setDefault(true);
    setCancelButton(cancelButton);
    // One line between the address and the buttons, the room the dialog has.
    orderNote = new QLabel(this);
    orderNote->setObjectName(QStringLiteral("orderNote"));
    orderNote->setGeometry(4, 62, 306, 16);
    orderNote->setAlignment(Qt::AlignCenter);
    orderNote->hide();
    connect(setButton, &QPushButton::clicked, this, &AutoIpDialog::assignConsecutiveAddresses);
    connect(cancelButton, &QPushButton::clicked, this, &AutoIpDialog::cancel);
    setCaptions();
}

void AutoIpDialog::setCaptions() {
    setWindowTitle(tr("Set IP's for all Price Checkers"));
    startAddressLabel->setText(tr("Starting IP address:"));
    startAddressLabel->adjustSize();  // the label takes the width of its text
    cancelButton->setText(tr("&Cancel"));
    setButton->setText(tr("&Set"));
    orderNote->setText(tr("Numbers all listed, in the program's order"));
}

QList<int> AutoIpDialog::runRows() const {
    const QList<int> selected = main_.selectedRows();
    if (selected.size() >= 2) return selected.mid(0, MaxNumberedRows);
    QList<int> rows;
    const comm::DeviceTable &table = main_.table();
    for (int k = 1; k <= MaxNumberedRows && table.row(k).inUse(); ++k) rows << k;
    return rows;
}

void AutoIpDialog::openDialog() {
    const QList<int> rows = runRows();
    const bool chosen = main_.selectedRows().size() >= 2;
    orderNote->setText(chosen ? tr("%n selected price checkers, in the program's order", "", int(rows.size()))
                              : tr("Numbers all listed, in the program's order"));
    orderNote->setVisible(chosen || main_.listRearranged());
    // Offered from where the first of the run is now: the shop's network, not 0.0.0.0.
    if (!rows.isEmpty()) startAddressEdit->setAddressText(main_.table().row(rows.first()).ip);
    startInFirstField(startAddressEdit);
    exec();
}

void AutoIpDialog::assignConsecutiveAddresses() {
    if (running_) return;  // the exchange carries one request at a time
    const QString start = startAddressEdit->addressText();
    // The rows taking part, in table order (the list's order after the last refresh).
    const QList<int> rows = runRows();
    QStringList macs;
    QStringList presentIps;  // where each answers until it takes its new address
    QList<int> interfaces;   // where each was found: its new address is given there
    QList<bool> locked;      // its module's password is needed and not known
    QList<bool> byAddress;   // found by its address: given its address by its IP setting
    QStringList routers;     // as the refresh read them
    comm::ModulePasswords &passwords = exchange().modulePasswords();
    const comm::DeviceTable &table = main_.table();
    QSet<QString> leaving;  // every module of the run moves off its present address
    for (int k : rows) {
        macs << table.row(k).mac;
        presentIps << table.row(k).ip;
        interfaces << table.row(k).interfaceIndex;
        locked << (table.row(k).access == comm::ModuleAccess::PasswordNeeded && !passwords.of(table.row(k).mac));
        byAddress << (table.row(k).reached == comm::Reached::Address);
        routers << table.row(k).routerIp;
        leaving.insert(table.row(k).mac);
    }
    // The whole run is numbered and checked before anything is sent: never past .254, and past
    // every address that something outside the run holds.
    const Numbering numbering = numberAddresses(start, int(macs.size()), [&](const QString &address, int k) {
        return whyTaken(rows[k], address, leaving);
    });
    const QStringList &addresses = numbering.addresses;
    if (!common::isHostAddress(start) || !numbering.fits ||
        !std::all_of(addresses.begin(), addresses.end(), common::isHostAddress)) {
        boxes_.information(tr("Bad beginning price checker's IP"));
        return;
    }
    if (addresses.isEmpty()) {
        main_.refresh();
        done(QDialog::Accepted);
        return;
    }
    // DHCP gives a module its address again at its next restart: the run goes on only when the
    // user wants the new addresses for that long. A module keeping its address is not named.
    QStringList onDhcp;
    for (qsizetype k = 0; k < addresses.size(); ++k)
        if (table.row(rows[k]).status.addressSource == comm::AddressSource::Dhcp && addresses[k] != presentIps[k])
            onDhcp << PasswordPrompt::moduleName(presentIps[k], macs[k]);
    if (!onDhcp.isEmpty() &&
        !boxes_.question(windowTitle(), dhcpText(int(onDhcp.size())) + QStringLiteral("\n") +
                                            onDhcp.join(QStringLiteral("\n")) + QStringLiteral("\n\n") +
                                            tr("Give the price checkers these addresses anyway?")))
        return;  // nothing is sent
    {
        QList<AutoIpPreview::Move> preview;
        for (qsizetype k = 0; k < addresses.size(); ++k)
            preview << AutoIpPreview::Move{presentIps[k], macs[k], addresses[k]};
        if (!previewDialog->confirm(preview, numbering.passedOver)) return;  // nothing is sent
    }
    int moved = 0, tried = 0;
    {
        QScopedValueRollback<bool> run(running_, true);
        // One password, asked for before anything is sent, for every module that needs one.
        std::optional<QByteArray> toTry;
        if (locked.contains(true)) {
            toTry = passwords_.askForMany(this);
            if (!toTry) return;
        }
        const comm::PasswordToTry trying(passwords, toTry);
        QStringList skipped;
        QList<bool> opened(addresses.size(), true);
        for (qsizetype k = 0; k < addresses.size(); ++k) {
            // The assign carries the password of a module that has one: it is tried with a log-in first.
            if (!locked[k]) continue;
            const comm::ReplyStatus logIn = waitForJob(commands_.logIn(presentIps[k], macs[k], LogInTries));
            if (logIn == comm::ReplyStatus::NotSent) return;  // the program is closing
            if (logIn != comm::ReplyStatus::Accepted) {
                skipped << PasswordPrompt::moduleName(presentIps[k], macs[k]);
                opened[k] = false;
            }
        }
        // The networks of the modules found by their address, before anything is changed.
        QList<operations::AddressMove> moves;
        QStringList outside;
        for (qsizetype k = 0; k < addresses.size(); ++k) {
            if (!opened[k]) continue;
            const operations::AddressMove move{presentIps[k], macs[k], addresses[k], interfaces[k], byAddress[k],
                                               routers[k],    {}};
            const operations::MoveCheck check = waitForJob(operations::checkMove(commands_, move));
            if (check.status == comm::ReplyStatus::NotSent) return;  // the program is closing
            if (check.status != comm::ReplyStatus::Accepted || check.verdict.refused()) {
                boxes_.information(check.message());
                return;
            }
            if (!check.verdict.reason.isEmpty()) outside << check.verdict.reason;
            moves << operations::AddressMove{move.presentIp,      move.mac,     move.newIp, move.interfaceIndex,
                                             move.foundByAddress, check.router, check.mask};
        }
        if (!outside.isEmpty() &&
            !boxes_.question(windowTitle(), outside.join(QStringLiteral("\n")) + QStringLiteral("\n\n") +
                                                tr("Give the price checkers these addresses anyway?")))
            return;
        // Together, but for a module whose new address another still holds: it waits for that
        // one. Every failure is told at the end, in one box, each with its message.
        QStringList failures(moves.size());
        tried = int(moves.size());
        const bool ran = waitForJob(
            operations::runAddressMoves(commands_, moves, [&](int index, const operations::MoveResult &result) {
                const operations::AddressMove &move = moves[index];
                recordMove(recordName(), move.mac, move.presentIp, move.newIp, result.moved(), result.message);
                if (result.moved())
                    ++moved;
                else
                    failures[index] = PasswordPrompt::moduleFailure(move.presentIp, move.mac, result.message);
            }));
        if (!ran) return;  // the program is closing
        failures.removeAll(QString());
        const QString sentence = doneText(moved, int(addresses.size()), int(skipped.size()));
        if (!failures.isEmpty()) {
            boxes_.information(tr("These price checkers were not given their new address:") + QLatin1Char('\r') +
                               failures.join(QLatin1Char('\r')));
            main_.refresh();
            main_.tellDone(sentence);
            return;
        }
        if (!skipped.isEmpty()) boxes_.information(PasswordPrompt::skippedText(skipped));
        main_.refresh();  // the dialog stays on the screen until the list is rebuilt
        main_.tellDone(sentence);
    }
    done(QDialog::Accepted);
}

QString AutoIpDialog::doneText(int moved, int count, int locked) {
    QString text = tr("Auto IP: %1 of %2 given their new address").arg(moved).arg(count);
    if (locked > 0) text += tr(", %n with a password not known", "", locked);
    return text;
}

QString AutoIpDialog::dhcpText(int count) {
    return tr("%n of these price checkers take their address from DHCP: they keep a new address only until "
              "their next restart, when the DHCP server gives them one again:",
              "", count);
}

void AutoIpDialog::cancel() {
    if (running_) return;
    done(QDialog::Rejected);
    main_.dialogParent().update();
}

}  // namespace dialogs
