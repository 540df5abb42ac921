#pragma once
// Layout files as the File menu and the exit use them, until the module
// panels exist. The layout in effect is held here as the 42 values of a
// layout file (the built-in default layout until one is loaded); saving
// writes it, loading reads a file whole and makes it the layout in effect.
//
// which: -3 a file chosen in a dialog, -2 "prevConfig.zrc", -1
// "defConfig.zrc" (loading only), 0.. the entry of that index in the sorted
// list of the config folder's .zrc files.
#include <array>
#include <string>

// Writes the layout in effect. A failed write shows message 259 and status
// text 467 and leaves any earlier file of that name whole; a cancelled
// dialog writes nothing.
void SaveConfiguration(int which);

// Reads a layout file whole and makes it the layout in effect. A cancelled
// dialog changes nothing; any other failure shows message 257 and status text
// 467 and puts the default layout in effect. `redraw` is for the panels,
// which do not exist yet.
void LoadConfiguration(int which, bool redraw);

namespace shell {

inline constexpr const char* kPreviousLayoutName = "prevConfig.zrc";
inline constexpr const char* kDefaultLayoutName = "defConfig.zrc";
inline constexpr const char* kLayoutDialogFilter = "Cortaviq config. data (*.zrc)|*.zrc";
inline constexpr int kLayoutFileLines = 42;

struct LayoutRecord {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    int HV = 1;
    int State = 1;
};

// Panels 0..4 and the canvas (10); 5..9 unused.
using LayoutTable = std::array<LayoutRecord, 11>;

LayoutTable DefaultLayout();
// Reads a layout file whole; touches no window and no state. Throws
// platform::Error (file errors, 13/6/62 from the value reader, 380 for a
// geometry that is not finite or negative in size); an out-of-range option
// or state takes its default.
LayoutTable ReadLayoutFile(const std::string& path);
// The layout in effect.
const LayoutTable& CurrentLayout();
void SetCurrentLayout(const LayoutTable& layout);

// The live state of panels 0..4 and of the canvas (10): 0 minimised, 1
// normal, 2 maximised, 3 closed (panels only).
int ModuleState(int m);
// Sets the live state and the state field of the stored layout.
void SetModuleState(int m, int state);
// Whether panel m (0..4) is to be shown, from the layout in effect.
bool ModuleVisible(int m);

}  // namespace shell

// Keeps the rectangle of panel m (0..4) or of the canvas (10) for a later
// restore.
void StoreModuleLayout(int m);
// Forgets every kept rectangle (a layout that is applied starts afresh).
void ClearStoredLayouts();
// Puts panel m or the canvas back at its kept rectangle, or at its default
// when nothing is kept (the canvas: 1/6 of the screen from the top left,
// 2/3 of its width and height, through ArrangeCanvas).
void RestoreModuleLayout(int m);
