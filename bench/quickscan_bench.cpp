// The quick scan of a one-hour demo recording as the user meets it: the
// command's whole work from the click on "quick scan" (pause, results
// cleared, the other views closed, the page drawn, both channels scored and
// their rows drawn), on the main window's quick-scan panel at its default
// size, offscreen. Goal: under 100 ms a scan. Beside it, in the same run,
// the scoring and drawing of the rows alone on the same page, so the figure
// shows what the page's fixed part costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/analysis/state.h"
#include "app/evaluation/quickscan_page.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/commands/apply_language.h"
#include "app/session/message_box.h"
#include "app/commands/recording_io.h"
#include "app/session/state.h"
#include "app/shell/frm_main.h"
#include "app/shell/replay.h"
#include "app/look/skin_table.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_dialogs.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/toolkit.h"
#include "evaluation/evaluation_env.h"
#include "session_ui/load_save_env.h"

namespace {

constexpr int kHour = 3600;

// The main window with the quick-scan panel in view, as the evaluation
// tests show it, and a one-hour demo recording loaded through File > load.
void EnsureLoadedHour() {
    static bool done = false;
    if (done) return;
    done = true;
    fixtures::EnsureQtApp();
    Session.LangText = loadsave_test::ShippedTexts();
    auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    session::SetMessageAnswerer([](int, const std::string&, int buttons) { return session::ClosedMessageAnswer(buttons); });
    evaluation_test::ShowQuickScanDesk();
    fixtures::RecordingSpec spec;
    spec.seconds = kHour;
    spec.demo = true;
    spec.document[3] = "12 Mar 2026";
    spec.document[4] = "10:15";
    const std::string path = fixtures::TempDir() + "/hour.zrd";
    fixtures::WriteRecording(path, spec);
    dialogs->Answer(path);
    commands::LoadRecording();
    shell::StopReplayTimer();
    platform::DoEvents();
}

void BM_QuickScanCommand(benchmark::State& state) {
    EnsureLoadedHour();
    if (Session.SessionSeconds != kHour) {
        state.SkipWithError("the recording did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        Evaluation.QuickScanShown = false;
        Evaluation.QuickScanChannelA = true;
        state.ResumeTiming();
        evaluation::QuickScanMenuClick(0);
        benchmark::DoNotOptimize(frmMain().picQS.Image().constBits());
    }
    if (!Evaluation.QuickScanShown) state.SkipWithError("the quick scan did not run");
    state.SetLabel(std::to_string(frmMain().picQS.widthPx()) + " x " + std::to_string(frmMain().picQS.heightPx()) +
                   " px page");
}
BENCHMARK(BM_QuickScanCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RowsScoredAndDrawn(benchmark::State& state) {
    EnsureLoadedHour();
    for (auto _ : state) {
        evaluation::RefreshQuickScan();
        benchmark::DoNotOptimize(frmMain().picQS.Image().constBits());
    }
}
BENCHMARK(BM_RowsScoredAndDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
