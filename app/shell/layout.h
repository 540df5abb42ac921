#pragma once
// Layouts (configurations): the rectangles, visibility, states and H/V
// options of the five module panels and of the canvas, the layout files that
// keep them, and the routines that store, restore, load, preview and save
// them.
//
// The routines act on the live panels through a PanelHost: the main window
// installs one over its picture boxes; until then (and in tests) a host that
// only keeps the values stands in, so the file logic runs without windows.
//
// which: one of the kLayout… values below, or 0.. the entry of that index in
// the sorted list of the config folder's .zrc files.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/state/layout.h"

// The default layout and the reset of the geometry kept for restore.

namespace shell {

// Puts the built-in default layout in effect.
void SetDefaultLayout();
// Forgets the geometry kept for maximise and restore.
void ResetStoredLayouts();

inline constexpr const char* kPreviousLayoutName = "prevConfig.zrc";
inline constexpr const char* kDefaultLayoutName = "defConfig.zrc";
// The layout files other than the list's entries, as `which`.
inline constexpr int kLayoutFromDialog = -3;  // a file chosen in a dialog
inline constexpr int kLayoutPrevious = -2;    // kPreviousLayoutName, the layout of the last exit
inline constexpr int kLayoutDefault = -1;     // kDefaultLayoutName, loading only
inline constexpr const char* kLayoutDialogFilter = "Cortaviq config. data (*.zrc)|*.zrc";
inline constexpr int kLayoutFileLines = 42;
inline constexpr int kCanvasIndex = 10;
inline constexpr int kPanelCount = 5;

// Panel states; the canvas uses 0..2.
enum ModuleStateValue : int { StateMinimised = 0, StateNormal = 1, StateMaximised = 2, StateClosed = 3 };

struct LayoutRecord {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    int HV = 1;
    int State = 1;
    bool operator==(const LayoutRecord&) const = default;
};

// Panels 0..4 and the canvas (10); 5..9 unused.
using LayoutTable = std::array<LayoutRecord, 11>;

// A rectangle in twips, 32-bit so that wide screens fit.
struct TwipsRect {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TwipsRect&) const = default;
};

// A rectangle in twips as the live objects hold it.
struct TwipsRectF {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TwipsRectF&) const = default;
};

LayoutTable DefaultLayout();

// The smallest canvas the canvas itself lets the user make.
inline constexpr int kMinCanvasWidthPx = 480;
inline constexpr int kMinCanvasHeightPx = 240;

// The largest area (twips) a layout's canvas or panel may cover: the
// rectangle that holds every screen, grown on each side by a quarter of its
// size or half the default canvas, whichever is more. A record larger than
// this would make windows and pictures no screen can show (and allocations
// that fail).
TwipsRect VirtualDesktop();
// Sets the screens' rectangle VirtualDesktop() grows (twips), for tests;
// std::nullopt goes back to the display's screens.
void SetVirtualDesktopScreens(std::optional<TwipsRect> screens);

// Reads a layout file of 42 values. Throws platform::Error with the classic
// number for a missing, short or garbled file. Values that read but make no
// sense are mended here, record by record: a panel of negative or absurd
// size, one larger than VirtualDesktop(), or one lying wholly outside its
// layout's main window, takes the default record of that panel; a canvas of
// such a size or smaller than the canvas's minimum takes the default canvas
// (before the panels are checked against it); an unknown H/V option or
// state takes 1.
// No windows and no program state are touched.
LayoutTable ReadLayoutFile(const std::string& path);
// Writes the 42 values; the file is replaced only when the whole of it was
// written.
void WriteLayoutFile(const std::string& path, const LayoutTable& layout);

// True when the canvas rectangle overlaps at least one of the screens
// (screen rectangles in twips). A canvas off every screen is not usable.
bool CanvasOnAnyScreen(const LayoutRecord& canvas, const std::vector<TwipsRect>& screens);

// The live panels and canvas. Geometry in twips: panels in the main
// window's client area, the canvas and the outline window on the screen.
class PanelHost {
public:
    virtual ~PanelHost() = default;
    virtual TwipsRectF Panel(int m) const = 0;
    virtual void SetPanel(int m, const TwipsRectF& r) = 0;
    virtual bool PanelVisible(int m) const = 0;
    virtual void SetPanelVisible(int m, bool on) = 0;
    virtual void BringPanelToFront(int m) = 0;
    // The panels 0..4 as they are stacked, from the back to the front.
    virtual std::vector<int> PanelStack() const = 0;
    virtual TwipsRectF Canvas() const = 0;
    virtual bool CanvasVisible() const { return true; }
    // Puts the outline window at a screen rectangle and lets the canvas
    // take it (ArrangeCanvas).
    virtual void ArrangeCanvasAt(const TwipsRectF& r) = 0;
    // The main window's rectangle on the screen.
    virtual TwipsRectF MainWindow() const = 0;
    // The menu ticks of the panels (0..3 View menu, 4 Evaluate item 2).
    virtual void SetPanelTick(int m, bool on) = 0;
    virtual void PlaceDropDownMenus() {}
    // Re-lays out all panels (LayoutAllModules).
    virtual void LayoutAll(bool redraw) = 0;
    // Re-lays out one panel (RelayoutModule).
    virtual void RelayoutPanel(int m) = 0;
    // The screens' rectangles in twips.
    virtual std::vector<TwipsRect> Screens() const = 0;
    // The configuration list: the config folder's .zrc files by name.
    virtual std::vector<std::string> ConfigurationList() = 0;
    virtual void RefreshConfigurationList() {}

    // ---- what the panel drags need ----
    // The outline window frmFrame: its screen rectangle and showing.
    virtual TwipsRectF Outline() const = 0;
    virtual void MoveOutline(const TwipsRectF& r) = 0;
    virtual void ShowOutline(bool on) = 0;
    virtual bool OutlineShown() const = 0;
    // Heights of the main menu bar and of a panel's title bar, and the width
    // of a panel's title-button group, in twips.
    virtual double MenuBarHeight() const { return 450; }
    virtual double TitleBarHeight(int /*m*/) const { return 270; }
    virtual double ButtonGroupWidth(int /*m*/) const { return 720; }
    // The replay buttons (▶ and ■) on the input panel's title bar, in twips
    // from the panel's top-left corner; empty where there are none.
    virtual TwipsRectF ReplayButtons() const { return {}; }
    // The pointer of a panel's drag control (kind 0 title bar, 1 corner,
    // 2 right sizer, 3 bottom sizer).
    virtual void SetDragPointer(int /*m*/, int /*kind*/, int /*pointer*/) {}
    // Face cell of title-bar button i (0..14).
    virtual void PaintTitleButton(int /*i*/, int /*cell*/) {}
    // Scales the panels with the canvas (ScaleModules).
    virtual void ScaleModules(double /*fx*/, double /*fy*/) {}
};

// The host in effect; nullptr puts the value-keeping host back.
void InstallPanelHost(PanelHost* host);
PanelHost& Panels();
// The value-keeping host in effect again, holding what it holds at the
// program's start (no canvas placed yet).
void ResetPanelHost();
// Tells `placed` of every canvas placement on a value-keeping host, so that
// the outline window, from which the canvas takes its rectangle when it is
// arranged, can follow; nothing is told until it is set.
void SetCanvasPlacedHandler(std::function<void(const TwipsRectF&)> placed);

// The value-keeping host: panels and canvas are plain records, the
// configuration list is read from the config folder at every call, and the
// screens are those of the display (one 1920 x 1080 screen when there is
// none).
class RecordHost : public PanelHost {
public:
    RecordHost();
    TwipsRectF Panel(int m) const override;
    void SetPanel(int m, const TwipsRectF& r) override;
    bool PanelVisible(int m) const override;
    void SetPanelVisible(int m, bool on) override;
    void BringPanelToFront(int m) override;
    std::vector<int> PanelStack() const override { return stack; }
    TwipsRectF Canvas() const override;
    void ArrangeCanvasAt(const TwipsRectF& r) override;
    TwipsRectF MainWindow() const override;
    void SetPanelTick(int m, bool on) override;
    void LayoutAll(bool) override {}
    void RelayoutPanel(int) override {}
    std::vector<TwipsRect> Screens() const override;
    std::vector<std::string> ConfigurationList() override;
    TwipsRectF Outline() const override { return outline; }
    void MoveOutline(const TwipsRectF& r) override { outline = r; }
    void ShowOutline(bool on) override { outlineShown = on; }
    bool OutlineShown() const override { return outlineShown; }
    void SetDragPointer(int m, int kind, int pointer) override { pointers.at(m * 4 + kind) = pointer; }
    void PaintTitleButton(int i, int cell) override { buttonCells.at(i) = cell; }
    TwipsRectF ReplayButtons() const override { return replayButtons; }

    std::array<TwipsRectF, 5> panels{};
    TwipsRectF outline{};
    bool outlineShown = false;
    std::array<int, 20> pointers{};
    std::array<int, 15> buttonCells{};
    TwipsRectF replayButtons{};
    std::array<bool, 5> visible{};
    std::array<bool, 5> ticks{};
    TwipsRectF canvas{};
    bool canvasArranged = false;  // a layout placed the canvas
    std::vector<int> frontOrder;  // panels brought to the front, in order
    std::vector<int> stack{0, 1, 2, 3, 4};  // back to front, as the main window makes them
};

// The layout in effect as the 42 values a save would write.
const LayoutTable& CurrentLayout();
// Puts a layout in effect on the panels and the canvas, as a load does.
void SetCurrentLayout(const LayoutTable& layout);
// The same with the panels re-laid out (redraw: drawn again at once).
void ApplyLayout(const LayoutTable& layout, bool redraw);

// The live state of panels 0..4 and of the canvas (10): 0 minimised, 1
// normal, 2 maximised, 3 closed (panels only); 0 for other indexes.
int ModuleState(int m);
// Sets the live state and the state field of the stored layout.
void SetModuleState(int m, int state);
// Whether panel m (0..4) is to be shown by the last applied layout.
bool ModuleVisible(int m);
// The screens of the display in twips (one 1920 x 1080 screen when there is
// no display).
std::vector<TwipsRect> DisplayScreens();

// Width 0 for every stored record: nothing is kept for restore
// (ResetStoredLayouts, above).
// Keeps the rectangle (and for panels the visibility) of panel i (0..4) or of
// the canvas (10) for maximise and restore; any other index does nothing.
void StoreModuleLayout(int i);
// Forgets every kept rectangle, so a later restore starts from the defaults.
void ClearStoredLayouts();
// Puts panel i back at its stored rectangle (the centred half size when
// nothing is stored), re-lays it out and brings it to the front; i = 10 the
// canvas, at its stored rectangle or the middle two thirds of the screen.
void RestoreModuleLayout(int i);

// Reads a layout and applies it. A cancelled dialog changes nothing; any
// other failure shows message 257 with the reader's reason below it and
// status text 467, and applies the default layout (the file stays as it
// was). Returns whether the chosen file was applied.
bool LoadConfiguration(int which, bool redraw);
// Fills Layout.ConfigPreview from list entry n as it reads it, in whole twips
// (half to even, 32 bits). A failure shows message 258 with the reason and
// status text 467: the values before the failing one are the entry's, those
// after it the previous preview's. Returns whether the whole entry was read.
bool ReadConfigPreview(int n);
// Writes the layout in effect. A failed write shows message 259 and status
// text 467 and leaves any earlier file of that name whole; a cancelled
// dialog writes nothing.
void SaveConfiguration(int which);

}  // namespace shell
