// A label whose text is always the latest but which is painted at most once per interval: a
// refresh of 254 price checkers asks 762 times, and painting the status line for each question
// cost more than the questions themselves.
#pragma once

#include <QObject>
#include <QTimer>

class QLabel;

namespace mainwindow {

class PacedLabel : public QObject {
    Q_OBJECT
public:
    PacedLabel(QLabel *label, int intervalMs);

    // Sets the text; it is painted now when the last paint is an interval old, else when it is.
    void setText(const QString &text);
    // Sets the text and paints it now (the first and the last text of a refresh).
    void setTextNow(const QString &text);

private:
    QLabel *label_;
    QTimer paintPause_;
};

}  // namespace mainwindow
