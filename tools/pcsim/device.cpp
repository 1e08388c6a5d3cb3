// One simulated price checker: its state and how it answers each datagram (no I/O).
#include "device.h"

#include <cctype>
#include <utility>

namespace pcsim {

namespace {

constexpr char STX = 0x02, ETX = 0x03, ACK = 0x06;

bool isCode(std::string_view code) {
    return code.size() == 2 && std::isalnum(static_cast<unsigned char>(code[0])) &&
           std::isalnum(static_cast<unsigned char>(code[1]));
}

// A module holds every one of its settings from the factory on: a get of one never written
// answers its factory value, never "C". pcsim's factory values (the real ones vary by model and
// firmware) mostly differ from what a configuration writes, so that a set that never took
// effect shows when the setting is read back.
const std::pair<const char *, const char *> kFactorySettings[] = {
    {"DI", "0.0.0.0"}, {"GI", "0.0.0.0"}, {"NM", "255.255.255.0"},
    {"RM", "0"},       {"TP", "1"},       {"CT", "0"},
    {"RC", "1"},       {"SE", "1"},       {"PW", ""},
    {"BR", "6"},       {"PN", "1001"},    {"DP", "0"},
    {"PR", "1"},       {"BB", "0"},       {"FC", "1"},
    {"MD", "1"},       {"SA", "1"},       {"F1", "0"},
    {"F2", "1"},       {"F3", "1"},       {"S1", "0"},
    {"U1", "0"},       {"U2", "1"},       {"U3", "1"},
    {"E1", "0"},
};

}  // namespace

Device::Device(DeviceConfig config)
    : config_(std::move(config)), ip_(config_.ip), bad_(config_.bad), threeLine_(config_.threeLine) {
    factorySettings();
    bad_ = config_.bad;
    settings_["DI"] = config_.server;
    settings_["GI"] = config_.router;
    settings_["NM"] = config_.mask;
    for (const auto &[code, value] : config_.settings) settings_[code] = value;
}

void Device::setAnswerRules(std::map<std::string, std::string, std::less<>> answer,
                            std::map<std::string, Silence, std::less<>> silent) {
    config_.answer = std::move(answer);
    config_.silent = std::move(silent);
    silenced_.clear();  // counts of silent.CMD=N start again under the new rules
}

void Device::factorySettings() {
    bad_ = false;
    settings_.clear();
    for (const auto &[code, value] : kFactorySettings) settings_[code] = value;
}

Device::Decision Device::moduleCommand(std::string_view text, bool &addressed) {
    Decision d;
    addressed = true;
    // Gets, sets and the factory reset answer "D" until the module is logged in.
    const auto needsLogIn = [&](std::string reply, Effect effect = Effect::None) {
        d.reply = loggedIn_ ? std::move(reply) : "D";
        d.effect = loggedIn_ ? effect : Effect::None;
    };

    if (text == "X") {
        d.reply = "A" + config_.mac + "/1001/" + (bad_ ? "N*EM*" : "N*AM*") + "/**/pcsim/" + config_.name;
    } else if (text == "L") {
        d.reply = "A";
        d.effect = Effect::LogIn;
    } else if (text == "I") {
        needsLogIn("A", Effect::Factory);
    } else if (text == "E") {
        // A module takes the reboot without a word; only a refusal ("D", by answer.E) is answered.
        d.effect = Effect::Reboot;
    } else if (text.starts_with('A')) {
        // "A" + MAC + "//" + new IP: only the module with that MAC takes part.
        const std::size_t slash = text.find('/');
        addressed = slash != std::string_view::npos && text.substr(1, slash - 1) == config_.mac &&
                    text.substr(slash).starts_with("//");
        if (!addressed) return d;
        const auto ip = parseIpv4(text.substr(slash + 2));
        if (!ip || isUnanswerable(*ip)) {
            addressed = false;
            return d;
        }
        d.reply = "A";
        d.effect = Effect::Assign;
        d.newIp = *ip;
    } else if (text.size() == 3 && text[0] == 'G' && isCode(text.substr(1))) {
        // A code that is none of its settings, or one this model cannot report, is a name it
        // does not know.
        const std::string_view code = text.substr(1);
        const auto it = settings_.find(code);
        const bool reported = it != settings_.end() && config_.unreadable.find(code) == config_.unreadable.end();
        needsLogIn(reported ? "A" + it->second : std::string("C"));
    } else if (text.size() >= 3 && text[0] == 'S' && isCode(text.substr(1, 2))) {
        d.code = text.substr(1, 2);
        d.value = text.substr(3);
        needsLogIn("A", Effect::Set);
    } else {
        d.reply = "C";
    }
    return d;
}

Device::Decision Device::checkerFrame(std::string_view f, std::string_view &key) {
    Decision d;
    if (f.size() == 4 && f[0] == STX && f[2] == '3' && f[3] == ETX) {
        key = kTypeKey;
        ++typeQueries_;
        if (config_.typeReply) {
            d.reply = *config_.typeReply;
        } else {
            const char reply[] = {STX,  static_cast<char>(typeQueries_),
                                  '3',  config_.type,
                                  0x00, static_cast<char>(threeLine_ ? 0x40 : 0x00),
                                  0x00, 0x00,
                                  0x00, 0x00,
                                  ETX};
            d.reply = std::string(reply, sizeof reply);
        }
    } else if (f.size() == 9 && f[0] == STX && f[2] == '9' && f[3] == 0x1B && f[4] == 0x05 && f[8] == ETX &&
               f[5] == f[6] && f[6] == f[7] && (f[5] == '\xAA' || f[5] == '\x95')) {
        key = kModeKey;
        d.effect = f[5] == '\xAA' ? Effect::ModeThreeLine : Effect::ModeTwoLine;
        d.reply = config_.modeReply ? *config_.modeReply : std::string{STX, '\x80', ACK, ETX};
    }
    // Anything else (an acknowledgement, an empty datagram, an unknown frame) gets no answer.
    return d;
}

void Device::apply(const Decision &d, std::uint64_t nowMs) {
    switch (d.effect) {
    case Effect::None: break;
    case Effect::LogIn: loggedIn_ = true; break;
    case Effect::Set: settings_[d.code] = d.value; break;
    case Effect::Factory: factorySettings(); break;
    case Effect::Reboot:
        loggedIn_ = false;
        rebootUntilMs_ = nowMs + config_.rebootMs;
        break;
    case Effect::Assign: ip_ = d.newIp; break;
    case Effect::ModeThreeLine: threeLine_ = true; break;
    case Effect::ModeTwoLine: threeLine_ = false; break;
    }
}

Outcome Device::receive(std::uint16_t port, std::string_view data, std::uint64_t nowMs) {
    Outcome out;
    if (nowMs < rebootUntilMs_) return out;  // rebooting: hears nothing

    Decision d;
    std::string_view key;
    bool keyword = true;
    std::string_view id;  // the command ID to repeat in the reply
    if (port == kModulePort) {
        bool addressed = true;
        // A module that knows IDs takes the command before the ID; its rules match that command.
        std::string_view command = data;
        if (config_.commandIds != CommandIds::None && !commandIdOf(data).empty()) {
            if (config_.commandIds == CommandIds::Repeat) id = commandIdOf(data);
            command = data.substr(0, data.rfind('|'));
        }
        d = moduleCommand(command, addressed);
        if (!addressed) return out;  // an assign meant for another module, or malformed
        keyword = command.starts_with('A');
        key = keyword ? kAssignKey : command;
        // A reply replaced by answer.CMD; the command then takes effect only if both say "A"
        // (a command accepted without a word, the reboot, counts as an "A").
        if (const std::string *text = findRule(config_.answer, key, keyword)) {
            const bool accepted =
                (d.reply ? d.reply->starts_with('A') : d.effect != Effect::None) && text->starts_with('A');
            if (!accepted) d.effect = Effect::None;
            d.reply = *text;
        }
    } else if (port == kCheckerPort) {
        d = checkerFrame(data, key);
        if (key.empty()) return out;
    } else {
        return out;
    }

    const Ipv4 replyFrom = [&] {
        const Ipv4 *from = findRule(config_.from, key, keyword);
        return from ? *from : ip_;
    }();
    if (d.reply) {
        const std::string *silentKey = nullptr;
        if (const Silence *s = findRule(config_.silent, key, keyword, &silentKey)) {
            std::uint32_t &done = silenced_[*silentKey];
            if (s->always || done < s->count) {
                if (!s->always) ++done;
                d.reply.reset();  // the command is carried out; only its answer is lost
            }
        }
    }
    if (d.reply && !id.empty()) *d.reply += "|" + std::string(id);  // every reply repeats the ID
    if (d.reply) {
        const std::uint32_t *delay = findRule(config_.delayMs, key, keyword);
        out.reply = Reply{std::move(*d.reply), replyFrom, delay ? *delay : 0};
    }
    if (d.effect == Effect::Assign && d.newIp != ip_) out.movedFrom = ip_;
    apply(d, nowMs);
    return out;
}

}  // namespace pcsim
