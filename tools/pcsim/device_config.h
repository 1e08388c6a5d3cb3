// The devices file: what each simulated price checker is and how it misbehaves.
#pragma once

#include "codec.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace pcsim {

// Rules are keyed by a command prefix ("GDI", "S", "L"), one of the keywords
// below, or "*" for every datagram. The longest matching key wins.
inline constexpr std::string_view kAssignKey = "ASSIGN";  // the "A<mac>//<ip>" broadcast
inline constexpr std::string_view kTypeKey = "TYPE";      // type query frame
inline constexpr std::string_view kModeKey = "MODE";      // mode write frame
inline constexpr std::string_view kAnyKey = "*";

struct Silence {
    bool always = false;
    std::uint32_t count = 0;  // datagrams to stay silent for, when not always
};

// What a module makes of a command ID ("GSA|k3Zq": "|" and 1 to 4 of 0-9, A-Z, a-z at the end).
enum class CommandIds : std::uint8_t {
    Repeat,  // carries out the command and repeats the ID at the end of its reply: "A0|k3Zq"
    None,    // knows no IDs: the whole text is the command, which it does not know ("C")
    Ignore,  // knows no IDs but takes the command before the "|" and answers it without the ID
};

// The two separators the module's documentation names between a command and its ID.
inline constexpr char kBarSeparator = '|';
inline constexpr char kBrokenBarSeparator = '\xA6';  // the byte 166, "¦" in Latin-1

// The ID at the end of a module command, after its last `separator`; empty when there is none.
std::string_view commandIdOf(std::string_view text, char separator = kBarSeparator);

// The address in `text` when it is one a module can take as its own (the assign broadcast's and
// the IP setting's test): a dotted quad that is not 0.0.0.0, loopback, multicast or above.
std::optional<Ipv4> takeableAddress(std::string_view text);

// The longest password a log-in carries.
inline constexpr std::size_t kMaxPasswordLength = 8;
// The owner name (ON) and the device name (DN): 0 to 8 characters each.
inline constexpr std::size_t kMaxNameLength = 8;

// A value the module takes as its owner or device name: at most 8 characters, none a control
// character.
bool isModuleName(std::string_view value);

// What a module answers to "V" unless its devices line says otherwise.
inline constexpr std::string_view kDefaultFirmware = "V3.54 R3 final";

struct DeviceConfig {
    std::string name;
    Ipv4 ip = 0;
    std::string mac;
    char type = '1';
    bool threeLine = false;
    bool bad = false;
    std::string server = "0.0.0.0";
    std::string router = "0.0.0.0";
    std::string mask = "255.255.255.0";
    // Other settings' values at start (code -> value), over their factory values and over
    // server, router and mask; the factory reset forgets them (but IP). An IP given here is
    // the stored address the device moves to at its next reboot, not the one it starts at.
    std::map<std::string, std::string, std::less<>> settings;
    std::uint32_t rebootMs = 300;
    // Settings the module cannot report: their get is answered "C", their set is accepted.
    std::set<std::string, std::less<>> unreadable;
    CommandIds commandIds = CommandIds::Repeat;
    char idSeparator = kBarSeparator;  // the byte its firmware takes before an ID
    bool idsOnRefusals = true;         // false: the ID is left off "C", "D", "F" and "R" replies
    // A programming session of higher priority is open (or the module is in serial programming
    // mode): every command but "X" is answered "R".
    bool busy = false;
    // Settings whose stored value is invalid: in error mode their get is answered "F". A module
    // with bad=1 and none named has an invalid setting that no get names.
    std::set<std::string, std::less<>> invalid;
    // The discovery reply's flag i while the module is on DHCP (its DH setting on): 'I' the
    // address came from DHCP, '*' not obtained yet. Off DHCP the flag is 'M'.
    char dhcpAddressFlag = 'I';
    // The flag c, the data connection: '*' closed, 'A' sending ARP, 'O', 'C', 'U', 'R', 'F', 'L'.
    char connection = '*';
    // The text between "<" and ">" of its answer to "V".
    std::string firmware{kDefaultFirmware};

    std::map<std::string, std::string, std::less<>> answer;
    std::map<std::string, Silence, std::less<>> silent;
    std::map<std::string, std::uint32_t, std::less<>> delayMs;
    std::map<std::string, Ipv4, std::less<>> from;
    std::optional<std::string> typeReply;
    std::optional<std::string> modeReply;
};

struct DevicesFile {
    std::vector<DeviceConfig> devices;
    std::string error;  // empty when the file was read; else "line N: what is wrong"
};

DevicesFile parseDevicesFile(std::string_view text);

// The rule for a datagram whose rule key is `key`. A keyword key (ASSIGN, TYPE,
// MODE) matches only itself and "*"; a command text matches every rule key
// that is a prefix of it. Returns nullptr when no rule applies.
template <class Value>
const Value *findRule(const std::map<std::string, Value, std::less<>> &rules, std::string_view key, bool keyword,
                      const std::string **matchedKey = nullptr);

bool isKeyword(std::string_view key);

template <class Value>
const Value *findRule(const std::map<std::string, Value, std::less<>> &rules, std::string_view key, bool keyword,
                      const std::string **matchedKey) {
    const std::pair<const std::string, Value> *best = nullptr;
    std::size_t bestLength = 0;
    for (const auto &entry : rules) {
        const std::string &prefix = entry.first;
        std::size_t length = 0;
        if (prefix == kAnyKey) {
            length = 0;
        } else if (keyword ? prefix == key : (!isKeyword(prefix) && key.starts_with(prefix))) {
            length = prefix.size();
        } else {
            continue;
        }
        if (!best || length > bestLength) {
            best = &entry;
            bestLength = length;
        }
    }
    if (matchedKey) *matchedKey = best ? &best->first : nullptr;
    return best ? &best->second : nullptr;
}

}  // namespace pcsim
