// Decides when an activation of the main window refreshes the list: at the first
// activation, and when the main window takes the focus from another visible window of
// the program; not when a modal dialog closes nor when the user comes back from
// another program.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>

namespace mainwindow {

// The rule itself. `previousVisible` tells whether the window that had the focus before
// (null: another program or none) is still shown.
bool activationRefreshes(bool firstActivation, bool previousIsProgramWindow, bool previousVisible);

class ActivationTracker : public QObject {
    Q_OBJECT
public:
    // Watches the focus of the whole program; `main` is the main window's widget.
    explicit ActivationTracker(QWidget *main);

    // Counts as the first activation if none has happened yet (a platform without a
    // window manager may never activate the main window).
    void firstShown();

signals:
    // The main window was activated in a way that refreshes the list.
    void activated();

private:
    void focusChanged(QWindow *now);

    QWidget *main_;
    QPointer<QWindow> previous_;
    bool firstDone_ = false;
};

}  // namespace mainwindow
