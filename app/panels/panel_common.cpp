/*
 * Holds the helpers all panels share: the busy test, second and ring-slot arithmetic, 16-bit
 * rounding, and a runner that lets only one panel drawing run at a time. The runner keeps a
 * running flag and a first-in-first-out queue of keyed requests in file-level state. A request
 * that arrives while a drawing runs and yields is queued, and it replaces any waiting request with
 * the same key. The call that started the running drawing drains the queue before it returns.
 */
#include "app/panels/panel_common.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "app/analysis/state.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "platform/forms/picture_surface.h"
#include "platform/forms/toolkit.h"

namespace panels {

bool PanelsBusy() {
    return Session.LoadingSession || Session.SavingSession || (Shell.Sampling && Shell.LockScreensDuringSampling);
}

std::int32_t DisplaySecond() {
    return Shell.Sampling ? std::max(Session.ReplayPos, Session.SampledSeconds) : Session.ReplayPos;
}

int TableSecond(std::int32_t second) { return std::clamp<std::int32_t>(second, 1, analysis::kTableSeconds); }

int RingSlot(int newest, int age) {
    // With 20 slots, newest 3 and age 5 give -2, which wraps to 18.
    int slot = newest - age;
    while (slot < 1) slot += analysis::kRingSlots;
    while (slot > analysis::kRingSlots) slot -= analysis::kRingSlots;
    return slot;
}

std::int16_t RoundI16(double v) {
    // nearbyint rounds in the default mode, half to even, so 2.5 gives 2. The clamp comes before
    // the cast, so 40000 gives 32767.
    return static_cast<std::int16_t>(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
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
        // Erasing and appending moves a replaced request to the back of the queue, behind any
        // requests queued after the older one.
        if (it != waiting.end()) waiting.erase(it);
        waiting.emplace_back(key, std::move(draw));
        return;
    }
    running = true;
    // The destructor clears the flag however draw() leaves, including when an exception passes
    // through.
    struct Done {
        ~Done() { running = false; }
    } done;
    draw();
    // The flag stays set while the queue drains, so requests made by the queued drawings join the
    // queue too.
    while (!waiting.empty()) {
        // The request is taken off the queue before it runs, so a same-key request arriving during
        // it is queued again instead of replacing it.
        auto next = std::move(waiting.front());
        waiting.erase(waiting.begin());
        next.second();
    }
}

void MoveWaterfallKnob(const WaterfallKnob& k, std::int16_t knobLeft) {
    k.value = RoundI16(k.fromSlider(knobLeft));
    // Lets further drag events arrive before the new value is compared.
    platform::DoEvents();
    // The knob place and the applied value are updated whether the redraw ran now or was only
    // queued.
    if (k.value != k.applied) {
        RunPanelDrawing(k.request, k.redraw);
        k.knob = knobLeft;
        k.applied = k.value;
    }
}

}  // namespace panels
