/*
 * Forwards each session call to its function in the one UpwardHooks object, but only after IsSet
 * finds that the hook holds a target. An empty hook is skipped and its name goes to the unset-hook
 * handler, if one is set. Calls that answer something then give std::nullopt or false. The hooks
 * and the handler live in function-local statics, so both exist on first use, and a hook set at
 * any time takes effect on the next call.
 */
#include "app/session/hooks.h"

#include <utility>

namespace session {

namespace {
// A function-local static is built on first use, so setting the handler early at start-up finds it
// ready.
UnsetHookHandler& UnsetHandler() {
    static UnsetHookHandler handler;
    return handler;
}

// Only an empty hook is reported; with no handler set, the empty hook is passed over silently.
bool IsSet(const auto& hook, const char* name) {
    if (hook) return true;
    if (UnsetHandler()) UnsetHandler()(name);
    return false;
}
}  // namespace

// std::exchange hands back the old handler, so a test can put it back when it ends.
UnsetHookHandler SetUnsetHookHandler(UnsetHookHandler handler) {
    return std::exchange(UnsetHandler(), std::move(handler));
}

void TellUnsetHook(const char* hook) {
    if (UnsetHandler()) UnsetHandler()(hook);
}

UpwardHooks& Hooks() {
    static UpwardHooks hooks;
    return hooks;
}

void TellStatus(int textNumber, const std::string& rest) {
    if (IsSet(Hooks().statusText, "statusText")) Hooks().statusText(textNumber, rest);
}
void TellStatus(Sentence sentence) {
    if (IsSet(Hooks().statusSentence, "statusSentence")) Hooks().statusSentence(sentence);
}
void CloseDropDowns(int mode) {
    if (IsSet(Hooks().clearPopUps, "clearPopUps")) Hooks().clearPopUps(mode);
}
std::optional<WindowRectTwips> MainWindowRect() {
    return IsSet(Hooks().visibleMainWindowRect, "visibleMainWindowRect") ? Hooks().visibleMainWindowRect()
                                                                         : std::nullopt;
}

void LoadMainWindow() {
    if (IsSet(Hooks().loadMainWindow, "loadMainWindow")) Hooks().loadMainWindow();
}
std::optional<MainWindowView> VisibleMainWindowView() {
    return IsSet(Hooks().visibleMainWindowView, "visibleMainWindowView") ? Hooks().visibleMainWindowView()
                                                                         : std::nullopt;
}
// The && keeps an unset hook from being called, so the answer is false.
bool MainWindowLoaded() { return IsSet(Hooks().mainWindowLoaded, "mainWindowLoaded") && Hooks().mainWindowLoaded(); }
void PlaceDropDowns() {
    if (IsSet(Hooks().placeDropDowns, "placeDropDowns")) Hooks().placeDropDowns();
}

void TellViewShownChanged() {
    if (IsSet(Hooks().viewShownChanged, "viewShownChanged")) Hooks().viewShownChanged();
}

void TellSessionChanged() {
    if (IsSet(Hooks().sessionChanged, "sessionChanged")) Hooks().sessionChanged();
}

void RunApplyLanguage() {
    if (IsSet(Hooks().applyLanguage, "applyLanguage")) Hooks().applyLanguage();
}
void RunExitApplication() {
    if (IsSet(Hooks().exitApplication, "exitApplication")) Hooks().exitApplication();
}
void RunSaveRecording(bool withVectors) {
    if (IsSet(Hooks().saveRecording, "saveRecording")) Hooks().saveRecording(withVectors);
}
bool LoadOrSaveRunning() { return IsSet(Hooks().recordingIoBusy, "recordingIoBusy") && Hooks().recordingIoBusy(); }
void RunClearMainBuffers() {
    if (IsSet(Hooks().clearMainBuffers, "clearMainBuffers")) Hooks().clearMainBuffers();
}

}  // namespace session
