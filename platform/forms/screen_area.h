#pragma once
// Where windows may stand: the screen's available area (what is left of the
// screen once the desktop's task bars and docks are taken off), and the
// geometry that brings a window into it. Pixels, in global coordinates.
#include <QPoint>
#include <QRect>
#include <QSize>

#include <initializer_list>
#include <optional>

namespace platform {

// The available area of the screen that holds the centre of `near`, or of
// the primary screen when no screen holds it (or `near` is empty).
QRect AvailableScreenArea(const QRect& near = {});
// Tests stand in a screen of their own size; nullopt gives the real
// screens back.
void SetAvailableScreenAreaOverride(std::optional<QRect> area);

// `window` moved, never resized, so that it lies inside `area`. A window
// wider or taller than the area keeps its left or top edge on the area's,
// so that its title bar stays within reach.
QRect FitInside(const QRect& window, const QRect& area);

// The first of the `corners` (top-left corners to try, in order of
// preference) at which a window of `size` lies wholly inside `area` and
// overlaps none of the rectangles in `avoid`.
std::optional<QPoint> FirstClearPlace(const QSize& size, const QRect& area, std::initializer_list<QPoint> corners,
                                      std::initializer_list<QRect> avoid);

}  // namespace platform
