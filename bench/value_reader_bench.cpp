// Reads a one-hour demo recording (3600 s: 39 + 1280 * 3600 lines) value by
// value, as the load does. Goal: the whole file in under 0.3 s on one core.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "fixtures/recording_maker.h"
#include "platform/valuefile.h"

namespace {

// Writes the hour-long demo recording once, on the first call, and returns its path; every later
// call and iteration reuses that file, so its making is never timed.
const std::string& hourFile() {
    static const std::string path = [] {
        const std::string p = fixtures::TempDir() + "/hour.zrd";
        fixtures::RecordingSpec spec;
        spec.seconds = 3600;
        spec.demo = true;
        fixtures::WriteRecording(p, spec);
        return p;
    }();
    return path;
}

void ReadOneHourDemoRecording(benchmark::State& state) {
    const std::string& path = hourFile();
    const auto bytes = static_cast<double>(std::filesystem::file_size(path));
    const int n = 3600;
    // The header is 39 values (one string, one int32, 16 doubles, 21 strings), and each second
    // adds 2*128 singles and 2*512 int16s, 1280 in all.
    const long lines = 39 + 1280L * n;
    double sink = 0;
    for (auto _ : state) {
        platform::ValueReader r(path);
        r.readString();
        // The sample loops below run for the second count stored in the file, not for n.
        const int seconds = r.readInt32();
        for (int i = 0; i < 16; ++i) sink += r.readDouble();
        for (int i = 0; i < 21; ++i) sink += static_cast<double>(r.readString().size());
        for (long i = 0; i < 2L * 128 * seconds; ++i) sink += r.readSingle();
        for (long i = 0; i < 2L * 512 * seconds; ++i) sink += r.readInt16();
        benchmark::DoNotOptimize(sink);
    }
    // Iteration-invariant rates divide these per-read totals by one iteration's time, giving lines
    // and megabytes per second.
    state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["MB/s"] = benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(ReadOneHourDemoRecording)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
