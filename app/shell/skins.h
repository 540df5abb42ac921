#pragma once
// The skinned faces: returning every owner-drawn face to its rest cell
// (ClearPopUps, declared in shell.h), the main top bar's hover colour,
// the main window's background picture, the canvas window buttons and the
// panels' backgrounds.
namespace shell {

// Gives module panel m's display boxes the current skin's background picture
// (kept as their own picture, so that clearing a box returns to it) and fore
// colour, and every panel's title bar, button holder and border the skin's
// colours; then returns every face to rest.
void PaintModuleBackground(int module);

// Gives the main top bar colour 1 of the current skin unless it has it.
void RestoreTopBarColor();
// Shows the main window's background picture when the settings ask for it;
// otherwise hides it and gives the window a plain light grey.
void ApplyBackgroundImage();
// Paints the canvas's three window buttons at rest.
void PaintCanvasButtons();

// Draws panel `module`'s title bar with its title for the bar's current
// width (a bar drawn once keeps its old width's drawing when it grows).
void DrawPanelTitleBar(int module);
}  // namespace shell
