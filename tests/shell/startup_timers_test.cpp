// The chain of one-shot timers from the splash to the first painted screen,
// the loading animation, and a start-up timer that fires before the
// start-up has stored what it draws from.
#include "desk_env.h"

#include "fixtures/stepped_time.h"

#include "app/look/art.h"
#include "app/look/skin_table.h"
#include "app/session/language_pack.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/shell.h"

namespace {

using desktest::Desk;

// The timers run on a clock the test steps: each stage is checked at the
// moment it is due and a millisecond before.
class StartUpChain : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        Shell.StartingUp = true;
        shell::SetQuickScanPanelTick(false);
    }
    platform::SteppedClock clock;
};

TEST_F(StartUpChain, WindowThenPanelsThenFirstPaint) {
    shell::LayoutTable layout = shell::DefaultLayout();
    layout[2].Visible = false;
    layout[4].Visible = true;
    shell::SetCurrentLayout(layout);
    FrmMain& m = frmMain();
    // The start-up's layout load has arranged the hidden canvas already.
    frmFrame().Move(1500, 750, 9000, 6750);
    shell::ArrangeCanvas();
    ASSERT_FALSE(m.Visible());
    ASSERT_FALSE(frmCanvas().Visible());

    m.timStartUp.SetEnabled(true);
    clock.Advance(99);
    EXPECT_FALSE(m.Visible());
    clock.Advance(1);
    ASSERT_TRUE(m.Visible());
    EXPECT_TRUE(frmCanvas().Visible());
    EXPECT_FALSE(m.timStartUp.Enabled());
    EXPECT_FALSE(Shell.StartingUp);
    EXPECT_EQ(shell::LastStatusText(), session::Txt(474));
    EXPECT_DOUBLE_EQ(frmCanvas().Left(), 1500);  // arranged to the outline
    EXPECT_DOUBLE_EQ(m.Left(), 1500 + 180);
    EXPECT_TRUE(m.timShowModules.Enabled());
    EXPECT_EQ(m.timShowModules.Interval(), 2000);
    EXPECT_TRUE(m.timLoadingProgress.Enabled());
    EXPECT_TRUE(m.labLoading.Visible());
    // Centred with the caption it had then; the dots grow it to the right.
    EXPECT_NEAR(m.labLoading.Left() + m.labLoading.Width() / 2, m.Width() / 2, 300);
    EXPECT_DOUBLE_EQ(m.imLink.Top(), m.labMainMenu(1).Top() + m.labMainMenu(1).Height());
    for (int i = 0; i <= 4; ++i) EXPECT_FALSE(m.picModule(i).Visible()) << i;

    // The panels 2000 ms after the window.
    clock.Advance(1999);
    EXPECT_FALSE(m.timPrintFirst.Enabled());
    EXPECT_TRUE(m.labLoading.Visible());
    clock.Advance(1);
    ASSERT_TRUE(m.timPrintFirst.Enabled());
    EXPECT_FALSE(m.labLoading.Visible());
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(m.picModule(i).Visible(), i != 2) << i;
    EXPECT_TRUE(shell::EvaluateTickShown(2));
    EXPECT_EQ(m.timPrintFirst.Interval(), 618);

    // The first paint 618 ms after the panels ends the loading animation.
    clock.Advance(617);
    EXPECT_TRUE(m.timPrintFirst.Enabled());
    EXPECT_TRUE(m.timLoadingProgress.Enabled());
    clock.Advance(1);
    EXPECT_FALSE(m.timPrintFirst.Enabled());
    EXPECT_FALSE(m.timLoadingProgress.Enabled());
    EXPECT_EQ(clock.ArmedCount(), 0);
}

TEST_F(StartUpChain, TheLoadingCaptionGrowsToSixDotsAndStartsAgain) {
    FrmMain& m = frmMain();
    m.timLoadingProgress.SetEnabled(false);
    m.labLoading.SetCaption("loading");
    const char* expected[] = {"loading.", "loading..", "loading...", "loading....", "loading.....",
                              "loading......", "loading", "loading."};
    for (const char* e : expected) {
        m.timLoadingProgress_Tick();
        EXPECT_EQ(m.labLoading.Caption().toStdString(), e);
    }
}

TEST(StartUpBeforeTheTables, AStartUpTimerThatFiresEarlyWaitsForTheSkinColours) {
    formstest::EnsureApp();
    platform::SteppedClock clock;
    desktest::ResetToDesk(false);
    Shell.StartingUp = true;
    FrmMain& m = frmMain();
    // The timer's own firing, counted, so the test knows it came early.
    int fired = 0;
    m.timStartUp.Tick = [&fired, tick = m.timStartUp.Tick] {
        ++fired;
        tick();
    };
    // The desk goes, and the counting handler with it, however the test ends.
    struct Unload {
        ~Unload() { desktest::UnloadDesk(); }
    } unload;
    m.timStartUp.SetEnabled(true);
    clock.Advance(200);
    ASSERT_EQ(fired, 2);
    EXPECT_FALSE(m.Visible());
    EXPECT_TRUE(Shell.StartingUp);
    EXPECT_TRUE(m.timStartUp.Enabled());
    EXPECT_FALSE(frmCanvasSlot().Loaded() && frmCanvas().Visible());

    // The next try, at its interval, finds them.
    look::FillSkinTable();
    clock.Advance(99);
    EXPECT_FALSE(m.Visible());
    clock.Advance(1);
    EXPECT_EQ(fired, 3);
    EXPECT_TRUE(m.Visible());
    EXPECT_TRUE(look::ArtDrawn(look::ArtKind::PanelButtons, Look.SkinIndex));
    EXPECT_FALSE(Shell.StartingUp);
}

}  // namespace
