#pragma once
// What the main window needs of the four analysis panels (input traces,
// spectrum, geometric coherence, history) before they are drawn: their own
// controls inside the module frames, their layout for a frame's size and
// the drawing calls the shell's timers and menus make.
namespace platform {
class PictureBox;
}

namespace analysis {

// Creates the panels' own controls (pictures, labels, knobs) inside module
// frames 0..3 of the main window. The main window calls it once, while it
// is being built, after the frames and their title bars exist.
void CreatePanelControls(platform::PictureBox& inputFrame, platform::PictureBox& spectrumFrame,
                         platform::PictureBox& coherenceFrame, platform::PictureBox& historyFrame);

// Lays out module panel m (0..3) for its frame's current size; with redraw
// the panel is drawn again at once.
void LayoutModuleContents(int module, bool redraw);

// The frequency scale between the two spectra (mode 0: full redraw).
void DrawFrequencyScale(int mode);

}  // namespace analysis
