// Timing samples, medians and the "key value" lines through which a benchmark reports its figures.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// Milliseconds from `start` to now.
double msSince(Clock::time_point start);

// Samples of one quantity; the median is what the benchmarks report.
class Samples {
public:
    void add(double value) { values_.push_back(value); }
    double median() const;
    double max() const;
    std::size_t size() const { return values_.size(); }

private:
    std::vector<double> values_;
};

// One figure of this run, as a line "key value" on standard output for the driver.
void report(const std::string &key, double value);

// Ends the benchmark with a message on standard error and exit status 1: a run whose
// devices did not behave as planned measures nothing.
[[noreturn]] void fail(const std::string &why);

// The value of command-line argument `index`, or `fallback` when it is not given.
std::string argument(int argc, char **argv, int index, const std::string &fallback);

}  // namespace bench
