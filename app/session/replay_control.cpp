#include "app/session/replay_control.h"

namespace session {

namespace {
ReplayControl* g_installed = nullptr;
}  // namespace

void InstallReplayControl(ReplayControl* control) { g_installed = control; }

ReplayControl& Replay() {
    static ReplayControl idle;
    return g_installed ? *g_installed : idle;
}

}  // namespace session
