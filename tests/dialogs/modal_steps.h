// Test steps for modal dialogs: acting inside a dialog's modal display, and keys pressed
// in an address control.
#pragma once

#include "controls/ripedit.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace testsupport {

// Clicks `command` (a main-window button that opens a modal dialog) and runs `whileOpen`
// inside the dialog's modal display. Returns false when `dialog` never opened. A dialog
// that is still open after `whileOpen` is closed by its title-bar close button.
inline bool whileModal(QAbstractButton *command, QDialog *dialog, const std::function<void()> &whileOpen) {
    bool opened = false;
    QTimer inside;  // fires in the dialog's modal loop, or just below when none opened
    inside.setSingleShot(true);
    QObject::connect(&inside, &QTimer::timeout, dialog, [&] {
        if (!dialog->isVisible()) return;
        opened = true;
        whileOpen();
        if (dialog->isVisible()) dialog->close();
    });
    inside.start(0);
    command->click();
    QCoreApplication::processEvents();
    return opened;
}

// A key as the user presses it in the last octet field of an address control.
inline void pressInAddress(controls::TRIPEdit *edit, Qt::Key key) {
    QTest::keyClick(edit->findChild<QWidget *>(QStringLiteral("inRIP4")), key);
}

}  // namespace testsupport
