#include "app/session/replay_control.h"

#include "app/session/hooks.h"

namespace session {

namespace {
ReplayControl* g_installed = nullptr;

// Does nothing, its timer off, as the program before its start has no
// replay; each call is told as an unset hook's is.
class UninstalledReplay : public ReplayControl {
public:
    bool TimerEnabled() const override { return Told("Replay().TimerEnabled"); }
    void StopTimer() override { Told("Replay().StopTimer"); }
    void Pause() override { Told("Replay().Pause"); }
    void Rewind() override { Told("Replay().Rewind"); }
    void PaintButtonFace(int, int) override { Told("Replay().PaintButtonFace"); }
    void RedrawPanels() override { Told("Replay().RedrawPanels"); }
    void LayoutPanels(bool) override { Told("Replay().LayoutPanels"); }

private:
    static bool Told(const char* call) {
        TellUnsetHook(call);
        return false;
    }
};
}  // namespace

void InstallReplayControl(ReplayControl* control) { g_installed = control; }

ReplayControl& Replay() {
    static UninstalledReplay idle;
    return g_installed ? *g_installed : idle;
}

}  // namespace session
