#pragma once
// Whether the about window was opened from the main menu rather than at
// start-up. Plain data; the window is in app/shell/frm_splash.h.

// Set by the main menu's About item and never cleared.
inline bool AboutFromMenu = false;
