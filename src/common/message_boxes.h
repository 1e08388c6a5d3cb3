// Every message the program shows goes through this interface, passed to whoever shows one:
// the program shows real boxes, `pcconfig --list` prints the texts, tests record them and
// answer questions without a real dialog.
#pragma once

#include <QString>

namespace common {

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // A plain modal box with an OK button, captioned with the program's name.
    virtual void information(const QString &text) = 0;
    // A warning box with an OK button that blocks the whole program.
    virtual void warning(const QString &caption, const QString &text) = 0;
    // An error-icon box with Yes and No; true when the user answered Yes.
    virtual bool question(const QString &caption, const QString &text) = 0;
};

}  // namespace common
