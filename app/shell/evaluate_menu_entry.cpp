/*
 * Reads and writes the TickShown flags by index. A write out of range is ignored, and a read out
 * of range gives false.
 */
#include "app/shell/evaluate_menu_entry.h"

void SetEvaluateTick(int item, bool shown) {
    if (item < 0 || item >= static_cast<int>(EvaluateMenuEntry.TickShown.size())) return;
    EvaluateMenuEntry.TickShown[static_cast<std::size_t>(item)] = shown;
}

bool EvaluateTickShown(int item) {
    if (item < 0 || item >= static_cast<int>(EvaluateMenuEntry.TickShown.size())) return false;
    return EvaluateMenuEntry.TickShown[static_cast<std::size_t>(item)];
}
