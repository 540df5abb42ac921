/*
 * Holds the installed desk pointer. Desk() returns it, or, while none is installed, a static
 * UninstalledDesk whose every call reports its hook name through TellUnsetHook.
 */
#include "app/session/desk.h"

#include "app/session/hooks.h"

namespace session {

namespace {

class UninstalledDesk : public DeskControl {
public:
    void SetDefaultLayout() override { TellUnsetHook("desk.SetDefaultLayout"); }
    void PaintModuleBackground(int) override { TellUnsetHook("desk.PaintModuleBackground"); }
    void ApplyBackgroundImage() override { TellUnsetHook("desk.ApplyBackgroundImage"); }
};

DeskControl* g_installed = nullptr;

}  // namespace

void InstallDeskControl(DeskControl* desk) { g_installed = desk; }

DeskControl& Desk() {
    static UninstalledDesk idle;
    return g_installed ? *g_installed : idle;
}

}  // namespace session
