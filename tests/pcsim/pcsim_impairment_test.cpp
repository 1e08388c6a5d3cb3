// Unit test of pcsim's path impairment: the impairment text, and the rates, holds and repeatability
// of its per-datagram decisions.
#include "impairment.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using namespace pcsim;

namespace {

// Checks how an impairment text is parsed and how the resulting path treats datagrams, using large
// samples for the rates. A failed check is printed and counted here but does not stop the run, so
// one run lists all failures. The texts used for the sampled rates carry a fixed seed, which keeps
// their counts the same from run to run.
int failures = 0;

void check(bool ok, const std::string &what) {
    if (!ok) {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

ImpairmentConfig parsed(const std::string &text) {
    ImpairmentConfig c;
    const std::string error = parseImpairment(text, c);
    check(error.empty(), "'" + text + "' is read: " + error);
    return c;
}

// minHold starts at the largest value so that the first hold replaces it; it stays there if every
// datagram is lost.
struct Tally {
    int lost = 0, duplicated = 0, held = 0;
    std::uint32_t minHold = ~0u, maxHold = 0;
};

// copies() gives one hold per copy to deliver: none means lost, two means duplicated. held counts
// copies, so it equals a number of datagrams only without duplication.
Tally run(const ImpairmentConfig &c, int datagrams, std::uint64_t stream = 0) {
    Impairment path(c, stream);
    Tally t;
    for (int i = 0; i < datagrams; ++i) {
        const std::vector<std::uint32_t> copies = path.copies();
        if (copies.empty()) ++t.lost;
        if (copies.size() == 2) ++t.duplicated;
        for (std::uint32_t hold : copies) {
            if (hold > 0) ++t.held;
            if (hold < t.minHold) t.minHold = hold;
            if (hold > t.maxHold) t.maxHold = hold;
        }
    }
    return t;
}

// For 5% of 100000 the expected count is 5000 and sd about 68.9, so 4655 to 5345 pass. The added 1
// leaves some room where sd is zero.
bool near(int count, int of, double percent) {
    // Within five standard deviations of the expected count.
    const double p = percent / 100, expected = of * p, sd = std::sqrt(of * p * (1 - p));
    return std::fabs(count - expected) <= 5 * sd + 1;
}

void specTexts() {
    const ImpairmentConfig c = parsed("loss=5,duplicate=20,reorder=12.5,gap=40,delay=1800-2200,delayed=30,seed=7");
    check(c.lossPercent == 5 && c.duplicatePercent == 20 && c.reorderPercent == 12.5 && c.reorderGapMs == 40,
          "rates and gap");
    check(c.delayMinMs == 1800 && c.delayMaxMs == 2200 && c.delayedPercent == 30 && c.seed == 7, "delay and seed");
    check(parsed("delay=10-20").delayedPercent == 100, "a delay alone holds every datagram");
    check(!parsed("").active(), "the empty text changes nothing");

    for (const char *bad : {"loss=101", "loss=-1", "loss=x", "duplicate", "delay=30-20", "delay=5", "gap=0",
                            "delay=0-60001", "delayed=50", "jitter=3", "seed="}) {
        ImpairmentConfig c;
        // A marker value: a refused text must leave the caller's configuration as it was, even
        // where the bad entry is the loss itself.
        c.lossPercent = 42;
        const std::string error = parseImpairment(bad, c);
        check(!error.empty() && c.lossPercent == 42, std::string("'") + bad + "' is refused and changes nothing");
    }
}

void noImpairmentPassesEverythingAtOnce() {
    const Tally t = run(ImpairmentConfig{}, 1000);
    check(t.lost == 0 && t.duplicated == 0 && t.held == 0, "an unimpaired path delivers each datagram once, at once");
}

void ratesFollowTheConfiguration() {
    const int n = 100000;
    const Tally t = run(parsed("loss=5,duplicate=20,seed=3"), n);
    check(near(t.lost, n, 5), "about 5% lost: " + std::to_string(t.lost));
    // Only datagrams that were not lost can be duplicated: 95% of 20% is 19%, or about 19000 of
    // them.
    check(near(t.duplicated, n, 0.95 * 20), "about 20% of the rest duplicated: " + std::to_string(t.duplicated));
    check(t.held == 0, "no hold without delay or reorder");

    const Tally d = run(parsed("delay=1500-2500,delayed=50,seed=4"), n);
    check(d.lost == 0 && near(d.held, n, 50), "about half held: " + std::to_string(d.held));
    // The minimum is 0, not 1500, because the half that is not delayed passes with no hold.
    check(d.minHold == 0 && d.maxHold <= 2500, "holds are 0 or up to the maximum");

    const Tally r = run(parsed("reorder=20,gap=30,seed=5"), n);
    check(near(r.held, n, 20) && r.maxHold <= 30, "reordered ones held up to the gap: " + std::to_string(r.held));
}

void aSeedRepeatsItsDecisionsAndStreamsDiffer() {
    const ImpairmentConfig c = parsed("loss=10,duplicate=10,reorder=10,delay=1-100,delayed=10,seed=9");
    Impairment a(c, 0), b(c, 0), other(c, 1);
    bool same = true, differs = false;
    for (int i = 0; i < 5000; ++i) {
        // All three advance by one datagram per round, so the same position in each sequence is
        // compared.
        const auto x = a.copies(), y = b.copies(), z = other.copies();
        same = same && x == y;
        differs = differs || x != z;
    }
    check(same, "the same seed and stream repeat the same decisions");
    check(differs, "the two directions decide independently");
}

}  // namespace

int main() {
    specTexts();
    noImpairmentPassesEverythingAtOnce();
    ratesFollowTheConfiguration();
    aSeedRepeatsItsDecisionsAndStreamsDiffer();
    // Returns 1 rather than the count, since an exit status may keep only its low eight bits and
    // 256 failures would then read as success.
    if (failures) return 1;
    std::printf("pcsim impairment: all checks passed\n");
    return 0;
}
