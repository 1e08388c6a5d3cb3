// Test stand-in for the message boxes: keeps every text shown and answers
// questions as the test decided. Install with RecordingMessageBoxes::install(). It also takes
// an exchange's notices directly (Exchange::setNotices), for harnesses without windows.
#pragma once

#include "comm/user_notices.h"
#include "common/message_boxes.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace testsupport {

struct ShownMessage {
    enum Kind { Information, Warning, Question } kind;
    QString caption;
    QString text;
};

class RecordingMessageBoxes final : public common::MessageBoxes, public comm::UserNotices {
public:
    // Installs a fresh recorder and returns it; it stays installed until the next install.
    static RecordingMessageBoxes &install() {
        auto boxes = std::make_unique<RecordingMessageBoxes>();
        RecordingMessageBoxes &ref = *boxes;
        common::installMessageBoxes(std::move(boxes));
        return ref;
    }

    void information(const QString &text) override { record({ShownMessage::Information, {}, text}); }
    void warning(const QString &caption, const QString &text) override {
        record({ShownMessage::Warning, caption, text});
    }
    void fatalEndpointError(const QString &caption, const QString &text) override { warning(caption, text); }
    bool question(const QString &caption, const QString &text) override {
        record({ShownMessage::Question, caption, text});
        return answerYes;
    }

    QStringList texts() const {
        QStringList all;
        for (const ShownMessage &m : shown) all << m.text;
        return all;
    }
    void clear() { shown.clear(); }

    QList<ShownMessage> shown;
    bool answerYes = true;
    // Runs while the box would be on the screen (a real box runs events too).
    std::function<void(const ShownMessage &)> onShow;

private:
    void record(const ShownMessage &m) {
        shown << m;
        if (onShow) onShow(m);
    }
};

}  // namespace testsupport
