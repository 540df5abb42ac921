#pragma once
// What the main window needs of the four analysis panels (input traces,
// spectrum, geometric coherence, history) before they are drawn: their own
// controls inside the module frames, their layout for a frame's size and
// the drawing calls the shell's timers and menus make.
#include <functional>
#include <vector>

namespace platform {
class Label;
class PictureBox;
}

namespace panels {

// Creates the panels' own controls (pictures, labels, knobs) inside module
// frames 0..3 of the main window. The main window calls it once, while it
// is being built, after the frames and their title bars exist.
void CreatePanelControls(platform::PictureBox& inputFrame, platform::PictureBox& spectrumFrame,
                         platform::PictureBox& coherenceFrame, platform::PictureBox& historyFrame);

// Makes the five waterfall colour strips again from the skin table as it
// stands; the start-up calls it once the table is filled, the settings
// window after a skin change.
void MakeWaterfallStrips();

// Lays out module panel m (0..3) for its frame's current size; with redraw
// the panel is drawn again at once.
void LayoutModuleContents(int module, bool redraw);

// The frequency scale between the two spectra, with the band labels and
// both spectra: mode 0 clears and draws persistently; 1 clears the retained
// image and switches to live drawing; 2 wipes the live drawing and draws
// live; 3 switches back to persistent drawing without clearing.
void DrawFrequencyScale(int mode);

// A display box of a panel as the skins paint it: its background picture,
// or for a hidden buffer the picture of its visible box, and the fore colour
// unless the box keeps its own.
struct DisplayBox {
    platform::PictureBox* box = nullptr;
    platform::PictureBox* bufferOf = nullptr;  // the visible box a hidden buffer copies
    bool setsForeColour = true;
};
// The display boxes of module m in painting order (0: picIA, picIAP, picIB,
// picIBP; 1: picSA, picSB, picSScale; 2: picGCA, picGCB; 3: picHisA,
// picHisB; 4: none); empty until the panels' controls exist.
std::vector<DisplayBox> ModuleDisplayBoxes(int module);

// The six hemisphere labels in this order: labLeftS, labRightS, labLeftG,
// labRightG, labLeftH, labRightH (channel A at even places); and the holder
// picHzDummy of the "Hz" label, which the panels colour themselves.
struct HemisphereLabelSet {
    std::vector<platform::Label*> labels;  // the six hemisphere labels, left then right per panel
    platform::Label* hzLabel = nullptr;
    platform::PictureBox* hzHolder = nullptr;
};
HemisphereLabelSet HemisphereLabels();

// Gives module panel m's display boxes the current skin's background picture
// (kept as their own picture, so that clearing a box returns to it) and fore
// colour, and the hemisphere labels the skin's colours. Only the main
// window's panels are skinned (their title bars given), and only once the
// skin colours are stored; the panels' own frames before that stay plain.
void PaintDisplayBoxes(int module);
// The main window's painting of its own frames around panel m in the current
// skin; each panel's layout runs it after painting its own boxes. The main
// window gives it as it builds the panels.
void SetModuleFramePainter(std::function<void(int module)> paint);
// What a panel's layout paints of the skin: its boxes and labels, then the
// main window's frames.
void PaintModuleSkin(int module);

// Draws both input traces again into their hidden buffers at the replay
// position (the canvas does it after a move).
void RedrawInputTraceBuffers();
// Draws both input traces again at the seconds they show, with the captions
// of the current language.
void RedrawInputTraceCaptions();

// The title bar picTopBar(m) of module m (0..3), whose height places the
// panel's contents below it; until it is given the design height is used.
void SetModuleTitleBar(int module, platform::PictureBox& bar);

}  // namespace panels
