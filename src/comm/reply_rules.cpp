// Acceptance rules of module status replies and price checker frames.
#include "comm/reply_rules.h"

#include "comm/exchange_state.h"
#include "comm/frame_bytes.h"

namespace comm {
namespace {

ReplyVerdict moduleVerdict(ReplyKind kind, const QByteArray &reply) {
    if (reply.isEmpty()) return {};
    ReplyStatus status;
    switch (reply.at(0)) {
    case 'A': status = ReplyStatus::Accepted; break;
    case 'C': status = ReplyStatus::UnknownCommand; break;
    case 'F': status = ReplyStatus::InternalError; break;
    case 'D': status = ReplyStatus::AccessDenied; break;
    case 'R': status = ReplyStatus::Busy; break;
    default: return {};
    }
    // A get's reply is kept whatever its letter: a refusal too may end with the get's command ID.
    return {true, status, kind == ReplyKind::ModuleData, false};
}

bool isFrame(const QByteArray &reply, int minSize, char third) {
    return reply.size() >= minSize && reply.at(0) == STX && reply.at(2) == third && reply.back() == ETX;
}

}  // namespace

ReplyVerdict judgeReply(ReplyKind kind, const QByteArray &reply) {
    switch (kind) {
    case ReplyKind::ModuleStatus:
    case ReplyKind::ModuleData: return moduleVerdict(kind, reply);
    case ReplyKind::CheckerType:
        if (isFrame(reply, 11, TypeQuery)) return {true, ReplyStatus::Accepted, true, true};
        return {};
    case ReplyKind::CheckerAck:
        if (isFrame(reply, 4, ACK)) return {true, ReplyStatus::Accepted, true, false};
        return {};
    default: return {};
    }
}

QByteArray typeReplyAck(const QByteArray &typeReply) {
    QByteArray ack;
    ack.append(STX).append(typeReply.at(1)).append(ACK).append(ETX);
    return ack;
}

}  // namespace comm
