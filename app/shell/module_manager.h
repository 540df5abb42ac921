#pragma once
// The module-panel window manager: panels move and resize only through the
// outline window; a press shows it over the panel, moves move or size the
// outline (clamped, then snapped to the grid), and the release applies it
// and writes the previous-layout file. Title-bar buttons close, minimise,
// maximise and restore.
//
// The handlers take the classic arguments of the panel controls' mouse
// events (button mask, x and y in twips inside the control) and act on the
// live panels through shell::Panels().
#include <cstdint>

#include "app/shell/layout.h"
#include "app/shell/state/module_drag.h"

namespace shell {

// Pointer numbers of the drag controls.
inline constexpr int kPointerMove = 99;
inline constexpr int kPointerCorner = 8;
inline constexpr int kPointerRight = 9;
inline constexpr int kPointerBottom = 7;

// Whole twips, or the 10-pixel grid (10 x TwipsPerPixelX, for vertical
// values too) when AlignToGrid is on; ties go to the even value.
std::int32_t SnapToGrid(double value);
// Raise value to low (also when value is not a number); returns it.
double ClampLow(double& value, double low);
// Lower value to high; returns it.
double ClampHigh(double& value, double high);
// Snaps the rectangles of all five panels.
void SnapModulesToGrid();
// True while moving and resizing panels is refused.
bool ModuleMovesLocked();
// Re-lays out panel m (0..4) with redraw; other values do nothing.
void RelayoutModule(int m);

void BeginModuleDrag(int m);
void DragModuleByTitleBar(int m, int button, double x, double y);
void DragCornerSizer(int m, int button, double x, double y);
void DragRightSizer(int m, int button, double x);
void DragBottomSizer(int m, int button, double y);
void EndModuleMove(int m);
void EndModuleResize(int m);

// Title-bar button i of panel i / 3: k = i mod 3, 0 close, 1 maximise or
// restore, 2 minimise.
void TitleButtonMouseMove(int i);
void TitleButtonMouseDown(int i);
void TitleButtonClick(int i);

}  // namespace shell
