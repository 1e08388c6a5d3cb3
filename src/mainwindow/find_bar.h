// The find field above the list. Ctrl+F (Edit > Find) shows it and puts the cursor in it; what
// is typed narrows the list to the price checkers whose IP, server or MAC hold it
// (DeviceListProxy); Escape clears it and hides it again. Hidden, it takes no room: the window
// at its default size is the classic one.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QLineEdit;

namespace mainwindow {

class FindBar : public QWidget {
    Q_OBJECT
public:
    // `window`: where Ctrl+F and Escape act.
    explicit FindBar(QWidget &window);

    // Shows the bar and selects its text for typing over.
    void open();
    // Empties the field and hides the bar.
    void close();
    // "Shown: 12 of 60".
    void setCount(int shown, int listed);

    QAction *findAction;
    QLabel *findLabel;
    QLineEdit *findEdit;
    QLabel *countLabel;

signals:
    void findTextChanged(const QString &text);
    // The bar was shown or hidden: the window makes room for it or takes it back.
    void shownOrHidden();
};

}  // namespace mainwindow
