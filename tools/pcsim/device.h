// One simulated price checker: its state and how it answers each datagram (no I/O).
#pragma once

#include "device_config.h"

#include <cstdint>
#include <map>
#include <optional>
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
    std::optional<Reply> reply;     // nothing to send when empty
    std::optional<Ipv4> movedFrom;  // set when the device took a new IP; holds the old one
};

class Device {
public:
    explicit Device(DeviceConfig config);

    // Handles one datagram that reached this device on `port` at time `nowMs`.
    Outcome receive(std::uint16_t port, std::string_view data, std::uint64_t nowMs);

    // Replaces the answer. and silent. rules for the datagrams to come; everything the device
    // holds stays (for in-process shops whose tests change a module's answers during a run).
    void setAnswerRules(std::map<std::string, std::string, std::less<>> answer,
                        std::map<std::string, Silence, std::less<>> silent);

    const std::string &name() const { return config_.name; }
    Ipv4 ip() const { return ip_; }
    const DeviceConfig &config() const { return config_; }
    bool loggedIn() const { return loggedIn_; }
    bool threeLine() const { return threeLine_; }

private:
    enum class Effect { None, LogIn, Set, Factory, Reboot, Assign, ModeThreeLine, ModeTwoLine };
    struct Decision {
        std::optional<std::string> reply;
        Effect effect = Effect::None;
        std::string code, value;  // for Set
        Ipv4 newIp = 0;           // for Assign
    };

    Decision moduleCommand(std::string_view text, bool &addressed);
    Decision checkerFrame(std::string_view frame, std::string_view &key);
    void apply(const Decision &d, std::uint64_t nowMs);
    void factorySettings();

    DeviceConfig config_;
    Ipv4 ip_;
    bool bad_;
    bool threeLine_;
    bool loggedIn_ = false;
    std::uint64_t rebootUntilMs_ = 0;
    std::uint8_t typeQueries_ = 0;
    std::map<std::string, std::string, std::less<>> settings_;
    std::map<std::string, std::uint32_t, std::less<>> silenced_;  // per silent rule key
};

}  // namespace pcsim
