// The buzz command.
#include "comm/identify.h"

#include "comm/tries.h"

namespace comm {

Task<ReplyStatus> identifyModule(ModuleCommands &commands, QString ip) {
    const QByteArray buzz = QByteArrayLiteral("B");
    const ReplyStatus status = co_await commands.sendModuleCommand(ip, buzz, tries::Identify, false);
    co_return status;
}

}  // namespace comm
