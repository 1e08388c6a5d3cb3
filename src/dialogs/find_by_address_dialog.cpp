// The search-by-address dialog: its controls, the check of its ranges and the refresh after it.
#include "dialogs/find_by_address_dialog.h"

#include "comm/scan_ranges.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace dialogs {

FindByAddressDialog::FindByAddressDialog(mainwindow::DeviceListWindow &window, comm::Exchange &exchange,
                                         common::MessageBoxes &boxes, InterfaceSource interfaces)
    : QDialog(&window.dialogParent(),
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      window_(window), exchange_(exchange), boxes_(boxes), interfaces_(std::move(interfaces)) {
    setObjectName(QStringLiteral("findByAddressDialog"));
    setWindowTitle(tr("Find by address"));
    QFont dialogFont = font();
    dialogFont.setPixelSize(11);
    setFont(dialogFont);

    promptLabel = new QLabel(tr("Addresses of price checkers that the broadcast does not reach (behind a router, "
                                "over a VPN): addresses, blocks such as 10.20.0.0/24 or ranges such as "
                                "10.20.0.1-10.20.0.40, separated by spaces."),
                             this);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setWordWrap(true);
    rangesEdit = new QLineEdit(this);
    rangesEdit->setObjectName(QStringLiteral("rangesEdit"));
    promptLabel->setBuddy(rangesEdit);
    noteLabel = new QLabel(tr("Every refresh until the program ends also asks these addresses, up to 4096 of them. "
                              "Leave the field empty to search by broadcast alone."),
                           this);
    noteLabel->setObjectName(QStringLiteral("noteLabel"));
    noteLabel->setWordWrap(true);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("findByAddressButtons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &FindByAddressDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(promptLabel);
    layout->addWidget(rangesEdit);
    layout->addWidget(noteLabel);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QStringList FindByAddressDialog::rangesOf(const QString &text) {
    return text.split(QRegularExpression(QStringLiteral("[\\s,;]+")), Qt::SkipEmptyParts);
}

void FindByAddressDialog::accept() {
    const comm::ScanRanges ranges =
        comm::parseScanRanges(rangesOf(rangesEdit->text()),
                              interfaces_ ? interfaces_() : QList<common::InterfaceAddress>());
    if (ranges.refused()) {
        boxes_.warning(windowTitle(), ranges.error + tr(".\rNothing was sent."));
        rangesEdit->setFocus();
        return;
    }
    accepted_ = ranges.addresses;
    acceptedText_ = rangesEdit->text().trimmed();
    QDialog::accept();
}

void FindByAddressDialog::openDialog() {
    int result = QDialog::Rejected;
    {
        const mainwindow::ScopedHold quiet = window_.suppressActivationRefresh();
        rangesEdit->setText(acceptedText_);
        rangesEdit->selectAll();
        rangesEdit->setFocus();
        result = exec();
    }
    if (result != QDialog::Accepted) return;
    exchange_.setScanAddresses(accepted_);
    window_.refresh();
}

}  // namespace dialogs
