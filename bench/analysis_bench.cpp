// The analysis of a one-hour recording on one core: the measures and suite
// scores of every second as the load computes them, the spectra of both
// channels as the replay computes them, and the smoothing of all measures.
// Goal: the whole hour in under 50 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "app/analysis/geometry.h"
#include "app/analysis/history.h"
#include "app/analysis/recording_analysis.h"
#include "app/analysis/spectrum.h"
#include "app/analysis/state.h"
#include "app/analysis/suite_scoring.h"
#include "app/session/state.h"

namespace {

constexpr int kSeconds = 3600;

void makeHour() {
    static bool made = false;
    if (made) return;
    made = true;
    Session = SessionState();
    Analysis = AnalysisState();
    Session.SessionSeconds = kSeconds;
    for (int n = 1; n <= kSeconds * 128; ++n) {
        const double t = n / 128.0;
        Session.SampleA[n] = static_cast<float>(20 * std::sin(2 * 3.14159265 * 10.3 * t) + (n * 37 % 101) - 50);
        Session.SampleB[n] = static_cast<float>(15 * std::sin(2 * 3.14159265 * 7.9 * t) + (n * 53 % 97) - 48);
    }
    for (int s = 1; s <= kSeconds; ++s)
        for (int c = 1; c <= 512; ++c) {
            // A bump over the searched columns that moves with the second.
            const double bump = 800.0 * std::exp(-std::pow((c - 70 - s % 25) / 9.0, 2));
            Session.BlockSpectraA(s, c) = static_cast<std::int16_t>(bump + (s * 131 + c * 7) % 300);
            Session.BlockSpectraB(s, c) = static_cast<std::int16_t>(bump + (s * 71 + c * 13) % 300);
        }
}

void spectraOfEverySecond() {
    for (int s = 1; s <= kSeconds; ++s) {
        Session.CurrentSecond = s;
        analysis::ComputeSpectrumA();
        analysis::ComputeSpectrumB();
    }
}

void countSeconds(benchmark::State& state) {
    state.counters["seconds_per_cpu_second"] =
        benchmark::Counter(static_cast<double>(kSeconds) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_AnalyseOneHour(benchmark::State& state) {
    makeHour();
    for (auto _ : state) {
        analysis::ResetAnalysisForLoad();
        if (!analysis::AnalyseLoadedRecording()) state.SkipWithError("analysis failed");
        spectraOfEverySecond();
        analysis::UpdateHistorySmoothing(0);  // all nine rows up to the last second
        benchmark::DoNotOptimize(Analysis.SmoothedMetricsB(9, kSeconds));
    }
    countSeconds(state);
}
BENCHMARK(BM_AnalyseOneHour)->Unit(benchmark::kMillisecond);

void BM_MeasuresAndSuite(benchmark::State& state) {
    makeHour();
    for (auto _ : state) {
        if (!analysis::AnalyseLoadedRecording()) state.SkipWithError("analysis failed");
        benchmark::DoNotOptimize(Analysis.MetricsA(4, kSeconds));
    }
    countSeconds(state);
}
BENCHMARK(BM_MeasuresAndSuite)->Unit(benchmark::kMillisecond);

void BM_Spectra(benchmark::State& state) {
    makeHour();
    for (auto _ : state) {
        analysis::ResetAnalysisForLoad();
        spectraOfEverySecond();
        benchmark::DoNotOptimize(Analysis.AvgSpectrumRingB(1, 20));
    }
    countSeconds(state);
}
BENCHMARK(BM_Spectra)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
