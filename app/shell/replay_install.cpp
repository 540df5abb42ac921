/*
 * Makes the live main window the host of the panel layout routines, hands its replay and
 * processing timers and its button faces to the replay and sampling code, and wires the handlers
 * of its buttons, title bars, sizers and title buttons. MainWindowHost turns each PanelHost
 * request into moves, shows and paints of the window's own controls. Panel visibility is only
 * recorded until the window reveals its panels, and the outline rectangle is kept locally. One
 * host object lives in `host` from the first install. When the window is destroyed, the panel
 * host, both timers and the face painter are uninstalled, but the object itself stays until
 * ForgetMainWindowHost deletes it.
 */
#include "app/shell/replay_install.h"

#include <algorithm>
#include <array>

#include "app/evaluation/evaluation.h"
#include "app/look/art.h"
#include "app/look/skin_table.h"
#include "app/panels/panels.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/layout.h"
#include "app/shell/module_manager.h"
#include "app/shell/replay.h"
#include "app/shell/sampling.h"
#include "platform/filesys.h"
#include "platform/forms/sprite.h"
#include "platform/paths.h"

namespace shell {

namespace {

using shell::TwipsRectF;

// The live panels of the main window, the canvas and the outline window.
class MainWindowHost : public shell::PanelHost {
public:
    // Takes each panel's visibility from the current layout, so a query made before the reveal
    // answers as the layout set it.
    explicit MainWindowHost(FrmMain& f) : f_(f) {
        for (int m = 0; m < shell::kPanelCount; ++m) pendingVisible_[m] = Layout.ModuleVisible[m];
    }

    TwipsRectF Panel(int m) const override {
        const platform::PictureBox& p = f_.picModule(m);
        return {p.Left(), p.Top(), p.Width(), p.Height()};
    }
    // After the box moves, LayoutModuleFrame lays out the panel's frame again for the new size.
    void SetPanel(int m, const TwipsRectF& r) override {
        f_.picModule(m).Move(r.Left, r.Top, r.Width, r.Height);
        f_.LayoutModuleFrame(m);
    }
    // Until the start-up reveals the panels, their visibility is only kept.
    bool PanelVisible(int m) const override {
        return f_.ModulesRevealed() ? f_.picModule(m).Visible() : pendingVisible_[m];
    }
    // The wish is always recorded, so a panel hidden before the reveal is still hidden when the
    // reveal applies pendingVisible_. The control itself changes only once the panels are
    // revealed.
    void SetPanelVisible(int m, bool on) override {
        pendingVisible_[m] = on;
        if (f_.ModulesRevealed()) f_.picModule(m).SetVisible(on);
    }
    void BringPanelToFront(int m) override { f_.picModule(m).ZOrder(0); }
    // The main window's children stand in its list back to front.
    std::vector<int> PanelStack() const override {
        std::vector<int> stack;
        for (const QObject* child : f_.children())
            for (int m = 0; m < shell::kPanelCount; ++m)
                if (child == &f_.picModule(m)) stack.push_back(m);
        return stack;
    }
    TwipsRectF Canvas() const override {
        const FrmCanvas& c = frmCanvas();
        return {c.Left(), c.Top(), c.Width(), c.Height()};
    }
    // Moves the outline frame window, not the canvas, to r, then calls ArrangeCanvas.
    void ArrangeCanvasAt(const TwipsRectF& r) override {
        frmFrame().Move(r.Left, r.Top, r.Width, r.Height);
        ArrangeCanvas();
    }
    TwipsRectF MainWindow() const override { return {f_.Left(), f_.Top(), f_.Width(), f_.Height()}; }
    void SetPanelTick(int m, bool on) override { SetPanelMenuTick(m, on); }
    void PlaceDropDownMenus() override { shell::PlaceDropDownMenus(); }
    void LayoutAll(bool redraw) override { LayoutAllModules(redraw); }
    // Indexes 0 to 3 lay out their contents through panels::LayoutModuleContents, and every higher
    // index is laid out as the quick-scan panel.
    void RelayoutPanel(int m) override {
        f_.LayoutModuleFrame(m);
        if (m <= 3)
            panels::LayoutModuleContents(m, true);
        else
            evaluation::LayoutQuickScanPanel(true);
    }
    std::vector<shell::TwipsRect> Screens() const override { return shell::DisplayScreens(); }
    // The list of the main window's file list as its last refresh found it
    // (the start-up, a layout save, the View menu's load), so that what the
    // browser's labels name is what its set button loads.
    std::vector<std::string> ConfigurationList() override {
        std::vector<std::string> names;
        for (int i = 0; i < f_.fileList.ListCount(); ++i) names.push_back(f_.fileList.List(i).toStdString());
        return names;
    }
    void RefreshConfigurationList() override { f_.fileList.Refresh(); }
    // The drag rectangle is kept here, never read back from the window
    // manager, which may not have placed the window yet.
    TwipsRectF Outline() const override { return outline_; }
    // Stores r before moving, so Outline() returns r even while the move has not been applied yet.
    void MoveOutline(const TwipsRectF& r) override {
        outline_ = r;
        frmFrame().Move(r.Left, r.Top, r.Width, r.Height);
    }
    // shown_ mirrors the last request rather than the window's actual visibility.
    void ShowOutline(bool on) override {
        shown_ = on;
        if (on)
            frmFrame().Show();
        else
            frmFrame().Hide();
    }
    bool OutlineShown() const override { return shown_; }
    double MenuBarHeight() const override { return f_.picTopBarMain.Height(); }
    double TitleBarHeight(int m) const override { return f_.picTopBar(m).Height(); }
    double ButtonGroupWidth(int m) const override { return f_.picCMAll(m).Width(); }
    // The bounding box of the replay and stop buttons. For example, replay at left 100 with width
    // 300 and stop at left 450 with width 300 give left 100 and width 650.
    TwipsRectF ReplayButtons() const override {
        // Both lie on the bar, which starts at the panel's corner.
        const double left = std::min(f_.picReplay.Left(), f_.picStop.Left());
        const double right = std::max(f_.picReplay.Left() + f_.picReplay.Width(), f_.picStop.Left() + f_.picStop.Width());
        const double top = std::min(f_.picReplay.Top(), f_.picStop.Top());
        const double bottom = std::max(f_.picReplay.Top() + f_.picReplay.Height(), f_.picStop.Top() + f_.picStop.Height());
        return {left, top, right - left, bottom - top};
    }
    // kind 0 is the title bar, 1 the corner sizer, 2 the right sizer, and any other value the
    // bottom sizer. For a custom pointer the icon is set from imHMove before the pointer, and only
    // when the pointer changes. Both checks skip redundant sets.
    void SetDragPointer(int m, int kind, int pointer) override {
        platform::PictureBox* c = kind == 0   ? &f_.picTopBar(m)
                                  : kind == 1 ? &f_.picESizer(m)
                                  : kind == 2 ? &f_.picRSizer(m)
                                              : &f_.picBSizer(m);
        if (pointer == platform::PointerCustom && c->MousePointer() != pointer) c->SetMouseIcon(f_.imHMove.Picture());
        if (c->MousePointer() != pointer) c->SetMousePointer(pointer);
    }
    void PaintTitleButton(int i, int cell) override {
        platform::PaintSpriteTile(f_.picCM(i), look::Art(look::ArtKind::PanelButtons, look::CurrentSkin()), cell);
    }
    void ScaleModules(double fx, double fy) override { shell::ScaleModules(fx, fy); }

private:
    FrmMain& f_;
    std::array<bool, 5> pendingVisible_{};
    TwipsRectF outline_{};
    bool shown_ = false;
};

// The main window's host, from the window's first load on.
MainWindowHost* host = nullptr;

}  // namespace

// Each canvas placement moves the outline window to the same rectangle, but only once that window
// is loaded. Before then, InstallReplayHandlers copies the rectangle from the RecordHost instead.
void FollowCanvasWithOutline() {
    shell::SetCanvasPlacedHandler([](const TwipsRectF& r) {
        if (frmFrameSlot().Loaded()) frmFrame().Move(r.Left, r.Top, r.Width, r.Height);
    });
}

// Nulling `host` makes the next InstallReplayHandlers take the no-host branch, exactly as for the
// first window.
void ForgetMainWindowHost() {
    delete host;
    host = nullptr;
}

void InstallReplayHandlers(FrmMain& f) {
    // A layout applied before the main window existed left the canvas's
    // rectangle with the stand-in host; the canvas takes it from the outline
    // window when it is next arranged.
    if (!host && !frmFrameSlot().Loaded()) {
        auto* standIn = dynamic_cast<shell::RecordHost*>(&shell::Panels());
        if (standIn && standIn->canvasArranged) {
            const TwipsRectF c = standIn->Canvas();
            frmFrame().Move(c.Left, c.Top, c.Width, c.Height);
        }
    }
    // Replaces any earlier host; on the first call this deletes a null pointer, which does
    // nothing.
    delete host;
    host = new MainWindowHost(f);
    shell::InstallPanelHost(host);
    // After the window is destroyed, no layout request, timer or face paint reaches its controls,
    // because all four are detached here.
    QObject::connect(&f, &QObject::destroyed, [] {
        shell::InstallPanelHost(nullptr);
        UseReplayTimer(nullptr);
        UseProcessTimer(nullptr);
        SetButtonFacePainter({});
    });

    UseReplayTimer(&f.timReplay);
    UseProcessTimer(&f.timProcess);
    // Buttons 0 and 1 use the replay art and buttons 2 and 3 the sampling art; other numbers are
    // ignored. The skin is read at each paint, so a skin change shows on the next paint. f is
    // captured by reference and stays valid until the destroyed handler clears the painter.
    SetButtonFacePainter([&f](int button, int cell) {
        const int skin = look::CurrentSkin();
        switch (button) {
        case 0: platform::PaintSpriteTile(f.picReplay, look::Art(look::ArtKind::ReplayButtons, skin), cell); break;
        case 1: platform::PaintSpriteTile(f.picStop, look::Art(look::ArtKind::ReplayButtons, skin), cell); break;
        case 2: platform::PaintSpriteTile(f.picStartSmp, look::Art(look::ArtKind::SampleButtons, skin), cell); break;
        case 3: platform::PaintSpriteTile(f.picStopSmp, look::Art(look::ArtKind::SampleButtons, skin), cell); break;
        default: break;
        }
    });

    // These handlers drop the coordinates. The stop button reacts to Click instead of MouseUp.
    f.picReplay.MouseMove = [](int b, int s, double, double) { ReplayButton_MouseMove(b, s); };
    f.picReplay.MouseDown = [](int b, int s, double, double) { ReplayButton_MouseDown(b, s); };
    f.picReplay.MouseUp = [](int b, int s, double, double) { ReplayButton_MouseUp(b, s); };
    f.picStop.MouseMove = [](int b, int s, double, double) { StopButton_MouseMove(b, s); };
    f.picStop.MouseDown = [](int b, int s, double, double) { StopButton_MouseDown(b, s); };
    f.picStop.Click = [] { StopButton_Click(); };
    f.picStartSmp.MouseMove = [](int b, int s, double, double) { StartSmp_MouseMove(b, s); };
    f.picStartSmp.MouseDown = [](int b, int s, double, double) { StartSmp_MouseDown(b, s); };
    f.picStartSmp.MouseUp = [](int b, int s, double, double) { StartSmp_MouseUp(b, s); };
    f.picStopSmp.MouseMove = [](int b, int s, double, double) { StopSmp_MouseMove(b, s); };
    f.picStopSmp.MouseDown = [](int b, int s, double, double) { StopSmp_MouseDown(b, s); };
    f.picStopSmp.MouseUp = [](int b, int s, double, double) { StopSmp_MouseUp(b, s); };

    // Wire passes each control's index m, which is captured by value so every handler knows its
    // panel. All four drag controls begin with BeginModuleDrag. The title bar ends with
    // EndModuleMove and the sizers with EndModuleResize. The right sizer passes only x, the bottom
    // sizer only y, and the corner sizer both.
    f.picTopBar.Wire([](int m, platform::PictureBox& c) {
        c.MouseDown = [m](int, int, double, double) { BeginModuleDrag(m); };
        c.MouseMove = [m](int b, int, double x, double y) { DragModuleByTitleBar(m, b, x, y); };
        c.MouseUp = [m](int, int, double, double) { EndModuleMove(m); };
    });
    f.picESizer.Wire([](int m, platform::PictureBox& c) {
        c.MouseDown = [m](int, int, double, double) { BeginModuleDrag(m); };
        c.MouseMove = [m](int b, int, double x, double y) { DragCornerSizer(m, b, x, y); };
        c.MouseUp = [m](int, int, double, double) { EndModuleResize(m); };
    });
    f.picRSizer.Wire([](int m, platform::PictureBox& c) {
        c.MouseDown = [m](int, int, double, double) { BeginModuleDrag(m); };
        c.MouseMove = [m](int b, int, double x, double) { DragRightSizer(m, b, x); };
        c.MouseUp = [m](int, int, double, double) { EndModuleResize(m); };
    });
    f.picBSizer.Wire([](int m, platform::PictureBox& c) {
        c.MouseDown = [m](int, int, double, double) { BeginModuleDrag(m); };
        c.MouseMove = [m](int b, int, double, double y) { DragBottomSizer(m, b, y); };
        c.MouseUp = [m](int, int, double, double) { EndModuleResize(m); };
    });
    f.picCM.Wire([](int i, platform::PictureBox& c) {
        c.MouseMove = [i](int, int, double, double) { TitleButtonMouseMove(i); };
        c.MouseDown = [i](int, int, double, double) { TitleButtonMouseDown(i); };
        c.Click = [i] { TitleButtonClick(i); };
    });
}

}  // namespace shell
