// The list's focused and selected items kept by their price checkers' MACs while the list is
// rebuilt (a refresh empties it and lists the rows again, in another order, at new addresses):
// the user's choice follows the devices, not the row numbers.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class QItemSelectionModel;
class QModelIndex;

namespace mainwindow {

class SelectionByMac : public QObject {
    Q_OBJECT
public:
    // The MAC of the price checker an item shows ("" for none), and the item that shows the
    // price checker of a MAC (invalid while none does).
    using MacOf = std::function<QString(const QModelIndex &item)>;
    using ItemOf = std::function<QModelIndex(const QString &mac)>;

    // Follows what the user chooses in `selection` and gives it back after every reset of its
    // model.
    SelectionByMac(QItemSelectionModel &selection, MacOf macOf, ItemOf itemOf);

    // While more rows are to come (a refresh lists them as they are found), a chosen price
    // checker not listed yet stays chosen; once the list is complete, one that is not listed
    // is dropped.
    void setMoreRowsToCome(bool more);

private:
    void remember();
    void restore();

    QItemSelectionModel &selection_;
    MacOf macOf_;
    ItemOf itemOf_;
    QString current_;
    QStringList selected_;
    QSet<QString> shown_;  // the chosen MACs the list showed when they were last given back
    bool moreRowsToCome_ = false;
    bool rebuilding_ = false;
};

}  // namespace mainwindow
