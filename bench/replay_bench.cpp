// The fast replay of a one-hour recording with the main window and all its
// panels, offscreen: replayed seconds per wall-clock second through the 1 ms
// replay timer (goal: at least 900, the tick interval being the limit),
// beside the same ticks run back to back without the timer.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cmath>
#include <memory>

#include "app/analysis/state.h"
#include "app/session/state.h"
#include "app/shell/frm_canvas.h"
#include "app/shell/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "app/look/skin_table.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolkit.h"

namespace {

constexpr int kSeconds = 3600;

void EnsureDesk() {
    static std::unique_ptr<QApplication> app;
    if (app) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "replay_bench";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
    platform::InitializeToolkit();
    look::FillSkinTable();
    FrmMain& f = frmMain();
    f.EnsureArtwork();
    frmFrame().Move(0, 0, 15360, 11070);
    frmCanvas().Show();
    f.Show();
    shell::ArrangeCanvas();
    shell::SetDefaultLayout();
    f.timShowModules_Tick();
    f.timPrintFirst.SetEnabled(false);
    Session.SessionSeconds = kSeconds;
    Session.SessionFilePath = "bench.zrd";
    for (int n = 1; n <= kSeconds * 128; ++n) {
        const double t = n / 128.0;
        Session.SampleA[n] = static_cast<float>(20 * std::sin(2 * 3.14159265 * 10.3 * t) + (n * 37 % 101) - 50);
        Session.SampleB[n] = static_cast<float>(15 * std::sin(2 * 3.14159265 * 7.9 * t) + (n * 53 % 97) - 48);
    }
    shell::RedrawAllModules();
}

void BM_FastReplayThroughTimer(benchmark::State& state) {
    EnsureDesk();
    double replayed = 0, seconds = 0;
    for (auto _ : state) {
        Session.ReplayPos = 1;
        shell::SetReplayInterval(1);
        QElapsedTimer clock;
        clock.start();
        shell::StartReplay();
        while (ReplayEntry.TimerEnabled) platform::DoEvents();
        seconds += clock.nsecsElapsed() / 1e9;
        replayed += kSeconds;
    }
    state.counters["replayed_s_per_s"] = replayed / seconds;
}
BENCHMARK(BM_FastReplayThroughTimer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_TicksBackToBack(benchmark::State& state) {
    EnsureDesk();
    double replayed = 0, seconds = 0;
    for (auto _ : state) {
        Session.ReplayPos = 1;
        shell::SetReplayInterval(1);
        shell::StartReplay();
        shell::ReplayTimer().SetEnabled(false);
        QElapsedTimer clock;
        clock.start();
        while (ReplayEntry.TimerEnabled) shell::ReplayTick();
        seconds += clock.nsecsElapsed() / 1e9;
        replayed += kSeconds;
    }
    state.counters["replayed_s_per_s"] = replayed / seconds;
}
BENCHMARK(BM_TicksBackToBack)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
