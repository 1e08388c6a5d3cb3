// The main window's menu bar, where every command is in sight: File (Apply plan..., Save
// list..., Save report..., Find by address..., Quit), Edit (Copy, Find, Identify), Help (About
// pcconfig).
// The list's commands are the window's own actions, shared with the list's context menu and
// their shortcuts; the menu titles' accelerators (F, D, H) leave the buttons' ones as they are.
#pragma once

#include "common/message_boxes.h"

#include <QMenuBar>

class QAction;

namespace mainwindow {

// The window's actions the menus show; a null one is left out.
struct MenuCommands {
    QAction *applyPlan = nullptr;
    QAction *saveList = nullptr;
    QAction *saveReport = nullptr;
    QAction *findByAddress = nullptr;
    QAction *copy = nullptr;
    QAction *find = nullptr;
    QAction *identify = nullptr;
};

class MainMenu : public QMenuBar {
    Q_OBJECT
public:
    // "Quit" closes `window`; "About pcconfig" is shown in `boxes`.
    MainMenu(QWidget &window, const MenuCommands &commands, common::MessageBoxes &boxes);

    // The program's version, its licence and the Qt it runs on.
    static QString aboutText();

    QMenu *fileMenu;
    QMenu *editMenu;
    QMenu *helpMenu;
    QAction *quitAction;
    QAction *aboutAction;
};

}  // namespace mainwindow
