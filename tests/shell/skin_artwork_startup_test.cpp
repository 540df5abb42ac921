// The skins' pictures of a started program: the start-up draws the shown
// skin's alone before the splash comes, and a skin chosen in the settings
// window is drawn when it is applied and shows on the panels at once.
#include <QImage>

#include <algorithm>
#include <vector>

#include "app/feedback/frm_settings.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/panels/panels.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_splash.h"
#include "app/shell/state.h"
#include "fixtures/mouse_events.h"
#include "startup/startup_env.h"

namespace {

class StartedSkinArtwork : public startup_test::StartupTest {
protected:
    // The skins any of whose pictures the look has drawn.
    static std::vector<int> DrawnSkins() {
        std::vector<int> drawn;
        for (int s = 0; s <= 4; ++s)
            for (look::ArtKind kind : {look::ArtKind::SampleButtons, look::ArtKind::ReplayButtons,
                                       look::ArtKind::PanelButtons, look::ArtKind::ModuleBackground,
                                       look::ArtKind::InputTitle})
                if (look::ArtDrawn(kind, s)) {
                    drawn.push_back(s);
                    break;
                }
        return drawn;
    }
    static std::vector<int> TitleCellsDrawn() {
        std::vector<int> drawn;
        for (int s = 0; s <= 4; ++s)
            if (look::ArtDrawn(look::ArtKind::InputTitle, s)) drawn.push_back(s);
        return drawn;
    }
};

// `face` shows cell `cell` of `strip`.
bool Shows(platform::PictureBox& face, const QImage& strip, int cell) {
    const int w = face.widthPx(), h = face.heightPx();
    return strip.copy(0, (cell - 1) * h, w, h) == face.screenImage().convertToFormat(strip.format());
}

TEST_F(StartedSkinArtwork, OnlyTheShownSkinIsDrawnWhenTheSplashShows) {
    // The splash's load runs the whole start-up, then shows the splash.
    ShipPack();
    frmAbout();
    ASSERT_TRUE(frmAbout().Visible());
    ASSERT_EQ(Look.SkinIndex, 0);
    EXPECT_EQ(DrawnSkins(), std::vector<int>{0});
    EXPECT_EQ(TitleCellsDrawn(), std::vector<int>{0});
    // The desk's own background shows with the main window, after the splash.
    EXPECT_TRUE(frmMain().imBG.Picture().isNull());
}

TEST_F(StartedSkinArtwork, AnAppliedSkinIsDrawnThenAndShowsOnThePanels) {
    StartToDesk();
    FrmMain& m = frmMain();
    EXPECT_FALSE(m.imBG.Picture().isNull());

    // The pointer on "Settings" opens the settings window at its first page.
    QWidget* label = m.labMainMenu(2).widget();
    fixtures::MoveTo(label, QPoint(label->width() / 2, label->height() / 2));
    FrmSettings& settings = frmSettings();
    ASSERT_TRUE(settings.Visible());
    // Two steps back through the skins, from 0 over 4 to 3; the preview
    // follows without drawing either skin.
    QWidget* style = settings.picStyle.widget();
    const QPointF mid(style->width() / 2.0, style->height() / 2.0);
    fixtures::MouseAt(QEvent::MouseMove, style, mid, Qt::NoButton, Qt::NoButton);
    fixtures::MouseAt(QEvent::MouseButtonPress, style, mid, Qt::LeftButton, Qt::LeftButton);
    for (double dx : {-18.0, -36.0})
        fixtures::MouseAt(QEvent::MouseMove, style, mid + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton);
    fixtures::MouseAt(QEvent::MouseButtonRelease, style, mid + QPointF(-36, 0), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(Look.PendingSkinIndex, 3);
    EXPECT_EQ(DrawnSkins(), std::vector<int>{0});

    fixtures::ClickOn(settings.picSetStyle.widget());
    ASSERT_EQ(Look.SkinIndex, 3);
    EXPECT_EQ(DrawnSkins(), (std::vector<int>{0, 3}));
    EXPECT_EQ(TitleCellsDrawn(), (std::vector<int>{0, 3}));

    // The input panel's bar stands on skin 3's title picture (away from the
    // title printed at its left end).
    platform::PictureBox& bar = m.picTopBar(0);
    const QImage& title = look::Art(look::ArtKind::InputTitle, 3).Picture();
    const QImage shownBar = bar.screenImage();
    const int h = FrmMain::kPanelTitlePx;
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = shownBar.width() / 2; x < shownBar.width() / 2 + 40; ++x)
            if ((shownBar.pixel(x, y) & 0xFFFFFF) != (title.pixel(x, y) & 0xFFFFFF)) ++differing;
    EXPECT_EQ(differing, 0);
    // The buttons rest on skin 3's faces: the panel's close button, and the
    // replay buttons disabled with no recording loaded.
    EXPECT_TRUE(Shows(m.picCM(0), look::Art(look::ArtKind::PanelButtons, 3).Picture(), 1));
    EXPECT_TRUE(Shows(m.picReplay, look::Art(look::ArtKind::ReplayButtons, 3).Picture(), 4));
    EXPECT_TRUE(Shows(m.picStop, look::Art(look::ArtKind::ReplayButtons, 3).Picture(), 5));
    // The spectrum's boxes clear to skin 3's background.
    for (const panels::DisplayBox& d : panels::ModuleDisplayBoxes(1)) {
        if (!d.box || d.bufferOf) continue;
        const QImage expected = look::Art(look::ArtKind::ModuleBackground, 3)
                                    .Picture()
                                    .scaled(std::max(1, d.box->widthPx()), std::max(1, d.box->heightPx()),
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_TRUE(d.box->Picture() == expected);
    }
    EXPECT_EQ(DrawnSkins(), (std::vector<int>{0, 3}));
}

}  // namespace
