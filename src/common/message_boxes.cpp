// Real message boxes, and the switch that lets tests put a recorder in their place.
#include "common/message_boxes.h"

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

class RealMessageBoxes final : public MessageBoxes {
public:
    void information(const QString &text) override {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), shownText(text), QMessageBox::Ok);
        box.exec();
    }
    void warning(const QString &caption, const QString &text) override {
        QMessageBox box(QMessageBox::Warning, caption, shownText(text), QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    bool question(const QString &caption, const QString &text) override {
        QMessageBox box(QMessageBox::Critical, caption, shownText(text), QMessageBox::Yes | QMessageBox::No);
        box.setWindowModality(Qt::ApplicationModal);
        return box.exec() == QMessageBox::Yes;
    }
};

std::unique_ptr<MessageBoxes> &installed() {
    static std::unique_ptr<MessageBoxes> boxes = std::make_unique<RealMessageBoxes>();
    return boxes;
}

}  // namespace

MessageBoxes &messageBoxes() { return *installed(); }

void installMessageBoxes(std::unique_ptr<MessageBoxes> boxes) {
    installed() = boxes ? std::move(boxes) : std::make_unique<RealMessageBoxes>();
}

}  // namespace common
