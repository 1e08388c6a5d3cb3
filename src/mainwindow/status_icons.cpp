// Drawn in code: simple 16-colour style squares with a bold black sign.
#include "mainwindow/status_icons.h"

#include <QFont>
#include <QPainter>

namespace mainwindow {
namespace {

QPixmap signOnSquare(const QColor &square, const QString &sign) {
    QPixmap picture(32, 32);
    // A new pixmap's content is undefined, so the border pixels need this fill.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.fillRect(1, 1, 30, 30, square);
    painter.setPen(Qt::black);
    // An outline drawn with a one-pixel pen is one pixel larger than its size: 29 from 1 covers
    // pixels 1 to 30, just as the fill does.
    painter.drawRect(1, 1, 29, 29);
    QFont font;
    font.setPixelSize(26);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(1, 1, 30, 30), Qt::AlignCenter, sign);
    return picture;
}

}  // namespace

QPixmap noAnswerPicture() { return signOnSquare(QColor(255, 255, 0), QStringLiteral("!")); }

QPixmap badSettingsPicture() { return signOnSquare(QColor(255, 0, 0), QStringLiteral("E")); }

}  // namespace mainwindow
