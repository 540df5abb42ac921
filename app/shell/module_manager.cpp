/*
 * Handles the mouse on the module panels' title bars, sizers and title buttons through the
 * PanelHost. A button-0 event primes the outline window over the panel and records the press
 * point. Button-1 moves then move or size the outline, clamped and snapped to the grid. The End
 * calls copy the outline back to the panel and save the layout under the previous-exit name.
 * Title-button clicks close, minimise, maximise or restore a panel, storing its rectangle first
 * and keeping Layout's state fields in step.
 */
#include "app/shell/module_manager.h"

#include <cmath>
#include <limits>

#include "app/shell/evaluate_menu.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/numbers.h"

namespace shell {

namespace {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;

// Saturates instead of overflowing the cast: NaN and infinities give 0, 3e9 gives 2147483647, and
// values in range are truncated toward zero.
std::int32_t ToInt32(double v) {
    if (!std::isfinite(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Hover steps 2 to 5 shared by the four drag controls; returns false when
// locked (the outline was primed all the same).
bool HoverSteps(int m, int kind, int pointer) {
    if (ModuleMovesLocked()) return false;
    // The pointer is set before pop-ups are cleared with the flag that keeps drag pointers.
    Panels().SetDragPointer(m, kind, pointer);
    ClearPopUps(session::kCloseKeepDragPointers);
    return true;
}

// The main window's left and top are added to the panel's rectangle to place the outline on the
// screen.
void PrimeOutline(int m) {
    PanelHost& host = Panels();
    const TwipsRectF main = host.MainWindow();
    const TwipsRectF p = host.Panel(m);
    host.MoveOutline({main.Left + p.Left, main.Top + p.Top, p.Width, p.Height});
}

bool ValidPanel(int m) { return m >= 0 && m < kPanelCount; }

void SetPanelState(int m, int state) {
    Layout.ModuleState[static_cast<std::size_t>(m)] = state;
    Layout.StoredLayout[static_cast<std::size_t>(m)].State = state;
}

}  // namespace

// With the grid off this only rounds to a whole twip. With it on, the value rounds to a multiple
// of 10 pixels: if PixelsToTwipsX(10) is 150, then 1234 / 150 = 8.23, which rounds to 8 and gives
// 1200.
std::int32_t SnapToGrid(double value) {
    if (!Shell.AlignToGrid) return ToInt32(std::nearbyint(value));
    const double g = PixelsToTwipsX(10);
    return ToInt32(std::nearbyint(value / g) * g);
}

// The negated test also replaces NaN with the low bound; ClampHigh leaves NaN as it is.
double ClampLow(double& value, double low) {
    if (!(value >= low)) value = low;
    return value;
}

double ClampHigh(double& value, double high) {
    if (value > high) value = high;
    return value;
}

// Each field is written back as soon as it is snapped, so the host receives four SetPanel calls
// per panel.
void SnapModulesToGrid() {
    PanelHost& host = Panels();
    for (int m = 0; m < kPanelCount; ++m) {
        TwipsRectF r = host.Panel(m);
        r.Left = SnapToGrid(r.Left);
        host.SetPanel(m, r);
        r.Top = SnapToGrid(r.Top);
        host.SetPanel(m, r);
        r.Width = SnapToGrid(r.Width);
        host.SetPanel(m, r);
        r.Height = SnapToGrid(r.Height);
        host.SetPanel(m, r);
    }
}

// Moves are locked when the configuration is locked, or while sampling when screens are to be
// locked during sampling.
bool ModuleMovesLocked() { return Shell.LockConfig || (Shell.Sampling && Shell.LockScreensDuringSampling); }

void RelayoutModule(int m) {
    if (ValidPanel(m)) Panels().RelayoutPanel(m);
}

void BeginModuleDrag(int m) {
    if (!ValidPanel(m)) return;
    Panels().BringPanelToFront(m);
    Panels().ShowOutline(true);
}

void DragModuleByTitleBar(int m, int button, double x, double y) {
    if (!ValidPanel(m)) return;
    PanelHost& host = Panels();
    // Button 0 primes the outline and records the pointer; button 1 drags; any other button runs
    // only the hover steps.
    if (button == 0) {
        PrimeOutline(m);
        if (!HoverSteps(m, 0, kPointerMove)) return;
        ModuleDrag.PressX = x;
        ModuleDrag.PressY = y;
        return;
    }
    if (!HoverSteps(m, 0, kPointerMove) || button != 1) return;
    const TwipsRectF main = host.MainWindow();
    const TwipsRectF p = host.Panel(m);
    // The new left is the panel's left plus the pointer's travel since the press. The low bound
    // keeps the button group plus 40 pixels on the window, e.g. width 5100, group 720 and 40 px =
    // 600 give -3780.
    double left = x - ModuleDrag.PressX + p.Left;
    ClampLow(left, host.ButtonGroupWidth(m) - p.Width + PixelsToTwipsX(40));
    ClampHigh(left, main.Width - PixelsToTwipsX(40));
    double top = y - ModuleDrag.PressY + p.Top;
    // The lower bound comes last, so the panel never slides under the menu
    // bar even when the window is too low for both bounds.
    ClampHigh(top, main.Height - host.TitleBarHeight(m));
    ClampLow(top, host.MenuBarHeight() + PixelsToTwipsY(5));
    // Only the outline moves during the drag; EndModuleMove copies its position to the panel.
    host.MoveOutline({main.Left + SnapToGrid(left), main.Top + SnapToGrid(top), p.Width, p.Height});
}

namespace {

// kind 1 corner, 2 right, 3 bottom.
void DragSizer(int m, int kind, int button, double x, double y) {
    if (!ValidPanel(m)) return;
    // Indexed by kind; slot 0 is never used, because the title bar has its own handler.
    static constexpr int kPointers[4] = {0, kPointerCorner, kPointerRight, kPointerBottom};
    PanelHost& host = Panels();
    if (button == 0) {
        PrimeOutline(m);
        if (!HoverSteps(m, kind, kPointers[kind])) return;
        // The right sizer records only x and the bottom sizer only y, so each of them changes one
        // dimension; the corner changes both.
        if (kind != 3) ModuleDrag.PressX = x;
        if (kind != 2) ModuleDrag.PressY = y;
        return;
    }
    if (!HoverSteps(m, kind, kPointers[kind]) || button != 1) return;
    host.BringPanelToFront(m);
    const TwipsRectF main = host.MainWindow();
    const TwipsRectF p = host.Panel(m);
    double w = p.Width, h = p.Height;
    if (kind != 3) {
        // The snapped travel is added to the width, raised to the minimum and snapped again:
        // travel 320 on a 150 grid gives 300, so 5100 becomes 5400.
        w = SnapToGrid(x - ModuleDrag.PressX) + p.Width;
        ClampLow(w, Shell.MinModuleWidth);
        w = SnapToGrid(w);
    }
    if (kind != 2) {
        h = SnapToGrid(y - ModuleDrag.PressY) + p.Height;
        ClampLow(h, Shell.MinModuleHeight);
        h = SnapToGrid(h);
    }
    // The outline keeps the panel's top-left corner; only its size follows the pointer.
    host.MoveOutline({main.Left + p.Left, main.Top + p.Top, w, h});
    host.ShowOutline(true);
}

}  // namespace

void DragCornerSizer(int m, int button, double x, double y) { DragSizer(m, 1, button, x, y); }
void DragRightSizer(int m, int button, double x) { DragSizer(m, 2, button, x, 0); }
void DragBottomSizer(int m, int button, double y) { DragSizer(m, 3, button, 0, y); }

void EndModuleMove(int m) {
    if (!ValidPanel(m)) return;
    PanelHost& host = Panels();
    const TwipsRectF main = host.MainWindow();
    const TwipsRectF o = host.Outline();
    TwipsRectF p = host.Panel(m);
    // The outline's screen position goes back into the main window's coordinates; the panel keeps
    // its own size.
    p.Left = o.Left - main.Left;
    p.Top = o.Top - main.Top;
    host.SetPanel(m, p);
    host.ShowOutline(false);
    // The hidden outline shrinks to the minimum panel size at its last position.
    host.MoveOutline({o.Left, o.Top, double(Shell.MinModuleWidth), double(Shell.MinModuleHeight)});
    // Every finished move writes the layout in effect under kPreviousLayoutName.
    SaveConfiguration(kLayoutPrevious);
}

void EndModuleResize(int m) {
    if (!ValidPanel(m)) return;
    PanelHost& host = Panels();
    const TwipsRectF o = host.Outline();
    // A resize keeps the panel's position, takes only the outline's size and then lays the panel
    // out again.
    TwipsRectF p = host.Panel(m);
    p.Width = o.Width;
    p.Height = o.Height;
    host.SetPanel(m, p);
    host.ShowOutline(false);
    RelayoutModule(m);
    SaveConfiguration(kLayoutPrevious);
}

void TitleButtonMouseMove(int i) {
    if (i < 0 || i >= 3 * kPanelCount) return;
    // Buttons go three to a panel, i = 3*m + k, with k 0 close, 1 maximise/restore and 2 minimise;
    // e.g. i = 8 is panel 2's minimise, which hover paints with cell 6 and a press with cell 3.
    Panels().PaintTitleButton(i, i % 3 + 4);
}

void TitleButtonMouseDown(int i) {
    if (i < 0 || i >= 3 * kPanelCount) return;
    Panels().PaintTitleButton(i, i % 3 + 1);
}

void TitleButtonClick(int i) {
    if (i < 0 || i >= 3 * kPanelCount) return;
    const int m = i / 3, k = i % 3;
    PanelHost& host = Panels();
    switch (k) {
    case 0:  // close
        // The rectangle is stored only when the panel is normal, so closing a maximised panel
        // keeps its rectangle from before the maximise.
        if (Layout.StoredLayout[static_cast<std::size_t>(m)].State == StateNormal) StoreModuleLayout(m);
        host.SetPanelVisible(m, false);
        host.SetPanelTick(m, false);
        SetPanelState(m, StateClosed);
        break;
    case 2:  // minimise
        StoreModuleLayout(m);
        host.SetPanelVisible(m, false);
        host.SetPanelTick(m, false);
        SetPanelState(m, StateMinimised);
        break;
    default:  // maximise or restore
        // The live state decides the action: a normal panel is maximised, and a panel in any other
        // state is restored.
        if (Layout.ModuleState[static_cast<std::size_t>(m)] == StateNormal) {
            StoreModuleLayout(m);
            const TwipsRectF main = host.MainWindow();
            const double bar = host.MenuBarHeight();
            // The maximised panel fills the main window below the menu bar inside a 5-pixel
            // margin, with each edge snapped.
            host.SetPanel(
                m, {double(SnapToGrid(PixelsToTwipsX(5))), double(SnapToGrid(PixelsToTwipsY(5) + bar)),
                    double(SnapToGrid(main.Width - PixelsToTwipsX(10))),
                    double(SnapToGrid(main.Height - PixelsToTwipsY(10) - bar))});
            RelayoutModule(m);
            SetPanelState(m, StateMaximised);
            host.BringPanelToFront(m);
        } else {
            // RestoreModuleLayout lays the panel out again and brings it to the front itself, so
            // only the state is set here.
            RestoreModuleLayout(m);
            SetPanelState(m, StateNormal);
        }
        break;
    }
}

}  // namespace shell
