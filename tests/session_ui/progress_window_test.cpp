// The progress window: its size and place, and the bar drawn live in an
// upward scale that a refresh wipes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "app/session/frm_progress.h"
#include "session_ui/message_test_env.h"
#include "platform/numbers.h"

namespace {

class ProgressWindow : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        msgtest::EnsureApp();
    }
    static bool Filled(double x, double y) {
        return frmProgressBar().picPB.Point(x, y) == static_cast<std::int64_t>(session::kProgressBarColour);
    }
};

TEST_F(ProgressWindow, ShowsCentredTranslucentAndOnTopWithItsCaption) {
    session::ShowProgress("loading..");
    FrmProgressBar& f = frmProgressBar();
    EXPECT_TRUE(f.Visible());
    EXPECT_NEAR(f.Width(), 6690, platform::TwipsPerPixelX());
    EXPECT_NEAR(f.Height(), 1605, platform::TwipsPerPixelY());
    EXPECT_EQ(f.Alpha(), 220);
    EXPECT_TRUE(f.TopMost());
    EXPECT_FALSE(f.ShowInTaskbar());
    EXPECT_EQ(f.labPB.Caption(), "loading..");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(f.geometry().center().x(), screen.center().x(), 1);
    EXPECT_NEAR(f.geometry().center().y(), screen.center().y(), 1);
    session::HideProgress();
    EXPECT_FALSE(f.Visible());
}

TEST_F(ProgressWindow, BarGrowsInTheUpwardScaleAndARefreshWipesIt) {
    session::ShowProgress("loading..");
    session::DrawProgressBox(0, 50);
    // Heights 3..8 counted from the bottom: 7.5 lies inside, 2.5 below.
    EXPECT_TRUE(Filled(25, 7.5));
    EXPECT_FALSE(Filled(25, 2.5));
    EXPECT_FALSE(Filled(75, 5));
    session::DrawProgressBox(50, 100);
    EXPECT_TRUE(Filled(75, 5));

    // Nothing is kept: showing the window again starts with an empty bar.
    session::HideProgress();
    session::ShowProgress("loading..");
    EXPECT_FALSE(Filled(25, 5));
    session::DrawProgressFraction(0.3);
    EXPECT_TRUE(Filled(20, 5));
    EXPECT_FALSE(Filled(40, 5));
}

}  // namespace

namespace {

bool PixelIs(platform::PictureBox& pb, int x, int y, std::uint32_t colour) {
    return pb.Point(pb.fromPixelX(x), pb.fromPixelY(y)) == static_cast<std::int64_t>(colour);
}

}  // namespace

// The empty track shows its outline, and a refresh that wipes the bar
// keeps it.
TEST_F(ProgressWindow, TrackOutlineStaysThroughRefresh) {
    session::ShowProgress("loading..");
    platform::PictureBox& pb = frmProgressBar().picPB;
    const int w = pb.widthPx(), h = pb.heightPx();
    ASSERT_GT(w, 10);
    ASSERT_GT(h, 4);
    for (int round = 0; round < 2; ++round) {
        for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {w / 2, 0}, {w / 2, h - 1},
                                   {0, h / 2}, {w - 1, h / 2}})
            EXPECT_TRUE(PixelIs(pb, x, y, session::kProgressBarColour)) << x << "," << y << " round " << round;
        EXPECT_FALSE(Filled(50, 9));  // inside the outline, above the bar
        session::DrawProgressBox(0, 100);
        pb.Refresh();
        EXPECT_FALSE(Filled(50, 5));
    }
}

// Drawn at every one of a load's steps, the bar costs as much as the read; the
// pacer draws only when the bar's end reaches another pixel column, and the
// bar looks the same.
TEST_F(ProgressWindow, PacerDrawsOnlyNewColumnsAndTheBarLooksTheSame) {
    session::ShowProgress("loading..");
    const int width = frmProgressBar().picPB.widthPx();
    session::ProgressPacer pacer;
    const int steps = 46080;  // one hour of one channel, every 10th sample
    for (int i = 1; i <= steps; ++i) pacer.Draw(0, 50.0 * i / steps);
    EXPECT_TRUE(Filled(49.5, 5));
    EXPECT_FALSE(Filled(50.5, 5));
    for (int i = 1; i <= steps; ++i) pacer.Draw(50, 50 + 50.0 * i / steps);
    for (double x = 0.5; x < 100; x += 1) EXPECT_TRUE(Filled(x, 5)) << x;
    EXPECT_LE(pacer.Draws(), width + 2);
    EXPECT_GE(pacer.Draws(), width / 2);
}
