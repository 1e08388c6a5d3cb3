// Simulated faults of the network path: the spec text and the per-datagram decisions.
#include "impairment.h"

#include <charconv>

namespace pcsim {

namespace {

// Turns a comma-separated key=value text into an ImpairmentConfig, then draws from a seeded
// generator to decide what becomes of each datagram. copies() settles loss first and then asks
// holdFor() once per copy, so two copies of one datagram can be held for different times. How many
// numbers are drawn depends on the settings and on earlier results, so a run repeats only with the
// same settings, stream number and sequence of calls.
bool parsePercent(std::string_view text, double &value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= 0 && value <= 100;
}

bool parseMs(std::string_view text, std::uint32_t &value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value <= kMaxImpairmentDelayMs;
}

}  // namespace

// Fills a fresh default config and assigns it to the caller's only at the end, so an error leaves
// the caller's unchanged. Empty text succeeds and gives the defaults; a repeated key takes its
// last value.
std::string parseImpairment(std::string_view text, ImpairmentConfig &config) {
    ImpairmentConfig c;
    bool delayedGiven = false;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return "expected key=value, got '" + std::string(item) + "'";
        const std::string_view key = item.substr(0, eq), value = item.substr(eq + 1);
        bool ok = true;
        if (key == "loss")
            ok = parsePercent(value, c.lossPercent);
        else if (key == "duplicate")
            ok = parsePercent(value, c.duplicatePercent);
        else if (key == "reorder")
            ok = parsePercent(value, c.reorderPercent);
        else if (key == "gap")
            ok = parseMs(value, c.reorderGapMs) && c.reorderGapMs > 0;
        else if (key == "delayed")
            ok = delayedGiven = parsePercent(value, c.delayedPercent);
        else if (key == "delay") {
            const std::size_t dash = value.find('-');
            ok = dash != std::string_view::npos && parseMs(value.substr(0, dash), c.delayMinMs) &&
                 parseMs(value.substr(dash + 1), c.delayMaxMs) && c.delayMinMs <= c.delayMaxMs;
        } else if (key == "seed") {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), c.seed);
            ok = !value.empty() && ec == std::errc() && end == value.data() + value.size();
        } else {
            return "unknown impairment '" + std::string(key) + "'";
        }
        if (!ok) return "bad value for " + std::string(key) + ": '" + std::string(value) + "'";
    }
    // Decided after the loop so that key order does not matter: "delay=1800-2200" alone gives 100
    // percent, while "delayed=30" before or after it keeps 30.
    if (c.delayMaxMs > 0 && !delayedGiven) c.delayedPercent = 100;
    if (c.delayedPercent > 0 && c.delayMaxMs == 0) return "delayed= needs delay=MIN-MAX";
    config = c;
    return {};
}

Impairment::Impairment(const ImpairmentConfig &config, std::uint64_t stream)
    : config_(config), random_(config.seed * 0x9E3779B97F4A7C15ull + stream) {}

bool Impairment::chance(double percent) {
    // Returns without a draw, so an impairment that is off does not shift the random sequence of
    // the others.
    if (percent <= 0) return false;
    return std::uniform_real_distribution<double>(0, 100)(random_) < percent;
}

// The two holds add up: a delay of 1900 ms and a reorder hold of 40 ms give 1940. The
// distributions need min <= max and a gap of at least 1, which parseImpairment enforces.
std::uint32_t Impairment::holdFor() {
    std::uint32_t ms = 0;
    if (chance(config_.delayedPercent))
        ms += std::uniform_int_distribution<std::uint32_t>(config_.delayMinMs, config_.delayMaxMs)(random_);
    if (chance(config_.reorderPercent))
        ms += std::uniform_int_distribution<std::uint32_t>(1, config_.reorderGapMs)(random_);
    return ms;
}

std::vector<std::uint32_t> Impairment::copies() {
    std::vector<std::uint32_t> holds;
    if (!config_.active()) {
        holds.push_back(0);
        return holds;
    }
    if (chance(config_.lossPercent)) return holds;
    holds.push_back(holdFor());
    if (chance(config_.duplicatePercent)) holds.push_back(holdFor());
    return holds;
}

}  // namespace pcsim
