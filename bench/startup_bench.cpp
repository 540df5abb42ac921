// The program's start as a user sees it: from the start of the process to
// the splash on the screen, and to the desk drawn (the panels revealed and
// printed once after the splash's fades and the main window's timers). Each
// run is a fresh process, started as main starts the program, on a copy of
// the staged program folder and a home folder of its own; it also reports
// the user-interface thread's CPU time spent in the start-up initialisation.
// Run it on the display to measure (a bare Xvfb server for comparable
// figures); the medians of the runs are printed after them.
#include <benchmark/benchmark.h>

#include "manual_timing.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/frm_main.h"
#include "app/shell/frm_splash.h"
#include "app/startup.h"
#include "fixtures/recording_maker.h"
#include "platform/forms/toolkit.h"
#include "platform/paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kChildFlag = "--start-once";
constexpr const char* kStartEnv = "CORTAVIQ_BENCH_START_NS";
constexpr const char* kFolderEnv = "CORTAVIQ_BENCH_PROGRAM_FOLDER";

long long Now(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// ---- the started process ----------------------------------------------------

long long startNs = 0;
double splashMs = -1, initCpuMs = -1;

double SinceStartMs() { return static_cast<double>(Now(CLOCK_MONOTONIC) - startNs) / 1e6; }

// Notes the splash's first paint.
class SplashWatch : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (splashMs < 0 && e->type() == QEvent::Paint && o->isWidgetType() &&
            qobject_cast<FrmAbout*>(static_cast<QWidget*>(o)->window()))
            splashMs = SinceStartMs();
        return false;
    }
};

void TimedStartUp() {
    const long long cpu0 = Now(CLOCK_THREAD_CPUTIME_ID);
    InitializeApplication();
    initCpuMs = static_cast<double>(Now(CLOCK_THREAD_CPUTIME_ID) - cpu0) / 1e6;
    // The desk is drawn once the panels' first printing has reached the
    // screen; the process then ends without the exit sequence, which would
    // write the settings and the layout.
    FrmMain& main = frmMain();
    auto firstPrint = main.timPrintFirst.Tick;
    main.timPrintFirst.Tick = [firstPrint] {
        firstPrint();
        QCoreApplication::sendPostedEvents();
        QGuiApplication::sync();
        std::printf("splash %.1f desk %.1f init-cpu %.1f\n", splashMs, SinceStartMs(), initCpuMs);
        std::fflush(stdout);
        std::_Exit(0);
    };
}

int StartOnce(int argc, char** argv) {
    startNs = std::atoll(std::getenv(kStartEnv));
    platform::SetProgramFolder(std::getenv(kFolderEnv));
    platform::ConfigureDisplayPlatform();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    SplashWatch watch;
    app.installEventFilter(&watch);
    platform::InitializeToolkit();
    shell::SetStartUpRoutine(&TimedStartUp);
    frmAbout();
    return app.exec();
}

// ---- the runs ---------------------------------------------------------------

struct Run {
    double splash = 0, desk = 0, initCpu = 0;
};
std::vector<Run> runs;

// A program folder as the build stages it, and a home folder with a desktop.
std::string FreshFolders() {
    const fs::path exe = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path root = fixtures::TempDir();
    const fs::path program = root / "Cortaviq";
    fs::create_directories(program / "Sessions");
    for (const char* sub : {"config", "UserGuide", "SessionRef"})
        if (fs::is_directory(exe / sub)) fs::copy(exe / sub, program / sub, fs::copy_options::recursive);
    fs::create_directories(root / "home/Desktop");
    fs::create_directories(root / "home/.config");
    return root.string();
}

// NAME=value, appended piece by piece: g++ 12 takes a temporary string
// joined with + for an overflow and warns.
std::string Variable(const char* name, const std::string& value) {
    std::string s = name;
    s += '=';
    s += value;
    return s;
}

bool StartAndMeasure(Run& run) {
    const std::string root = FreshFolders();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "HOME=", 5) != 0 && std::strncmp(*e, "XDG_", 4) != 0) env.emplace_back(*e);
    env.push_back(Variable("HOME", root + "/home"));
    env.push_back(Variable("XDG_CONFIG_HOME", root + "/home/.config"));
    env.push_back(Variable(kFolderEnv, root + "/Cortaviq"));
    int out[2];
    if (pipe(out) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string self = "/proc/self/exe", flag = kChildFlag;
    char* argv[] = {self.data(), flag.data(), nullptr};
    // Taken last, so that the folders' copying is not counted.
    env.push_back(Variable(kStartEnv, std::to_string(Now(CLOCK_MONOTONIC))));
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    std::error_code ec;
    fs::remove_all(root, ec);
    return spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
           std::sscanf(text.c_str(), "splash %lf desk %lf init-cpu %lf", &run.splash, &run.desk, &run.initCpu) == 3 &&
           run.splash >= 0;
}

void StartToSplashAndDesk(benchmark::State& state) {
    for (auto _ : state) {
        Run run;
        if (!StartAndMeasure(run)) {
            state.SkipWithError("the program did not reach its drawn desk");
            break;
        }
        state.SetIterationTime(run.splash / 1e3);
        runs.push_back(run);
    }
}
BENCHMARK(StartToSplashAndDesk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], kChildFlag) == 0) return StartOnce(argc, argv);
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (!runs.empty()) {
        std::vector<double> splash, desk, cpu;
        for (const Run& r : runs) {
            splash.push_back(r.splash);
            desk.push_back(r.desk);
            cpu.push_back(r.initCpu);
        }
        std::printf("median of %zu starts: start to splash %.0f ms, start to drawn desk %.0f ms, "
                    "start-up initialisation %.0f ms of CPU\n",
                    runs.size(), benchtiming::Median(splash), benchtiming::Median(desk), benchtiming::Median(cpu));
    }
    return 0;
}
