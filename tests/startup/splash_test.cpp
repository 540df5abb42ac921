// The splash and About window: its fades and hold step by step, a click that
// cuts it short, the About window that waits for its click, and the outline
// taken from the artwork.
#include <gtest/gtest.h>

#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"

#include "app/commands/settings_table.h"
#include "app/shell/frm_splash.h"
#include "forms/forms_env.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

class Splash : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        ShipPack();
    }
    static FrmAbout& F() { return frmAbout(); }
    static void Click() {
        QWidget* w = &F();
        // Away from the version label: the window itself is clicked.
        const QPoint p(w->width() / 2, w->height() / 4);
        formstest::Move(w, p);
        formstest::Press(w, p);
        formstest::Release(w, p);
    }
    // Runs timer ticks the way the timers would, collecting the alpha.
    static std::vector<int> Ticks(platform::Timer& timer, int n) {
        std::vector<int> alpha;
        for (int i = 0; i < n && frmAboutSlot().Loaded() && timer.Enabled(); ++i) {
            timer.Tick();
            if (frmAboutSlot().Loaded()) alpha.push_back(F().Alpha());
        }
        return alpha;
    }
    static std::vector<int> Steps(int from, int to, int step) {
        std::vector<int> v;
        for (int a = from; step > 0 ? a <= to : a >= to; a += step) v.push_back(a);
        return v;
    }
};

TEST_F(Splash, FadesInHoldsFadesOutAndThenArmsTheMainWindow) {
    F();
    EXPECT_EQ(F().Alpha(), 10);
    EXPECT_TRUE(F().TopMost());
    EXPECT_EQ(F().timUp.Interval(), 100);
    EXPECT_EQ(F().timWait.Interval(), 1500);
    EXPECT_EQ(F().timDown.Interval(), 1);
    EXPECT_EQ(F().labVersion.Caption(), QStringLiteral("version 1.50 NF"));

    EXPECT_EQ(Ticks(F().timUp, 24), Steps(20, 250, 10));
    EXPECT_TRUE(F().timUp.Enabled());
    Ticks(F().timUp, 1);
    EXPECT_FALSE(F().timUp.Enabled());
    EXPECT_TRUE(F().timWait.Enabled());
    EXPECT_EQ(F().Alpha(), 250);

    Ticks(F().timWait, 1);
    EXPECT_FALSE(F().timWait.Enabled());
    EXPECT_TRUE(F().timDown.Enabled());
    EXPECT_EQ(Ticks(F().timDown, 24), Steps(240, 10, -10));
    EXPECT_FALSE(frmMain().timStartUp.Enabled());
    Ticks(F().timDown, 1);
    EXPECT_FALSE(frmAboutSlot().Loaded());
    EXPECT_TRUE(frmMain().timStartUp.Enabled());
}

TEST_F(Splash, ItsTimersDriveTheFadesAndTheHoldEachOnItsInterval) {
    platform::SteppedClock clock;
    F();
    // One step a tick of 100 ms, until the full count at 2400 ms.
    clock.Advance(199);
    EXPECT_EQ(F().Alpha(), 20);
    clock.Advance(1);
    EXPECT_EQ(F().Alpha(), 30);
    clock.Advance(2200);
    EXPECT_EQ(F().Alpha(), 250);
    EXPECT_TRUE(F().timUp.Enabled());
    // The next tick starts the hold of 1500 ms.
    clock.Advance(100);
    EXPECT_FALSE(F().timUp.Enabled());
    EXPECT_TRUE(F().timWait.Enabled());
    clock.Advance(1499);
    EXPECT_FALSE(F().timDown.Enabled());
    clock.Advance(1);
    EXPECT_TRUE(F().timDown.Enabled());
    // The fade-out steps every millisecond; the step after the last arms
    // the main window's start-up timer.
    clock.Advance(24);
    ASSERT_TRUE(frmAboutSlot().Loaded());
    EXPECT_EQ(F().Alpha(), 10);
    EXPECT_FALSE(frmMain().timStartUp.Enabled());
    clock.Advance(1);
    EXPECT_FALSE(frmAboutSlot().Loaded());
    EXPECT_TRUE(frmMain().timStartUp.Enabled());
    EXPECT_EQ(clock.NowMs(), 4025);
}

TEST_F(Splash, AClickDuringTheFadeInFadesOutFromTheFullCount) {
    F();
    Ticks(F().timUp, 5);
    ASSERT_EQ(F().Alpha(), 60);
    Click();
    EXPECT_FALSE(F().timUp.Enabled());
    EXPECT_TRUE(F().timDown.Enabled());
    EXPECT_EQ(Ticks(F().timDown, 1), std::vector<int>{240});
    Ticks(F().timDown, 30);
    EXPECT_FALSE(frmAboutSlot().Loaded());
    EXPECT_TRUE(frmMain().timStartUp.Enabled());
}

TEST_F(Splash, AboutFromTheMenuWaitsForItsClickAndStartsNothingAgain) {
    // The program started without the splash.
    Shell.ShowAboutAtStartup = false;
    commands::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();
    F();
    ASSERT_TRUE(frmMain().timStartUp.Enabled());
    frmMain().timStartUp.SetEnabled(false);
    frmAboutSlot().Unload();
    fixtures::FlushDeletes();
    // The start-up draws the suite panels and the quick-scan page once; an
    // About opened later redraws neither.
    const qint64 page = frmMain().picQS.Image().cacheKey();

    for (int opening = 0; opening < 2; ++opening) {
        shell::ShowAbout();
        EXPECT_TRUE(F().Visible());
        EXPECT_EQ(F().Alpha(), 10);
        Ticks(F().timUp, 25);
        Ticks(F().timWait, 1);
        EXPECT_FALSE(F().timDown.Enabled());
        EXPECT_EQ(F().Alpha(), 250);
        Click();
        Ticks(F().timDown, 30);
        EXPECT_FALSE(frmAboutSlot().Loaded());
        fixtures::FlushDeletes();
    }
    EXPECT_EQ(frmMain().picQS.Image().cacheKey(), page);
    EXPECT_FALSE(frmMain().timStartUp.Enabled());
}

TEST_F(Splash, OutlineFollowsTheArtwork) {
    const QRegion shape = F().Shape();
    const QSize size = F().size();
    EXPECT_EQ(size, QSize(platform::TwipsToPixelsX(13695), platform::TwipsToPixelsY(4320)));
    EXPECT_TRUE(shape.contains(QPoint(size.width() / 2, size.height() / 2)));
    EXPECT_FALSE(shape.contains(QPoint(0, 0)));
    EXPECT_FALSE(shape.contains(QPoint(size.width() - 1, size.height() - 1)));
    // The artwork is drawn, not blank: the title's light letters stand out.
    const QImage art = F().Picture();
    int light = 0;
    for (int y = 0; y < art.height(); y += 2)
        for (int x = 0; x < art.width(); x += 2) light += qGray(art.pixel(x, y)) > 200;
    EXPECT_GT(light, 200);
}

}  // namespace
}  // namespace startup_test
