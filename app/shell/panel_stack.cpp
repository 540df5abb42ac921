#include "app/shell/panel_stack.h"

#include <QRect>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace shell {

namespace {

// Whole twips, the edges rounded (not the size), so that two panels that
// touch still touch.
QRect WholeTwips(double left, double top, double width, double height) {
    const auto round = [](double v) { return static_cast<int>(std::lround(v)); };
    QRect r;
    r.setCoords(round(left), round(top), round(left + width) - 1, round(top + height) - 1);
    return r;
}

QRect PanelRect(const PanelHost& host, int m) {
    const TwipsRectF p = host.Panel(m);
    return WholeTwips(p.Left, p.Top, p.Width, p.Height);
}

QRect TitleBarRect(const PanelHost& host, int m) {
    const TwipsRectF p = host.Panel(m);
    return WholeTwips(p.Left, p.Top, p.Width, host.TitleBarHeight(m));
}

// The shown panels stacked above panel m, back to front.
std::vector<int> ShownAbove(const PanelHost& host, int m) {
    const std::vector<int> stack = host.PanelStack();
    const auto at = std::find(stack.begin(), stack.end(), m);
    std::vector<int> above;
    if (at == stack.end()) return above;
    for (auto it = at + 1; it != stack.end(); ++it)
        if (host.PanelVisible(*it)) above.push_back(*it);
    return above;
}

bool Maximised(int m) { return ModuleState(m) == StateMaximised; }

qint64 Area(const QRegion& region) {
    qint64 area = 0;
    for (const QRect& r : region) area += static_cast<qint64>(r.width()) * r.height();
    return area;
}

// The part of `part` inside the main window, and what of it the shown
// panels above panel m leave in view.
struct InView {
    QRegion whole, open;
};
InView PartInView(const PanelHost& host, int m, const QRect& part) {
    const TwipsRectF main = host.MainWindow();
    InView v;
    v.whole = QRegion(part).intersected(WholeTwips(0, 0, main.Width, main.Height));
    v.open = v.whole;
    for (int other : ShownAbove(host, m)) v.open -= PanelRect(host, other);
    return v;
}

}  // namespace

bool TitleBarCovered(const PanelHost& host, int m) {
    const InView bar = PartInView(host, m, TitleBarRect(host, m));
    if (bar.whole.isEmpty()) return false;
    return 2 * Area(bar.open) < Area(bar.whole);
}

bool ReplayButtonsCovered(const PanelHost& host) {
    const TwipsRectF p = host.Panel(kInputPanel), b = host.ReplayButtons();
    if (b.Width <= 0 || b.Height <= 0) return false;
    const InView buttons = PartInView(host, kInputPanel, WholeTwips(p.Left + b.Left, p.Top + b.Top, b.Width, b.Height));
    return buttons.open != buttons.whole;
}

void BringCoveredPanelsToFront(PanelHost& host) {
    const bool inputShown = host.PanelVisible(kInputPanel);
    // The input panel last: what comes in front for its replay buttons stays
    // there, whatever bar it then lies on.
    for (int i = 1; i <= kPanelCount; ++i) {
        const int m = i % kPanelCount;
        if (!host.PanelVisible(m)) continue;
        if (m != kInputPanel && inputShown && TitleBarRect(host, m) == TitleBarRect(host, kInputPanel)) continue;
        if (!Maximised(m)) {
            const std::vector<int> above = ShownAbove(host, m);
            if (std::any_of(above.begin(), above.end(), Maximised)) continue;
        }
        if (TitleBarCovered(host, m) || (m == kInputPanel && ReplayButtonsCovered(host))) host.BringPanelToFront(m);
    }
}

}  // namespace shell
