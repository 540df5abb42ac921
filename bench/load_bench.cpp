// Loading a one-hour demo recording through the File menu's load (dialog,
// progress window drawn and yielding, commit, document, analysis, replay
// start) against the bare work it cannot avoid: the same file read into a
// staging copy, committed and analysed, in the same run. Goal: the load costs
// at most 1.5 times the bare work; the ratio is printed after the run.
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/analysis/recording_analysis.h"
#include "app/session/message_box.h"
#include "app/session/recording_file.h"
#include "app/commands/recording_io.h"
#include "app/session/state.h"
#include "app/shell/replay.h"
#include "app/shell/state.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_dialogs.h"
#include "platform/forms/dialogs.h"

namespace {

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

using benchtiming::Mean;
using benchtiming::timed;
Mean loadMean, bareMean;

void LoadOneHourThroughTheFileMenu(benchmark::State& state) {
    fixtures::EnsureQtApp();
    const std::string& path = hourFile();
    auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    session::SetMessageAnswerer([](int, const std::string&, int buttons) { return session::ClosedMessageAnswer(buttons); });
    for (auto _ : state) {
        Session.SessionUnsaved = false;
        dialogs->Answer(path);
        const double s = timed([] { commands::LoadRecording(); });
        shell::PauseReplay();
        if (Session.SessionSeconds != 3600 || !session::RecordedMessages().empty()) {
            state.SkipWithError("the load failed");
            break;
        }
        state.SetIterationTime(s);
        loadMean.seconds += s;
        ++loadMean.runs;
    }
    platform::SetFileDialogProvider(nullptr);
    session::SetMessageAnswerer({});
}
BENCHMARK(LoadOneHourThroughTheFileMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

void ReadAndAnalyseOneHour(benchmark::State& state) {
    const std::string& path = hourFile();
    for (auto _ : state) {
        const double s = timed([&] {
            session::RecordingData staged;
            if (!session::ReadRecording(path, session::RecordingKind::Demo, staged)) return;
            session::CommitRecording(staged, Session);
            analysis::ResetAnalysisForLoad();
            benchmark::DoNotOptimize(analysis::AnalyseLoadedRecording());
        });
        if (Session.SessionSeconds != 3600) {
            state.SkipWithError("the read failed");
            break;
        }
        state.SetIterationTime(s);
        bareMean.seconds += s;
        ++bareMean.runs;
    }
}
BENCHMARK(ReadAndAnalyseOneHour)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

}  // namespace

int main(int argc, char** argv) {
    // The load shows its windows; without a display they go offscreen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (loadMean.runs && bareMean.runs)
        std::printf("load / (read + analysis) = %.0f ms / %.0f ms = %.2f (goal: at most 1.50)\n", loadMean.value() * 1e3,
                    bareMean.value() * 1e3, loadMean.value() / bareMean.value());
    return 0;
}
