// The reward settings of a started program, set with the pointer and kept by
// the exit: a click on the reward strip stores the threshold it shows, and a
// stored device that this start lacks is stood in for, not forgotten.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "app/commands/app_exit.h"
#include "app/commands/settings_table.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/settings_logic.h"
#include "app/session/program_end.h"
#include "fixtures/desk_ready.h"
#include "fixtures/mouse_events.h"
#include "fixtures/stepped_time.h"
#include "fixtures/fake_midi.h"
#include "platform/numbers.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

using fixtures::ClickAt;
using fixtures::ClickOn;
using fixtures::MouseAt;
using fixtures::RecordingMidiService;

// Lines of the settings file, counted from 1.
constexpr int kLineMidiDeviceIndex = 28;
constexpr int kLineRewardScheme = 30;
constexpr int kLineSoundThreshold = 31;

void HoverOn(QWidget* w) { MouseAt(QEvent::MouseMove, w, QPoint(w->width() / 2, w->height() / 2), Qt::NoButton, Qt::NoButton); }

std::string LineOf(const std::string& path, int n) {
    std::istringstream in(ReadFile(path));
    std::string line;
    for (int i = 1; i <= n && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

bool NoteOnSent(const std::vector<std::array<int, 3>>& sent) {
    for (const auto& m : sent)
        if ((m[0] & 0xF0) == 0x90 && m[2] > 0) return true;
    return false;
}

class RewardSettingsAfterStart : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        auto service = std::make_unique<RecordingMidiService>();
        midi = service.get();
        midi->devices = {{-1, "Built-in synthesizer"}};
        platform::midi::SetMidiService(std::move(service));
        ShipPack();
        session::SetProgramEndHook([this] { ++ended; });
    }
    void TearDown() override {
        session::SetProgramEndHook({});
        StartupTest::TearDown();
        platform::midi::SetMidiService(nullptr);
    }

    // The start as the program makes it, until the desk is ready; its
    // timers run on stepped time.
    static void StartUp() {
        platform::SteppedClock clock;
        frmAbout();
        ASSERT_TRUE(fixtures::StepUntil(clock, fixtures::DeskReady));
    }
    // Main menu "Settings", then the reward page.
    static FrmSettings& RewardPage() {
        HoverOn(frmMain().labMainMenu(2).widget());
        FrmSettings& settings = frmSettings();
        EXPECT_TRUE(settings.Visible());
        HoverOn(settings.labM(6).widget());
        EXPECT_EQ(settings.FrontPage, 6);
        return settings;
    }
    void Exit() {
        commands::ExitApplication();
        ASSERT_EQ(ended, 1);
    }

    RecordingMidiService* midi = nullptr;
    int ended = 0;
};

// A first start without a settings file gives the threshold 0: its line lies
// under the strip, out of reach of a drag. A click on the strip stores 20,
// the scheme the user drags to then plays, and the exit keeps both.
TEST_F(RewardSettingsAfterStart, AClickOnTheStripStoresTheShownThresholdForTheSoundAndTheExit) {
    StartUp();
    ASSERT_EQ(Feedback.SoundThreshold, 0);
    ASSERT_EQ(Feedback.RewardScheme, 0);
    FrmSettings& f = RewardPage();
    QWidget* strip = f.picBFP.widget();
    const QPointF away(strip->width() / 2.0, 4);  // far from the line under the strip
    ClickAt(strip, away);
    EXPECT_EQ(Feedback.SoundThreshold, 20);
    EXPECT_EQ(f.labPct.Caption(), QStringLiteral("20"));
    // The line now shows on the strip: NOT(pen AND face) at its height.
    const int y = f.picBFP.toPixelY(feedback::ThresholdLineY(20, f.picBFP.ScaleHeight()));
    const QRgb face = f.picBFP.Image().pixel(30, y);
    EXPECT_EQ(f.picBFP.screenImage().pixel(30, y) & 0xFFFFFF, ~(platform::ToQRgb(0x006C6C) & face) & 0xFFFFFF);

    // From no scheme one pixel right is 9, eighteen more are 1.
    MouseAt(QEvent::MouseMove, strip, away, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, strip, away, Qt::LeftButton, Qt::LeftButton);
    for (const double dx : {1.0, 19.0}) MouseAt(QEvent::MouseMove, strip, away + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, strip, away + QPointF(19, 0), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(Feedback.RewardScheme, 1);
    EXPECT_EQ(Feedback.SoundThreshold, 20);

    midi->calls.clear();
    ClickOn(f.picBFOnOff.widget());
    ASSERT_TRUE(Feedback.RewardSoundOn);
    EXPECT_TRUE(NoteOnSent(midi->Sent()));

    Exit();
    const std::string settings = platform::JoinPath(program, "config/app.zrs");
    EXPECT_EQ(LineOf(settings, kLineRewardScheme), "1");
    EXPECT_EQ(LineOf(settings, kLineSoundThreshold), "20");
}

// The stored device row 2 with only the synthesizer present: this run plays
// on row 0 without a message, the exit writes row 2 back, and the next start
// with the device back opens it again.
TEST_F(RewardSettingsAfterStart, AStoredDeviceMissingAtOneStartIsUsedAgainOnceItIsBack) {
    ResetProgramState();
    commands::SetDefaultAppSettings();
    Feedback.RewardScheme = 2;
    Feedback.SoundThreshold = 60;
    Feedback.MidiDeviceIndex = 2;
    Feedback.RewardSoundOn = true;
    const std::string settings = session::AppSettingsFile();
    commands::WriteAppSettings(settings);
    ResetProgramState();

    StartUp();
    EXPECT_EQ(Messages(), (std::vector<int>{257}));
    EXPECT_TRUE(Feedback.RewardSoundOn);
    EXPECT_EQ(midi->OpenId(), -1);
    EXPECT_EQ(Feedback.MidiDeviceIndex, 2);
    FrmSettings& f = RewardPage();
    ClickOn(f.picSoundSelect.widget());
    ASSERT_EQ(f.FrontPage, 9);
    EXPECT_TRUE(f.imDev.Visible());
    EXPECT_NEAR(f.imDev.Top(), f.RowHeight + 2 * platform::TwipsPerPixelY(), 1);  // the check on row 0, in use
    Exit();
    EXPECT_EQ(LineOf(settings, kLineMidiDeviceIndex), "2");

    ResetProgramState();
    platform::FormRegistry::UnloadAll();
    fixtures::FlushDeletes();
    ended = 0;
    session::SetProgramEndHook([this] { ++ended; });
    session::RecordedMessages().clear();
    midi->devices = {{-1, "Built-in synthesizer"}, {0, "Port A"}, {1, "Port B"}};
    midi->calls.clear();
    StartUp();
    EXPECT_TRUE(Feedback.RewardSoundOn);
    EXPECT_EQ(midi->OpenId(), 1);  // row 2: port B
    Exit();
    EXPECT_EQ(LineOf(settings, kLineMidiDeviceIndex), "2");
}

}  // namespace
}  // namespace startup_test
