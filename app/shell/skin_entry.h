#pragma once
// What the panels need of the skins before the owner-drawn faces exist.

// Paints module panel m's background, title bar and border for the current
// skin.
void PaintModuleBackground(int module);
