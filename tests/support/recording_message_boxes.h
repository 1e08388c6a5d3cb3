// Test stand-in for the message boxes: keeps every text shown and answers questions as the
// test decided. Passed to whatever the test builds (the program, an exchange, a dialog).
#pragma once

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

class RecordingMessageBoxes final : public common::MessageBoxes {
public:
    void information(const QString &text) override { record({ShownMessage::Information, {}, text}); }
    void warning(const QString &caption, const QString &text) override {
        record({ShownMessage::Warning, caption, text});
    }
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

// A first base class for a fixture that builds the program with a recorder of its own: the
// recorder then exists before the program is given it.
struct OwnsRecorder {
    RecordingMessageBoxes boxes;
};

}  // namespace testsupport
