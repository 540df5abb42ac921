#pragma once
// What the start-up, the splash and the language texts need of the canvas,
// the outline window and the main window until those windows exist. Each
// call keeps its effect in DeskEntry so that the start-up can be followed.
#include <string>

class QWidget;

struct DeskEntryState {
    std::string CanvasCaption;          // frmCanvas.Caption
    bool CanvasProductPicture = false;  // picTopBarCanvas shows the product picture
    int TuningHB = 0;                   // frmMain.hsHB.Value
    int TuningGCEM = 0;                 // frmMain.hsGCEM.Value
    bool ReplayFacesAtRest = false;     // picReplay cell 4, picStop cell 5
    bool ModulePanelsHidden = false;    // picModule(0..4) hidden until timShowModules
    std::string LayoutListPattern;      // frmMain.fileList.Pattern
    std::string LayoutListFolder;       // frmMain.fileList.Path
    int FrameCentredCount = 0;          // frmFrame centred on the screen
    int StartUpTimerArmed = 0;          // frmMain.timStartUp enabled
};

inline DeskEntryState DeskEntry;

// frmCanvas gets the caption and its top bar the product picture.
void BrandCanvas(const std::string& caption);
// The main window's hidden tuning sliders; their change handlers set
// ScoreBaseline (hb / 1000) and AmplitudeNorm (gcem) and redraw the quick-scan
// panel unless SuppressQuickScanRedraw is set.
void SetTuningSliders(int hb, int gcem);
// picReplay and picStop show their rest faces.
void PaintReplayRestFaces();
// picModule(0) .. picModule(4) hidden.
void HideModulePanels();
// The main window's list of layout files: pattern, folder, refreshed.
void SetLayoutFileList(const std::string& pattern, const std::string& folder);
// frmFrame centred on the screen.
void CenterFrameOnScreen();
// Arms the main window's one-shot start-up timer (timStartUp, 100 ms).
void EnableStartUpTimer();
// The main window as an owner for the tooltip window; nullptr until it
// exists.
QWidget* MainWindowWidget();
// One of the main window's panel pictures by name ("picIA"); nullptr until
// the panels exist.
QWidget* MainPanelPicture(const char* name);
