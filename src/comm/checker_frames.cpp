// The price checker frames byte for byte, and their one-try exchanges on port 1001.
#include "comm/checker_frames.h"

#include "comm/frame_bytes.h"
#include "comm/reply_rules.h"

namespace comm {
namespace {

constexpr char Request = char(0x80);
constexpr char ModeWrite = 0x39;  // "9"
constexpr char ThreeLineBit = 0x40;

}  // namespace

QByteArray typeQueryFrame() {
    const char frame[] = {STX, Request, TypeQuery, ETX};
    return QByteArray(frame, sizeof frame);
}

QByteArray modeWriteFrame(std::optional<common::DisplayMode> mode) {
    if (!mode) return {};  // no frame for it, yet still sent as an empty datagram
    const char modeByte = *mode == common::DisplayMode::ThreeLines ? char(0xAA) : char(0x95);
    const char frame[] = {STX, Request, ModeWrite, 0x1B, 0x05, modeByte, modeByte, modeByte, ETX};
    return QByteArray(frame, sizeof frame);
}

Answer CheckerFrames::sendCheckerFrame(const QString &ip, const QByteArray &frame, ReplyKind kind) {
    // A frame that cannot leave is not waited for: the endpoint has reported why.
    if (exchange_.isClosing()) return {ReplyStatus::NotSent, {}};
    exchange_.begin(kind, ip);
    if (!exchange_.sendChecker(ip, frame)) return {ReplyStatus::NotSent, {}};
    return exchange_.awaitReply();
}

CheckerType CheckerFrames::queryCheckerType(const QString &ip) {
    CheckerType result;
    const Answer answer = sendCheckerFrame(ip, typeQueryFrame(), ReplyKind::CheckerType);
    result.status = answer.status;
    if (result.status != ReplyStatus::Accepted) return result;
    // Another exchange started during the wait (a mode write, a module get) may have left its
    // own reply: only a type reply says anything about this price checker.
    const QByteArray &reply = answer.reply;
    if (!judgeReply(ReplyKind::CheckerType, reply).accepted) {
        result.status = ReplyStatus::NoAnswer;
        return result;
    }
    result.type = reply.at(3);
    result.threeLine = (reply.at(5) & ThreeLineBit) != 0;
    return result;
}

bool CheckerFrames::writeCheckerMode(std::optional<common::DisplayMode> mode, const QString &ip) {
    return sendCheckerFrame(ip, modeWriteFrame(mode), ReplyKind::CheckerAck).status == ReplyStatus::Accepted;
}

}  // namespace comm
