#pragma once
// Wall-clock timing for benchmarks that compare two figures of one run: each
// iteration is timed by hand (UseManualTime) and summed into a mean, or kept
// for a median, that main prints beside its comparison after the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace benchtiming {

struct Mean {
    double seconds = 0;
    long runs = 0;
    double value() const { return runs ? seconds / static_cast<double>(runs) : 0; }
};

template <typename F>
double timed(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs the benchmarks the command line names, windows offscreen when no
// display is named; false when the command line was not understood.
inline bool RunBenchmarksOffscreen(int& argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}

}  // namespace benchtiming
