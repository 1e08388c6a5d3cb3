// One simulated price checker: its state and how it answers each datagram (no I/O).
#pragma once

#include "device_config.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace pcsim {

inline constexpr std::uint16_t kModulePort = 65535;  // device-server module programming port
inline constexpr std::uint16_t kCheckerPort = 1001;  // price checker firmware frames

struct Reply {
    std::string data;
    Ipv4 from = 0;  // source address to send it from
    std::uint32_t delayMs = 0;
};

struct Outcome {
    std::optional<Reply> reply;  // nothing to send when empty
    // Set when the device took a new IP (an assign, or a reboot with another address stored as
    // its IP setting); holds the old one.
    std::optional<Ipv4> movedFrom;
};

class Device {
public:
    explicit Device(DeviceConfig config);

    // Handles one datagram from `source` that reached this device on `port` at time `nowMs`;
    // `broadcast`: it was sent to every device (a buzz then is ignored).
    Outcome receive(std::uint16_t port, std::string_view data, std::uint64_t nowMs, Ipv4 source,
                    bool broadcast = false);

    // Replaces the answer. and silent. rules for the datagrams to come; everything the device
    // holds stays (for in-process shops whose tests change a module's answers during a run).
    void setAnswerRules(std::map<std::string, std::string, std::less<>> answer,
                        std::map<std::string, Silence, std::less<>> silent);

    const std::string &name() const { return config_.name; }
    Ipv4 ip() const { return ip_; }
    const DeviceConfig &config() const { return config_; }
    // A programming session is open (for any host).
    bool loggedIn() const { return session_.has_value(); }
    // The device runs in error mode (invalid settings): its discovery reply says "E".
    bool errorMode() const { return bad_; }
    bool threeLine() const { return threeLine_; }
    // What it holds now: each setting's value by code, written or from the factory.
    const std::map<std::string, std::string, std::less<>> &settings() const { return settings_; }

private:
    enum class Effect { None, LogIn, LogOut, Set, Factory, Reboot, Assign, ModeThreeLine, ModeTwoLine };
    struct Decision {
        std::optional<std::string> reply;
        Effect effect = Effect::None;
        std::string code, value;  // for Set
        Ipv4 newIp = 0;           // for Assign
        Ipv4 host = 0;            // for LogIn: the host whose session it opens
    };

    Decision moduleCommand(std::string_view text, Ipv4 source, bool broadcast, bool &addressed);
    std::string discoveryReply() const;
    Decision assign(std::string_view text, bool &addressed) const;
    bool passwordAccepted(std::string_view password) const;
    Decision checkerFrame(std::string_view frame, std::string_view &key);
    void apply(const Decision &d, std::uint64_t nowMs);
    void factorySettings();
    void reboot(std::uint64_t nowMs);

    DeviceConfig config_;
    Ipv4 ip_;
    bool bad_;
    bool threeLine_;
    bool dhcp_ = false;            // on DHCP: its DH setting at the last start
    std::optional<Ipv4> session_;  // the host whose log-in opened the programming session
    std::string password_;         // the password in effect: the PW setting at the last start
    // Settings whose stored value is invalid; `unnamedInvalid_`: one that no get names.
    std::set<std::string, std::less<>> invalid_;
    bool unnamedInvalid_ = false;
    std::uint64_t rebootUntilMs_ = 0;
    std::uint8_t typeQueries_ = 0;
    std::map<std::string, std::string, std::less<>> settings_;
    std::map<std::string, std::uint32_t, std::less<>> silenced_;  // per silent rule key
};

}  // namespace pcsim
