// The list out of the main window: "Copy" (Ctrl+C) puts each selected price checker's fields on
// the clipboard as one tab-separated line (in table order), "Save list..." (Ctrl+S) writes the whole list as CSV
// with the columns of `pcconfig --list --format csv`. Both sit in the list's context menu and
// in the menu bar (Edit, File). Neither follows the window's columns, sort or find: a script
// reads what they write. "Include masks", checkable, beside them in the context menu, makes
// every refresh read each module's subnet mask too, and both write it last (as `pcconfig
// --list --masks`): a list saved so is a plan that puts the shop's settings back.
#pragma once

#include "common/message_boxes.h"
#include "devicelist/device_list_formats.h"
#include "devicelist/listed_device.h"

#include <QObject>
#include <functional>

class QAction;
class QWidget;

namespace mainwindow {

class MainWindow;

class ListExport : public QObject {
    Q_OBJECT
public:
    // A file that cannot be written is reported in `boxes`.
    ListExport(MainWindow &form, common::MessageBoxes &boxes);

    // Asks where to save; an empty name means the user cancelled. The platform's save dialog
    // unless a test put another chooser in.
    using FileChooser = std::function<QString(QWidget *parent)>;
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

    // The list as the window shows it.
    QList<devicelist::ListedDevice> listedDevices() const;

    void copySelected();
    void saveList();
    // "Include masks" ticked: the next refreshes read the masks, and one starts now unless the
    // window refuses its commands (then the next refresh reads them); unticked: none is read.
    void includeMasks(bool included);
    // Whether Copy and Save list write the mask column.
    devicelist::MaskColumn maskColumn() const;

    QAction *copyAction;
    QAction *saveAction;
    QAction *masksAction;

private:
    MainWindow &form_;
    common::MessageBoxes &boxes_;
    FileChooser chooseFile_;
};

}  // namespace mainwindow
