// Medians and the report lines of the benchmarks.
#include "support/figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace bench {

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Samples::median() const {
    // With n = 0 the even branch below would index sorted[n / 2 - 1], far out of range, so an
    // empty set yields 0.
    if (values_.empty()) return 0;
    std::vector<double> sorted = values_;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    // Samples 9, 1, 4, 2 sort to 1, 2, 4, 9 and give (2 + 4) / 2 = 3; three samples give the one
    // at index 1.
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

double Samples::max() const { return values_.empty() ? 0 : *std::max_element(values_.begin(), values_.end()); }

void report(const std::string &key, double value) {
    std::printf("%s %.6g\n", key.c_str(), value);
    // A piped stdout is block-buffered, so the flush hands each figure over at once.
    std::fflush(stdout);
}

void fail(const std::string &why) {
    std::fprintf(stderr, "benchmark failed: %s\n", why.c_str());
    std::exit(1);
}

std::string argument(int argc, char **argv, int index, const std::string &fallback) {
    return index < argc ? std::string(argv[index]) : fallback;
}

}  // namespace bench
