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
    {"E1", "0"},       {"DH", "0"},       {"ON", ""},
    {"DN", ""},
};

// Settings the factory reset keeps unless their stored value is invalid: the owner and device
// names. (The IP address is kept always.)
const char *const kKeptByFactoryReset[] = {"ON", "DN"};

}  // namespace

Device::Device(DeviceConfig config)
    : config_(std::move(config)), ip_(config_.ip), bad_(config_.bad), threeLine_(config_.threeLine) {
    factorySettings();
    settings_["IP"] = formatIpv4(ip_);  // a setting.IP below is where it moves at its next reboot
    settings_["DI"] = config_.server;
    settings_["GI"] = config_.router;
    settings_["NM"] = config_.mask;
    for (const auto &[code, value] : config_.settings) settings_[code] = value;
    password_ = settings_["PW"];
    dhcp_ = settings_["DH"] == "1";
    if (bad_) {
        invalid_ = config_.invalid;
        unnamedInvalid_ = invalid_.empty();
    }
}

void Device::setAnswerRules(std::map<std::string, std::string, std::less<>> answer,
                            std::map<std::string, Silence, std::less<>> silent) {
    config_.answer = std::move(answer);
    config_.silent = std::move(silent);
    silenced_.clear();  // counts of silent.CMD=N start again under the new rules
}

void Device::factorySettings() {
    // Over the network a module keeps its own address (pcsim stores no invalid one).
    const auto ip = settings_.find("IP");
    std::optional<std::string> kept;
    if (ip != settings_.end()) kept = ip->second;
    std::map<std::string, std::string, std::less<>> names;
    for (const char *code : kKeptByFactoryReset) {
        const auto it = settings_.find(code);
        if (it != settings_.end() && !invalid_.count(code)) names.insert(*it);
    }
    settings_.clear();
    for (const auto &[code, value] : kFactorySettings) settings_[code] = value;
    if (kept) settings_["IP"] = *kept;
    for (const auto &[code, value] : names) settings_[code] = value;
    // Every setting is valid again; the module leaves error mode at its next start.
    invalid_.clear();
    unnamedInvalid_ = false;
}

void Device::reboot(std::uint64_t nowMs) {
    session_.reset();
    rebootUntilMs_ = nowMs + config_.rebootMs;
    // Settings take effect at a start: the password, and the end of error mode once every
    // setting is valid.
    password_ = settings_["PW"];
    if (invalid_.empty() && !unnamedInvalid_) bad_ = false;
    // It comes up at the address stored as its IP setting; on DHCP at the address its DHCP
    // server gives it (its address at the start of the run), whatever the setting holds.
    dhcp_ = settings_["DH"] == "1";
    if (dhcp_)
        ip_ = config_.ip;
    else if (const auto ip = takeableAddress(settings_["IP"]))
        ip_ = *ip;
}

std::string Device::discoveryReply() const {
    // Flags "mseic": the application runs, no programming mode, the error state, where the
    // address came from, the data connection. Then the overflow flags and the two names.
    const std::string flags{'N', '*', bad_ ? 'E' : '*', dhcp_ ? config_.dhcpAddressFlag : 'M', config_.connection};
    const auto setting = [this](const char *code) {
        const auto it = settings_.find(code);
        return it == settings_.end() ? std::string() : it->second;
    };
    return "A" + config_.mac + "/1001/" + flags + "/**/" + setting("ON") + "/" + setting("DN");
}

bool Device::passwordAccepted(std::string_view password) const {
    // In error mode the module checks no password.
    return bad_ || password == password_;
}

// "A" + MAC + "/" + password + "/" + new IP: only the module with that MAC takes part. The
// password runs to the last "/" (an address has none).
Device::Decision Device::assign(std::string_view text, bool &addressed) const {
    Decision d;
    const std::size_t first = text.find('/');
    const std::size_t last = text.rfind('/');
    addressed = first != std::string_view::npos && first != last && text.substr(1, first - 1) == config_.mac;
    if (!addressed) return d;
    if (config_.busy) {
        d.reply = "R";
        return d;
    }
    if (!passwordAccepted(text.substr(first + 1, last - first - 1))) {
        d.reply = "D";
        return d;
    }
    const auto ip = takeableAddress(text.substr(last + 1));
    if (!ip) {
        d.reply = "C";  // an address it cannot take
        return d;
    }
    d.reply = "A";
    d.effect = Effect::Assign;
    d.newIp = *ip;
    return d;
}

Device::Decision Device::moduleCommand(std::string_view text, Ipv4 source, bool broadcast, bool &addressed) {
    Decision d;
    addressed = true;
    if (text == "X") {
        d.reply = discoveryReply();
        return d;
    }
    if (text.starts_with('A')) return assign(text, addressed);
    if (config_.busy) {
        d.reply = "R";
        return d;
    }
    // Neither needs a log-in. The buzz is for one module: a broadcast one is ignored.
    if (text == "V") {
        d.reply = "A<" + config_.firmware + ">";
        return d;
    }
    if (text == "B") {
        addressed = !broadcast;
        if (addressed) d.reply = "A";
        return d;
    }
    // Everything but the log-in needs this host's own session.
    const bool session = session_ == source;
    const auto needsSession = [&](std::string reply, Effect effect = Effect::None) {
        d.reply = session ? std::move(reply) : "D";
        d.effect = session ? effect : Effect::None;
    };

    if (text.starts_with('L')) {
        // A log-in from another host takes the session over.
        const bool accepted = text.size() - 1 <= kMaxPasswordLength && passwordAccepted(text.substr(1));
        d.reply = accepted ? "A" : "D";
        d.effect = accepted ? Effect::LogIn : Effect::None;
    } else if (text == "O") {
        needsSession("A", Effect::LogOut);
    } else if (text == "I") {
        needsSession("A", Effect::Factory);
    } else if (text == "E") {
        // A module takes the reboot without a word; without a session it refuses it with "D".
        if (session)
            d.effect = Effect::Reboot;
        else
            d.reply = "D";
    } else if (text.size() == 3 && text[0] == 'G' && isCode(text.substr(1))) {
        // A code that is none of its settings, or one this model cannot report, is a name it
        // does not know; in error mode an invalid setting's get fails.
        const std::string_view code = text.substr(1);
        const auto it = settings_.find(code);
        const bool reported = it != settings_.end() && config_.unreadable.find(code) == config_.unreadable.end();
        if (!reported)
            needsSession("C");
        else if (bad_ && invalid_.count(code))
            needsSession("F");
        else
            needsSession("A" + it->second);
    } else if (text.size() >= 3 && text[0] == 'S' && isCode(text.substr(1, 2))) {
        d.code = text.substr(1, 2);
        d.value = text.substr(3);
        // Its own address must be one it can take, a name one it can hold: anything else is out
        // of range.
        const bool isName = d.code == "ON" || d.code == "DN";
        const bool inRange = isName ? isModuleName(d.value) : d.code != "IP" || takeableAddress(d.value);
        needsSession(inRange ? "A" : "C", inRange ? Effect::Set : Effect::None);
    } else {
        d.reply = "C";
    }
    d.host = source;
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
    case Effect::LogIn: session_ = d.host; break;
    case Effect::LogOut: session_.reset(); break;
    case Effect::Set:
        settings_[d.code] = d.value;
        invalid_.erase(d.code);  // a value written is a valid one
        break;
    case Effect::Factory: factorySettings(); break;
    case Effect::Reboot: reboot(nowMs); break;
    case Effect::Assign:
        // The new address is used at once and is its IP setting, so a reboot keeps it.
        ip_ = d.newIp;
        settings_["IP"] = formatIpv4(d.newIp);
        invalid_.erase("IP");
        break;
    case Effect::ModeThreeLine: threeLine_ = true; break;
    case Effect::ModeTwoLine: threeLine_ = false; break;
    }
}

Outcome Device::receive(std::uint16_t port, std::string_view data, std::uint64_t nowMs, Ipv4 source, bool broadcast) {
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
        const char separator = config_.idSeparator;
        if (config_.commandIds != CommandIds::None && !commandIdOf(data, separator).empty()) {
            if (config_.commandIds == CommandIds::Repeat) id = commandIdOf(data, separator);
            command = data.substr(0, data.rfind(separator));
        }
        d = moduleCommand(command, source, broadcast, addressed);
        if (!addressed) return out;  // an assign meant for another module, malformed, or a broadcast buzz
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
    // Every reply repeats the ID, a refusal too unless the device leaves it off those.
    if (d.reply && !id.empty() && (config_.idsOnRefusals || d.reply->starts_with('A')))
        *d.reply += config_.idSeparator + std::string(id);
    if (d.reply) {
        const std::uint32_t *delay = findRule(config_.delayMs, key, keyword);
        out.reply = Reply{std::move(*d.reply), replyFrom, delay ? *delay : 0};
    }
    // An assign, or a reboot with another address stored, moves the device.
    const Ipv4 before = ip_;
    apply(d, nowMs);
    if (ip_ != before) out.movedFrom = before;
    return out;
}

}  // namespace pcsim
