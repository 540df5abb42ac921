// View > "align to grid" in a started program: the panels are laid out
// again on the grid and keep showing what they showed, the frequency scale
// with its numbers among them, with a session paused in memory or none.
#include <cmath>

#include "app/look/skin_table.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panels.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/replay.h"
#include "app/shell/state.h"
#include "fixtures/stepped_time.h"
#include "startup/started_desk.h"

namespace {

// Pixels of `colour` in a picture: the frequency scale's numbers and ticks.
int InkOf(const platform::PictureBox& pic, std::uint32_t colour) {
    const QImage& img = pic.screenImage();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (platform::FromQRgb(img.pixel(x, y)) == colour) ++n;
    return n;
}

class GridOnTheDesk : public startup_test::StartedDesk {
protected:
    static std::string Recording() {
        fixtures::RecordingSpec spec;
        spec.seconds = 30;
        spec.demo = true;
        const std::string path = fixtures::TempDir() + "/grid.zrd";
        fixtures::WriteRecording(path, spec);
        return path;
    }
    static void SwitchGridOn() {
        platform::Form* view = OpenMenu(3);
        ASSERT_TRUE(view);
        ASSERT_EQ(view, &frmViewMenu());
        Hover(frmViewMenu().labM(4));
        fixtures::ClickOn(frmViewMenu().labM(4).widget());
        ASSERT_TRUE(Shell.AlignToGrid);
    }
    // Started, with the recording loaded and paused or with none, the grid
    // switched on through the View menu.
    void Check(bool loaded) {
        StartProgram();
        if (HasFatalFailure()) return;
        if (loaded) {
            LoadThroughTheFileMenu(Recording());
            ASSERT_TRUE(fixtures::StepTimersUntil([] { return Session.ReplayPos >= 8; }));
            Hover(frmMain().picReplay);
            fixtures::ClickOn(frmMain().picReplay.widget());
            ASSERT_FALSE(Shell.ReplayRunning);
        }
        panels::PanelControls& p = panels::Panels();
        const std::uint32_t scaleColour = look::SkinColor(8);
        ASSERT_GT(InkOf(*p.picSScale, scaleColour), 0) << "the start drew no scale";

        ASSERT_NO_FATAL_FAILURE(SwitchGridOn());
        struct Shown {
            const char* name;
            platform::PictureBox* pic;
            QImage image;
        };
        std::vector<Shown> shown;
        for (const auto& [name, pic] : {std::pair{"input trace A", p.picIA.data()}, {"input trace B", p.picIB.data()},
                                        {"spectrum A", p.picSA.data()}, {"spectrum B", p.picSB.data()},
                                        {"frequency scale", p.picSScale.data()}, {"coherence A", p.picGCA.data()},
                                        {"coherence B", p.picGCB.data()}, {"history A", p.picHisA.data()},
                                        {"history B", p.picHisB.data()}})
            shown.push_back({name, pic, pic->screenImage()});
        // The scale's numbers: as many as its ticks, in the scale's colour.
        EXPECT_GT(InkOf(*p.picSScale, scaleColour), 0) << "the frequency scale is blank";

        // What the panels draw of the state now, for the size they have.
        shell::RedrawAllModules();
        for (const Shown& s : shown) {
            SCOPED_TRACE(s.name);
            EXPECT_TRUE(s.image == s.pic->screenImage()) << "not what the state draws";
        }
    }
};

TEST_F(GridOnTheDesk, WithoutASessionThePanelsAndTheScaleKeepWhatTheyShowed) { Check(false); }

TEST_F(GridOnTheDesk, WithAPausedRecordingThePanelsAndTheScaleKeepWhatTheyShowed) { Check(true); }

}  // namespace
