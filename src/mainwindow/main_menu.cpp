// The menu bar's menus and the About box.
#include "mainwindow/main_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace mainwindow {
namespace {

void addIfAny(QMenu *menu, QAction *action) {
    if (action) menu->addAction(action);
}

}  // namespace

MainMenu::MainMenu(QWidget &window, const MenuCommands &commands, common::MessageBoxes &boxes) : QMenuBar(&window) {
    setObjectName(QStringLiteral("mainMenu"));
    fileMenu = addMenu(tr("&File"));
    fileMenu->setObjectName(QStringLiteral("fileMenu"));
    addIfAny(fileMenu, commands.applyPlan);
    addIfAny(fileMenu, commands.saveList);
    addIfAny(fileMenu, commands.saveReport);
    addIfAny(fileMenu, commands.findByAddress);
    fileMenu->addSeparator();
    quitAction = fileMenu->addAction(tr("&Quit"));
    quitAction->setObjectName(QStringLiteral("actQuit"));
    // Ctrl+Q on every platform (the platforms' own Quit key is not defined everywhere).
    quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Closing the window ends the program as its close button does, conversations included.
    connect(quitAction, &QAction::triggered, &window, &QWidget::close);

    editMenu = addMenu(tr("E&dit"));
    editMenu->setObjectName(QStringLiteral("editMenu"));
    addIfAny(editMenu, commands.copy);
    addIfAny(editMenu, commands.find);
    // A command to a price checker, apart from the list's own commands.
    if (commands.identify) {
        editMenu->addSeparator();
        editMenu->addAction(commands.identify);
    }

    helpMenu = addMenu(tr("&Help"));
    helpMenu->setObjectName(QStringLiteral("helpMenu"));
    aboutAction = helpMenu->addAction(tr("&About pcconfig"));
    aboutAction->setObjectName(QStringLiteral("actAbout"));
    connect(aboutAction, &QAction::triggered, this, [&boxes] { boxes.information(aboutText()); });
}

QString MainMenu::aboutText() {
    return tr("pcconfig %1 - finds the price checkers on the network and sets their addresses.\r\r"
              "Licence: MIT. Copyright (c) 2026 The pcconfig developers.\rQt %2")
        .arg(QStringLiteral(PCC_VERSION), QString::fromLatin1(qVersion()));
}

}  // namespace mainwindow
