// The message boxes of the program with a window: real QMessageBoxes.
#pragma once

#include "common/message_boxes.h"

namespace common {

class WidgetMessageBoxes final : public MessageBoxes {
public:
    void information(const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;
};

}  // namespace common
