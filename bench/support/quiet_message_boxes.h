// Message boxes for the benchmarks: nothing is shown, every text is kept, so that a run
// never stops at a modal box and can tell afterwards that no message came.
#pragma once

#include "common/message_boxes.h"

#include <QStringList>

namespace bench {

class QuietMessageBoxes final : public common::MessageBoxes {
public:
    void information(const QString &text) override { texts << text; }
    void warning(const QString &, const QString &text) override { texts << text; }
    bool question(const QString &, const QString &text) override {
        texts << text;
        return false;
    }
    QStringList texts;
};

}  // namespace bench
