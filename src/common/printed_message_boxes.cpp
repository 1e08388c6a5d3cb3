// Boxes as lines of text: "pcconfig: <caption>: <text>", one line per line of the box.
#include "common/printed_message_boxes.h"

#include <QCoreApplication>
#include <QStringList>

namespace common {

void PrintedMessageBoxes::print(const QString &text) {
    // The texts join their lines with CR, as the boxes show them.
    QString lines = text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString prefix = QCoreApplication::applicationName() + QStringLiteral(": ");
    QStringList split = lines.split(QLatin1Char('\n'));
    while (split.size() > 1 && split.last().isEmpty()) split.removeLast();  // a box's blank last line
    QString out;
    for (const QString &line : split) out += prefix + line + QLatin1Char('\n');
    std::fputs(out.toUtf8().constData(), stream_);
    std::fflush(stream_);
}

void PrintedMessageBoxes::information(const QString &text) { print(text); }

void PrintedMessageBoxes::warning(const QString &caption, const QString &text) {
    print(caption + QStringLiteral(": ") + text);
}

bool PrintedMessageBoxes::question(const QString &caption, const QString &text) {
    print(caption + QStringLiteral(": ") + text + QStringLiteral(" (answered No)"));
    return false;
}

}  // namespace common
