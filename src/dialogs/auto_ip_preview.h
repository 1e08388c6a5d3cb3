// What "&Auto IP" is about to do, shown before anything is sent: every price checker of the
// run with its present and its new address in the order of numbering, and the addresses passed
// over on the way with what holds them. "Start" (the default button) runs it, "Cancel" does not.
#pragma once

#include "dialogs/address_numbering.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace dialogs {

class AutoIpPreview : public QDialog {
    Q_OBJECT
public:
    explicit AutoIpPreview(QWidget *parent);

    struct Move {
        QString presentIp;
        QString mac;
        QString newIp;
    };
    // Shows `moves` and `passedOver` modally; true when the user pressed "Start".
    bool confirm(const QList<Move> &moves, const QList<PassedOver> &passedOver);

    QLabel *summary;
    QTreeWidget *moveList;  // columns: price checker, MAC, new address, note
    QPushButton *startButton;
    QPushButton *cancelButton;
};

}  // namespace dialogs
