// Test steps for the settings dialog: acting inside its modal display, which it reaches
// only after its opening has talked to the price checker, and the commands of a whole write.
#pragma once

#include <QApplication>
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>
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

// The module commands of a whole write when every command is accepted at once, with the
// addresses given (an empty one is not written).
inline QList<QByteArray> fullWrite(const QString &server, const QString &router, const QString &mask) {
    QList<QByteArray> all{"L", "SRM1"};
    if (!server.isEmpty()) all << "SDI" + server.toLatin1();
    if (!router.isEmpty()) all << "SGI" + router.toLatin1();
    if (!mask.isEmpty()) all << "SNM" + mask.toLatin1();
    all << QList<QByteArray>{"STP0", "SCT255", "SRC0", "SSE0", "SPW",  "SBR4", "SPN1001", "SDP1001", "SPR0",
                             "SBB1", "SFC0",   "SMD0", "SSA0", "SF11", "SF20", "SF30",    "SS12",    "SU11",
                             "SU20", "SU30",   "SE13", "E"};
    return all;
}

}  // namespace testsupport
