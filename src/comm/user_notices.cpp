// The notices of an exchange that no one shows.
#include "comm/user_notices.h"

#include <QDebug>

namespace comm {
namespace {

class LoggedNotices final : public UserNotices {
public:
    void information(const QString &text) override { qWarning().noquote() << text; }
    void fatalEndpointError(const QString &caption, const QString &text) override {
        qWarning().noquote() << caption << ':' << text;
    }
};

}  // namespace

UserNotices &loggedNotices() {
    static LoggedNotices notices;
    return notices;
}

}  // namespace comm
