// The skinned faces: which cell every face rests on, what each ClearPopUps
// mode leaves alone, the panels' skin colours and pictures, the background
// option, and that nothing is painted from a skin table not yet filled.
#include "desk_env.h"

#include "app/feedback/state.h"
#include "app/look/art.h"
#include "app/look/artwork.h"
#include "app/look/skin_table.h"
#include "app/look/state.h"
#include "app/panels/panel_controls.h"
#include "app/session/state.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "app/shell/skins.h"
#include "fixtures/contrast.h"
#include "platform/forms/sprite.h"

namespace {

using desktest::Desk;

// Pixels are compared with the top byte masked off by 0xFFFFFF, so only red, green and blue count
// and any alpha difference is ignored; images of unequal size fail at once, which also keeps the
// loops inside both images.
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return false;
    return true;
}

// The cell of `strip` that `face` shows, 0 for none.
int CellShown(const platform::PictureSurface& face, const QImage& strip) {
    // Cells are stacked top to bottom, each as tall as the face, and the loop stops once cell * h
    // passes the strip's height: a strip of 9 cells 18 pixels high is tried at cells 1 to 9, never
    // 10.
    const int h = face.heightPx(), w = face.widthPx();
    const QImage& shown = face.screenImage();
    for (int cell = 1; cell * h <= strip.height(); ++cell) {
        // Each candidate cell is painted through PaintSpriteTile onto a fresh surface of the
        // face's size and back colour, the same call the tests below use to put a face on a cell,
        // so a cell is recognised as a face would show it rather than as a raw crop of the strip.
        platform::PictureSurface s(w, h);
        s.SetScaleMode(platform::ScalePixels);
        s.SetAutoRedraw(true);
        s.SetBackColor(face.BackColor());
        platform::PictureSurface src(1, 1);
        src.SetPicture(strip);
        platform::PaintSpriteTile(s, src, cell);
        // The first cell whose painting matches the face wins; a face matching no cell, such as
        // one never painted, gives 0.
        if (SamePixels(s.screenImage(), shown)) return cell;
    }
    return 0;
}

// The input panel's title pictures of the five skins, skin s in cell s + 1.
QImage InputTitles() {
    // Skin s's title goes in cell s + 1, so CellShown on a title bar names its skin: skin 2's
    // picture is found as cell 3.
    std::vector<QImage> cells;
    for (int s = 0; s <= 4; ++s) cells.push_back(look::Art(look::ArtKind::InputTitle, s).Picture());
    return platform::MakePictureStrip(cells);
}

// Replay and Stop look the faces up in the replay strip of whichever skin Look.SkinIndex names at
// the moment of the call.
class Skins : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        frmMain();
        frmCanvas();
    }
    FrmMain& M() { return frmMain(); }
    int Replay() { return CellShown(M().picReplay, look::Art(look::ArtKind::ReplayButtons, Look.SkinIndex).Picture()); }
    int Stop() { return CellShown(M().picStop, look::Art(look::ArtKind::ReplayButtons, Look.SkinIndex).Picture()); }
};

TEST_F(Skins, ReplayFacesAreDisabledWithoutFiveSecondsOrWhileSampling) {
    struct Case {
        int seconds;
        bool sampling, timer;
        int replay, stop;
    };
    // Faces are enabled (cells 1 and 2) only with 5 or more session seconds and no sampling: 4 s
    // still gives 4 and 5. With 5 s and the replay timer running, replay shows cell 3; sampling
    // gives 4 and 5 whether or not the timer runs.
    const Case cases[] = {
        {0, false, false, 4, 5}, {4, false, false, 4, 5}, {5, false, false, 1, 2},
        {5, false, true, 3, 2},  {60, true, false, 4, 5}, {60, true, true, 4, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, sampling " << c.sampling << ", timer " << c.timer);
        Session.SessionSeconds = c.seconds;
        Shell.Sampling = c.sampling;
        M().timReplay.SetEnabled(c.timer);
        // ClearPopUps(0) repaints the faces from the state just set, so it has to come after all
        // three assignments.
        shell::ClearPopUps(0);
        EXPECT_EQ(Replay(), c.replay);
        EXPECT_EQ(Stop(), c.stop);
    }
    // The timer is switched off so its enabled state does not carry into later tests.
    M().timReplay.SetEnabled(false);
}

TEST_F(Skins, EachModeLeavesItsOwnFacesAlone) {
    FrmMain& m = M();
    // Mode 1: the pointer is on the top bar.
    shell::RestoreTopBarColor();
    // Mode 1 keeps the bar at skin 0's colour 1 and the start button on cell 5; mode 0 then puts
    // them back to kTopBarRest and cell 1.
    const std::uint32_t lit = Look.SkinTable[0].Color[1];
    platform::PaintSpriteTile(m.picStartSmp, look::Art(look::ArtKind::SampleButtons, 0), 5);
    shell::ClearPopUps(1);
    EXPECT_EQ(m.picTopBarMain.BackColor(), lit);
    EXPECT_EQ(CellShown(m.picStartSmp, look::Art(look::ArtKind::SampleButtons, 0).Picture()), 5);
    shell::ClearPopUps(0);
    EXPECT_EQ(m.picTopBarMain.BackColor(), FrmMain::kTopBarRest);
    EXPECT_EQ(CellShown(m.picStartSmp, look::Art(look::ArtKind::SampleButtons, 0).Picture()), 1);

    // Mode 3: a panel drag keeps its sizing pointer.
    m.picESizer(1).SetMousePointer(platform::PointerSizeNWSE);
    shell::ClearPopUps(3);
    EXPECT_EQ(m.picESizer(1).MousePointer(), platform::PointerSizeNWSE);
    shell::ClearPopUps(0);
    EXPECT_EQ(m.picESizer(1).MousePointer(), platform::PointerDefault);

    // Every mode closes the drop-downs and rests the panel buttons.
    for (int mode : {0, 1, 3}) {
        frmFileMenu().Show();
        platform::PaintSpriteTile(m.picCM(4), look::Art(look::ArtKind::PanelButtons, 0), 5);
        shell::ClearPopUps(mode);
        EXPECT_FALSE(frmFileMenu().Visible()) << "mode " << mode;
        EXPECT_EQ(CellShown(m.picCM(4), look::Art(look::ArtKind::PanelButtons, 0).Picture()), 2) << "mode " << mode;
    }
}

TEST_F(Skins, PanelButtonsNoteButtonsAndCanvasButtonsRestOnTheirCells) {
    Feedback.RewardSoundOn = true;
    for (int scheme : {8, 9, 1}) {
        SCOPED_TRACE(scheme);
        Feedback.RewardScheme = static_cast<std::int16_t>(scheme);
        shell::ClearPopUps(0);
        // Panel buttons rest in a repeating three: button i on cell i % 3 + 1, so button 7 shows
        // cell 2.
        for (int i = 0; i <= 14; ++i)
            EXPECT_EQ(CellShown(M().picCM(i), look::Art(look::ArtKind::PanelButtons, 0).Picture()), i % 3 + 1) << "button " << i;
        // Note button 0 rests on cell 2 only under scheme 8 and note button 1 on cell 6 only under
        // scheme 9; scheme 1 leaves them on 1 and 5.
        EXPECT_EQ(CellShown(M().picNote(0), look::Art(look::ArtKind::NoteButtons).Picture()), scheme == 8 ? 2 : 1);
        EXPECT_EQ(CellShown(M().picNote(1), look::Art(look::ArtKind::NoteButtons).Picture()), scheme == 9 ? 6 : 5);
    }
    FrmCanvas& c = frmCanvas();
    // The canvas buttons start on cells 4 to 6 so that ClearPopUps(0) must move button i back to
    // cell i + 1.
    for (int i = 0; i <= 2; ++i) platform::PaintSpriteTile(c.picCtrl(i), c.picCtrlSrc, i + 4);
    shell::ClearPopUps(0);
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(CellShown(c.picCtrl(i), c.picCtrlSrc.Picture()), i + 1);
}

TEST_F(Skins, EverySkinColoursThePanelsAndKeepsTheInputTitlePicture) {
    // A blank title prints nothing over the picture compared below.
    const std::string title = Session.LangText(0, 193);
    // Text 193 of language 0 is blanked for the loop and put back at its end, so later tests find
    // it as it was.
    Session.LangText.set(0, 193, " ");
    for (int skin = 0; skin <= 4; ++skin) {
        SCOPED_TRACE(skin);
        Look.SkinIndex = static_cast<std::int16_t>(skin);
        const auto& c = Look.SkinTable[static_cast<std::size_t>(skin)].Color;
        // Painting panel 3's background is expected to recolour its bar and every panel's button
        // area with colour 2 and their borders with colour 3.
        shell::PaintModuleBackground(3);
        EXPECT_EQ(M().picTopBar(3).BackColor(), c[2]);
        for (int m = 0; m <= 4; ++m) {
            EXPECT_EQ(M().picCMAll(m).BackColor(), c[2]);
            EXPECT_EQ(M().shMod(m).BorderColor(), c[3]);
        }
        EXPECT_EQ(CellShown(M().picTopBar(0), InputTitles()), skin + 1);
        // The panel buttons take the new skin's strip.
        EXPECT_EQ(CellShown(M().picCM(0), look::Art(look::ArtKind::PanelButtons, skin).Picture()), 1);
    }
    Session.LangText.set(0, 193, title);
}

TEST_F(Skins, TheBackgroundOptionShowsThePictureOrAPlainGrey) {
    Shell.ShowBackground = false;
    shell::ApplyBackgroundImage();
    EXPECT_FALSE(M().imBG.Visible());
    EXPECT_EQ(M().BackColor(), 0xE0E0E0u);
    Shell.ShowBackground = true;
    shell::ApplyBackgroundImage();
    EXPECT_TRUE(M().imBG.Visible());
    EXPECT_FALSE(M().imBG.Picture().isNull());
}

TEST_F(Skins, BeforeTheColoursAreStoredNothingIsPaintedAndNothingBreaks) {
    // With ResetToDesk(false) the skin table is left empty; the painting calls must then change
    // nothing: the bar keeps its rest colour and panel button 0 has no picture.
    desktest::ResetToDesk(false);
    FrmMain& m = frmMain();
    EXPECT_FALSE(look::SkinTableReady());
    shell::ClearPopUps(0);
    shell::PaintModuleBackground(0);
    shell::RestoreTopBarColor();
    EXPECT_EQ(m.picTopBarMain.BackColor(), FrmMain::kTopBarRest);
    EXPECT_TRUE(m.picCM(0).Picture().isNull());
    // Once stored, the next painting finds everything.
    look::FillSkinTable();
    shell::ClearPopUps(0);
    EXPECT_EQ(CellShown(m.picCM(0), look::Art(look::ArtKind::PanelButtons, 0).Picture()), 1);
}

// The replay and stop marks and the input panel's clock read on their
// grounds in every skin, as lines and large text do (3 : 1 or more). A mark
// is measured along its face's middle row, inside the rim, where the face is
// one colour and the mark another: its darkest pixel against its lightest.
// The disabled faces (4, 5) are faint on purpose, but still show.
TEST_F(Skins, ReplayMarksAndTheClockReadOnTheirGroundsInEverySkin) {
    // Only the middle row of the cell is read, 3 pixels in from each side to skip the rim; for
    // cell 2 with h = 18 that is row 27. Darkest starts white and lightest black so the first
    // pixel read replaces both.
    auto markContrast = [](const QImage& strip, int cell, int w, int h) {
        const int y = (cell - 1) * h + h / 2;
        QRgb darkest = qRgb(255, 255, 255), lightest = qRgb(0, 0, 0);
        for (int x = 3; x < w - 3; ++x) {
            const QRgb c = strip.pixel(x, y);
            if (fixtures::RelativeLuminance(c) < fixtures::RelativeLuminance(darkest)) darkest = c;
            if (fixtures::RelativeLuminance(c) > fixtures::RelativeLuminance(lightest)) lightest = c;
        }
        return fixtures::ContrastRatio(darkest, lightest);
    };
    panels::PanelControls& panels = panels::Panels();
    ASSERT_TRUE(panels.labPTime);
    platform::PictureBox& bar = M().picTopBar(0);
    for (int skin = 0; skin <= 4; ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        const QImage& strip = look::Art(look::ArtKind::ReplayButtons, skin).Picture();
        const int w = FrmMain::kReplayButtonWPx, h = FrmMain::kReplayButtonHPx;
        ASSERT_EQ(strip.height(), 9 * h);
        for (int cell = 1; cell <= 9; ++cell) {
            SCOPED_TRACE("cell " + std::to_string(cell));
            const bool disabled = cell == 4 || cell == 5;
            // The disabled cells 4 and 5 need only 1.2 : 1; every other cell needs 3 : 1.
            EXPECT_GE(markContrast(strip, cell, w, h), disabled ? 1.2 : 3.0);
        }

        // The clock as the skin's change leaves it on its title bar.
        Look.SkinIndex = static_cast<std::int16_t>(skin);
        shell::PaintModuleBackground(0);
        shell::LayoutAllModules(false);
        const QWidget* clock = panels.labPTime->widget();
        ASSERT_EQ(clock->parentWidget(), bar.widget());
        const QRgb ink = platform::ToQRgb(panels.labPTime->ForeColor());
        const QImage ground = bar.screenImage();
        // The search starts at 21, the highest contrast ratio two colours can have, and keeps the
        // lowest ratio found, reading every second column.
        double worst = 21;
        // Clipping the clock's rectangle to the bar's image keeps every pixel read inside the
        // image.
        const QRect under = clock->geometry().intersected(QRect(QPoint(0, 0), ground.size()));
        ASSERT_FALSE(under.isEmpty());
        for (int y = under.top(); y <= under.bottom(); ++y)
            for (int x = under.left(); x <= under.right(); x += 2)
                worst = std::min(worst, fixtures::ContrastRatio(ink, ground.pixel(x, y)));
        EXPECT_GE(worst, 3.0) << "clock &H" << std::hex << panels.labPTime->ForeColor();
    }
}

TEST(Artwork, StripsHoldDistinctCellsAndFollowTheSkin) {
    formstest::EnsureApp();
    look::FillSkinTable();
    struct Strip {
        const char* name;
        QImage (*make)(int skin, int w, int h);
        int cells;
        std::vector<std::pair<int, int>> distinct;  // cells that must differ
    };
    const Strip strips[] = {
        {"sampling", look::SampleButtonsStrip, 12, {{1, 5}, {1, 3}, {1, 4}, {2, 6}, {5, 9}, {2, 10}, {1, 2}}},
        {"replay", look::ReplayButtonsStrip, 9, {{1, 3}, {1, 4}, {1, 7}, {2, 5}, {2, 8}, {1, 2}, {3, 9}}},
        {"panel buttons", look::PanelButtonsStrip, 6, {{1, 2}, {2, 3}, {1, 4}, {2, 5}, {3, 6}}},
    };
    for (const Strip& s : strips) {
        SCOPED_TRACE(s.name);
        const QImage a = s.make(0, 20, 18);
        ASSERT_EQ(a.width(), 20);
        // Each strip function returns w wide and h times its cell count high: 20 x 18 with 12
        // cells gives 216 rows.
        ASSERT_EQ(a.height(), 18 * s.cells);
        auto cell = [&](const QImage& img, int n) { return img.copy(0, (n - 1) * 18, 20, 18); };
        for (auto [x, y] : s.distinct) EXPECT_NE(cell(a, x), cell(a, y)) << x << " vs " << y;
        EXPECT_NE(s.make(0, 20, 18), s.make(3, 20, 18)) << "skins 0 and 3 look alike";
    }
    EXPECT_EQ(look::InputTitle(0, 300, 23).size(), QSize(300, 23));
    for (int skin = 0; skin < 4; ++skin)
        EXPECT_NE(look::InputTitle(skin, 300, 23), look::InputTitle(skin + 1, 300, 23)) << skin;
    // Each panel background lets the skin's grid and curve colours stand out.
    for (int skin = 0; skin <= 4; ++skin) {
        const QImage bg = look::ModuleBackground(skin, 64, 64);
        const QColor mid = bg.pixelColor(32, 32);
        const auto& c = Look.SkinTable[static_cast<std::size_t>(skin)].Color;
        const QColor curve(platform::RedOf(c[5]), platform::GreenOf(c[5]), platform::BlueOf(c[5]));
        // The background's centre pixel and the curve colour (skin colour 5) must differ by more
        // than 60 in lightness and hue summed.
        EXPECT_GT(std::abs(mid.lightness() - curve.lightness()) + std::abs(mid.hue() - curve.hue()), 60)
            << "skin " << skin;
    }
}

}  // namespace
