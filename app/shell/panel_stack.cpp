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

}  // namespace

bool TitleBarCovered(const PanelHost& host, int m) {
    const TwipsRectF main = host.MainWindow();
    QRegion bar = QRegion(TitleBarRect(host, m)).intersected(WholeTwips(0, 0, main.Width, main.Height));
    if (bar.isEmpty()) return false;
    for (int other : ShownAbove(host, m)) bar -= PanelRect(host, other);
    return bar.isEmpty();
}

void BringCoveredPanelsToFront(PanelHost& host) {
    const bool inputShown = host.PanelVisible(kInputPanel);
    for (int m = 0; m < kPanelCount; ++m) {
        if (!host.PanelVisible(m)) continue;
        if (m != kInputPanel && inputShown && TitleBarRect(host, m) == TitleBarRect(host, kInputPanel)) continue;
        if (!Maximised(m)) {
            const std::vector<int> above = ShownAbove(host, m);
            if (std::any_of(above.begin(), above.end(), Maximised)) continue;
        }
        if (TitleBarCovered(host, m)) host.BringPanelToFront(m);
    }
}

}  // namespace shell
