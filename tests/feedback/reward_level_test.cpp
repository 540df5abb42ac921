// How loud the built-in synthesizer plays the reward: rendered into memory
// through the program's own reward path, measured against full scale.
#include <algorithm>

#include "audio_measure.h"
#include "feedback_env.h"
#include "platform/midi/system_midi.h"

using platform::midi::SystemMidiOptions;
using platform::midi::SystemMidiService;

namespace {

constexpr int kChannelNotes[] = {52, 59, 66, 73, 80};

class RewardLevelTest : public FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        auto service = std::make_unique<SystemMidiService>(SystemMidiOptions{{}, false});
        midi = service.get();
        platform::midi::SetMidiService(std::move(service));
        fake = nullptr;
    }
    // Opens the built-in synthesizer the way the reward does (programs
    // selected on both channels), scheme 1 against threshold T, each channel
    // its own score.
    bool OpenBuiltIn(int threshold, int instrument = 0) {
        Feedback.MidiDeviceIndex = 0;
        Feedback.MidiInstrument = static_cast<std::int16_t>(instrument);
        Feedback.RewardScheme = 1;
        Feedback.SoundThreshold = static_cast<std::int16_t>(threshold);
        Feedback.SeparateLeftRightSound = true;
        feedback::FillMidiDeviceList(Feedback.MidiDevices);
        feedback::OpenMidiDevice();
        return Feedback.MidiOpen && Feedback.MidiDevices.at(0).id == -1;
    }
    std::vector<float> Render(double seconds) {
        return midi->RenderBuiltIn(static_cast<int>(midi->BuiltInSampleRate() * seconds));
    }
    // Silences and lets the tails run out, so the next chord starts from
    // silence.
    void Quiet() {
        feedback::SilenceRewardNotes();
        for (int i = 0; i < 40 && audio::Peak(Render(0.05)) > 1e-6f; ++i) {}
    }

    SystemMidiService* midi = nullptr;
};

bool SoundfontInstalled() {
    return !platform::midi::FindSoundfont(platform::midi::StandardSoundfontPaths()).empty();
}

}  // namespace

TEST_F(RewardLevelTest, TheLoudestRewardIsClearlyHeardAndTheQuietestStillAudible) {
    REQUIRE_OR_SKIP(SoundfontInstalled(), "no General MIDI soundfont installed (scripts/setup.sh installs one)");
    ASSERT_TRUE(OpenBuiltIn(100)) << (Boxes().empty() ? "" : Boxes().front());
    Quiet();
    struct Case {
        const char* name;
        double score;
        std::size_t notes;
        double lowDbfs, highDbfs;
    } cases[] = {
        {"the loudest: all five steps at their caps on both channels", 100, 5, -12, -3},
        {"a quiet one: step 0 alone at score 10 (velocity 4)", 10, 1, -45, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<feedback::RewardNote> chord = feedback::RewardChord(c.score, feedback::RewardThreshold());
        ASSERT_EQ(chord.size(), c.notes);
        double a = c.score, b = c.score;
        feedback::PlayRewardNotes(a, b);
        const double peak = audio::Dbfs(audio::Peak(Render(1.0)));
        std::printf("%s: %.1f dBFS\n", c.name, peak);
        EXPECT_GE(peak, c.lowDbfs);
        EXPECT_LE(peak, c.highDbfs);
        Quiet();
    }
    feedback::CloseMidiOut();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(RewardLevelTest, NoInstrumentClipsAtTheLoudestRewardNorAtFullVelocity) {
    REQUIRE_OR_SKIP(SoundfontInstalled(), "no General MIDI soundfont installed (scripts/setup.sh installs one)");
    ASSERT_TRUE(OpenBuiltIn(100)) << (Boxes().empty() ? "" : Boxes().front());
    Quiet();
    // The soundfont's instruments differ by up to 20 dB; the ones measured
    // loudest and the default one are where a clip would show first, but
    // every program is cheap enough to play.
    float loudestReward = 0, loudestFull = 0;
    for (int program = 0; program < 128; ++program) {
        SCOPED_TRACE("program " + std::to_string(program));
        feedback::MidiSelectProgram(0, 0, program);
        feedback::MidiSelectProgram(1, 0, program);
        double a = 100, b = 100;
        feedback::PlayRewardNotes(a, b);
        const float reward = audio::Peak(Render(0.4));
        Quiet();
        for (int note : kChannelNotes) {
            feedback::MidiShortMsg(144, note, 127);
            feedback::MidiShortMsg(145, note, 127);
        }
        const float full = audio::Peak(Render(0.4));
        Quiet();
        EXPECT_LT(reward, 1.0f);
        EXPECT_LT(full, 1.0f);
        loudestReward = std::max(loudestReward, reward);
        loudestFull = std::max(loudestFull, full);
    }
    std::printf("loudest reward %.1f dBFS, loudest full-velocity chord %.1f dBFS over 128 programs\n",
                audio::Dbfs(loudestReward), audio::Dbfs(loudestFull));
    EXPECT_TRUE(Boxes().empty());
}
