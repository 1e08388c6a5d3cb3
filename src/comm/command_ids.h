// Command IDs on the read-back's gets: a module that knows them repeats the ID of a command at
// the end of its reply ("GSA|k3Zq" -> "A0|k3Zq"), which ties the reply to its request. These
// are the rules of making, appending, splitting and judging them; no sockets, no state but the
// IDs one write has used.
#pragma once

#include <QByteArray>
#include <QSet>
#include <cstdint>
#include <functional>

namespace comm {

// Between a command and its ID. The documentation names two separators, "|" and the byte 166
// ("¦" in Latin-1), and not which a firmware takes: the probe tries "|" first, then the other.
constexpr char CommandIdSeparator = '|';
constexpr char BrokenBarSeparator = '\xA6';
// IDs are 1 to 4 characters of 0-9, A-Z, a-z; ours always have 4 (62^4 of them).
constexpr int MaxCommandIdLength = 4;

// 1 to 4 characters, each of 0-9, A-Z, a-z.
bool isCommandId(const QByteArray &id);

// `command` with `id` appended after `separator`.
QByteArray withCommandId(const QByteArray &command, const QByteArray &id, char separator = CommandIdSeparator);

// A reply split into its body and the ID at its end, after either separator; `id` is empty when
// the reply carries none (nothing after its last separator that is an ID).
struct ReplyWithId {
    QByteArray body;
    QByteArray id;
    char separator = CommandIdSeparator;  // the one before the ID
};
ReplyWithId splitCommandId(const QByteArray &reply);

// How a reply stands to the ID of the get under way.
enum class IdMatch : std::uint8_t {
    Echoed,   // it carries that ID: the answer to this get
    OtherId,  // it carries another ID: the answer to another get
    NoId,     // it carries none: a module without IDs, or a reply to a command sent without one
};
IdMatch matchCommandId(const QByteArray &reply, const QByteArray &expectedId);

// The 4-character ID that `randomBits` spell, read as a number in base 62 (lowest digit first).
QByteArray commandIdFrom(std::uint32_t randomBits);

// The IDs of one write: each new one unpredictable (from the system's random source unless
// another is given) and none used twice within the write.
class WriteCommandIds {
public:
    using RandomSource = std::function<std::uint32_t()>;
    WriteCommandIds();
    explicit WriteCommandIds(RandomSource random) : random_(std::move(random)) {}

    QByteArray next();
    bool used(const QByteArray &id) const { return used_.contains(id); }

private:
    RandomSource random_;
    QSet<QByteArray> used_;
};

}  // namespace comm
