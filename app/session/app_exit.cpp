/*
 * Ends the program on request. ExitApplication returns at once if it is re-entered, if recording
 * I/O is busy or if the program has already ended. Otherwise it asks about an unsaved session and
 * unsaved language texts, saves settings and configuration, silences sound and MIDI, unloads every
 * form and calls EndProgram. EndProgram marks the program ended and runs the installed end hook if
 * there is one; otherwise it exits the Qt event loop.
 */
#include "app/session/app_exit.h"

#include <QCoreApplication>

#include <string>
#include <utility>
#include <vector>

#include "app/feedback/language_editor.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/session/app_settings.h"
#include "app/session/frm_message.h"
#include "app/session/message_box.h"
#include "app/session/recording_io.h"
#include "app/session/state.h"
#include "app/shell/layout.h"
#include "platform/forms/registry.h"
#include "platform/forms/toolkit.h"

namespace session {

namespace {

constexpr int kMsgSaveBeforeExit = 263;

// A function-local static, so the hook exists before any caller sets it, whatever the order of
// static initialisation.
std::function<void()>& EndHook() {
    static std::function<void()> hook;
    return hook;
}

bool ended = false;

void EndProgram() {
    ended = true;
    if (EndHook()) {
        // The hook is copied before it runs, so a hook that replaces or clears itself does not
        // destroy the callable while it is executing.
        std::function<void()> end = EndHook();
        end();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

}  // namespace

void SetProgramEndHook(std::function<void()> end) {
    EndHook() = std::move(end);
    ended = false;
}

bool ProgramEnded() { return ended; }

void ResetProgramEnded() { ended = false; }

}  // namespace session

void UnloadAllForms() {
    // Message windows are one per call and not in the registry; they go at
    // their place in the order.
    std::vector<std::string> before, after;
    bool pastMessages = false;
    // Splits kUnloadOrder at the frmMessage entry: the forms before it unload first, then the
    // message windows, then the forms after it.
    for (const char* name : session::kUnloadOrder) {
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
    if (!guard || RecordingIoBusy() || session::ProgramEnded()) return;

    if (Session.SessionUnsaved) {
        const int answer = ShowMessage(session::kMsgSaveBeforeExit, session::MsgYes | session::MsgNo | session::MsgCancel);
        if (answer == session::MsgCancel) return;
        if (answer == session::MsgYes) {
            SaveRecording(false);
            // The exit continues only when SaveResult is 999 after the save; any other value
            // returns with nothing further done.
            if (Session.SaveResult != 999) return;
        }
    }
    // Texts applied in the language editor live only in memory until saved.
    if (!feedback::OfferToSaveLanguagePack()) return;
    session::SaveAppSettings();
    SaveConfiguration(-2);
    SilenceRewardNotes();
    CloseMidiOut();
    UnloadAllForms();
    session::EndProgram();
}
