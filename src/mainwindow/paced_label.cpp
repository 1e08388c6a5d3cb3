// Pacing by the label's updates: while they are off its text changes without a paint, and
// turning them on again paints the text it has then.
#include "mainwindow/paced_label.h"

#include <QLabel>

namespace mainwindow {

PacedLabel::PacedLabel(QLabel *label, int intervalMs) : QObject(label), label_(label) {
    paintPause_.setSingleShot(true);
    paintPause_.setInterval(intervalMs);
    connect(&paintPause_, &QTimer::timeout, label_, [this] { label_->setUpdatesEnabled(true); });
}

void PacedLabel::setText(const QString &text) {
    const bool paintNow = !paintPause_.isActive();
    label_->setUpdatesEnabled(paintNow);
    label_->setText(text);
    if (paintNow) paintPause_.start();
}

void PacedLabel::setTextNow(const QString &text) {
    paintPause_.stop();
    label_->setUpdatesEnabled(true);
    label_->setText(text);
}

}  // namespace mainwindow
