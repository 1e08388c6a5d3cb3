// The main window's controls, found by their object names as a user's tools would find them:
// the window keeps them private, tests click and read them through this.
#pragma once

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace testsupport {

struct MainWindowControls {
    explicit MainWindowControls(const QWidget &window)
        : listFrame(find<QFrame>(window, "listFrame")), deviceList(find<QTreeWidget>(window, "deviceList")),
          refreshButton(find<QPushButton>(window, "refreshButton")), changeIpButton(find<QPushButton>(window, "changeIpButton")),
          autoIpButton(find<QPushButton>(window, "autoIpButton")), setButton(find<QPushButton>(window, "setButton")),
          setAllButton(find<QPushButton>(window, "setAllButton")), noAnswerImage(find<QLabel>(window, "noAnswerImage")),
          badSettingsImage(find<QLabel>(window, "badSettingsImage")), statusLine(find<QLabel>(window, "statusLine")) {}

    QFrame *listFrame;
    QTreeWidget *deviceList;
    QPushButton *refreshButton;
    QPushButton *changeIpButton;
    QPushButton *autoIpButton;
    QPushButton *setButton;
    QPushButton *setAllButton;
    QLabel *noAnswerImage;
    QLabel *badSettingsImage;
    QLabel *statusLine;

private:
    template <class Control>
    static Control *find(const QWidget &window, const char *name) {
        auto *control = window.findChild<Control *>(QLatin1String(name), Qt::FindDirectChildrenOnly);
        Q_ASSERT(control);
        return control;
    }
};

inline MainWindowControls ui(const QWidget &window) { return MainWindowControls(window); }

}  // namespace testsupport
