// Command IDs: their form, appending one to a command, finding one at the end of a reply.
#include "comm/command_ids.h"

#include <QRandomGenerator>

#include <algorithm>

namespace comm {
namespace {

constexpr char IdCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::uint32_t IdCharacterCount = sizeof IdCharacters - 1;

bool isIdCharacter(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

bool isCommandId(const QByteArray &id) {
    if (id.isEmpty() || id.size() > MaxCommandIdLength) return false;
    for (char c : id)
        if (!isIdCharacter(c)) return false;
    return true;
}

QByteArray withCommandId(const QByteArray &command, const QByteArray &id, char separator) {
    return command + separator + id;
}

ReplyWithId splitCommandId(const QByteArray &reply) {
    // Values never hold either separator: the last one of them is the one before an ID.
    const qsizetype separator = std::max(reply.lastIndexOf(CommandIdSeparator), reply.lastIndexOf(BrokenBarSeparator));
    if (separator < 0) return {reply, {}};
    const QByteArray id = reply.mid(separator + 1);
    if (!isCommandId(id)) return {reply, {}};
    return {reply.left(separator), id, reply.at(separator)};
}

IdMatch matchCommandId(const QByteArray &reply, const QByteArray &expectedId) {
    const QByteArray id = splitCommandId(reply).id;
    if (id.isEmpty()) return IdMatch::NoId;
    return id == expectedId ? IdMatch::Echoed : IdMatch::OtherId;
}

QByteArray commandIdFrom(std::uint32_t randomBits) {
    QByteArray id;
    for (int i = 0; i < MaxCommandIdLength; ++i) {
        id += IdCharacters[randomBits % IdCharacterCount];
        randomBits /= IdCharacterCount;
    }
    return id;
}

WriteCommandIds::WriteCommandIds() : random_([] { return QRandomGenerator::system()->generate(); }) {}

QByteArray WriteCommandIds::next() {
    // A stale reply must not carry the next ID: every ID is drawn afresh, and one this write
    // has used already is drawn again.
    for (;;) {
        const QByteArray id = commandIdFrom(random_());
        if (!used_.contains(id)) {
            used_.insert(id);
            return id;
        }
    }
}

}  // namespace comm
