#pragma once
// The skinned faces: returning every owner-drawn face to its rest cell
// (ClearPopUps, declared in shell.h), the main top bar's hover colour,
// the main window's background picture, the canvas window buttons and the
// panels' backgrounds.
namespace shell {

// Gives module panel m's display boxes and the hemisphere labels the current
// skin (panels::PaintDisplayBoxes), then the main window's frames
// (PaintModuleFrames): what a skin change paints.
void PaintModuleBackground(int module);
// Gives panel m's title bar and every panel's button holder, border, ground
// and sizers the current skin's colours and returns every face to rest;
// each panel's layout has them painted after its own boxes.
void PaintModuleFrames(int module);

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
