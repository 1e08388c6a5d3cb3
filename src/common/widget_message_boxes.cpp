// Real message boxes.
#include "common/widget_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace common {
namespace {

// Texts join their lines with CR; a Qt label breaks lines only at LF.
QString shownText(const QString &text) {
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

}  // namespace

void WidgetMessageBoxes::information(const QString &text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), shownText(text), QMessageBox::Ok);
    box.exec();
}

void WidgetMessageBoxes::warning(const QString &caption, const QString &text) {
    QMessageBox box(QMessageBox::Warning, caption, shownText(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

bool WidgetMessageBoxes::question(const QString &caption, const QString &text) {
    QMessageBox box(QMessageBox::Critical, caption, shownText(text), QMessageBox::Yes | QMessageBox::No);
    box.setWindowModality(Qt::ApplicationModal);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace common
