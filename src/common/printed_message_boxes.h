// Message boxes for the program without a window (`pcconfig --list`): every text goes to a
// stream, stderr by default, and a question is answered No at once, as nobody is there to click.
#pragma once

#include "common/message_boxes.h"

#include <cstdio>

namespace common {

class PrintedMessageBoxes final : public MessageBoxes {
public:
    explicit PrintedMessageBoxes(std::FILE *stream = stderr) : stream_(stream) {}
    void information(const QString &text) override;
    void warning(const QString &caption, const QString &text) override;
    bool question(const QString &caption, const QString &text) override;

private:
    void print(const QString &text);
    std::FILE *stream_;
};

}  // namespace common
