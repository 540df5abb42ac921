/*
 * Reads, writes and applies window layouts: one record for each panel plus one for the canvas, in
 * twips. A layout file is read completely and checked against the virtual desktop before
 * ApplyLayout hands it to the panel host. That host is the installed PanelHost or, when none is
 * installed, a RecordHost that only records what it is told. Applying, storing and restoring also
 * update the shared Layout state (visibility, H/V option, state and stored rectangles).
 * ApplyLayout and SetDefaultLayout clear the stored rectangles, after which RestoreModuleLayout
 * falls back to computed positions.
 */
#include "app/shell/layout.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/reasons.h"
#include "app/session/text_numbers.h"
#include "app/shell/panel_stack.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

namespace shell {

namespace {

// Far beyond any screen arrangement, yet small enough that sums of two
// coordinates stay exact in a float and in 32 bits.
constexpr float kMaxCoordinate = 1 << 22;
// The part of a canvas that must lie on a screen to be reachable with the
// pointer: its top bar's left end, about 40 by 20 pixels.
constexpr std::int32_t kMinOnScreenWidth = 600;
constexpr std::int32_t kMinOnScreenHeight = 300;

// Rejects NaN, infinities and anything beyond plus or minus 2^22 twips.
bool Sane(float v) { return std::isfinite(v) && std::fabs(v) <= kMaxCoordinate; }

// A zero width or height passes here; negative sizes do not.
bool SaneRect(const LayoutRecord& r) {
    return Sane(r.Left) && Sane(r.Top) && Sane(r.Width) && Sane(r.Height) && r.Width >= 0 && r.Height >= 0;
}

// Only sizes are compared; where the rectangle lies is checked elsewhere.
bool FitsDesktop(const LayoutRecord& r, const TwipsRect& desktop) {
    return r.Width <= desktop.Width && r.Height <= desktop.Height;
}

// The minimum canvas size comes from Shell when that is positive, otherwise from the pixel
// defaults converted to twips.
bool SaneCanvas(const LayoutRecord& c, const TwipsRect& desktop) {
    const double minW = Shell.MinCanvasWidth > 0 ? Shell.MinCanvasWidth : platform::PixelsToTwipsX(kMinCanvasWidthPx);
    const double minH =
        Shell.MinCanvasHeight > 0 ? Shell.MinCanvasHeight : platform::PixelsToTwipsY(kMinCanvasHeightPx);
    return SaneRect(c) && FitsDesktop(c, desktop) && c.Width >= minW && c.Height >= minH;
}

// When set, this single rectangle replaces the union of the real screens in VirtualDesktop.
std::optional<TwipsRect>& DesktopScreensOverride() {
    static std::optional<TwipsRect> screens;
    return screens;
}

// A panel is placed in the main window, which covers the canvas's client
// area; one lying wholly outside it can never be seen or dragged back.
bool PanelInsideCanvas(const LayoutRecord& p, const LayoutRecord& canvas) {
    // Coordinates are relative to the canvas, and touching edges do not count: a panel with Left
    // -5100 and Width 5100 ends at 0 and is outside.
    return p.Left < canvas.Width && p.Top < canvas.Height && p.Left + p.Width > 0 && p.Top + p.Height > 0;
}

// Only options 1 and 2 exist; any other stored value becomes 1.
int OptionOr1(int v) { return (v == 1 || v == 2) ? v : 1; }

// std::nearbyint rounds ties to even in the default mode, and the result is clamped to the 32-bit
// range rather than wrapped.
std::int32_t RoundTwips(double v) {
    const double r = std::nearbyint(v);
    return static_cast<std::int32_t>(std::clamp(r, -2147483648.0, 2147483647.0));
}

}  // namespace

// Each screen's geometry is converted from pixels to twips.
std::vector<TwipsRect> DisplayScreens() {
    std::vector<TwipsRect> screens;
    if (QGuiApplication::instance()) {
        for (const QScreen* s : QGuiApplication::screens()) {
            const QRect g = s->geometry();
            screens.push_back({g.x() * platform::TwipsPerPixelX(), g.y() * platform::TwipsPerPixelY(),
                               g.width() * platform::TwipsPerPixelX(), g.height() * platform::TwipsPerPixelY()});
        }
    }
    // Without an application or with no screens, a single 1920x1080-pixel screen at 15 twips per
    // pixel (28800x16200) is assumed.
    if (screens.empty()) screens.push_back({0, 0, 1920 * 15, 1080 * 15});
    return screens;
}

void SetVirtualDesktopScreens(std::optional<TwipsRect> screens) { DesktopScreensOverride() = screens; }

TwipsRect VirtualDesktop() {
    TwipsRect all;
    if (DesktopScreensOverride()) {
        all = *DesktopScreensOverride();
    } else {
        const std::vector<TwipsRect> screens = DisplayScreens();
        // The union is built in 64 bits so that edge sums of large coordinates cannot overflow
        // before the final cast.
        std::int64_t l = screens[0].Left, t = screens[0].Top, r = l + screens[0].Width, b = t + screens[0].Height;
        for (const TwipsRect& s : screens) {
            l = std::min<std::int64_t>(l, s.Left);
            t = std::min<std::int64_t>(t, s.Top);
            r = std::max<std::int64_t>(r, std::int64_t{s.Left} + s.Width);
            b = std::max<std::int64_t>(b, std::int64_t{s.Top} + s.Height);
        }
        all = {static_cast<std::int32_t>(l), static_cast<std::int32_t>(t), static_cast<std::int32_t>(r - l),
               static_cast<std::int32_t>(b - t)};
    }
    // The margin: a quarter of the screens on each side, or half a default
    // canvas where that is more (small screens).
    const LayoutRecord d = DefaultLayout()[kCanvasIndex];
    // Two side-by-side 28800x16200 screens give 57600x16200, mx = max(14400, 7680) = 14400 and my
    // = max(4050, 5535) = 5535. The desktop is then (-14400, -5535, 86400, 27270).
    const std::int32_t mx = std::max(all.Width / 4, static_cast<std::int32_t>(d.Width) / 2);
    const std::int32_t my = std::max(all.Height / 4, static_cast<std::int32_t>(d.Height) / 2);
    return {all.Left - mx, all.Top - my, all.Width + 2 * mx, all.Height + 2 * my};
}

namespace {

// The file chosen in the dialog, or a bare name in the config folder.
std::string ChooseLayoutFile(int which, bool save) {
    // kLayoutPrevious names the same file for loading and saving; kLayoutDefault only for loading.
    if (which == kLayoutPrevious) return platform::JoinPath(platform::ConfigFolder(), kPreviousLayoutName);
    if (!save && which == kLayoutDefault) return platform::JoinPath(platform::ConfigFolder(), kDefaultLayoutName);
    // A non-negative index picks a file from the host's configuration list; beyond its end is an
    // error.
    if (!save && which >= 0) {
        const std::vector<std::string> list = Panels().ConfigurationList();
        if (which >= static_cast<int>(list.size()))
            throw platform::Error(platform::ErrInvalidValue, "No layout of that index in the list");
        return platform::JoinPath(platform::ConfigFolder(), list[static_cast<std::size_t>(which)]);
    }
    // Loading needs a named choice or kLayoutFromDialog; saving with any other value goes to the
    // save dialog.
    if (!save && which != kLayoutFromDialog) throw platform::Error(platform::ErrInvalidValue, "No layout file named");
    platform::CommonDialog dialog;
    dialog.Filter = kLayoutDialogFilter;
    dialog.InitDir = platform::ConfigFolder();
    dialog.FileName = "";
    if (save)
        dialog.ShowSave();
    else
        dialog.ShowOpen();
    // Pop-ups are closed after the dialog returns; the chosen name is returned as given.
    ClearPopUps(session::kCloseAll);
    return dialog.FileName;
}

TwipsRectF RectOf(const LayoutRecord& r) { return {r.Left, r.Top, r.Width, r.Height}; }

// Used by Panels whenever no host is installed.
RecordHost& FallbackHost() {
    static RecordHost host;
    return host;
}

// Not owned; InstallPanelHost and ResetPanelHost only swap the pointer.
PanelHost* g_host = nullptr;

// Called by RecordHost::ArrangeCanvasAt with each new canvas rectangle.
std::function<void(const TwipsRectF&)>& CanvasPlaced() {
    static std::function<void(const TwipsRectF&)> placed;
    return placed;
}

// A stored width of 0 marks "nothing stored", which RestoreModuleLayout reads as the cue to
// compute a position.
void ClearStoredGeometry() {
    for (StoredRecord& r : Layout.StoredLayout) r.Width = 0;
}

// Panel indices are 0 to kPanelCount - 1; the canvas has its own index.
bool IsLayoutIndex(int m) { return (m >= 0 && m < kPanelCount) || m == kCanvasIndex; }

// Each panel's visibility and its menu tick follow Layout.ModuleVisible.
void ShowPanelsAndTicks() {
    PanelHost& host = Panels();
    for (int m = 0; m < kPanelCount; ++m) {
        host.SetPanelVisible(m, Layout.ModuleVisible[static_cast<std::size_t>(m)]);
        host.SetPanelTick(m, Layout.ModuleVisible[static_cast<std::size_t>(m)]);
    }
}

}  // namespace

// All values in twips; every record starts visible with option 1 and state 1.
LayoutTable DefaultLayout() {
    LayoutTable t{};
    t[0] = {150, 600, 5100, 2250, true, 1, 1};
    t[1] = {150, 3000, 5100, 5850, true, 1, 1};
    t[2] = {5400, 600, 9450, 4050, true, 1, 1};
    t[3] = {5400, 4800, 9450, 4050, true, 1, 1};
    t[4] = {5700, 900, 4500, 6600, true, 1, 1};
    t[kCanvasIndex] = {0, 0, 15360, 11070, true, 1, 1};
    return t;
}

// Records are read in the order WriteLayoutFile writes them. A read error propagates before
// anything is applied, and the defaults fill any field not read.
LayoutTable ReadLayoutFile(const std::string& path) {
    platform::ValueReader in(path);
    const LayoutTable defaults = DefaultLayout();
    LayoutTable t = defaults;
    for (int m = 0; m < kPanelCount; ++m) {
        LayoutRecord& r = t[static_cast<std::size_t>(m)];
        r.Left = in.readSingle();
        r.Top = in.readSingle();
        r.Width = in.readSingle();
        r.Height = in.readSingle();
        r.Visible = in.readBool();
        // The H/V option is mapped to 1 or 2; a panel state outside Minimised to Closed becomes
        // Normal.
        r.HV = OptionOr1(in.readInt32());
        const int state = in.readInt32();
        r.State = (state >= StateMinimised && state <= StateClosed) ? state : StateNormal;
    }
    LayoutRecord& c = t[kCanvasIndex];
    c.Left = in.readSingle();
    c.Top = in.readSingle();
    c.Width = in.readSingle();
    c.Height = in.readSingle();
    in.readBool();  // visibility at the time of writing; the canvas always shows
    c.HV = OptionOr1(in.readInt32());
    const int state = in.readInt32();
    // The canvas cannot be closed, so its state range ends at Maximised.
    c.State = (state >= StateMinimised && state <= StateMaximised) ? state : StateNormal;
    c.Visible = true;
    const TwipsRect desktop = VirtualDesktop();
    // An unusable canvas is replaced by the default one, keeping only its H/V option.
    if (!SaneCanvas(c, desktop)) {
        const int hv = c.HV;
        c = defaults[kCanvasIndex];
        c.HV = hv;
    }
    // Panels are checked against the canvas already corrected above; a bad panel takes its default
    // rectangle but keeps its visibility, option and state.
    for (int m = 0; m < kPanelCount; ++m) {
        LayoutRecord& r = t[static_cast<std::size_t>(m)];
        if (SaneRect(r) && FitsDesktop(r, desktop) && PanelInsideCanvas(r, c)) continue;
        const LayoutRecord kept = r;
        r = defaults[static_cast<std::size_t>(m)];
        r.Visible = kept.Visible;
        r.HV = kept.HV;
        r.State = kept.State;
    }
    return t;
}

// Writes the same record order ReadLayoutFile reads: seven fields per panel, then the canvas.
void WriteLayoutFile(const std::string& path, const LayoutTable& t) {
    platform::ValueWriter out(path);
    for (int m = 0; m < kPanelCount; ++m) {
        const LayoutRecord& r = t[static_cast<std::size_t>(m)];
        out.writeSingle(r.Left);
        out.writeSingle(r.Top);
        out.writeSingle(r.Width);
        out.writeSingle(r.Height);
        out.writeBool(r.Visible);
        out.writeInt(r.HV);
        out.writeInt(r.State);
    }
    const LayoutRecord& c = t[kCanvasIndex];
    out.writeSingle(c.Left);
    out.writeSingle(c.Top);
    out.writeSingle(c.Width);
    out.writeSingle(c.Height);
    out.writeBool(c.Visible);
    out.writeInt(c.HV);
    out.writeInt(1);  // a maximised canvas is written with its rectangle and the normal state
    out.commit();
}

// The canvas counts as shown when its overlap with any one screen is at least 600x300 twips. For
// example, a canvas at Left 28500 on a 28800-wide screen overlaps only 300 twips across and fails
// there.
bool CanvasOnAnyScreen(const LayoutRecord& canvas, const std::vector<TwipsRect>& screens) {
    // A canvas smaller than the minimum needs only its own size on screen.
    const double needW = std::min<double>(kMinOnScreenWidth, canvas.Width);
    const double needH = std::min<double>(kMinOnScreenHeight, canvas.Height);
    for (const TwipsRect& s : screens) {
        const double w = std::min<double>(canvas.Left + canvas.Width, double(s.Left) + s.Width) -
                         std::max<double>(canvas.Left, s.Left);
        const double h = std::min<double>(canvas.Top + canvas.Height, double(s.Top) + s.Height) -
                         std::max<double>(canvas.Top, s.Top);
        if (w > 0 && h > 0 && w >= needW && h >= needH) return true;
    }
    return false;
}

// Any index that is neither a panel nor the canvas reads as state 0.
int ModuleState(int m) { return IsLayoutIndex(m) ? Layout.ModuleState[static_cast<std::size_t>(m)] : 0; }

// Keeps the live state and the stored record's state in step; unknown indices are ignored.
void SetModuleState(int m, int state) {
    if (!IsLayoutIndex(m)) return;
    Layout.ModuleState[static_cast<std::size_t>(m)] = state;
    Layout.StoredLayout[static_cast<std::size_t>(m)].State = state;
}

// Only panels count; the canvas index gives false.
bool ModuleVisible(int m) { return m >= 0 && m < kPanelCount && Layout.ModuleVisible[static_cast<std::size_t>(m)]; }

// ---- hosts -------------------------------------------------------------------

void InstallPanelHost(PanelHost* host) { g_host = host; }
// Every layout function reaches the host through this call, so installing a host redirects them
// all.
PanelHost& Panels() { return g_host ? *g_host : FallbackHost(); }

void SetCanvasPlacedHandler(std::function<void(const TwipsRectF&)> placed) { CanvasPlaced() = std::move(placed); }

// Forgets the installed host and rebuilds the fallback with the default layout.
void ResetPanelHost() {
    g_host = nullptr;
    FallbackHost() = RecordHost();
}

// Starts with the default rectangles, every panel visible and ticked.
RecordHost::RecordHost() {
    const LayoutTable d = DefaultLayout();
    for (int m = 0; m < kPanelCount; ++m) {
        panels[static_cast<std::size_t>(m)] = RectOf(d[static_cast<std::size_t>(m)]);
        visible[static_cast<std::size_t>(m)] = true;
        ticks[static_cast<std::size_t>(m)] = true;
    }
    canvas = RectOf(d[kCanvasIndex]);
}

TwipsRectF RecordHost::Panel(int m) const { return panels.at(static_cast<std::size_t>(m)); }
void RecordHost::SetPanel(int m, const TwipsRectF& r) { panels.at(static_cast<std::size_t>(m)) = r; }
bool RecordHost::PanelVisible(int m) const { return visible.at(static_cast<std::size_t>(m)); }
void RecordHost::SetPanelVisible(int m, bool on) { visible.at(static_cast<std::size_t>(m)) = on; }
// Every call is logged in frontOrder; stack holds each panel once, with the most recent at the
// end.
void RecordHost::BringPanelToFront(int m) {
    frontOrder.push_back(m);
    std::erase(stack, m);
    stack.push_back(m);
}
TwipsRectF RecordHost::Canvas() const { return canvas; }
// Besides recording the rectangle, tells the handler set by SetCanvasPlacedHandler, if any.
void RecordHost::ArrangeCanvasAt(const TwipsRectF& r) {
    canvas = r;
    canvasArranged = true;
    if (CanvasPlaced()) CanvasPlaced()(r);
}
// The main window is inset 180 left and 120 top, and is 360 narrower and 315 lower, never below
// zero. The default 15360x11070 canvas gives 15000x10755 at (180, 120).
TwipsRectF RecordHost::MainWindow() const {
    return {canvas.Left + 180, canvas.Top + 120, std::max(0.0, canvas.Width - 360), std::max(0.0, canvas.Height - 315)};
}
void RecordHost::SetPanelTick(int m, bool on) { ticks.at(static_cast<std::size_t>(m)) = on; }
std::vector<TwipsRect> RecordHost::Screens() const { return DisplayScreens(); }
// Layout files are the *.zrc files in the config folder; a listing error gives an empty list.
std::vector<std::string> RecordHost::ConfigurationList() {
    try {
        return platform::ListFiles(platform::ConfigFolder(), "*.zrc");
    } catch (const platform::Error&) {
        return {};
    }
}

// ---- the layout in effect ---------------------------------------------------------

const LayoutTable& CurrentLayout() {
    // One static snapshot is overwritten on each call, so a held reference shows the latest call's
    // values.
    static LayoutTable snapshot;
    PanelHost& host = Panels();
    // Fields not taken from the host or Layout keep their default values.
    snapshot = DefaultLayout();
    for (int m = 0; m < kPanelCount; ++m) {
        const TwipsRectF r = host.Panel(m);
        LayoutRecord& rec = snapshot[static_cast<std::size_t>(m)];
        rec.Left = static_cast<float>(r.Left);
        rec.Top = static_cast<float>(r.Top);
        rec.Width = static_cast<float>(r.Width);
        rec.Height = static_cast<float>(r.Height);
        rec.Visible = host.PanelVisible(m);
        rec.HV = Layout.ModuleHV[static_cast<std::size_t>(m)];
        rec.State = Layout.ModuleState[static_cast<std::size_t>(m)];
    }
    const TwipsRectF c = host.Canvas();
    LayoutRecord& rec = snapshot[kCanvasIndex];
    // The canvas state is always written as 1, matching WriteLayoutFile.
    rec = {static_cast<float>(c.Left), static_cast<float>(c.Top), static_cast<float>(c.Width),
           static_cast<float>(c.Height), host.CanvasVisible(), Layout.ModuleHV[kCanvasIndex], 1};
    return snapshot;
}

void SetCurrentLayout(const LayoutTable& t) { ApplyLayout(t, false); }

// The table is expected to have passed ReadLayoutFile's checks; only the canvas's on-screen test
// is repeated here.
void ApplyLayout(const LayoutTable& t, bool redraw) {
    PanelHost& host = Panels();
    // All panels are hidden first; ShowPanelsAndTicks shows the visible ones only after the canvas
    // and sizes are settled.
    for (int m = 0; m < kPanelCount; ++m) host.SetPanelVisible(m, false);
    for (int m = 0; m < kPanelCount; ++m) {
        const LayoutRecord& r = t[static_cast<std::size_t>(m)];
        host.SetPanel(m, RectOf(r));
        Layout.ModuleVisible[static_cast<std::size_t>(m)] = r.Visible;
        Layout.ModuleHV[static_cast<std::size_t>(m)] = r.HV;
        Layout.ModuleState[static_cast<std::size_t>(m)] = r.State;
    }
    // The canvas's state comes from the table even when its rectangle is replaced below.
    LayoutRecord canvas = t[kCanvasIndex];
    // A canvas that would open where no screen shows it comes up at the
    // default place instead, keeping its H/V option.
    if (!CanvasOnAnyScreen(canvas, host.Screens())) {
        // Only the rectangle is replaced; H/V option and state stay as read.
        const LayoutRecord d = DefaultLayout()[kCanvasIndex];
        canvas.Left = d.Left;
        canvas.Top = d.Top;
        canvas.Width = d.Width;
        canvas.Height = d.Height;
    }
    host.ArrangeCanvasAt(RectOf(canvas));
    // Arranging the canvas makes the main window when there is none yet,
    // and the main window puts its own host in place of the one above.
    PanelHost& arranged = Panels();
    Layout.ModuleHV[kCanvasIndex] = canvas.HV;
    Layout.ModuleState[kCanvasIndex] = canvas.State;
    // Maximised panels are brought to the front in index order before the general layout pass.
    for (int m = 0; m < kPanelCount; ++m)
        if (Layout.ModuleState[static_cast<std::size_t>(m)] == StateMaximised) arranged.BringPanelToFront(m);
    arranged.LayoutAll(redraw);
    ShowPanelsAndTicks();
    BringCoveredPanelsToFront(arranged);
    arranged.PlaceDropDownMenus();
    // Stored rectangles from before this layout would be wrong now, so they are dropped.
    ClearStoredGeometry();
}

void ResetStoredLayouts() { ClearStoredGeometry(); }

// The same action as ResetStoredLayouts.
void ClearStoredLayouts() { ClearStoredGeometry(); }

// Coordinates are rounded to whole twips. Panel visibility is stored, canvas visibility is not,
// and other indices are ignored.
void StoreModuleLayout(int i) {
    PanelHost& host = Panels();
    if (i >= 0 && i < kPanelCount) {
        const TwipsRectF r = host.Panel(i);
        StoredRecord& s = Layout.StoredLayout[static_cast<std::size_t>(i)];
        s.Left = RoundTwips(r.Left);
        s.Top = RoundTwips(r.Top);
        s.Width = RoundTwips(r.Width);
        s.Height = RoundTwips(r.Height);
        s.Visible = host.PanelVisible(i);
    } else if (i == kCanvasIndex) {
        const TwipsRectF r = host.Canvas();
        StoredRecord& s = Layout.StoredLayout[kCanvasIndex];
        s.Left = RoundTwips(r.Left);
        s.Top = RoundTwips(r.Top);
        s.Width = RoundTwips(r.Width);
        s.Height = RoundTwips(r.Height);
    }
}

// A stored width of 0 means nothing was stored.
void RestoreModuleLayout(int i) {
    PanelHost& host = Panels();
    if (i == kCanvasIndex) {
        const StoredRecord& s = Layout.StoredLayout[kCanvasIndex];
        if (s.Width != 0) {
            host.ArrangeCanvasAt({double(s.Left), double(s.Top), double(s.Width), double(s.Height)});
        } else {
            // On a 28800x16200 screen the fallback canvas is (4800, 2700, 19200, 10800): two
            // thirds of the screen, centred.
            const double w = platform::ScreenWidthTwips(), h = platform::ScreenHeightTwips();
            host.ArrangeCanvasAt({w / 6, h / 6, w * 2 / 3, h * 2 / 3});
        }
        return;
    }
    if (i < 0 || i >= kPanelCount) return;
    const StoredRecord& s = Layout.StoredLayout[static_cast<std::size_t>(i)];
    if (s.Width != 0) {
        host.SetPanel(i, {double(s.Left), double(s.Top), double(s.Width), double(s.Height)});
    } else {
        // The fallback is half the main window's size at a quarter of its width and height in:
        // 15000x10755 gives (3750, 2688.75, 7500, 5377.5).
        const TwipsRectF main = host.MainWindow();
        host.SetPanel(i, {main.Width / 4, main.Height / 4, main.Width / 2, main.Height / 2});
    }
    host.RelayoutPanel(i);
    host.BringPanelToFront(i);
}

// Like ApplyLayout with the default table, but every panel is made visible with option 1 and the
// normal state, and no on-screen check is done.
void SetDefaultLayout() {
    PanelHost& host = Panels();
    const LayoutTable d = DefaultLayout();
    for (int m = 0; m < kPanelCount; ++m) {
        host.SetPanel(m, RectOf(d[static_cast<std::size_t>(m)]));
        Layout.ModuleVisible[static_cast<std::size_t>(m)] = true;
        Layout.ModuleHV[static_cast<std::size_t>(m)] = 1;
        Layout.ModuleState[static_cast<std::size_t>(m)] = StateNormal;
    }
    host.ArrangeCanvasAt(RectOf(d[kCanvasIndex]));
    Layout.ModuleHV[kCanvasIndex] = 1;
    Layout.ModuleState[kCanvasIndex] = StateNormal;
    host.LayoutAll(false);
    ShowPanelsAndTicks();
    BringCoveredPanelsToFront(host);
    host.PlaceDropDownMenus();
    ClearStoredGeometry();
}

// Returns true only when a layout was read and applied.
bool LoadConfiguration(int which, bool redraw) {
    LayoutTable table;
    std::string path;
    try {
        // The whole file is read before anything changes, so a bad file
        // leaves no half-applied layout behind.
        path = ChooseLayoutFile(which, false);
        table = ReadLayoutFile(path);
    } catch (const platform::Error& e) {
        // A cancelled dialog keeps the layout in effect.
        if (e.number() == platform::ErrCancelled) return false;
        // Any other failure is reported with its reason and the path, then the default layout is
        // applied in its place.
        const std::string reason = session::ReasonShown(session::ReasonText(e), path);
        session::ShowMessageDetail(session::kMsgLayoutUnreadable, reason, session::MsgOk);
        SetStatusText(session::kTxtStatusError);
        SetDefaultLayout();
        return false;
    }
    ApplyLayout(table, redraw);
    return true;
}

namespace {

// A preview value in whole twips: a fraction rounds half to even, and a value
// beyond 32 bits is refused rather than wrapped.
std::int32_t ReadWholeTwips(platform::ValueReader& in) {
    // The line is taken before reading, so the message names the line of the bad value.
    const int line = in.line();
    const double v = std::nearbyint(in.readDouble());
    // The negated test also catches NaN; 2.5 rounds to 2 and 3.5 to 4, while 3e9 is refused with
    // ErrOverflow.
    if (!(v >= -2147483648.0 && v <= 2147483647.0)) {
        const std::string expected = session::SentenceText(session::Sentence::FormTwips);
        throw platform::Error(platform::ErrOverflow,
                              session::SentenceWith(session::Sentence::ReasonExpectedOnly,
                                                    {{"file", in.path()},
                                                     {"line", std::to_string(line)},
                                                     {"expected", expected}}));
    }
    return static_cast<std::int32_t>(v);
}

// Reads one record field by field straight into `r`, so that a failure
// leaves the fields before it read and those after it as they were.
void ReadPreviewRecord(platform::ValueReader& in, StoredRecord& r) {
    // The preview keeps the file's raw H/V option and state, with no mapping to allowed values.
    r.Left = ReadWholeTwips(in);
    r.Top = ReadWholeTwips(in);
    r.Width = ReadWholeTwips(in);
    r.Height = ReadWholeTwips(in);
    r.Visible = in.readBool();
    r.HV = in.readInt32();
    r.State = in.readInt32();
}

}  // namespace

// Records are written straight into Layout.ConfigPreview, so a file that fails partway leaves the
// earlier records already replaced.
bool ReadConfigPreview(int n) {
    std::string path;
    try {
        const std::vector<std::string> list = Panels().ConfigurationList();
        if (n < 0 || n >= static_cast<int>(list.size()))
            throw platform::Error(platform::ErrInvalidValue, "No layout of that index in the list");
        path = platform::JoinPath(platform::ConfigFolder(), list[static_cast<std::size_t>(n)]);
        platform::ValueReader in(path);
        // Panels first, then the canvas, in the file's order.
        for (int m = 0; m < kPanelCount; ++m) ReadPreviewRecord(in, Layout.ConfigPreview[static_cast<std::size_t>(m)]);
        ReadPreviewRecord(in, Layout.ConfigPreview[kCanvasIndex]);
        return true;
    } catch (const platform::Error& e) {
        // Errors other than a cancel are reported; either way the result is false.
        if (e.number() != platform::ErrCancelled) {
            const std::string reason = session::ReasonShown(session::ReasonText(e), path);
            session::ShowMessageDetail(session::kMsgPreviewUnreadable, reason, session::MsgOk);
            SetStatusText(session::kTxtStatusError);
        }
        return false;
    }
}

// Saves the layout in effect as CurrentLayout reports it; nothing about the live layout changes.
void SaveConfiguration(int which) {
    std::string path;
    try {
        path = ChooseLayoutFile(which, true);
        // After a successful write the host's list is refreshed so the new file appears; a cancel
        // returns silently.
        WriteLayoutFile(path, CurrentLayout());
        Panels().RefreshConfigurationList();
    } catch (const platform::Error& e) {
        if (e.number() == platform::ErrCancelled) return;
        const std::string reason = session::ReasonShown(session::ReasonText(e), path);
        session::ShowMessageDetail(session::kMsgLayoutNotSaved, reason, session::MsgOk);
        SetStatusText(session::kTxtStatusError);
    }
}

}  // namespace shell
