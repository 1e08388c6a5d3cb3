// What the device communication has to tell the user. comm has no windows: the program
// decides how a notice is shown (message boxes in the window, stderr for --list).
#pragma once

#include <QString>

namespace comm {

class UserNotices {
public:
    virtual ~UserNotices() = default;
    // Something the user should know; the program goes on.
    virtual void information(const QString &text) = 0;
    // A socket of the program failed; the program ends once the user has been told.
    virtual void fatalEndpointError(const QString &caption, const QString &text) = 0;
};

// Notices nobody has asked to see: written to the debug log, so that none is lost silently.
UserNotices &loggedNotices();

}  // namespace comm
