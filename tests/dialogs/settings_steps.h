// Test steps for the settings dialog: acting inside its modal display, which it reaches
// only after its opening has talked to the price checker.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

namespace testsupport {

// Runs `open` and, once `dialog` is shown modally, `whileOpen` inside its modal display.
// Returns false when the dialog never was. A dialog still open after `whileOpen` is closed
// by its title-bar close button.
inline bool whileModal(QDialog *dialog, const std::function<void()> &open, const std::function<void()> &whileOpen) {
    bool opened = false;
    QTimer watch;  // looks at every pass of the event loop
    QObject::connect(&watch, &QTimer::timeout, dialog, [&] {
        if (QApplication::activeModalWidget() != dialog) return;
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
