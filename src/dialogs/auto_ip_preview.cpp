// AutoIpPreview: the list of moves and passed-over addresses, merged in address order.
#include "dialogs/auto_ip_preview.h"

#include "common/dotted_quad.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dialogs {

AutoIpPreview::AutoIpPreview(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("autoIpPreview"));
    setWindowTitle(tr("Auto IP: new addresses"));
    summary = new QLabel(this);
    summary->setObjectName(QStringLiteral("previewSummary"));
    summary->setWordWrap(true);
    moveList = new QTreeWidget(this);
    moveList->setObjectName(QStringLiteral("previewMoves"));
    moveList->setRootIsDecorated(false);
    moveList->setSelectionMode(QAbstractItemView::NoSelection);
    moveList->setHeaderLabels({tr("Price Checker's IP"), tr("MAC"), tr("New IP"), tr("Note")});
    auto *buttons = new QDialogButtonBox(this);
    startButton = buttons->addButton(tr("Start"), QDialogButtonBox::AcceptRole);
    startButton->setObjectName(QStringLiteral("startButton"));
    cancelButton = buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    startButton->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(moveList);
    layout->addWidget(buttons);
    resize(560, 360);
}

bool AutoIpPreview::confirm(const QList<Move> &moves, const QList<PassedOver> &passedOver) {
    moveList->clear();
    // The numbering goes up by one address at a time: its order is the addresses' order.
    struct Entry {
        std::uint32_t address;
        QTreeWidgetItem *item;
    };
    QList<Entry> entries;
    const auto valueOf = [](const QString &ip) { return common::parseDottedQuad(ip).value_or(0); };
    for (const Move &move : moves)
        entries << Entry{valueOf(move.newIp), new QTreeWidgetItem({move.presentIp, move.mac, move.newIp, QString()})};
    for (const PassedOver &passed : passedOver) {
        auto *item =
            new QTreeWidgetItem({QString(), QString(), passed.address, tr("passed over: %1").arg(passed.reason)});
        for (int column = 0; column < 4; ++column)
            item->setForeground(column, palette().brush(QPalette::Disabled, QPalette::Text));
        entries << Entry{valueOf(passed.address), item};
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry &a, const Entry &b) { return a.address < b.address; });
    for (const Entry &entry : entries) moveList->addTopLevelItem(entry.item);
    for (int column = 0; column < 4; ++column) moveList->resizeColumnToContents(column);
    // Wide enough for every note whole, as far as the screen allows.
    int columns = moveList->frameWidth() * 2 + moveList->verticalScrollBar()->sizeHint().width();
    for (int column = 0; column < 4; ++column) columns += moveList->columnWidth(column);
    const int margins = width() - moveList->width();
    const QRect screen = parentWidget() && parentWidget()->screen() ? parentWidget()->screen()->availableGeometry()
                                                                    : QRect(0, 0, 1024, 768);
    resize(std::clamp(columns + margins, 560, screen.width() * 9 / 10), height());
    summary->setText(
        passedOver.isEmpty()
            ? tr("Price checkers to number: %1").arg(moves.size())
            : tr("Price checkers to number: %1; addresses passed over: %2").arg(moves.size()).arg(passedOver.size()));
    startButton->setFocus();
    return exec() == QDialog::Accepted;
}

}  // namespace dialogs
