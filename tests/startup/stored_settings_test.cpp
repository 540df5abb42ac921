// The stored settings as the whole start-up pushes them in: the waterfall
// sliders' values from their knobs, the averaging seconds, and a stored
// "sound on" that opens the device and plays the test chord, or says why it
// cannot and stays off.
#include <gtest/gtest.h>

#include <memory>

#include "app/panels/panel_state.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/commands/settings_table.h"
#include "app/panels/panels.h"
#include "app/feedback/frm_settings.h"
#include "app/shell/frm_view_menu.h"
#include "feedback/settings_env.h"
#include "platform/forms/timer.h"
#include "fixtures/fake_midi.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

using fixtures::RecordingMidiService;

class StoredSettings : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        auto service = std::make_unique<RecordingMidiService>();
        // The raw pointer is taken before the move, because `service` is empty once it is handed
        // to the platform; the tests reach the recording service only through `fake`.
        fake = service.get();
        fake->devices = {{-1, "Built-in synthesizer"}, {0, "Port A"}, {1, "Port B"}};
        platform::midi::SetMidiService(std::move(service));
        ShipPack();
    }
    void TearDown() override {
        StartupTest::TearDown();
        // A test whose stored sound played the test chord leaves this timer enabled, so it is
        // switched off here rather than left to fire into the next test's program state.
        feedback::SoundsOffTimer().SetEnabled(false);
        platform::midi::SetMidiService(nullptr);
    }
    // A settings file with the default knobs, a scheme and threshold, and
    // the sound as given.
    void WriteSettings(bool soundOn) {
        // Resets the program state, fills it with the defaults and the values below, writes the
        // settings file, and resets again. After the second reset, whatever a test sees once the
        // program has started can only have come from the file, not from these assignments.
        ResetProgramState();
        commands::SetDefaultAppSettings();
        Feedback.RewardScheme = 2;
        Feedback.SoundThreshold = 60;
        Feedback.MidiDeviceIndex = 1;
        Feedback.RewardSoundOn = soundOn;
        Analysis.HistoryAveragingKnob = 892;  // half the travel: 10 seconds
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
    }
    // Runs the start-up through the splash's load. Unlike StartToDesk, it neither ships the pack
    // again nor waits for the desk's first paint.
    void Start() { frmAbout(); }
    // MIDI note-on has 0x9n as its status byte, and a note-on with velocity 0 counts as a
    // note-off. So only a message with a non-zero third byte proves that a note sounded.
    static bool NoteOnSent(const std::vector<std::array<int, 3>>& sent) {
        for (const auto& m : sent)
            if ((m[0] & 0xF0) == 0x90 && m[2] > 0) return true;
        return false;
    }

    RecordingMidiService* fake = nullptr;
};

// With the default knobs, the start-up records message 257 and nothing else. The stored depth of 5
// shows as "6" on the depth track, and knob 892 gives 10 seconds of averaging.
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

// Knob positions outside their tracks are pulled back to the track's end, and the knob itself is
// rewritten. The depth knob goes from 30000 to 1732, giving depth 19, and the spacing knob goes
// from -400 to 52, giving spacing 50. The exit then stores the clamped knobs, not the stored ones.
TEST_F(StoredSettings, KnobsBeyondTheirTracksAreClampedForTheExit) {
    ResetProgramState();
    commands::SetDefaultAppSettings();
    Analysis.SpectrumDepthKnob = 30000;
    Analysis.GcSpacingKnob = -400;
    commands::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();
    Start();
    EXPECT_EQ(Analysis.SpectrumWaterfallDepth, 19);
    EXPECT_EQ(Analysis.SpectrumDepthKnob, 1732);
    EXPECT_EQ(Analysis.GcWaterfallSpacing, 50);
    EXPECT_EQ(Analysis.GcSpacingKnob, 52);
}

// MidiDeviceIndex 1 picks the second entry of the fake's list, Port A with id 0, because entry 0
// is the built-in synthesizer with id -1.
TEST_F(StoredSettings, StoredSoundOnOpensTheDeviceAndPlaysTheTestChord) {
    WriteSettings(true);
    Start();
    EXPECT_EQ(Messages(), (std::vector<int>{257}));
    EXPECT_TRUE(Feedback.RewardSoundOn);
    EXPECT_TRUE(Feedback.MidiOpen);
    ASSERT_TRUE(fake->IsOpen());
    EXPECT_EQ(fake->OpenId(), 0);  // row 1 of the list
    EXPECT_TRUE(NoteOnSent(fake->Sent()));
    EXPECT_TRUE(feedback::SoundsOffTimer().Enabled());
    // The start-up ends with every face at rest: the switch's "on" face.
    EXPECT_EQ(feedback_test::ShownCell(frmSettings().picBFOnOff, frmSettings().picBFOnOffSrc), 3);
}

// Each case starts from a fresh settings file and a fresh device list. The second case keeps the
// built-in synthesizer and makes Port A fail when opened.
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
        // The device list is replaced after WriteSettings, which leaves it as it is. Clearing
        // `calls` makes Sent() reflect only this start.
        fake->devices = c.devices;
        fake->calls.clear();
        session::RecordedMessages().clear();
        // Every form is unloaded and its deletion flushed, so the start-up loads all of them again
        // instead of reusing the previous case's forms.
        platform::FormRegistry::UnloadAll();
        fixtures::FlushDeletes();
        Start();
        EXPECT_EQ(Messages(), c.messages);
        EXPECT_FALSE(Feedback.RewardSoundOn);
        EXPECT_FALSE(Feedback.MidiOpen);
        EXPECT_FALSE(NoteOnSent(fake->Sent()));
        // Cell 1 is the switch's "off" face, where a working device would give cell 3.
        EXPECT_EQ(feedback_test::ShownCell(frmSettings().picBFOnOff, frmSettings().picBFOnOffSrc), 1);
        // The rest of the stored settings still reach the panels.
        EXPECT_EQ(Analysis.SpectrumWaterfallSpacing, 272);
    }
}

TEST_F(StoredSettings, NonDefaultSettingsReachEveryControlAfterTheWholeStart) {
    // Language 2 of the pack reads "de:" and the English text.
    session::LanguageTable pack;
    session::ReadLanguagePack(BuildFolder() + "/config/langpack.zrl", pack);
    // Language 2 is built from English by prefixing "de:" to every non-empty text that is not a
    // section marker. Writing it into the program folder's pack makes the start-up read it there.
    for (int n = 1; n <= session::kMaxLangText; ++n)
        if (!pack(0, n).empty() && !session::IsSectionMarker(n)) pack.set(2, n, "de:" + pack(0, n));
    session::WriteLanguagePack(program + "/config/langpack.zrl", pack);
    ResetProgramState();
    commands::SetDefaultAppSettings();
    Shell.ShowBackground = false;
    Shell.AllowMultiSessions = true;
    Shell.AlignToGrid = true;
    Feedback.SolidFillGraph = true;
    Feedback.OctaveInFront = true;
    Analysis.HistoryStyle = 4;
    Analysis.SpectrumDepthKnob = 1732;
    Analysis.GcSpacingKnob = 52;
    Feedback.SeparateLeftRightSound = true;
    Feedback.RewardScheme = 3;
    Session.LanguageIndex = 2;
    commands::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();

    Start();
    FrmSettings& f = frmSettings();
    EXPECT_FALSE(f.imToggle(3).Visible());
    EXPECT_TRUE(f.imToggle(4).Visible());
    EXPECT_TRUE(f.labToggle(5).Visible());
    EXPECT_TRUE(f.imToggle(5).Visible());
    EXPECT_TRUE(f.labToggle(11).Visible());
    EXPECT_TRUE(f.imToggle(11).Visible());
    EXPECT_TRUE(f.imToggle(14).Visible());
    EXPECT_FALSE(f.imToggle(15).Visible());
    EXPECT_FALSE(f.imToggle(16).Visible());
    EXPECT_EQ(feedback_test::ShownCell(f.picHisStyle, f.picHisStyleSrc), 4);
    EXPECT_EQ(f.HistoryStyleSelector.current, 4);
    const double tpp = platform::TwipsPerPixelX();
    // The depth knob stands at its stored 1732 twips, to within one pixel of rounding.
    EXPECT_NEAR(f.sliders[FrmSettings::SpectrumDepth]->up.Left(), 1732, tpp);
    // As with the defaults, the shown depth is one above the stored depth: 19 shows as "20".
    EXPECT_EQ(f.sliders[FrmSettings::SpectrumDepth]->value.Caption(), QStringLiteral("20"));
    EXPECT_EQ(f.sliders[FrmSettings::GcSpacing]->value.Caption(), QStringLiteral("50"));
    EXPECT_EQ(Analysis.SpectrumWaterfallDepth, 19);
    EXPECT_EQ(Analysis.GcWaterfallSpacing, 50);
    EXPECT_TRUE(frmViewMenu().imCk(4).Visible());
    // The second language run kept the scheme's captions and the mode.
    EXPECT_EQ(f.labLR.Caption(), QString::fromStdString("de:" + pack(0, 210) + "<>de:" + pack(0, 211)));
    EXPECT_TRUE(f.labSetting(8).Caption().startsWith(QStringLiteral("3 - de:"))) << f.labSetting(8).Caption().toStdString();
    const auto hemispheres = panels::HemisphereLabels();
    ASSERT_GE(hemispheres.labels.size(), 6u);
    EXPECT_EQ(hemispheres.labels[4]->Caption(), QString::fromStdString("LEFT HEMISPHERE - de:" + pack(0, 459)));
    EXPECT_EQ(f.labM(1).Caption(), QString::fromStdString("de:" + pack(0, 31)));
    EXPECT_TRUE(f.imOK.Visible());
    // The OK mark ends exactly where the label of the chosen language, 2, begins.
    EXPECT_DOUBLE_EQ(f.imOK.Left() + f.imOK.Width(), f.labLang(2).Left());
}

}  // namespace
}  // namespace startup_test
