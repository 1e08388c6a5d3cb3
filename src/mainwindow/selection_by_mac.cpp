// What the user chose is noted by MAC on every change; a reset of the list's model clears the
// selection model without a signal, and the noted MACs are given back after it.
#include "mainwindow/selection_by_mac.h"

#include <QItemSelectionModel>

namespace mainwindow {

SelectionByMac::SelectionByMac(QItemSelectionModel &selection, MacOf macOf, ItemOf itemOf)
    : QObject(&selection), selection_(selection), macOf_(std::move(macOf)), itemOf_(std::move(itemOf)) {
    connect(&selection_, &QItemSelectionModel::selectionChanged, this, &SelectionByMac::remember);
    connect(&selection_, &QItemSelectionModel::currentChanged, this, &SelectionByMac::remember);
    // Connected after the selection model's own reset, which runs first and forgets every item.
    connect(selection_.model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { rebuilding_ = true; });
    connect(selection_.model(), &QAbstractItemModel::modelReset, this, &SelectionByMac::restore);
}

void SelectionByMac::setMoreRowsToCome(bool more) {
    moreRowsToCome_ = more;
    // Complete: what the list shows chosen is all there is.
    if (!more) remember();
}

void SelectionByMac::remember() {
    if (rebuilding_) return;
    QStringList selected;
    for (const QModelIndex &item : selection_.selectedRows()) {
        const QString mac = macOf_(item);
        if (!mac.isEmpty() && !selected.contains(mac)) selected << mac;
    }
    QSet<QString> shown(selected.cbegin(), selected.cend());
    // A price checker chosen before the refresh and not found again yet stays chosen.
    const auto waiting = [this](const QString &mac) { return moreRowsToCome_ && !shown_.contains(mac); };
    for (const QString &mac : std::as_const(selected_))
        if (waiting(mac) && !selected.contains(mac)) selected << mac;
    const QString current = macOf_(selection_.currentIndex());
    if (!current.isEmpty()) {
        current_ = current;
        shown << current;
    } else if (!waiting(current_)) {
        current_.clear();
    }
    selected_ = selected;
    shown_ = shown;
}

void SelectionByMac::restore() {
    QItemSelection items;
    QStringList kept;
    shown_.clear();
    for (const QString &mac : std::as_const(selected_)) {
        const QModelIndex item = itemOf_(mac);
        if (item.isValid()) {
            items.select(item, item);
            shown_ << mac;
        }
        if (item.isValid() || moreRowsToCome_) kept << mac;
    }
    selected_ = kept;
    selection_.select(items, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (const QModelIndex current = itemOf_(current_); current.isValid()) {
        selection_.setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        shown_ << current_;
    } else if (!moreRowsToCome_) {
        current_.clear();
    }
    rebuilding_ = false;
}

}  // namespace mainwindow
