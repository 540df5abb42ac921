#pragma once
// The ticks of the Evaluate drop-down menu: item 0 session report, 1
// spectrogram, 2 quick-scan panel, 3 progress report, 4 long scan, 5
// empirical suite. Each tick shows whether its view is open; the menu's
// tick images follow these values.
#include <array>

struct EvaluateMenuEntryState {
    std::array<bool, 6> TickShown{};  // frmToolsMenu.imOK(0..5).Visible
    bool operator==(const EvaluateMenuEntryState&) const = default;
};

inline EvaluateMenuEntryState EvaluateMenuEntry;

namespace shell {

// Shows or hides tick `item` (0..5); other items are passed over.
void SetEvaluateTick(int item, bool shown);
bool EvaluateTickShown(int item);

}  // namespace shell
