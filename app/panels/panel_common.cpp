#include "app/panels/panel_common.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "app/analysis/state.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "platform/forms/picture_surface.h"

namespace analysis {

bool PanelsBusy() {
    return Session.LoadingSession || Session.SavingSession || (Shell.Sampling && Shell.LockScreensDuringSampling);
}

std::int32_t DisplaySecond() {
    return Shell.Sampling ? std::max(Session.ReplayPos, Session.SampledSeconds) : Session.ReplayPos;
}

int TableSecond(std::int32_t second) { return std::clamp<std::int32_t>(second, 1, kTableSeconds); }

int RingSlot(int newest, int age) {
    int slot = newest - age;
    while (slot < 1) slot += kRingSlots;
    while (slot > kRingSlots) slot -= kRingSlots;
    return slot;
}

void StartPicture(platform::PictureSurface& s) {
    if (s.AutoRedraw())
        s.Cls();
    else
        s.Refresh();
}

namespace {

bool running = false;
std::vector<std::pair<int, std::function<void()>>> waiting;

}  // namespace

bool PanelDrawingRunning() { return running; }

void ForgetWaitingPanelDrawings() { waiting.clear(); }

void RunPanelDrawing(int key, std::function<void()> draw) {
    if (running) {
        auto it = std::find_if(waiting.begin(), waiting.end(), [&](const auto& w) { return w.first == key; });
        if (it != waiting.end()) waiting.erase(it);
        waiting.emplace_back(key, std::move(draw));
        return;
    }
    running = true;
    struct Done {
        ~Done() { running = false; }
    } done;
    draw();
    while (!waiting.empty()) {
        auto next = std::move(waiting.front());
        waiting.erase(waiting.begin());
        next.second();
    }
}

}  // namespace analysis
