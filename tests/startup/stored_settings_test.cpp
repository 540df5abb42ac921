// The stored settings as the whole start-up pushes them in: the waterfall
// sliders' values from their knobs, the averaging seconds, and a stored
// "sound on" that opens the device and plays the test chord, or says why it
// cannot and stays off.
#include <gtest/gtest.h>

#include <memory>

#include "app/analysis/panel_state.h"
#include "app/feedback/midi_entry.h"
#include "app/session/app_settings.h"
#include "app/shell/reward_faces_entry.h"
#include "platform/forms/timer.h"
#include "platform/midi/fake_midi.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

using platform::midi::RecordingMidiService;

class StoredSettings : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        auto service = std::make_unique<RecordingMidiService>();
        fake = service.get();
        fake->devices = {{-1, "Built-in synthesizer"}, {0, "Port A"}, {1, "Port B"}};
        platform::midi::SetMidiService(std::move(service));
        ShipPack();
    }
    void TearDown() override {
        StartupTest::TearDown();
        SoundsOffTimer().SetEnabled(false);
        platform::midi::SetMidiService(nullptr);
    }
    // A settings file with the default knobs, a scheme and threshold, and
    // the sound as given.
    void WriteSettings(bool soundOn) {
        ResetProgramState();
        session::SetDefaultAppSettings();
        Feedback.RewardScheme = 2;
        Feedback.SoundThreshold = 60;
        Feedback.MidiDeviceIndex = 1;
        Feedback.RewardSoundOn = soundOn;
        Analysis.HistoryAveragingKnob = 892;  // half the travel: 10 seconds
        session::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
    }
    void Start() { frmAbout(); }
    static bool NoteOnSent(const std::vector<std::array<int, 3>>& sent) {
        for (const auto& m : sent)
            if ((m[0] & 0xF0) == 0x90 && m[2] > 0) return true;
        return false;
    }

    RecordingMidiService* fake = nullptr;
};

TEST_F(StoredSettings, DefaultKnobsGiveTheirWaterfallsAndAveraging) {
    WriteSettings(false);
    Start();
    EXPECT_EQ(Messages(), (std::vector<int>{257}));
    EXPECT_EQ(Analysis.SpectrumWaterfallDepth, 5);
    EXPECT_EQ(Analysis.GcWaterfallDepth, 5);
    EXPECT_EQ(Analysis.SpectrumWaterfallSpacing, 272);
    EXPECT_EQ(Analysis.GcWaterfallSpacing, 272);
    EXPECT_EQ(Panel.SpectrumDepthTrack.caption, "6");
    EXPECT_EQ(Panel.SpectrumSpacingTrack.caption, "272");
    EXPECT_EQ(Analysis.HistoryAveragingSeconds, 10);
    EXPECT_FALSE(Feedback.RewardSoundOn);
    EXPECT_FALSE(fake->IsOpen());
}

TEST_F(StoredSettings, KnobsBeyondTheirTracksAreClampedForTheExit) {
    ResetProgramState();
    session::SetDefaultAppSettings();
    Analysis.SpectrumDepthKnob = 30000;
    Analysis.GcSpacingKnob = -400;
    session::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();
    Start();
    EXPECT_EQ(Analysis.SpectrumWaterfallDepth, 19);
    EXPECT_EQ(Analysis.SpectrumDepthKnob, 1732);
    EXPECT_EQ(Analysis.GcWaterfallSpacing, 50);
    EXPECT_EQ(Analysis.GcSpacingKnob, 52);
}

TEST_F(StoredSettings, StoredSoundOnOpensTheDeviceAndPlaysTheTestChord) {
    WriteSettings(true);
    Start();
    EXPECT_EQ(Messages(), (std::vector<int>{257}));
    EXPECT_TRUE(Feedback.RewardSoundOn);
    EXPECT_TRUE(Feedback.MidiOpen);
    ASSERT_TRUE(fake->IsOpen());
    EXPECT_EQ(fake->OpenId(), 0);  // row 1 of the list
    EXPECT_TRUE(NoteOnSent(fake->Sent()));
    EXPECT_TRUE(SoundsOffTimer().Enabled());
    EXPECT_EQ(RewardFaces.picBFOnOffCell, 4);
}

TEST_F(StoredSettings, StoredSoundOnWithoutAWorkingDeviceSaysSoAndStaysOff) {
    struct Case {
        const char* name;
        std::vector<RecordingMidiService::Device> devices;
        std::vector<int> messages;  // 0 for the device's own text
    };
    std::vector<RecordingMidiService::Device> refusing = {{-1, "Built-in synthesizer"}, {0, "Port A"}};
    refusing[1].openFails = true;
    const Case cases[] = {
        {"no device at all", {}, {260, 261, 257}},
        {"a device that refuses to open", refusing, {0, 261, 257}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettings(true);
        fake->devices = c.devices;
        fake->calls.clear();
        session::RecordedMessages().clear();
        platform::FormRegistry::UnloadAll();
        fixtures::FlushDeletes();
        Start();
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_FALSE(Feedback.RewardSoundOn);
        EXPECT_FALSE(Feedback.MidiOpen);
        EXPECT_FALSE(NoteOnSent(fake->Sent()));
        EXPECT_EQ(RewardFaces.picBFOnOffCell, 2);
        // The rest of the stored settings still reach the panels.
        EXPECT_EQ(Analysis.SpectrumWaterfallSpacing, 272);
    }
}

}  // namespace
}  // namespace startup_test
