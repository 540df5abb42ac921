#pragma once
// The stacking of the module panels after a layout is put in effect. A
// layout file keeps no stacking, so the panels come back stacked as they
// stood before; a panel the user had in front of another may come back
// behind it, and one whose title bar then lies wholly under other panels
// has its buttons, its drag and (the input panel) the replay buttons out of
// reach. These routines bring such a panel in front: one with most of its
// title bar under other panels, and the input panel with any of its replay
// buttons under one.
#include "app/shell/layout.h"

namespace shell {

// The panel whose title bar holds the replay buttons.
inline constexpr int kInputPanel = 0;

// Whether more than half of the title bar of panel m lies under the shown
// panels stacked above it. Only the part of the bar inside the main window
// counts; a bar wholly outside it is not covered.
bool TitleBarCovered(const PanelHost& host, int m);
// Whether any part of the input panel's replay buttons inside the main
// window lies under a shown panel stacked above it.
bool ReplayButtonsCovered(const PanelHost& host);

// Brings to the front, in index order but the input panel last, every
// shown panel whose title bar is covered (above), and the input panel when
// its replay buttons are, with two exceptions that keep what the
// user is meant to see: a panel whose title bar lies on the shown input
// panel's (as when the two share one rectangle) stays behind it, since that
// bar holds the replay buttons; and a panel that is not maximised stays
// behind a maximised one, which the layout brought in front to fill the
// window.
void BringCoveredPanelsToFront(PanelHost& host);

}  // namespace shell
