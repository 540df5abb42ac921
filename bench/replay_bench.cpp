// The fast replay of a one-hour recording with the main window and all its
// panels, as the user runs it: through the main window's 1 ms replay timer
// and the real event loop (which sleeps between timers, as the program's
// does), with the reward sound off and on, beside a bare 1 ms QTimer of the
// same tick count in the same process, the three runs taken in turn. The
// bare timer is what the machine allows: a 1 ms timer fires late, and no
// replay can beat the ticks it is given. Goal: the replay within 3.6 s plus a
// display frame, or within the bare timer's time where a late timer makes
// that longer, with the sound on as well as off; with the sound on, at most
// 1.75 times the process's CPU time of the replay without it. The medians of
// wall and CPU time of each and their ratios are printed after the runs.
//
// The sound plays through the built-in synthesizer and the standard
// soundfont, as the program's default device: through the audio output when
// this machine has one (a sound server of the caller's, found as the program
// finds it), otherwise into memory, where nothing renders the voices and new
// notes take the place of old ones, as they do when a fast replay's chords
// come faster than an audio output plays them. The synthesizer stays open
// through all runs, as it does when the user switches the sound off.
//
// Offscreen without a display; on the display's platform where one is set
// (a private bare Xvfb with QT_QPA_PLATFORM=xcb for comparable figures).
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/feedback/reward_sound.h"
#include "app/feedback/state.h"
#include "app/look/skin_table.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "fixtures/qt_app.h"
#include "platform/forms/timer.h"
#include "platform/midi/system_midi.h"

namespace {

constexpr int kSeconds = 3600;
// One second a millisecond: the hour's seconds take this many ticks.
constexpr int kTicks = kSeconds;
constexpr int kRewardScheme = 1;

void EnsureDesk() {
    static bool built = false;
    if (built) return;
    built = true;
    fixtures::EnsureQtApp();
    look::FillSkinTable();
    FrmMain& f = frmMain();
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
    // The reward's measure, as a recording's analysis leaves it: one that
    // differs from second to second, so that the chords go from one note to
    // all five.
    for (int s = 1; s <= kSeconds; ++s) {
        Analysis.MetricsA(kRewardScheme, s) = static_cast<float>((s * 37) % 101);
        Analysis.MetricsB(kRewardScheme, s) = static_cast<float>((s * 53) % 97);
    }
    shell::RedrawAllModules();
}

// Wall and CPU time of the whole process (the synthesizer's audio thread
// included) over one run.
struct Times {
    double wall = 0;
    double cpu = 0;
};

double ProcessCpuSeconds() {
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

template <typename F>
Times Measured(F&& f) {
    const double cpu0 = ProcessCpuSeconds();
    Times t;
    t.wall = benchtiming::timed(f);
    t.cpu = ProcessCpuSeconds() - cpu0;
    return t;
}

std::string soundOutput;

// Opens the built-in synthesizer as the reward sound's device, the sound
// still off; false with the reason in error.
bool OpenTheBuiltInSynthesizer(std::string& error) {
    std::string why;
    const bool audio = !platform::midi::PickAudioDriver(why).empty();
    platform::midi::SetMidiService(
        std::make_unique<platform::midi::SystemMidiService>(platform::midi::SystemMidiOptions{{}, audio}));
    session::SetMessageAnswerer([&error](int, const std::string& text, int) {
        error = text;
        return session::MsgOk;
    });
    // The list as this service has it, not as the start-up's found it.
    Feedback.MidiDevicesFilled = false;
    Feedback.MidiDeviceIndex = 0;
    Feedback.RewardScheme = kRewardScheme;
    Feedback.SoundThreshold = 100;
    Feedback.SeparateLeftRightSound = true;
    const bool open = feedback::OpenChosenMidiDevice() && !Feedback.MidiDevices.empty() &&
                      Feedback.MidiDevices.front().id == -1;
    session::SetMessageAnswerer({});
    if (!open) {
        if (error.empty()) error = "the built-in synthesizer is not the first device";
        return false;
    }
    soundOutput = Feedback.MidiDevices.front().name + (audio ? ", audio output" : ", into memory");
    return true;
}

// The program's fast replay of the hour, from the start to the tick that
// ends it (the last drawing included); wall time -1 when it did not reach
// the hour's last second.
Times FastReplayOfTheHour(bool sound) {
    Feedback.RewardSoundOn = sound;
    FrmMain& f = frmMain();
    QEventLoop loop;
    const auto tick = f.timReplay.Tick;
    f.timReplay.Tick = [tick, &loop] {
        tick();
        if (!ReplayEntry.TimerEnabled) loop.quit();
    };
    shell::StopButton_Click();
    shell::SetReplayInterval(1);
    Times t = Measured([&] {
        shell::StartReplay();
        loop.exec();
    });
    f.timReplay.Tick = tick;
    if (sound) feedback::SilenceRewardNotes();
    Feedback.RewardSoundOn = false;
    if (Session.ReplayPos != kSeconds) t.wall = -1;
    return t;
}

// The same number of ticks of a bare 1 ms timer on the same event loop.
Times BareTimerTicks() {
    QEventLoop loop;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == kTicks) loop.quit();
    });
    return Measured([&] {
        timer.start();
        loop.exec();
    });
}

struct Runs {
    std::vector<double> wall, cpu;
    void Add(const Times& t) {
        wall.push_back(t.wall);
        cpu.push_back(t.cpu);
    }
    double Wall() const { return benchtiming::Median(wall); }
    double Cpu() const { return benchtiming::Median(cpu); }
};
Runs bareRuns, quietRuns, soundRuns;

void FastReplayBesideABareTimer(benchmark::State& state) {
    EnsureDesk();
    std::string error;
    if (!OpenTheBuiltInSynthesizer(error)) {
        state.SkipWithError(("the built-in synthesizer did not open: " + error).c_str());
        return;
    }
    for (auto _ : state) {
        const Times bare = BareTimerTicks();
        const Times quiet = FastReplayOfTheHour(false);
        const Times sound = FastReplayOfTheHour(true);
        if (quiet.wall < 0 || sound.wall < 0) {
            state.SkipWithError("the replay did not reach the hour's last second");
            break;
        }
        state.SetIterationTime(quiet.wall);
        state.counters["bare_ms"] = bare.wall * 1e3;
        state.counters["sound_ms"] = sound.wall * 1e3;
        state.counters["cpu_ms"] = quiet.cpu * 1e3;
        state.counters["sound_cpu_ms"] = sound.cpu * 1e3;
        bareRuns.Add(bare);
        quietRuns.Add(quiet);
        soundRuns.Add(sound);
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
    if (!quietRuns.wall.empty()) {
        const double bare = bareRuns.Wall(), quiet = quietRuns.Wall(), sound = soundRuns.Wall();
        std::printf("median of %zu runs on %s, wall (CPU) time:\n"
                    "  fast replay of an hour, sound off: %.1f ms (%.0f ms)\n"
                    "  fast replay of an hour, sound on:  %.1f ms (%.0f ms), %s\n"
                    "  bare 1 ms timer of %d ticks:       %.1f ms (%.0f ms)\n"
                    "replay / bare timer: %.2f sound off, %.2f sound on (goal: within %d ms plus a frame, or the "
                    "bare timer's time)\n"
                    "CPU sound on / sound off: %.2f (goal: at most 1.75)\n",
                    quietRuns.wall.size(), qPrintable(QGuiApplication::platformName()), quiet * 1e3,
                    quietRuns.Cpu() * 1e3, sound * 1e3, soundRuns.Cpu() * 1e3, soundOutput.c_str(), kTicks, bare * 1e3,
                    bareRuns.Cpu() * 1e3, quiet / bare, sound / bare, kSeconds, soundRuns.Cpu() / quietRuns.Cpu());
    }
    return 0;
}
