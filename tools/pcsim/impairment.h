// Simulated faults of the network path: loss, duplication, reordering and delay of datagrams,
// decided per datagram from a seeded random stream, so that a run can be repeated.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace pcsim {

struct ImpairmentConfig {
    double lossPercent = 0;       // a datagram is dropped
    double duplicatePercent = 0;  // a second copy is delivered as well
    double reorderPercent = 0;    // a copy is held back up to reorderGapMs, so later ones overtake it
    std::uint32_t reorderGapMs = 100;
    double delayedPercent = 0;  // a copy is held for a time between delayMinMs and delayMaxMs
    std::uint32_t delayMinMs = 0;
    std::uint32_t delayMaxMs = 0;
    std::uint64_t seed = 1;

    bool active() const { return lossPercent > 0 || duplicatePercent > 0 || reorderPercent > 0 || delayedPercent > 0; }
};

inline constexpr std::uint32_t kMaxImpairmentDelayMs = 60000;

// Reads "loss=5,duplicate=20,reorder=20,gap=100,delay=1800-2200,delayed=30,seed=7".
// Percentages are 0 to 100 (decimals allowed); "delay=MIN-MAX" alone delays every datagram
// (delayed=100). Returns an error text, or "" when the text was read into `config`.
std::string parseImpairment(std::string_view text, ImpairmentConfig &config);

// One direction of the path. For each datagram, the hold times of the copies to deliver:
// none when it is lost, two when it is duplicated; 0 means at once.
class Impairment {
public:
    Impairment(const ImpairmentConfig &config, std::uint64_t stream);

    bool active() const { return config_.active(); }
    std::vector<std::uint32_t> copies();

private:
    bool chance(double percent);
    std::uint32_t holdFor();

    ImpairmentConfig config_;
    std::mt19937_64 random_;
};

}  // namespace pcsim
