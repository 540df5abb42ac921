#include "app/commands/app_exit.h"

#include <string>
#include <vector>

#include "app/commands/recording_io.h"
#include "app/commands/settings_table.h"
#include "app/feedback/language_editor.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/reports/longscan_load.h"
#include "app/session/frm_message.h"
#include "app/session/save_question.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "platform/forms/registry.h"
#include "platform/forms/toolkit.h"

namespace commands {

void UnloadAllForms() {
    // Message windows are one per call and not in the registry; they go at
    // their place in the order.
    std::vector<std::string> before, after;
    bool pastMessages = false;
    for (const char* name : commands::kUnloadOrder) {
        if (std::string(name) == "frmMessage") {
            pastMessages = true;
            continue;
        }
        (pastMessages ? after : before).push_back(name);
    }
    platform::FormRegistry::UnloadForms(before);
    session::UnloadMessageWindows();
    platform::FormRegistry::UnloadForms(after);
}

namespace {
bool exitRunning = false;
}  // namespace

bool ExitRunning() { return exitRunning; }

void ExitApplication() {
    platform::ReentryGuard guard(exitRunning);
    // Ended inside the yields of a load, a save or the long scan's reading
    // of its folder, that routine would go on over unloaded windows.
    if (!guard || RecordingIoBusy() || reports::LongScanLoading() || session::ProgramEnded()) return;
    // Asked inside a replay tick's yields (a close request of the window
    // system): the tick and the exit must not nest, and the user's close
    // must not be lost, so the exit follows the tick.
    if (shell::ReplayTickRunning()) {
        shell::AfterReplayTick([] { ExitApplication(); });
        return;
    }

    if (!session::OfferToSaveSession()) return;
    // Texts applied in the language editor live only in memory until saved.
    if (!feedback::OfferToSaveLanguagePack()) return;
    commands::SaveAppSettings();
    shell::SaveConfiguration(shell::kLayoutPrevious);
    feedback::SilenceRewardNotes();
    feedback::CloseMidiOut();
    UnloadAllForms();
    session::EndProgram();
}

}  // namespace commands
