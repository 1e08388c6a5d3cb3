// The find bar's controls, Ctrl+F and Escape.
#include "mainwindow/find_bar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>

namespace mainwindow {

FindBar::FindBar(QWidget &window) : QWidget(&window) {
    setObjectName(QStringLiteral("findBar"));
    findLabel = new QLabel(tr("Find:"), this);
    findLabel->setObjectName(QStringLiteral("findLabel"));
    findEdit = new QLineEdit(this);
    findEdit->setObjectName(QStringLiteral("findEdit"));
    findEdit->setPlaceholderText(tr("IP, server or MAC"));
    findEdit->setClearButtonEnabled(true);
    findLabel->setBuddy(findEdit);
    countLabel = new QLabel(this);
    countLabel->setObjectName(QStringLiteral("findCountLabel"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(findLabel);
    row->addWidget(findEdit, 1);
    row->addWidget(countLabel);
    hide();

    findAction = new QAction(tr("&Find"), &window);
    findAction->setObjectName(QStringLiteral("actFind"));
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    window.addAction(findAction);
    connect(findAction, &QAction::triggered, this, &FindBar::open);
    // Escape anywhere in the window, while the bar is shown.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    connect(escape, &QShortcut::activated, this, [this] {
        if (!isHidden()) close();
    });
    connect(findEdit, &QLineEdit::textChanged, this, &FindBar::findTextChanged);
}

void FindBar::open() {
    if (isHidden()) {
        show();
        emit shownOrHidden();
    }
    findEdit->setFocus();
    findEdit->selectAll();
}

void FindBar::close() {
    findEdit->clear();
    if (isHidden()) return;
    hide();
    emit shownOrHidden();
}

void FindBar::setCount(int shown, int listed) { countLabel->setText(tr("Shown: %1 of %2").arg(shown).arg(listed)); }

}  // namespace mainwindow
