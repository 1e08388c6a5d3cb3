// Every message the program shows goes through this interface, so that tests
// can record the texts and answer questions without a real dialog.
#pragma once

#include <QString>
#include <memory>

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

// The boxes in use: real QMessageBoxes unless a test installed others.
MessageBoxes &messageBoxes();
// Installs boxes for the rest of the run (tests); nullptr restores the real ones.
void installMessageBoxes(std::unique_ptr<MessageBoxes> boxes);

}  // namespace common
