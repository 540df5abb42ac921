/*
 * Paints the current skin onto the main window and returns its owner-drawn faces to their rest
 * cells, including the frames, title bars, top bar, sampling and replay buttons, and the canvas's
 * window buttons. PaintModuleBackground paints a panel's display boxes first and then
 * PaintModuleFrames. PaintModuleFrames sets the skin table's colours, redraws the title bars that
 * a new back colour wiped, and ends with ClearPopUps(kCloseAll), so every skin change also resets
 * every face. Most routines return early while the main window is not loaded or the skin table is
 * not ready. ClearPopUps still resets the other windows' faces and the canvas buttons, and hides
 * any loaded drop-down.
 */
#include "app/shell/skins.h"

#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/panels/panels.h"
#include "app/session/caption_text.h"
#include "app/look/art.h"
#include "app/look/artwork.h"
#include "app/look/skin_table.h"
#include "app/look/state.h"
#include "app/look/title_bar.h"
#include "app/session/state.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/frm_canvas.h"
#include "app/shell/frm_main.h"
#include "app/shell/other_windows_faces.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/forms/picturebox.h"
#include "platform/forms/sprite.h"
#include "platform/numbers.h"

namespace shell {

namespace {

using look::Art;
using look::ArtKind;
using platform::PaintSpriteTile;

// The rest cell of the start button for the session state.
int StartButtonRestCell() { return Shell.Sampling ? 4 : Shell.SamplingPaused ? 3 : 1; }

}  // namespace

// Mode kCloseKeepTopBar leaves the top bar and the two sampling buttons as they stand, and
// kCloseKeepDragPointers leaves the five panels' title-bar and sizer pointers unchanged; any other
// mode resets both. The start button's rest cell is 4 while sampling, 3 while paused and 1
// otherwise.
void ClearPopUps(int mode) {
    Shell.CanvasMinimized = false;
    if (frmMainSlot().Loaded()) {
        FrmMain& f = frmMain();
        const int skin = look::CurrentSkin();
        if (mode != session::kCloseKeepTopBar) {
            if (f.picTopBarMain.BackColor() != FrmMain::kTopBarRest) f.picTopBarMain.SetBackColor(FrmMain::kTopBarRest);
            PaintSpriteTile(f.picStartSmp, Art(ArtKind::SampleButtons, skin), StartButtonRestCell());
            PaintSpriteTile(f.picStopSmp, Art(ArtKind::SampleButtons, skin), 2);
        }
        f.labMainMenu.ForEach([](int, platform::Label& l) { l.SetForeColor(FrmMain::kMenuLabelRest); });
        f.labQSMenu.ForEach([](int, platform::Label& l) { l.SetBackColor(0xC9D3D3); });
        // Replay and stop show their disabled cells 4 and 5 while sampling or before the session
        // reaches 5 seconds. For example, a 3-second session gives 4 and 5. Otherwise replay shows
        // 3 while its timer runs and 1 when it does not, and stop shows 2.
        const bool disabled = Shell.Sampling || Session.SessionSeconds < 5;
        PaintSpriteTile(f.picReplay, Art(ArtKind::ReplayButtons, skin),
                        disabled ? 4 : (f.timReplay.Enabled() ? 3 : 1));
        PaintSpriteTile(f.picStop, Art(ArtKind::ReplayButtons, skin), disabled ? 5 : 2);
        if (mode != session::kCloseKeepDragPointers) {
            // Panels 0 to 4, the same five that the frames loop paints.
            for (int m = 0; m <= 4; ++m) {
                f.picTopBar(m).SetMousePointer(platform::PointerDefault);
                f.picBSizer(m).SetMousePointer(platform::PointerDefault);
                f.picRSizer(m).SetMousePointer(platform::PointerDefault);
                f.picESizer(m).SetMousePointer(platform::PointerDefault);
            }
        }
        // The cells cycle through 1, 2 and 3 by index, so boxes 0 to 3 get cells 1, 2, 3 and then
        // 1 again.
        f.picCM.ForEach([&](int i, platform::PictureBox& b) { PaintSpriteTile(b, Art(ArtKind::PanelButtons, skin), i % 3 + 1); });
        PaintSpriteTile(f.picCloseES, Art(ArtKind::PanelButtons, skin), 1);
        PaintSpriteTile(f.picESPlay, Art(ArtKind::PlayButton), 1);
        // Each note button shows its lit cell (2 for the first, 6 for the second) only when the
        // reward scheme is its own (8 or 9) and the reward sound is on.
        PaintSpriteTile(f.picNote(0), Art(ArtKind::NoteButtons), Feedback.RewardScheme == 8 && Feedback.RewardSoundOn ? 2 : 1);
        PaintSpriteTile(f.picNote(1), Art(ArtKind::NoteButtons), Feedback.RewardScheme == 9 && Feedback.RewardSoundOn ? 6 : 5);
    }
    shell::PaintOtherWindowsRestFaces();
    PaintCanvasButtons();
    // With create false, only drop-downs that are already loaded are hidden, and none is made just
    // to hide it.
    for (int label = 1; label <= 4; ++label)
        if (platform::Form* menu = shell::DropDownMenu(label, false)) menu->Hide();
}

// Does nothing before the skin table is filled, because the lit colour is read from it.
void RestoreTopBarColor() {
    if (!frmMainSlot().Loaded() || !look::SkinTableReady()) return;
    FrmMain& f = frmMain();
    const std::uint32_t lit = Look.SkinTable[static_cast<std::size_t>(look::CurrentSkin())].Color[look::kSkinTopBarLit];
    if (f.picTopBarMain.BackColor() != lit) f.picTopBarMain.SetBackColor(lit);
}

// Unlike its neighbours, it does not check whether the main window is loaded.
void ApplyBackgroundImage() {
    FrmMain& f = frmMain();
    if (Shell.ShowBackground) {
        // Drawn when first shown: the start-up shows it only after the splash.
        if (f.imBG.Picture().isNull()) f.imBG.SetPicture(look::MainBackground(1024, 768));
        f.imBG.SetVisible(true);
    } else {
        f.imBG.SetVisible(false);
        f.SetBackColor(0xE0E0E0);
    }
}

// Cells 1 to 3 of picCtrlSrc go to canvas buttons 0 to 2 in order.
void PaintCanvasButtons() {
    if (!frmCanvasSlot().Loaded()) return;
    FrmCanvas& c = frmCanvas();
    for (int i = 0; i <= 2; ++i) PaintSpriteTile(c.picCtrl(i), c.picCtrlSrc, i + 1);
}

// Module 0 gets the skin's input-title sprite with caption 193 printed on it, while modules 1 to 4
// get a drawn bar with caption 193 + module (for example, module 3 uses 196). A module outside 0
// to 4 draws nothing.
void DrawPanelTitleBar(int module) {
    if (module < 0 || module > 4 || !look::SkinTableReady() || !frmMainSlot().Loaded()) return;
    FrmMain& f = frmMain();
    if (module == 0) {
        PaintSpriteTile(f.picTopBar(0), Art(ArtKind::InputTitle, look::CurrentSkin()), 1);
        look::PrintTitle(f.picTopBar(0), session::CaptionText(193));
    } else {
        look::DrawTitleBar(f.picTopBar(module), session::CaptionText(193 + module));
    }
}

// The boxes come before the frames because the frames step ends by resetting every face.
void PaintModuleBackground(int module) {
    panels::PaintDisplayBoxes(module);
    PaintModuleFrames(module);
}

void PaintModuleFrames(int module) {
    if (module < 0 || module > 4 || !look::SkinTableReady() || !frmMainSlot().Loaded()) return;
    FrmMain& f = frmMain();
    const auto& colours = Look.SkinTable[static_cast<std::size_t>(look::CurrentSkin())].Color;
    // A new back colour wipes the bar, so its title is printed again.
    f.picTopBar(module).SetBackColor(colours[look::kSkinTitleBar]);
    // Module 0's bar is redrawn just below for every module, so for module 0 it is drawn once and
    // not twice.
    if (module != 0) shell::DrawPanelTitleBar(module);
    shell::DrawPanelTitleBar(0);
    // One grip picture is built and then set on all five corner sizers.
    const QImage grip = look::CornerGrip(FrmMain::kCornerSizerPx, colours[look::kSkinBorder]);
    for (int i = 0; i <= 4; ++i) {
        f.picCMAll(i).SetBackColor(colours[look::kSkinTitleBar]);
        f.shMod(i).SetBorderColor(colours[look::kSkinBorder]);
        // The panel's ground is a pale tone of its border; the sizers sit on
        // the border line in its colour.
        f.picModule(i).SetBackColor(look::PaleTone(colours[look::kSkinBorder]));
        f.picRSizer(i).SetBackColor(colours[look::kSkinBorder]);
        f.picBSizer(i).SetBackColor(colours[look::kSkinBorder]);
        f.picESizer(i).SetPicture(grip);
    }
    shell::SetOtherWindowsTitleBarColour(colours[look::kSkinTitleBar]);
    ClearPopUps(session::kCloseAll);
}

}  // namespace shell
