// The main window's controls, found by their object names as a user's tools would find them:
// the window keeps them private, tests click and read them through this.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace testsupport {

struct MainWindowControls {
    explicit MainWindowControls(const QWidget &window)
        : listFrame(find<QFrame>(window, "listFrame")), deviceList(find<QTreeView>(window, "deviceList")),
          refreshButton(find<QPushButton>(window, "refreshButton")),
          changeIpButton(find<QPushButton>(window, "changeIpButton")),
          autoIpButton(find<QPushButton>(window, "autoIpButton")), setButton(find<QPushButton>(window, "setButton")),
          setAllButton(find<QPushButton>(window, "setAllButton")), noAnswerImage(find<QLabel>(window, "noAnswerImage")),
          badSettingsImage(find<QLabel>(window, "badSettingsImage")), statusLine(find<QLabel>(window, "statusLine")) {}

    QFrame *listFrame;
    QTreeView *deviceList;
    QPushButton *refreshButton;
    QPushButton *changeIpButton;
    QPushButton *autoIpButton;
    QPushButton *setButton;
    QPushButton *setAllButton;
    QLabel *noAnswerImage;
    QLabel *badSettingsImage;
    QLabel *statusLine;

    // The list as the user sees it: item k is the k-th line from the top.
    int itemCount() const { return deviceList->model()->rowCount(); }
    QString itemText(int item, int column) const { return index(item, column).data().toString(); }
    // The mark in front of the item's address; a null icon when it has none.
    QIcon itemMark(int item) const { return index(item, 0).data(Qt::DecorationRole).value<QIcon>(); }
    bool itemMarked(int item) const { return !itemMark(item).isNull(); }
    bool itemSelected(int item) const { return deviceList->selectionModel()->isRowSelected(item, {}); }
    // A click on the item, and a double-click as the user makes it.
    // Focuses and selects that item alone, whatever keys an earlier step left pressed.
    void focusItem(int item) const {
        deviceList->selectionModel()->setCurrentIndex(index(item, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    void doubleClickItem(int item) const {
        focusItem(item);
        emit deviceList->doubleClicked(index(item, 0));
    }

private:
    QModelIndex index(int item, int column) const { return deviceList->model()->index(item, column); }

    template <class Control>
    static Control *find(const QWidget &window, const char *name) {
        auto *control = window.findChild<Control *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        Q_ASSERT(control);
        return control;
    }
};

inline MainWindowControls ui(const QWidget &window) { return MainWindowControls(window); }

}  // namespace testsupport
