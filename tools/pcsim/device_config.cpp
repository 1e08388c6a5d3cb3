// The devices file: what each simulated price checker is and how it misbehaves.
#include "device_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>

namespace pcsim {

// `findRule` uses this to keep command texts away from keyword rules: a text starting with "TYPE"
// does not match a rule keyed TYPE, though it still matches one keyed "T" or "*".
bool isKeyword(std::string_view key) { return key == kAssignKey || key == kTypeKey || key == kModeKey; }

// The limit counts bytes, so 8 pass and 9 do not, and an empty name passes. The cast matters where
// char is signed: a byte such as 0xE9 would compare as negative, hence below 0x20, and be refused
// as a control character.
bool isModuleName(std::string_view value) {
    if (value.size() > kMaxNameLength) return false;
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// Gives nullopt both for text that does not parse and for an address that parses but cannot be
// answered; a caller cannot tell the two apart.
std::optional<Ipv4> takeableAddress(std::string_view text) {
    const auto ip = parseIpv4(text);
    if (!ip || isUnanswerable(*ip)) return std::nullopt;
    return ip;
}

namespace {

// Ten minutes, the ceiling for `reboot_ms` and the `delay.` rules. Their error texts spell the
// number out, so change them together.
constexpr std::uint32_t kMaxMilliseconds = 600000;

// Takes the whole text or nothing: from_chars accepts no leading space or plus sign, and for an
// unsigned type no minus either. "12x" stops before the end and "4294967296" does not fit 32 bits,
// so both give nullopt, as does a value above `max`.
std::optional<std::uint32_t> parseNumber(std::string_view text, std::uint32_t max) {
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

std::optional<bool> parseFlag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

// Case is kept, so "rm" and "RM" are different codes. The casts are needed because isalnum is
// undefined for negative char values.
bool isSettingCode(std::string_view code) {
    return code.size() == 2 && std::isalnum(static_cast<unsigned char>(code[0])) &&
           std::isalnum(static_cast<unsigned char>(code[1]));
}

// Setting codes joined by commas ("RM,TP") into `codes`; false when one is not a code.
bool readCodes(std::string_view value, std::set<std::string, std::less<>> &codes) {
    // `<=` allows a round at the very end of the text, so an empty value, or the trailing comma in
    // "RM,", yields an empty code and is refused. For "RM,TP" the rounds start at 0 and 3; the
    // next start, 6, is past the size 5.
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t comma = std::min(value.find(',', start), value.size());
        const std::string_view code = value.substr(start, comma - start);
        if (!isSettingCode(code)) return false;
        // Codes ahead of a bad one stay in the set; the error then makes the parser drop the whole
        // device.
        codes.emplace(code);
        start = comma + 1;
    }
    return true;
}

// The words are views into `line`, so they last as long as the caller's text.
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // Tested where a word starts, so in "name=a#b" the # belongs to the value.
        if (i >= line.size() || line[i] == '#') break;  // a word starting with # begins a comment
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// Reads one key=value word into the device; returns an error text or "".
std::string applyWord(DeviceConfig &d, std::string_view key, std::string_view value, bool &hasIp, bool &hasName) {
    if (key == "ip") {
        const auto ip = parseIpv4(value);
        if (!ip) return "ip is not a dotted-quad address";
        d.ip = *ip;
        hasIp = true;
    } else if (key == "mac") {
        // The assign broadcast puts "//" between MAC and IP, so a slash inside the MAC would blur
        // where it ends.
        if (value.empty() || value.find('/') != std::string_view::npos) return "mac must be non-empty and without '/'";
        d.mac = value;
    } else if (key == "name") {
        // The record file writes "-" as the name for a datagram that no device received.
        if (value.empty() || value == "-") return "name must be non-empty and not '-'";
        d.name = value;
        hasName = true;
    } else if (key == "type") {
        if (value.size() != 1) return "type must be one character";
        d.type = value[0];
    } else if (key == "threeline" || key == "bad") {
        const auto flag = parseFlag(value);
        if (!flag) return std::string(key) + " must be 0 or 1";
        (key == "bad" ? d.bad : d.threeLine) = *flag;
    } else if (key == "server") {
        d.server = value;
    } else if (key == "router") {
        d.router = value;
    } else if (key == "mask") {
        d.mask = value;
    } else if (key == "reboot_ms") {
        const auto ms = parseNumber(value, kMaxMilliseconds);
        if (!ms) return "reboot_ms must be 0 to 600000";
        d.rebootMs = *ms;
    } else if (key == "unreadable" || key == "invalid") {
        if (!readCodes(value, key == "unreadable" ? d.unreadable : d.invalid))
            return std::string(key) + " takes setting codes joined by commas, e.g. RM,TP";
    } else if (key == "password") {
        if (value.size() > kMaxPasswordLength) return "password takes 0 to 8 characters";
        // This is the entry `setting.PW` writes too; words apply left to right, so the later of
        // the two wins.
        d.settings["PW"] = value;
    } else if (key == "busy" || key == "refusal_ids") {
        const auto flag = parseFlag(value);
        if (!flag) return std::string(key) + " must be 0 or 1";
        (key == "busy" ? d.busy : d.idsOnRefusals) = *flag;
    } else if (key == "idsep") {
        if (value == "|")
            d.idSeparator = kBarSeparator;
        else if (value == "166")
            d.idSeparator = kBrokenBarSeparator;
        else
            return "idsep must be | or 166";
    } else if (key == "ids") {
        if (value == "1")
            d.commandIds = CommandIds::Repeat;
        else if (value == "0")
            d.commandIds = CommandIds::None;
        else if (value == "ignore")
            d.commandIds = CommandIds::Ignore;
        else
            return "ids must be 1, 0 or ignore";
    } else if (key == "ipsource") {
        // On DHCP ("I" obtained, "*" not yet) the DH setting is on; "M" is an address set by hand.
        if (value != "M" && value != "I" && value != "*") return "ipsource must be M, I or *";
        if (value != "M") d.dhcpAddressFlag = value[0];
        d.settings["DH"] = value == "M" ? "0" : "1";
    } else if (key == "connection") {
        if (value.size() != 1 || std::string_view("*AOCURFL").find(value[0]) == std::string_view::npos)
            return "connection must be one of * A O C U R F L";
        d.connection = value[0];
    } else if (key == "firmware") {
        // Values hold no spaces: "+" stands for one ("V3.20+R3+final").
        d.firmware = value;
        std::replace(d.firmware.begin(), d.firmware.end(), '+', ' ');
    } else if (key == "typereply" || key == "modereply") {
        auto bytes = fromHex(value);
        if (!bytes) return std::string(key) + " must be hex bytes";
        (key == "typereply" ? d.typeReply : d.modeReply) = std::move(*bytes);
    } else {
        // What is left must be kind.command. The first dot splits it, so "delay.A.B" has the
        // command "A.B".
        const std::size_t dot = key.find('.');
        const std::string_view kind = key.substr(0, dot);
        if (dot == std::string_view::npos || dot + 1 == key.size()) return "unknown key '" + std::string(key) + "'";
        const std::string command(key.substr(dot + 1));
        if (kind == "answer") {
            d.answer[command] = value;
        } else if (kind == "silent") {
            Silence s;
            if (value == "always") {
                s.always = true;
            } else if (const auto n = parseNumber(value, UINT32_MAX)) {
                s.count = *n;
            } else {
                return "silent takes a count or 'always'";
            }
            d.silent[command] = s;
        } else if (kind == "delay") {
            const auto ms = parseNumber(value, kMaxMilliseconds);
            if (!ms) return "delay must be 0 to 600000 ms";
            d.delayMs[command] = *ms;
        } else if (kind == "setting") {
            if (!isSettingCode(command)) return "setting. takes a setting code, e.g. setting.RM=1";
            // The device moves to it at a reboot: a module takes no other kind of address.
            if (command == "IP" && !takeableAddress(value))
                return "setting.IP takes an address a module can take, e.g. setting.IP=192.168.1.40";
            if ((command == "ON" || command == "DN") && !isModuleName(value))
                return "setting." + command + " takes a name of 0 to 8 characters";
            d.settings[command] = value;
        } else if (kind == "from") {
            const auto ip = parseIpv4(value);
            if (!ip) return "from is not a dotted-quad address";
            d.from[command] = *ip;
        } else {
            return "unknown key '" + std::string(key) + "'";
        }
    }
    return {};
}

}  // namespace

// The last separator counts: "S|a|7" gives "7". "GSA|", "GSA|abcde" (five characters) and
// "GSA|a-b" give an empty view, just like a text without a separator. The result points into
// `text`.
std::string_view commandIdOf(std::string_view text, char separator) {
    const std::size_t bar = text.rfind(separator);
    if (bar == std::string_view::npos) return {};
    const std::string_view id = text.substr(bar + 1);
    if (id.empty() || id.size() > 4) return {};
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return {};
    return id;
}

// All or nothing: the first bad line empties the list and sets the error. Checks that need the
// whole device wait until its line is read, because the words may come in any order. An empty text
// gives no devices and no error.
DevicesFile parseDevicesFile(std::string_view text) {
    DevicesFile result;
    std::set<std::string, std::less<>> names;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // The npos case needs its own branch: npos + 1 wraps to 0, and the same last line would be
        // read for ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Files with CRLF line ends would otherwise leave a '\r' in the last value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const auto words = splitWords(line);
        if (words.empty()) continue;
        const auto fail = [&](const std::string &what) {
            result.devices.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + what;
            return result;
        };

        DeviceConfig d;
        bool hasIp = false, hasName = false;
        // Catches a repeated key, and keeps the raw values for the DHCP check after the loop.
        std::map<std::string_view, std::string_view> seen;  // key -> value
        for (std::string_view word : words) {
            // Splits at the first '=', so a value may contain more of them.
            const std::size_t eq = word.find('=');
            if (eq == std::string_view::npos || eq == 0)
                return fail("expected key=value, got '" + std::string(word) + "'");
            const std::string_view key = word.substr(0, eq);
            if (!seen.emplace(key, word.substr(eq + 1)).second) return fail("'" + std::string(key) + "' given twice");
            if (const std::string error = applyWord(d, key, word.substr(eq + 1), hasIp, hasName); !error.empty())
                return fail(error);
        }
        if (!hasIp) return fail("ip= is required");
        // The flag i and the DH setting say the same: a module on DHCP has DH on.
        const auto source = seen.find("ipsource"), dh = seen.find("setting.DH");
        if (source != seen.end() && dh != seen.end() && (source->second != "M") != (dh->second == "1"))
            return fail("ipsource and setting.DH disagree (a module on DHCP has DH on)");
        if (d.mac.empty()) return fail("mac= is required");
        // The default name joins the uniqueness test below, so two unnamed devices with the same
        // address are refused there.
        if (!hasName) d.name = formatIpv4(d.ip);
        if (!names.insert(d.name).second) return fail("device name '" + d.name + "' used twice (give name=)");
        result.devices.push_back(std::move(d));
    }
    return result;
}

}  // namespace pcsim
