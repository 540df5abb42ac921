// Writes the settings file the build stages beside the program: the start
// values of a first start, then the program's defaults and the staged reward
// settings (first_start_settings.h), through the program's own writer, so
// the file is line for line what an exit writes when nothing was changed
// (with the desktop entry not yet made).
#include <cstdio>
#include <exception>

#include "app/analysis/state.h"
#include "app/commands/settings_table.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "tools/settings/first_start_settings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_default_settings path/app.zrs\n");
        return 2;
    }
    Session = SessionState{};
    Analysis = AnalysisState{};
    Shell = ShellState{};
    Feedback = FeedbackState{};
    Evaluation = EvaluationState{};
    commands::SetDefaultAppSettings();
    first_start::StageRewardSettings();
    try {
        commands::WriteAppSettings(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "write_default_settings: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
