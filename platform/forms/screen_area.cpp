/*
 * Finds the desktop area a window may use and places windows inside it. A test override, held in a
 * function-local static, replaces every screen query until it is reset.
 */
#include "platform/forms/screen_area.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {

std::optional<QRect>& AreaOverride() {
    static std::optional<QRect> area;
    return area;
}

}  // namespace

QRect AvailableScreenArea(const QRect& near) {
    if (AreaOverride()) return *AreaOverride();
    const QScreen* screen = near.isEmpty() ? nullptr : QGuiApplication::screenAt(near.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    // With no screen at all, a fixed 1024×768 area at the origin is used.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void SetAvailableScreenAreaOverride(std::optional<QRect> area) { AreaOverride() = area; }

QRect FitInside(const QRect& window, const QRect& area) {
    QRect r = window;
    // Right and bottom first: where the window is too large, the left and
    // top edges, which hold the title bar, win.
    if (r.right() > area.right()) r.moveRight(area.right());
    if (r.bottom() > area.bottom()) r.moveBottom(area.bottom());
    // Example: with area 0,0 800×600 and a window 1000 wide at x 100, moveRight puts its left edge
    // at −200. moveLeft then brings it back to 0, leaving the right edge past the area.
    if (r.left() < area.left()) r.moveLeft(area.left());
    if (r.top() < area.top()) r.moveTop(area.top());
    return r;
}

std::optional<QPoint> FirstClearPlace(const QSize& size, const QRect& area, std::initializer_list<QPoint> corners,
                                      std::initializer_list<QRect> avoid) {
    for (const QPoint& corner : corners) {
        const QRect r(corner, size);
        if (area.contains(r) &&
            std::none_of(avoid.begin(), avoid.end(), [&r](const QRect& a) { return a.intersects(r); }))
            return corner;
    }
    // An empty corner list, or one where no corner fits, gives nullopt.
    return std::nullopt;
}

}  // namespace platform
