#pragma once
// Items that light up under the pointer (drop-down items, page names) have
// no leave event among the classic control events: an item lit by a move
// would stay lit when the pointer went on without crossing its container,
// or when its window closed under it. OnPointerLeave tells them.
#include <functional>

class QWidget;

namespace platform {

// Runs `left` whenever the pointer leaves the widget and whenever the widget
// is hidden, also with its window. The watch lives as long as the widget.
void OnPointerLeave(QWidget* widget, std::function<void()> left);

}  // namespace platform
