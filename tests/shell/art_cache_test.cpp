// The look's pictures as every window takes them: drawn from the skin
// colours on first use, a skin at a time, shared by the windows, drawn again
// from changed colours, and dropped by the look's reset; and the start-up
// that draws the shown skin's alone.
#include <gtest/gtest.h>

#include <QImage>

#include <vector>

#include "app/look/art.h"
#include "app/look/artwork.h"
#include "app/look/skin_table.h"
#include "app/look/state.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_splash.h"
#include "app/shell/shell.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "startup/startup_env.h"

namespace {

using look::Art;
using look::ArtDrawn;
using look::ArtKind;

constexpr ArtKind kPerSkin[] = {ArtKind::SampleButtons, ArtKind::ReplayButtons, ArtKind::PanelButtons,
                                ArtKind::ModuleBackground, ArtKind::InputTitle};

std::vector<int> SkinsDrawn(ArtKind kind) {
    std::vector<int> drawn;
    for (int s = 0; s <= 4; ++s)
        if (ArtDrawn(kind, s)) drawn.push_back(s);
    return drawn;
}

class ArtCache : public fixtures::ProgramTest {
protected:
    ArtCache() { fixtures::EnsureQtApp(); }
};

TEST_F(ArtCache, NothingIsDrawnBeforeTheSkinColoursAreStored) {
    for (ArtKind kind : {ArtKind::PanelButtons, ArtKind::Logo, ArtKind::SmallClose}) {
        EXPECT_TRUE(Art(kind, 0).Picture().isNull());
        EXPECT_FALSE(ArtDrawn(kind, 0));
    }
    // A window painting a face from it keeps the face as it was.
    look::FillSkinTable();
    EXPECT_FALSE(Art(ArtKind::PanelButtons, 0).Picture().isNull());
}

TEST_F(ArtCache, EachSkinIsDrawnOnItsFirstUseAndOnlyOnce) {
    look::FillSkinTable();
    for (ArtKind kind : kPerSkin) EXPECT_TRUE(SkinsDrawn(kind).empty());
    const platform::PictureSurface& first = Art(ArtKind::PanelButtons, 2);
    const qint64 key = first.Picture().cacheKey();
    EXPECT_EQ(SkinsDrawn(ArtKind::PanelButtons), std::vector<int>{2});
    // Nothing else of that skin, nor any other skin, came with it.
    for (ArtKind kind : kPerSkin) {
        if (kind != ArtKind::PanelButtons) {
            EXPECT_TRUE(SkinsDrawn(kind).empty());
        }
    }
    EXPECT_EQ(&Art(ArtKind::PanelButtons, 2), &first);
    EXPECT_EQ(Art(ArtKind::PanelButtons, 2).Picture().cacheKey(), key);
    EXPECT_TRUE(first.Picture() == look::PanelButtonsStrip(2, look::kPanelButtonPx, look::kPanelButtonPx));
    // A skin outside 0..4 is the nearest one; a picture every skin shares
    // is one picture.
    EXPECT_EQ(&Art(ArtKind::PanelButtons, 9), &Art(ArtKind::PanelButtons, 4));
    EXPECT_EQ(&Art(ArtKind::Logo, 0), &Art(ArtKind::Logo, 3));
}

TEST_F(ArtCache, ChangedColoursAreDrawnAgainAndTheResetForgetsEverything) {
    look::FillSkinTable();
    Art(ArtKind::SampleButtons, 1);
    Art(ArtKind::ApplyButton);
    Look.SkinTable[1].Color[2] ^= 0x00FFFF;
    EXPECT_FALSE(ArtDrawn(ArtKind::SampleButtons, 1));
    EXPECT_TRUE(Art(ArtKind::SampleButtons, 1).Picture() ==
                look::SampleButtonsStrip(1, look::kSampleButtonPx, look::kSampleButtonPx));

    look::ResetLookState();
    look::FillSkinTable();
    EXPECT_FALSE(ArtDrawn(ArtKind::SampleButtons, 1));
    EXPECT_FALSE(ArtDrawn(ArtKind::ApplyButton));
}

TEST_F(ArtCache, TheMainWindowsFacesAreTheLooksOwnPictures) {
    look::FillSkinTable();
    Look.SkinIndex = 3;
    FrmMain& m = frmMain();
    shell::ClearPopUps(0);
    // The main window keeps no strip of its own: its faces are cells of the
    // look's pictures, and only the shown skin's are drawn.
    const QImage& strip = Art(ArtKind::PanelButtons, 3).Picture();
    platform::PictureBox& close = m.picCM(0);
    EXPECT_EQ(close.screenImage().convertToFormat(strip.format()),
              strip.copy(0, 0, close.widthPx(), close.heightPx()));
    EXPECT_EQ(SkinsDrawn(ArtKind::PanelButtons), std::vector<int>{3});
}

class StartedArtCache : public startup_test::StartupTest {};

TEST_F(StartedArtCache, TheStartUpDrawsOnlyTheShownSkin) {
    ShipPack();
    frmAbout();
    ASSERT_TRUE(frmAbout().Visible());
    ASSERT_EQ(Look.SkinIndex, 0);
    for (ArtKind kind : kPerSkin) {
        SCOPED_TRACE(static_cast<int>(kind));
        EXPECT_EQ(SkinsDrawn(kind), std::vector<int>{0});
    }
}

}  // namespace
