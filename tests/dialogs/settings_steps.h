// Test steps for the settings dialog: acting inside its modal display once its opening has
// talked to the price checker (the dialog is shown modally while it reads the mask).
#pragma once

#include "dialogs/settings_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace testsupport {

// Runs `open` and, once `dialog` is shown modally and its opening has done talking to the
// price checker, `whileOpen` inside its modal display. Returns false when the dialog never was.
// A dialog still open after `whileOpen` is closed by its title-bar close button.
inline bool whileModal(QDialog *dialog, const std::function<void()> &open, const std::function<void()> &whileOpen) {
    const auto *settings = qobject_cast<const dialogs::SettingsDialog *>(dialog);
    bool opened = false;
    QTimer watch;  // looks at every pass of the event loop
    QObject::connect(&watch, &QTimer::timeout, dialog, [&] {
        if (QApplication::activeModalWidget() != dialog || (settings && settings->busy())) return;
        watch.stop();
        opened = true;
        whileOpen();
        if (dialog->isVisible()) dialog->close();
    });
    watch.start(0);
    open();
    watch.stop();
    QCoreApplication::processEvents();
    return opened;
}

}  // namespace testsupport
