// The real backends: the built-in synthesizer rendering into memory, and the
// ALSA sequencer, which this kind of machine may not have.
#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "feedback_env.h"
#include "platform/midi/system_midi.h"

using platform::midi::SystemMidiOptions;
using platform::midi::SystemMidiService;

namespace {

// Largest absolute sample over both channels, so a buffer of all zeros or an empty buffer gives 0.
float Peak(const std::vector<float>& frames) {
    float peak = 0;
    for (float v : frames) peak = std::max(peak, std::fabs(v));
    return peak;
}

// True when stat can read the path, whatever kind of file it is.
bool Exists(const char* path) {
    struct stat st {};
    return ::stat(path, &st) == 0;
}

class BuiltInSynthTest : public FeedbackTest {
protected:
    // Puts a system service with these options in place of the fake.
    SystemMidiService* UseSystem(SystemMidiOptions options) {
        // The service registry takes ownership, so the returned raw pointer stays valid only while
        // this service remains installed.
        auto service = std::make_unique<SystemMidiService>(std::move(options));
        SystemMidiService* raw = service.get();
        platform::midi::SetMidiService(std::move(service));
        // The installed service is no longer the fake, so the fixture's pointer to it is cleared.
        fake = nullptr;
        return raw;
    }
    // The process id keeps concurrent test programs out of each other's folder; the folder is
    // created only by the tests that need it.
    std::string tmp = std::filesystem::temp_directory_path() / ("cortaviq-sf-" + std::to_string(::getpid()));
    void TearDown() override {
        // The base teardown runs first, while the folder is still there; removing a folder that
        // was never created is harmless.
        FeedbackTest::TearDown();
        std::filesystem::remove_all(tmp);
    }
};

}  // namespace

TEST_F(BuiltInSynthTest, RewardChordSoundsAndTheSilencingEndsIt) {
    // Checked before anything is set up, so a machine without a soundfont skips rather than fails.
    if (platform::midi::FindSoundfont(platform::midi::StandardSoundfontPaths()).empty())
        GTEST_SKIP() << "no General MIDI soundfont installed (scripts/setup.sh installs one)";
    SystemMidiService* midi = UseSystem({{}, false});
    Feedback.MidiDeviceIndex = 0;
    Feedback.RewardScheme = 1;
    Feedback.SoundThreshold = 50;
    Feedback.SeparateLeftRightSound = true;
    // Turning the reward sound on opens the chosen device, the built-in synthesizer at index 0,
    // and plays a test chord.
    feedback::ToggleRewardSound();
    ASSERT_TRUE(Feedback.MidiOpen) << (Boxes().empty() ? "" : Boxes().front());
    ASSERT_EQ(Feedback.MidiDevices.at(0).id, -1);
    EXPECT_NE(Feedback.MidiDevices[0].name.find("Built-in synthesizer"), std::string::npos);
    // One second of frames at this rate is `rate`; rate / 10 is 100 ms and rate / 2 is half a
    // second.
    const int rate = midi->BuiltInSampleRate();
    feedback::SoundsOffTimer().Tick();
    midi->RenderBuiltIn(rate);  // let the test chord's release pass
    // The timer's tick silences the test chord; after a second of release the next 100 ms must be
    // practically silent, so the reward chord measured below is not mixed with it.
    ASSERT_LT(Peak(midi->RenderBuiltIn(rate / 10)), 1e-4f);

    Session.CurrentSecond = 20;
    // A at 80 is above the threshold of 50 and B at 10 is below it; with separate sounds, A goes
    // to the left and B to the right.
    Analysis.MetricsA(1, 20) = 80;
    Analysis.MetricsB(1, 20) = 10;
    feedback::PlayRewardForCurrentFrame();
    const std::vector<float> chord = midi->RenderBuiltIn(rate / 2);
    EXPECT_GT(Peak(chord), 1e-2f);
    // A on the left, B (a quieter, thinner chord) on the right.
    float left = 0, right = 0;
    // Frames are interleaved, so even indices are the left channel and odd indices the right.
    for (std::size_t i = 0; i < chord.size(); i += 2) {
        left = std::max(left, std::fabs(chord[i]));
        right = std::max(right, std::fabs(chord[i + 1]));
    }
    EXPECT_GT(left, right);

    feedback::SilenceRewardNotes();
    midi->RenderBuiltIn(rate);  // the reverb's tail
    // After the reverb's second, the remaining sound must be more than 60 dB below the chord's
    // peak.
    EXPECT_LT(Peak(midi->RenderBuiltIn(rate / 10)), Peak(chord) * 1e-3f);
    // The metrics are shared state and are reset for the tests that follow.
    Analysis.MetricsA(1, 20) = 0;
    Analysis.MetricsB(1, 20) = 0;
    feedback::CloseMidiOut();
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(BuiltInSynthTest, WithoutAUsableSoundfontTheRowGoesAndTheOpenSaysWhy) {
    std::filesystem::create_directories(tmp);
    const std::string garbled = tmp + "/garbled.sf2";
    std::ofstream(garbled) << "RIFF\x10\0\0\0sfbkLIST";
    struct Case {
        const char* name;
        std::vector<std::string> soundfonts;
        bool listed;
        std::string says;
    } cases[] = {
        {"missing", {tmp + "/none.sf2"}, false, "soundfont"},
        {"garbled", {garbled}, true, "could not be loaded"},
    };
    for (const Case& c : cases) {
        // Each case installs a fresh service that looks only at the given soundfont paths.
        UseSystem({c.soundfonts, false});
        std::vector<feedback::MidiDeviceRow> list;
        feedback::FillMidiDeviceList(list);
        // A missing file keeps the built-in row (id -1) out of the list; a file that exists is
        // listed even though it cannot be loaded.
        EXPECT_EQ(std::count_if(list.begin(), list.end(), [](const feedback::MidiDeviceRow& r) { return r.id == -1; }),
                  c.listed ? 1 : 0)
            << c.name;
        // Earlier messages are cleared, so the single box expected next is the one this open
        // produced.
        session::RecordedMessages().clear();
        EXPECT_FALSE(feedback::OpenMidiOut(-1)) << c.name;
        EXPECT_EQ(Feedback.hMidiOut, 0u);
        ASSERT_EQ(Boxes().size(), 1u) << c.name;
        EXPECT_NE(Boxes()[0].find(c.says), std::string::npos) << c.name << ": " << Boxes()[0];
        // Nothing is open, so the reward messages go nowhere and say nothing.
        feedback::MidiAllNotesOff(0);
        EXPECT_EQ(Boxes().size(), 1u) << c.name;
    }
}

TEST_F(BuiltInSynthTest, TheSynthesizersErrorsReachTheUserAndItsLesserMessagesAreNeverFormatted) {
    std::filesystem::create_directories(tmp);
    const std::string garbled = tmp + "/garbled.sf2";
    std::ofstream(garbled) << "RIFF\x10\0\0\0sfbkLIST";
    UseSystem({{garbled}, false});
    Feedback.MidiDeviceIndex = 0;
    // Index 0 is the built-in row here, and its soundfont does not load.
    ASSERT_FALSE(feedback::OpenChosenMidiDevice());
    ASSERT_EQ(Boxes().size(), 1u);
    // The library's own error follows the program's sentence.
    const std::string box = Boxes()[0];
    const std::string lead = "could not be loaded: ";
    const auto at = box.find(lead);
    ASSERT_NE(at, std::string::npos) << box;
    // Something must follow the program's sentence, namely the library's own text.
    EXPECT_GT(box.size(), at + lead.size()) << box;

    // The library formats a message only for a level with a log function:
    // the levels the program drops must have none, those it keeps must.
    struct Level {
        int level;
        bool kept;
    };
    for (const Level& l : {Level{FLUID_PANIC, true}, Level{FLUID_ERR, true}, Level{FLUID_WARN, false},
                           Level{FLUID_INFO, false}, Level{FLUID_DBG, false}}) {
        SCOPED_TRACE(l.level);
        // Setting a null function returns the one installed before; it is put straight back, so
        // the check leaves the program's logging as it was.
        const fluid_log_function_t installed = fluid_set_log_function(l.level, nullptr, nullptr);
        fluid_set_log_function(l.level, installed, nullptr);
        EXPECT_EQ(installed != nullptr, l.kept);
    }
}

TEST_F(BuiltInSynthTest, APanMovesTheSoundingNoteAndTheSamePanAgainKeepsItThere) {
    if (platform::midi::FindSoundfont(platform::midi::StandardSoundfontPaths()).empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    SystemMidiService* midi = UseSystem({{}, false});
    platform::midi::Handle handle = 0;
    // Device -1 is the built-in synthesizer.
    ASSERT_EQ(midi->Open(-1, handle), platform::midi::MidiOk);
    auto send = [&](int status, int d1, int d2) {
        // A short MIDI message packs status, first and second data bytes into the low three bytes.
        ASSERT_EQ(midi->Send(handle, static_cast<std::uint32_t>(status | d1 << 8 | d2 << 16)), platform::midi::MidiOk);
    };
    // Controller 10 (pan) is set hard left before the note starts, then middle C is played at
    // velocity 100 and held through every step.
    send(0xB0, 10, 0);
    send(0x90, 60, 100);
    const int rate = midi->BuiltInSampleRate();
    struct Step {
        int pan;
        bool left;
    };
    int n = 0;
    // Repeating a pan checks that sending the value the channel already has does not move the
    // note.
    for (const Step& step : {Step{0, true}, Step{127, false}, Step{127, false}, Step{0, true}, Step{0, true}}) {
        SCOPED_TRACE(testing::Message() << "step " << n++ << ", pan " << step.pan);
        send(0xB0, 10, step.pan);
        // 50 ms are discarded while the voice adjusts; the next 100 ms are measured.
        midi->RenderBuiltIn(rate / 20);  // the voice's gains follow the pan
        const std::vector<float> frames = midi->RenderBuiltIn(rate / 10);
        float left = 0, right = 0;
        for (std::size_t i = 0; i < frames.size(); i += 2) {
            left = std::max(left, std::fabs(frames[i]));
            right = std::max(right, std::fabs(frames[i + 1]));
        }
        ASSERT_GT(std::max(left, right), 1e-3f);
        // The side the pan points to must be more than four times louder, about 12 dB.
        EXPECT_GT(step.left ? left : right, 4 * (step.left ? right : left)) << "left " << left << ", right " << right;
    }
}

TEST_F(BuiltInSynthTest, WithoutAudioOutputTheSynthesizerFailsAtOnceWithItsReason) {
    std::string why;
    // Runs only where no audio driver can be picked, and keeps the reason that PickAudioDriver
    // gives.
    if (!platform::midi::PickAudioDriver(why).empty()) GTEST_SKIP() << "this machine has an audio output";
    // With a soundfont present, the failure can only come from the missing audio output.
    if (platform::midi::FindSoundfont(platform::midi::StandardSoundfontPaths()).empty())
        GTEST_SKIP() << "no General MIDI soundfont installed";
    UseSystem({});
    std::vector<feedback::MidiDeviceRow> list;
    feedback::FillMidiDeviceList(list);
    // The built-in synthesizer must not be offered when it could not play.
    for (const feedback::MidiDeviceRow& r : list) EXPECT_NE(r.id, -1);
    EXPECT_FALSE(feedback::OpenMidiOut(-1));
    ASSERT_EQ(Boxes().size(), 1u);
    // The user sees exactly the driver's reason, not a paraphrase of it.
    EXPECT_EQ(Boxes()[0], why);
}

TEST(AlsaPorts, WithoutASequencerNothingIsListedAndOpeningFailsCleanly) {
    // A sequencer path that cannot exist stands in for a machine without ALSA.
    platform::midi::AlsaPorts ports("/nonexistent/snd/seq");
    std::string error;
    EXPECT_TRUE(ports.List(error).empty());
    EXPECT_NE(error.find("sequencer"), std::string::npos) << error;
    // Cleared so the next check proves that Open sets its own error.
    error.clear();
    EXPECT_FALSE(ports.Open("Midi Through:Midi Through Port-0 14:0", error));
    EXPECT_FALSE(ports.IsOpen());
    EXPECT_FALSE(error.empty());
    const unsigned char note[3] = {0x90, 60, 64};
    EXPECT_FALSE(ports.Send(note, 3, error));
}

TEST_F(BuiltInSynthTest, TheSystemsSequencerPortsAreListedOrTheirAbsenceIsExplained) {
    SystemMidiOptions options;
    // With no usable soundfont the built-in row drops out, so the list holds only sequencer ports.
    options.soundfonts = {tmp + "/none.sf2"};  // only the ports matter here
    SystemMidiService* midi = UseSystem(options);
    const int count = midi->DeviceCount();
    // Without the device node, there are no ports, an empty list, and an open of index 0 that
    // explains itself in a message box.
    if (!Exists("/dev/snd/seq")) {
        EXPECT_EQ(count, 0);
        std::vector<feedback::MidiDeviceRow> list;
        feedback::FillMidiDeviceList(list);
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(feedback::OpenMidiOut(0));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_NE(Boxes()[0].find("sequencer"), std::string::npos) << Boxes()[0];
        return;
    }
    // Each reported port must answer its query with a non-empty name.
    for (int i = 0; i < count; ++i) {
        std::string name;
        EXPECT_EQ(midi->QueryDevice(i, name), platform::midi::MidiOk);
        EXPECT_FALSE(name.empty());
        std::printf("ALSA output port %d: %s\n", i, name.c_str());
    }
}
