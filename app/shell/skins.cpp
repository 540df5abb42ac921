#include "app/shell/skins.h"

#include <algorithm>
#include <vector>

#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/panels/panels.h"
#include "app/session/caption_text.h"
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

using platform::PaintSpriteTile;

// The rest cell of the start button for the session state.
int StartButtonRestCell() { return Shell.Sampling ? 4 : Shell.SamplingPaused ? 3 : 1; }

// A panel background stretched to a box's size. The start-up lays the panels
// out more than once at the same sizes, and a skin change lays them out
// again: a size made before is taken as it was. Only a few are kept, as a
// resize drag makes a new size at every step.
QImage StretchedBackground(const QImage& art, int w, int h) {
    struct Made {
        qint64 art;
        QSize size;
        QImage image;
    };
    static std::vector<Made> made;
    const QSize size(std::max(1, w), std::max(1, h));
    for (const Made& m : made)
        if (m.art == art.cacheKey() && m.size == size) return m.image;
    if (made.size() >= 32) made.erase(made.begin());
    made.push_back({art.cacheKey(), size, art.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)});
    return made.back().image;
}

}  // namespace

void ClearPopUps(int mode) {
    Shell.CanvasMinimized = false;
    if (frmMainSlot().Loaded()) {
        FrmMain& f = frmMain();
        const int skin = look::CurrentSkin();
        if (mode != session::kCloseKeepTopBar) {
            if (f.picTopBarMain.BackColor() != FrmMain::kTopBarRest) f.picTopBarMain.SetBackColor(FrmMain::kTopBarRest);
            PaintSpriteTile(f.picStartSmp, f.picSampleButtonsSrc(skin), StartButtonRestCell());
            PaintSpriteTile(f.picStopSmp, f.picSampleButtonsSrc(skin), 2);
        }
        f.labMainMenu.ForEach([](int, platform::Label& l) { l.SetForeColor(FrmMain::kMenuLabelRest); });
        f.labQSMenu.ForEach([](int, platform::Label& l) { l.SetBackColor(0xC9D3D3); });
        const bool disabled = Shell.Sampling || Session.SessionSeconds < 5;
        PaintSpriteTile(f.picReplay, f.picReplayButtonSrc(skin),
                        disabled ? 4 : (f.timReplay.Enabled() ? 3 : 1));
        PaintSpriteTile(f.picStop, f.picReplayButtonSrc(skin), disabled ? 5 : 2);
        if (mode != session::kCloseKeepDragPointers) {
            for (int m = 0; m <= 4; ++m) {
                f.picTopBar(m).SetMousePointer(platform::PointerDefault);
                f.picBSizer(m).SetMousePointer(platform::PointerDefault);
                f.picRSizer(m).SetMousePointer(platform::PointerDefault);
                f.picESizer(m).SetMousePointer(platform::PointerDefault);
            }
        }
        f.picCM.ForEach([&](int i, platform::PictureBox& b) { PaintSpriteTile(b, f.picCtrlModSrc(skin), i % 3 + 1); });
        PaintSpriteTile(f.picCloseES, f.picCtrlModSrc(skin), 1);
        PaintSpriteTile(f.picESPlay, f.picES_PlaySrc, 1);
        PaintSpriteTile(f.picNote(0), f.picNoteSrc, Feedback.RewardScheme == 8 && Feedback.RewardSoundOn ? 2 : 1);
        PaintSpriteTile(f.picNote(1), f.picNoteSrc, Feedback.RewardScheme == 9 && Feedback.RewardSoundOn ? 6 : 5);
    }
    shell::PaintOtherWindowsRestFaces();
    PaintCanvasButtons();
    for (int label = 1; label <= 4; ++label)
        if (platform::Form* menu = shell::DropDownMenu(label, false)) menu->Hide();
}

void RestoreTopBarColor() {
    if (!frmMainSlot().Loaded() || !look::SkinTableReady()) return;
    FrmMain& f = frmMain();
    const std::uint32_t lit = Look.SkinTable[static_cast<std::size_t>(look::CurrentSkin())].Color[look::kSkinTopBarLit];
    if (f.picTopBarMain.BackColor() != lit) f.picTopBarMain.SetBackColor(lit);
}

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

void PaintCanvasButtons() {
    if (!frmCanvasSlot().Loaded()) return;
    FrmCanvas& c = frmCanvas();
    for (int i = 0; i <= 2; ++i) PaintSpriteTile(c.picCtrl(i), c.picCtrlSrc, i + 1);
}

void DrawPanelTitleBar(int module) {
    if (module < 0 || module > 4 || !look::SkinTableReady() || !frmMainSlot().Loaded()) return;
    FrmMain& f = frmMain();
    if (module == 0) {
        f.EnsureArtwork();
        PaintSpriteTile(f.picTopBar(0), f.picTBInputSrc, look::CurrentSkin() + 1);
        look::PrintTitle(f.picTopBar(0), session::CaptionText(193));
    } else {
        look::DrawTitleBar(f.picTopBar(module), session::CaptionText(193 + module));
    }
}

void PaintModuleBackground(int module) {
    // The panels lay themselves out also in frames of their own (before the
    // main window exists); only the main window's panels are skinned here.
    if (module < 0 || module > 4 || !look::SkinTableReady() || !frmMainSlot().Loaded()) return;
    FrmMain& f = frmMain();
    f.EnsureArtwork();
    const int skin = look::CurrentSkin();
    const auto& colours = Look.SkinTable[static_cast<std::size_t>(skin)].Color;
    const QImage& art = f.picModBGSrc(skin).Picture();
    for (const panels::DisplayBox& d : panels::ModuleDisplayBoxes(module)) {
        if (!d.box) continue;
        d.box->SetAutoRedraw(true);
        // A hidden buffer takes its visible box's result, so both clear to
        // the same picture.
        if (d.bufferOf)
            d.box->SetPicture(d.bufferOf->Picture());
        else
            d.box->SetPicture(StretchedBackground(art, d.box->widthPx(), d.box->heightPx()));
        if (d.setsForeColour) d.box->SetForeColor(colours[look::kSkinDisplayText]);
    }
    // A new back colour wipes the bar, so its title is printed again.
    f.picTopBar(module).SetBackColor(colours[look::kSkinTitleBar]);
    if (module != 0) shell::DrawPanelTitleBar(module);
    shell::DrawPanelTitleBar(0);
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
    const panels::HemisphereLabelSet labels = panels::HemisphereLabels();
    std::vector<platform::Label*> coloured = labels.labels;
    coloured.push_back(labels.hzLabel);
    for (platform::Label* l : coloured) {
        if (!l) continue;
        l->SetBackColor(colours[look::kSkinLabelBack]);
        l->SetForeColor(colours[look::kSkinLabelText]);
    }
    if (labels.hzHolder) labels.hzHolder->SetBackColor(colours[look::kSkinLabelBack]);
    ClearPopUps(session::kCloseAll);
}

}  // namespace shell
