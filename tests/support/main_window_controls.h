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
        : Bevel1(find<QFrame>(window, "Bevel1")), lvIP(find<QTreeWidget>(window, "lvIP")),
          bPobierzIP(find<QPushButton>(window, "bPobierzIP")), bZmienIP(find<QPushButton>(window, "bZmienIP")),
          Button2(find<QPushButton>(window, "Button2")), bUstaw(find<QPushButton>(window, "bUstaw")),
          bUstawWsz(find<QPushButton>(window, "bUstawWsz")), Image1(find<QLabel>(window, "Image1")),
          Image2(find<QLabel>(window, "Image2")), StatusLine(find<QLabel>(window, "StatusLine")) {}

    QFrame *Bevel1;
    QTreeWidget *lvIP;
    QPushButton *bPobierzIP;
    QPushButton *bZmienIP;
    QPushButton *Button2;
    QPushButton *bUstaw;
    QPushButton *bUstawWsz;
    QLabel *Image1;
    QLabel *Image2;
    QLabel *StatusLine;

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
