#pragma once
// What the panels need of the skins.

// Gives module panel m's display boxes the current skin's background picture
// (kept as their own picture, so that clearing a box returns to it) and fore
// colour, and every panel's title bar, button holder and border the skin's
// colours; then returns every face to rest.
void PaintModuleBackground(int module);
