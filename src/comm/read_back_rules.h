// The read-back's rules: which get goes out at each try, what each reply and each time-out of
// a try means, when the check is over and what its verdict is, with command IDs or without.
// No sockets, timers or exchange: the caller sends, waits and tells these rules what came.
#pragma once

#include "comm/command_ids.h"
#include "comm/exchange_state.h"
#include "comm/module_id_support.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <cstdint>
#include <optional>

namespace comm {

// The verdict of reading setting `code` ("G" + code) back from a module already logged in,
// waiting within each try's time-out for the answer carrying the value written (compared by
// sameSettingValue): a late or duplicated reply to an earlier request may come first and is
// passed over. A refusal ends its try at once while nothing irregular has happened since the
// check began (it can only be the answer to this get); after that the try is waited out.
struct SettingCheck {
    bool held = false;        // the module answered with the value
    bool otherValue = false;  // it answered, but only with other values
    // Every try was answered with "C" (an unknown setting name) and nothing else: the
    // module cannot report this setting.
    bool unreportable = false;
    ReplyStatus status = ReplyStatus::NoAnswer;  // else the last refusal, or NoAnswer
};

// The command IDs of one write's read-back.
struct ReadBackIds {
    IdSupport support = IdSupport::NotProbed;  // what the module is known to do, or has shown
    char separator = CommandIdSeparator;       // before the ID: the one it takes, or the one being probed
    WriteCommandIds ids;
    // Exchange::irregularities() when the write began: a probe answered without its ID on
    // a path that stayed regular until then can only have been answered by the module
    // itself, and its verdict may be remembered; on an irregular one it may have met a
    // stray, and holds for this write only.
    int irregularitiesAtStart = 0;
    bool verdictToRemember = false;  // set with support when the module's answer showed it
};

// One read-back, told its events in order. `irregularities` is always the exchange's count of
// exchanges ended without an answer and of datagrams that answered nothing, as it stands at
// the event: while it stays the same, every reply has answered its own request.
//
// Without IDs (or with a module known to have none), a reply is the try's answer only when it
// carries the value, or when it is a refusal on a path regular since the check began.
// With IDs, a reply is taken only with the ID of the get under way, or with the ID of an
// earlier try of the same read when it carries the value; any other is passed over, so the
// answer is exact and ends its try at once. A probe (the module not probed yet) answered
// without its ID within the whole try shows a module without IDs (on an irregular path, only
// when a second probe is answered so too; after "|", then after the byte 166): its answer is
// judged as the read without IDs judges a try, except that a refusal (the module did not take
// the suffixed get) asks again without the ID, all tries as above. A reply with an ID of this
// write shows IDs. What the module showed goes into `ids`.
class ReadBackRules {
public:
    // The read without IDs, from a check that begins with the exchange at `irregularities`.
    ReadBackRules(const QByteArray &code, const QByteArray &value, std::uint8_t tries, int irregularities);
    // The read with the IDs of `ids` (which must outlive the rules), unless they say the module
    // has none.
    ReadBackRules(const QByteArray &code, const QByteArray &value, std::uint8_t tries, ReadBackIds &ids,
                  int irregularities);

    // True once the verdict is in: no more gets go out.
    bool finished() const { return finished_; }
    // The get of the next try, once the exchange for it has begun (at `irregularities`).
    QByteArray startTry(int irregularities);

    // What the caller does after a reply: wait on for the rest of the try's time-out, or end
    // the try (and send the next get unless the rules are finished).
    enum class Step : std::uint8_t { WaitOn, TryOver };
    // A reply that settled the try's exchange: its status and whole text.
    Step reply(ReplyStatus status, const QByteArray &reply, int irregularities);
    // The try's time-out came with nothing (more) taken.
    void timedOut(int irregularities);
    // The program is closing: no more gets, and nothing is shown as a setting it cannot report.
    void closing();

    SettingCheck verdict() const { return check_; }
    // How many replies were passed over as not the answer to the get under way (for
    // ModuleIdSupport::strayRejected).
    int straysRejected() const { return strays_; }

private:
    Step plainReply(ReplyStatus status, const QByteArray &reply, int irregularities);
    Step replyWithIds(ReplyStatus status, const QByteArray &reply, int irregularities);
    Step answeredWithId(ReplyStatus status, const QByteArray &reply);
    void plainTryOver();
    void probeTimedOut(int irregularities);
    void nextTry();
    void finish(const SettingCheck &check);
    void readWithoutIds(int irregularities);

    QByteArray code_, value_;
    std::uint8_t tries_;
    ReadBackIds *ids_ = nullptr;  // none: the read without IDs
    SettingCheck check_;
    bool finished_ = false;
    int attempt_ = 0;
    int triesRefusedAsUnknown_ = 0;  // tries refused "C" by the module itself, and nothing else
    int strays_ = 0;

    // The try under way.
    bool passedOver_ = false;  // a reply of this try was not the one wanted
    int irregularitiesAtTry_ = 0;

    // Without IDs.
    int irregularitiesBefore_ = 0;  // when the check began
    bool unknownName_ = false, otherRefusal_ = false;

    // With IDs.
    QByteArray id_;                // of the get under way
    bool regularSoFar_ = false;    // the path was regular when this try began
    QList<QByteArray> withoutId_;  // while probing: the replies without an ID, judged once the try is over
    std::optional<ReplyStatus> refusalWithoutId_;  // of a module that repeats IDs, after a stray
    bool askedAgain_ = false;           // a probe answered only without its ID on an irregular path was sent again
    QList<QByteArray> earlierProbes_;   // replies without an ID to the probes sent before this try
    QList<QByteArray> barProbe_;        // what the probe after "|" was answered, once the byte 166 is probed
    bool barProbeClean_ = false;        // ... on a regular path, with one reply
    QSet<QByteArray> triesOfThisRead_;  // the IDs of this read's gets
    // Exchange::irregularities() up to which the path counts as regular: the write's start, then
    // the end of a clean probe after "|" (whose try was waited out, as a probe's is).
    int regularUpTo_ = 0;
};

}  // namespace comm
