// Pictures of the whole screen (the window manager's frames included) for the documentation:
// saved only when PCC_SCREENSHOT_DIR names where.
#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace testsupport {

inline void saveScreen(const QString &name) {
    const QString dir = qEnvironmentVariable("PCC_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(300);  // what the window has painted reaches the screen
    QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(dir + "/" + name));
}

}  // namespace testsupport
