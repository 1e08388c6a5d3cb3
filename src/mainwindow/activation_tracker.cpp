// Follows QGuiApplication's focus window, which is null while another program has the focus.
#include "mainwindow/activation_tracker.h"

#include <QGuiApplication>
#include <QWidget>

namespace mainwindow {

// Turns changes of the focus window into activated(), comparing each with the window focused
// before; focusChanged and firstShown share firstDone_, so whichever comes first uses up the first
// activation.
bool activationRefreshes(bool firstActivation, bool previousIsProgramWindow, bool previousVisible) {
    return firstActivation || (previousIsProgramWindow && previousVisible);
}

ActivationTracker::ActivationTracker(QWidget *main) : QObject(main), main_(main) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationTracker::focusChanged);
}

void ActivationTracker::firstShown() {
    if (firstDone_) return;
    firstDone_ = true;
    emit activated();
}

void ActivationTracker::focusChanged(QWindow *now) {
    QWindow *mainWindow = main_->windowHandle();
    QPointer<QWindow> previous = previous_;
    // Stored before the early return so that a null is remembered too: on return from another
    // program previous is null and, after the first activation, nothing is emitted.
    previous_ = now;
    if (!now || now != mainWindow) return;
    const bool first = !firstDone_;
    firstDone_ = true;
    const bool fromProgramWindow = previous && previous != mainWindow;
    if (activationRefreshes(first, fromProgramWindow, fromProgramWindow && previous->isVisible())) emit activated();
}

}  // namespace mainwindow
