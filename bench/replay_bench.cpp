// The fast replay of a one-hour recording with the main window and all its
// panels, as the user runs it: through the main window's 1 ms replay timer
// and the real event loop (which sleeps between timers, as the program's
// does), beside a bare 1 ms QTimer of the same tick count in the same
// process, the two runs taken in turn. The bare timer is what the machine
// allows: a 1 ms timer fires late, and no replay can beat the ticks it is
// given. Goal: the replay within 3.6 s plus a display frame, or within the
// bare timer's time where a late timer makes that longer. The medians of the
// runs and their ratio are printed after them.
//
// Offscreen without a display; on the display's platform where one is set
// (a private bare Xvfb with QT_QPA_PLATFORM=xcb for comparable figures).
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/look/skin_table.h"
#include "app/session/state.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "fixtures/qt_app.h"
#include "platform/forms/timer.h"

namespace {

constexpr int kSeconds = 3600;
// One second a millisecond: the hour's seconds take this many ticks.
constexpr int kTicks = kSeconds;

void EnsureDesk() {
    static bool built = false;
    if (built) return;
    built = true;
    fixtures::EnsureQtApp();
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

// The program's fast replay of the hour, from the start to the tick that
// ends it (the last drawing included).
double FastReplayOfTheHour() {
    FrmMain& f = frmMain();
    QEventLoop loop;
    const auto tick = f.timReplay.Tick;
    f.timReplay.Tick = [tick, &loop] {
        tick();
        if (!ReplayEntry.TimerEnabled) loop.quit();
    };
    shell::StopButton_Click();
    shell::SetReplayInterval(1);
    const double s = benchtiming::timed([&] {
        shell::StartReplay();
        loop.exec();
    });
    f.timReplay.Tick = tick;
    return Session.ReplayPos == kSeconds ? s : -1;
}

// The same number of ticks of a bare 1 ms timer on the same event loop.
double BareTimerTicks() {
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == kTicks) loop.quit();
    });
    return benchtiming::timed([&] {
        timer.start();
        loop.exec();
    });
}

std::vector<double> replayRuns, bareRuns;

void FastReplayBesideABareTimer(benchmark::State& state) {
    EnsureDesk();
    for (auto _ : state) {
        const double bare = BareTimerTicks();
        const double replay = FastReplayOfTheHour();
        if (replay < 0) {
            state.SkipWithError("the replay did not reach the hour's last second");
            break;
        }
        state.SetIterationTime(replay);
        state.counters["bare_ms"] = bare * 1e3;
        state.counters["ratio"] = replay / bare;
        replayRuns.push_back(replay);
        bareRuns.push_back(bare);
    }
}
BENCHMARK(FastReplayBesideABareTimer)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!replayRuns.empty()) {
        const double replay = benchtiming::Median(replayRuns), bare = benchtiming::Median(bareRuns);
        std::printf("median of %zu runs on %s: fast replay of an hour %.0f ms, bare 1 ms timer of %d ticks %.0f ms, "
                    "ratio %.2f (goal: within %d ms plus a frame, or the bare timer's time)\n",
                    replayRuns.size(), qPrintable(QGuiApplication::platformName()), replay * 1e3, kTicks, bare * 1e3,
                    replay / bare, kSeconds);
    }
    return 0;
}
