// What a user waits for after choosing a long-scan folder of 100 one-hour
// recordings: LoadLongScan (dialog answered, headers read, set built, chart
// cleared) and then the window's drawing of LEFT with all seven columns
// (7 ribbons over 100 sessions), beside reading one of those recordings whole,
// in the same run. The recordings are distinct files with scores of their
// own, so neither the page cache of one file nor one set of ribbons flatters
// the figure. The load must stop each file after its header: the bytes it
// reads (rchar of /proc/self/io) are checked against the headers' size.
// Goal: load and drawing together under 0.2 s; the figures are printed
// after the run.
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/evaluation/state.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/longscan_load.h"
#include "app/reports/state.h"
#include "app/session/message_box.h"
#include "app/session/recording_file.h"
#include "app/session/state.h"
#include "app/look/skin_table.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_dialogs.h"
#include "platform/forms/dialogs.h"

namespace {

constexpr int kSessions = 100;
constexpr int kHourSeconds = 3600;
// Lines of a header: tag, length, 14 scores, date, time, 21 document lines.
constexpr int kHeaderLines = 39;

std::size_t LineOffset(const std::string& text, int line) {
    std::size_t at = 0;
    for (int l = 1; l < line; ++l) at = text.find('\n', at) + 1;
    return at;
}

// 100 one-hour recordings whose scores and dates differ from file to file.
// The samples are written once and shared in memory; only the header lines
// are made for each file.
const std::string& folder() {
    static const std::string dir = [] {
        const std::string d = fixtures::TempDir() + "/";
        fixtures::RecordingSpec spec;
        spec.seconds = kHourSeconds;
        const std::string whole = fixtures::RecordingText(spec);
        const std::size_t bodyAt = LineOffset(whole, kHeaderLines + 1);
        const std::size_t headAt = LineOffset(whole, 3);
        for (int i = 1; i <= kSessions; ++i) {
            fixtures::RecordingSpec head;
            head.seconds = 1;
            for (int m = 0; m < 14; ++m)
                head.scores[m] = std::round(60 * std::sin(0.07 * i * (m + 1) + m) + (m % 7) * 4);
            head.date = 45000 + i;
            head.document[0] = "session " + std::to_string(i);
            const std::string small = fixtures::RecordingText(head);
            char name[16];
            std::snprintf(name, sizeof name, "s%03d.zri", i);
            std::ofstream f(d + name, std::ios::binary | std::ios::trunc);
            f.write(whole.data(), static_cast<std::streamsize>(headAt));
            const std::size_t from = LineOffset(small, 3), to = LineOffset(small, kHeaderLines + 1);
            f.write(small.data() + from, static_cast<std::streamsize>(to - from));
            f.write(whole.data() + bodyAt, static_cast<std::streamsize>(whole.size() - bodyAt));
        }
        reports::WriteLongScanAnchor(kSessions, "s100.zri", d);
        return d;
    }();
    return dir;
}

long long BytesReadSoFar() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return -1;
}

using benchtiming::Mean;
using benchtiming::timed;
Mean scanMean, drawMean, wholeMean;
long long bytesPerScan = 0;

void LongScanOfAHundredHourRecordings(benchmark::State& state) {
    fixtures::EnsureQtApp();
    look::FillSkinTable();
    const std::string& dir = folder();
    auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    session::SetMessageAnswerer([](int, const std::string&, int buttons) { return session::ClosedMessageAnswer(buttons); });
    FrmLongScan& window = frmLongScan();
    window.Show();
    for (auto _ : state) {
        Session.SessionUnsaved = false;
        dialogs->Answer(dir + reports::kLongScanAnchorName);
        const long long before = BytesReadSoFar();
        const double load = timed([] { benchmark::DoNotOptimize(reports::LoadLongScan()); });
        bytesPerScan = BytesReadSoFar() - before;
        if (Reports.LongScanCount != kSessions || !session::RecordedMessages().empty()) {
            state.SkipWithError("the long scan failed");
            break;
        }
        // The headers are under 2 KiB each; a reader that went on into the
        // samples would read megabytes per file.
        if (bytesPerScan > kSessions * 256 * 1024) {
            state.SkipWithError("the long scan read past the headers");
            break;
        }
        // As the window's load command leaves it: the long scan is the view.
        Evaluation.EvaluationMode = 3;
        Reports.LongScanShown = true;
        window.Chart.ActiveGroup = 0;
        for (bool& column : window.Chart.SeriesSelected[0]) column = true;
        const double draw = timed([&] { window.DrawLongScan(); });
        state.SetIterationTime(load + draw);
        scanMean.seconds += load;
        drawMean.seconds += draw;
        ++scanMean.runs;
        ++drawMean.runs;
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
        std::printf("long scan of %d one-hour recordings: load %.1f ms + LEFT with all columns drawn %.1f ms = %.1f ms "
                    "(goal: under 200 ms), %lld bytes read; one of them read whole: %.1f ms\n",
                    kSessions, scanMean.value() * 1e3, drawMean.value() * 1e3,
                    (scanMean.value() + drawMean.value()) * 1e3, bytesPerScan, wholeMean.value() * 1e3);
    return 0;
}
