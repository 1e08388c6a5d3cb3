// A refresh from a test as the user starts it (the window's button): it runs in the event loop
// while the test waits for it to end.
#pragma once

#include "mainwindow/main_window.h"

#include <QtTest>

namespace testsupport {

// Waits until the window's refresh under way (if any) has ended.
inline void waitForRefresh(const mainwindow::MainWindow &window, int limitMs = 120000) {
    QTRY_VERIFY_WITH_TIMEOUT(!window.refreshing(), limitMs);
}

// "&Refresh", then the wait for the list.
inline void refreshed(mainwindow::MainWindow &window) {
    window.refreshButtonClicked();
    waitForRefresh(window);
}

}  // namespace testsupport
