#include "app/session/hooks.h"

namespace session {

UpwardHooks& Hooks() {
    static UpwardHooks hooks;
    return hooks;
}

void TellStatus(int textNumber, const std::string& rest) {
    if (Hooks().statusText) Hooks().statusText(textNumber, rest);
}
void TellStatus(Sentence sentence) {
    if (Hooks().statusSentence) Hooks().statusSentence(sentence);
}
void CloseDropDowns(int mode) {
    if (Hooks().clearPopUps) Hooks().clearPopUps(mode);
}
std::optional<WindowRectTwips> MainWindowRect() {
    return Hooks().visibleMainWindowRect ? Hooks().visibleMainWindowRect() : std::nullopt;
}
std::optional<MainWindowView> VisibleMainWindowView() {
    return Hooks().visibleMainWindowView ? Hooks().visibleMainWindowView() : std::nullopt;
}
bool MainWindowLoaded() { return Hooks().mainWindowLoaded && Hooks().mainWindowLoaded(); }
void PlaceDropDowns() {
    if (Hooks().placeDropDowns) Hooks().placeDropDowns();
}

void TellViewShownChanged() {
    if (Hooks().viewShownChanged) Hooks().viewShownChanged();
}

void RunApplyLanguage() {
    if (Hooks().applyLanguage) Hooks().applyLanguage();
}
void RunExitApplication() {
    if (Hooks().exitApplication) Hooks().exitApplication();
}
void RunSaveRecording(bool withVectors) {
    if (Hooks().saveRecording) Hooks().saveRecording(withVectors);
}
bool LoadOrSaveRunning() { return Hooks().recordingIoBusy && Hooks().recordingIoBusy(); }
void RunClearMainBuffers() {
    if (Hooks().clearMainBuffers) Hooks().clearMainBuffers();
}

}  // namespace session
