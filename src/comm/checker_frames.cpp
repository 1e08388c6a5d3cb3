// The price checker frames byte for byte, and their one-try exchanges on port 1001.
#include "comm/checker_frames.h"

#include "comm/frame_bytes.h"
#include "comm/reply_rules.h"

namespace comm {
namespace {

constexpr char RequestByte = char(0x80);
constexpr char ModeWrite = 0x39;  // "9"
constexpr char ThreeLineBit = 0x40;

}  // namespace

QByteArray typeQueryFrame() {
    const char frame[] = {STX, RequestByte, TypeQuery, ETX};
    return QByteArray(frame, sizeof frame);
}

QByteArray modeWriteFrame(std::optional<common::DisplayMode> mode) {
    if (!mode) return {};  // no frame for it, yet still sent as an empty datagram
    const char modeByte = *mode == common::DisplayMode::ThreeLines ? char(0xAA) : char(0x95);
    const char frame[] = {STX, RequestByte, ModeWrite, 0x1B, 0x05, modeByte, modeByte, modeByte, ETX};
    return QByteArray(frame, sizeof frame);
}

Task<Answer> CheckerFrames::sendCheckerFrame(QString ip, QByteArray frame, ReplyKind kind) {
    // A frame that cannot leave is not waited for: the endpoint has reported why.
    // A named Request: GCC 12 destroys a braced temporary that is an argument inside a co_await
    // twice.
    const Request request{.kind = kind,
                          .channel = Channel::Checker,
                          .host = ip,
                          .data = frame,
                          .failedSendIsSilence = false};
    co_return co_await exchange_.ask(request);
}

Task<CheckerType> CheckerFrames::queryCheckerType(QString ip) {
    CheckerType result;
    const Answer answer = co_await sendCheckerFrame(ip, typeQueryFrame(), ReplyKind::CheckerType);
    result.status = answer.status;
    if (result.status != ReplyStatus::Accepted) co_return result;
    // Only a type reply says anything about this price checker.
    const QByteArray &reply = answer.reply;
    if (!judgeReply(ReplyKind::CheckerType, reply).accepted) {
        result.status = ReplyStatus::NoAnswer;
        co_return result;
    }
    result.type = reply.at(3);
    result.threeLine = (reply.at(5) & ThreeLineBit) != 0;
    co_return result;
}

Task<bool> CheckerFrames::writeCheckerMode(std::optional<common::DisplayMode> mode, QString ip) {
    co_return (co_await sendCheckerFrame(ip, modeWriteFrame(mode), ReplyKind::CheckerAck)).status ==
        ReplyStatus::Accepted;
}

}  // namespace comm
