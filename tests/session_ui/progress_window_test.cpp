// The progress window: its size and place, and the bar drawn live in an
// upward scale that a refresh wipes.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>

#include "app/session/frm_progress.h"
#include "session_ui/message_test_env.h"
#include "platform/numbers.h"

namespace {

class ProgressWindow : public ::testing::Test {
protected:
    void SetUp() override { msgtest::EnsureApp(); }
    void TearDown() override {
        frmProgressBarSlot().Unload();
        msgtest::FlushDeletes();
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
