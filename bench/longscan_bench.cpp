// Loading a long scan of 100 one-hour channel-data recordings through
// LoadLongScan (dialog answered, headers read, set built, chart cleared),
// beside reading one of those recordings whole, in the same run. Goal: the
// long scan under 0.2 s on one core, which it can only meet by stopping each
// file after its header; the figures are printed after the run.
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/reports/longscan_anchor.h"
#include "app/reports/longscan_load.h"
#include "app/reports/state.h"
#include "app/session/message_box.h"
#include "app/session/recording_file.h"
#include "app/session/state.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "platform/forms/dialogs.h"

namespace {

constexpr int kSessions = 100;
constexpr int kHourSeconds = 3600;

// One hour-long recording under 100 names (hard links: the files are whole
// one-hour recordings without taking 100 times the disk).
const std::string& folder() {
    static const std::string dir = [] {
        const std::string d = fixtures::TempDir() + "/";
        fixtures::RecordingSpec spec;
        spec.seconds = kHourSeconds;
        spec.document[0] = "an hour";
        fixtures::WriteRecording(d + "s001.zri", spec);
        for (int i = 2; i <= kSessions; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "s%03d.zri", i);
            std::filesystem::create_hard_link(d + "s001.zri", d + name);
        }
        WriteLongScanAnchor(kSessions, "s100.zri", d);
        return d;
    }();
    return dir;
}

using benchtiming::Mean;
using benchtiming::timed;
Mean scanMean, wholeMean;

void LongScanOfAHundredHourRecordings(benchmark::State& state) {
    fixtures::EnsureQtApp();
    const std::string& dir = folder();
    auto dialogs = std::make_shared<platform::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    session::SetMessageAnswerer([](int, const std::string&, int buttons) { return session::ClosedMessageAnswer(buttons); });
    for (auto _ : state) {
        Session.SessionUnsaved = false;
        dialogs->Answer(dir + kLongScanAnchorName);
        const double s = timed([] { benchmark::DoNotOptimize(LoadLongScan()); });
        if (Reports.LongScanCount != kSessions || !session::RecordedMessages().empty()) {
            state.SkipWithError("the long scan failed");
            break;
        }
        state.SetIterationTime(s);
        scanMean.seconds += s;
        ++scanMean.runs;
    }
    platform::SetFileDialogProvider(nullptr);
    session::SetMessageAnswerer({});
}
BENCHMARK(LongScanOfAHundredHourRecordings)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

void ReadOneOfThemWhole(benchmark::State& state) {
    const std::string path = folder() + "s001.zri";
    for (auto _ : state) {
        session::RecordingData data;
        const double s = timed([&] {
            benchmark::DoNotOptimize(session::ReadRecording(path, session::RecordingKind::ChannelData, data).ok());
        });
        if (data.seconds != kHourSeconds) {
            state.SkipWithError("the read failed");
            break;
        }
        state.SetIterationTime(s);
        wholeMean.seconds += s;
        ++wholeMean.runs;
    }
}
BENCHMARK(ReadOneOfThemWhole)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // The load clears the chart of its window; without a display it goes offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (scanMean.runs && wholeMean.runs)
        std::printf("long scan of %d one-hour recordings: %.1f ms (goal: under 200 ms); one of them read whole: %.1f ms\n",
                    kSessions, scanMean.value() * 1e3, wholeMean.value() * 1e3);
    return 0;
}
