// The read-back's rules as a state machine over the replies and time-outs of its tries.
#include "comm/read_back_rules.h"

#include "comm/setting_values.h"

#include <algorithm>

namespace comm {

ReadBackRules::ReadBackRules(const QByteArray &code, const QByteArray &value, std::uint8_t tries, int irregularities)
    : code_(code), value_(value), tries_(tries), finished_(tries == 0), irregularitiesBefore_(irregularities) {}

ReadBackRules::ReadBackRules(const QByteArray &code, const QByteArray &value, std::uint8_t tries, ReadBackIds &ids,
                             int irregularities)
    : ReadBackRules(code, value, tries, irregularities) {
    // A module known to have no IDs is read as always.
    if (ids.support == IdSupport::None) return;
    ids_ = &ids;
    regularUpTo_ = ids.irregularitiesAtStart;
}

QByteArray ReadBackRules::startTry(int irregularities) {
    passedOver_ = false;
    irregularitiesAtTry_ = irregularities;
    if (!ids_) {
        unknownName_ = otherRefusal_ = false;
        return "G" + code_;
    }
    id_ = ids_->ids.next();
    triesOfThisRead_.insert(id_);
    regularSoFar_ = irregularities == regularUpTo_;
    withoutId_.clear();
    refusalWithoutId_.reset();
    return withCommandId("G" + code_, id_, ids_->separator);
}

ReadBackRules::Step ReadBackRules::reply(ReplyStatus status, const QByteArray &reply, int irregularities) {
    return ids_ ? replyWithIds(status, reply, irregularities) : plainReply(status, reply, irregularities);
}

void ReadBackRules::timedOut(int irregularities) {
    if (ids_)
        probeTimedOut(irregularities);
    else
        plainTryOver();
}

void ReadBackRules::closing() {
    if (finished_) return;
    check_.unreportable = false;
    check_.status = ReplyStatus::NotSent;
    finished_ = true;
}

void ReadBackRules::finish(const SettingCheck &check) {
    check_ = check;
    finished_ = true;
}

void ReadBackRules::nextTry() {
    if (++attempt_ < tries_) return;
    check_.unreportable = tries_ > 0 && triesRefusedAsUnknown_ == tries_;
    finished_ = true;
}

ReadBackRules::Step ReadBackRules::plainReply(ReplyStatus status, const QByteArray &reply, int irregularities) {
    if (status == ReplyStatus::Accepted && sameSettingValue(code_, value_, reply.mid(1))) {
        finish(SettingCheck{.held = true});
        return Step::TryOver;
    }
    if (status == ReplyStatus::Accepted) {
        check_.otherValue = true;
    } else {
        check_.status = status;
        (status == ReplyStatus::UnknownCommand ? unknownName_ : otherRefusal_) = true;
        // Every reply so far answered its own request: this refusal answers this get. A
        // busy module is not asked again.
        if (!passedOver_ && irregularities == irregularitiesBefore_) {
            if (status == ReplyStatus::Busy)
                finish(check_);
            else
                plainTryOver();
            return Step::TryOver;
        }
    }
    passedOver_ = true;
    ++strays_;
    return Step::WaitOn;
}

void ReadBackRules::plainTryOver() {
    // Another value, and nothing better until the time-out: the module holds that one.
    if (check_.otherValue) {
        finish(check_);
        return;
    }
    if (unknownName_ && !otherRefusal_) ++triesRefusedAsUnknown_;
    nextTry();
}

ReadBackRules::Step ReadBackRules::replyWithIds(ReplyStatus status, const QByteArray &reply, int irregularities) {
    const ReplyWithId split = splitCommandId(reply);
    const IdMatch match = matchCommandId(reply, id_);
    // The answer to this get, or a late one to an earlier get of this write: either shows
    // that the module repeats IDs (after that separator), and what came without one was a stray.
    if (match == IdMatch::Echoed || (match == IdMatch::OtherId && ids_->ids.used(split.id))) {
        if (ids_->support == IdSupport::NotProbed) ids_->verdictToRemember = true;
        ids_->support = IdSupport::Echoes;
        ids_->separator = split.separator;
        strays_ += int(withoutId_.size() + earlierProbes_.size() + barProbe_.size());
        withoutId_.clear();
        earlierProbes_.clear();
        barProbe_.clear();
    }
    if (match == IdMatch::Echoed) return answeredWithId(status, reply);
    // A late answer to an earlier try of this read: it asked the same setting after its set
    // was acknowledged, so the value it carries was held. Any other answer of it is passed
    // over: this try's own answer is awaited.
    if (match == IdMatch::OtherId && status == ReplyStatus::Accepted && triesOfThisRead_.contains(split.id) &&
        sameSettingValue(code_, value_, split.body.mid(1))) {
        finish(SettingCheck{.held = true});
        return Step::TryOver;
    }
    // A module may leave the ID off its refusals. While every reply since this get went out
    // has answered its own request, a refusal can only be this get's; after a stray it may be
    // another's, and counts only when nothing better comes.
    if (match == IdMatch::NoId && ids_->support == IdSupport::Echoes && status != ReplyStatus::Accepted) {
        if (!passedOver_ && irregularities == irregularitiesAtTry_) return answeredWithId(status, reply);
        refusalWithoutId_ = status;
    }
    if (match == IdMatch::NoId && ids_->support == IdSupport::NotProbed)
        withoutId_ << reply;
    else
        ++strays_;
    passedOver_ = true;
    return Step::WaitOn;
}

ReadBackRules::Step ReadBackRules::answeredWithId(ReplyStatus status, const QByteArray &reply) {
    if (status == ReplyStatus::Accepted) {
        check_.held = sameSettingValue(code_, value_, splitCommandId(reply).body.mid(1));
        check_.otherValue = !check_.held;
        finish(check_);
        return Step::TryOver;
    }
    // The module's own refusal of this get; a busy module is not asked again.
    check_.status = status;
    if (status == ReplyStatus::Busy) {
        finish(check_);
        return Step::TryOver;
    }
    if (status == ReplyStatus::UnknownCommand) ++triesRefusedAsUnknown_;
    nextTry();
    return Step::TryOver;
}

void ReadBackRules::probeTimedOut(int irregularities) {
    // Only a refusal that may have been another get's: this try is refused, but it does not
    // show a setting the module cannot report.
    if (refusalWithoutId_) {
        check_.status = *refusalWithoutId_;
        if (check_.status == ReplyStatus::Busy)
            finish(check_);
        else
            nextTry();
        return;
    }
    if (withoutId_.isEmpty() || ids_->support != IdSupport::NotProbed) {  // silence: try again
        nextTry();
        return;
    }
    // Answered, and never with the ID within the whole try. On a path that was irregular,
    // that one reply may have been a stray while the module's own answer was lost or late:
    // the probe is sent once more first (a late answer with the first ID counts then too).
    const bool clean = regularSoFar_ && withoutId_.size() == 1;
    if (!clean && !askedAgain_ && attempt_ + 1 < tries_) {
        askedAgain_ = true;
        earlierProbes_ << withoutId_;
        nextTry();
        return;
    }
    // Not after "|": the module may take the byte 166.
    if (ids_->separator == CommandIdSeparator && attempt_ + 1 < tries_) {
        ids_->separator = BrokenBarSeparator;
        barProbe_ = earlierProbes_ + withoutId_;
        barProbeClean_ = clean;
        if (clean) regularUpTo_ = irregularities;
        earlierProbes_.clear();
        askedAgain_ = false;
        nextTry();
        return;
    }
    // After neither: the module has no IDs. Its answers are judged as a read without IDs
    // judges a try: those to the last probe, or, when that was only refused, those to the
    // one after "|" (a module that takes the command before a "|" and drops the ID).
    ids_->support = IdSupport::None;
    ids_->separator = CommandIdSeparator;
    ids_->verdictToRemember = clean && (barProbe_.isEmpty() || barProbeClean_);
    const bool onlyRefused = std::none_of(withoutId_.cbegin(), withoutId_.cend(),
                                          [](const QByteArray &reply) { return reply.startsWith('A'); });
    const QList<QByteArray> judged = onlyRefused && barProbeClean_ ? barProbe_ : withoutId_;
    bool refused = false;
    for (const QByteArray &reply : judged) {
        if (!reply.startsWith('A')) {
            refused = true;
        } else if (sameSettingValue(code_, value_, reply.mid(1))) {
            finish(SettingCheck{.held = true});
            return;
        } else {
            check_.otherValue = true;
        }
    }
    if (refused || !check_.otherValue)
        readWithoutIds(irregularities);
    else
        finish(check_);
}

void ReadBackRules::readWithoutIds(int irregularities) {
    // The module did not take the suffixed get: the whole read again, as without IDs.
    ids_ = nullptr;
    check_ = {};
    attempt_ = 0;
    triesRefusedAsUnknown_ = 0;
    irregularitiesBefore_ = irregularities;
}

}  // namespace comm
