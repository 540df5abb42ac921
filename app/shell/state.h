#pragma once
// Program-wide state of the main window, the module panels and the replay.
#include <cstdint>

struct ShellState {
    // ---- start-up and replay ----
    bool StartingUp = false;       // from the start-up initialisation until the main window's start-up timer
    bool ReplayRunning = false;
    bool CanvasMinimized = false;
    // While the Evaluate menu's suite start moves the canvas onto its frame:
    // the canvas's resize must not start its minimise/restore timer then.
    bool SuiteStarting = false;
    bool Sampling = false;         // a sampling session runs
    bool SamplingPaused = false;

    // ---- minimum sizes (twips), set from the screen at start-up ----
    std::int32_t MinModuleWidth = 0;
    std::int32_t MinModuleHeight = 0;
    std::int32_t MinCanvasWidth = 0;
    std::int32_t MinCanvasHeight = 0;

    // ---- options kept in the settings file ----
    bool ShowAboutAtStartup = true;
    bool AutoLoadPreviousConfig = true;
    bool AutoScaleModules = true;
    bool ShowBackground = true;
    bool AllowMultiSessions = false;
    bool InsertSeparator = true;
    bool LockConfig = false;
    bool LockScreensDuringSampling = true;
    bool AlignToGrid = false;
    bool operator==(const ShellState&) const = default;
};

inline ShellState Shell;

namespace shell {

// The shell's state as the program starts: this state, the layout, the
// replay, the sampling controls, the menus' ticks, the help, the status
// line, the tip window and the panel host. The windows must be gone.
void ResetShellState();

}  // namespace shell
