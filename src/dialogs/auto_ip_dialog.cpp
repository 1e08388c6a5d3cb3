// AutoIpDialog: controls, captions, the numbered run of new addresses and Cancel.
#include "dialogs/auto_ip_dialog.h"

#include "comm/exchange.h"
#include "comm/module_commands.h"
#include "comm/tries.h"
#include "common/address_rules.h"
#include "common/network_fit.h"
#include "controls/ip_address_edit.h"
#include "dialogs/address_numbering.h"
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

void AutoIpDialog::openDialog() {
    orderNote->setVisible(main_.listRearranged());
    exec();
}

void AutoIpDialog::assignConsecutiveAddresses() {
    if (running_) return;  // the exchange carries one request at a time
    const QString start = startAddressEdit->addressText();
    // The rows taking part, in table order (the list's order after the last refresh).
    QStringList macs;
    QStringList presentIps;  // where each answers until it takes its new address
    QList<int> interfaces;   // where each was found: its new address is given there
    QList<bool> locked;      // its module's password is needed and not known
    QList<bool> byAddress;   // found by its address: given its address by its IP setting
    QStringList routers;     // as the refresh read them
    comm::ModulePasswords &passwords = exchange().modulePasswords();
    const comm::DeviceTable &table = main_.table();
    for (int k = 1; k <= MaxNumberedRows && table.row(k).inUse(); ++k) {
        macs << table.row(k).mac;
        presentIps << table.row(k).ip;
        interfaces << table.row(k).interfaceIndex;
        locked << (table.row(k).access == comm::ModuleAccess::PasswordNeeded && !passwords.of(table.row(k).mac));
        byAddress << (table.row(k).reached == comm::Reached::Address);
        routers << table.row(k).routerIp;
    }
    const QStringList addresses = numberedAddresses(start, int(macs.size()));
    // The whole run is checked before anything is sent: the last octet wraps, so a run
    // may reach a.b.c.255 or a.b.c.0, addresses no price checker can be reached at.
    if (!common::isHostAddress(start) || !std::all_of(addresses.begin(), addresses.end(), common::isHostAddress)) {
        boxes_.information(tr("Bad beginning price checker's IP"));
        return;
    }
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
        const bool ran = waitForJob(
            operations::runAddressMoves(commands_, moves, [&](int index, const operations::MoveResult &result) {
                if (!result.moved())
                    failures[index] =
                        PasswordPrompt::moduleFailure(moves[index].presentIp, moves[index].mac, result.message);
            }));
        if (!ran) return;  // the program is closing
        failures.removeAll(QString());
        if (!failures.isEmpty()) {
            boxes_.information(tr("These price checkers were not given their new address:") + QLatin1Char('\r') +
                               failures.join(QLatin1Char('\r')));
            main_.refresh();
            return;
        }
        if (!skipped.isEmpty()) boxes_.information(PasswordPrompt::skippedText(skipped));
        main_.refresh();  // the dialog stays on the screen until the list is rebuilt
    }
    done(QDialog::Accepted);
}

void AutoIpDialog::cancel() {
    if (running_) return;
    done(QDialog::Rejected);
    main_.dialogParent().update();
}

}  // namespace dialogs
