// The reward as a user hears it: the program's built-in synthesizer plays
// through the audio driver it picks into a PulseAudio server of the test's
// own, whose null sink's monitor is recorded with parec.
#include <QElapsedTimer>
#include <QThread>

#include "audio_measure.h"
#include "feedback_env.h"
#include "platform/midi/system_midi.h"
#include "sound_server.h"

using platform::midi::SystemMidiOptions;
using platform::midi::SystemMidiService;

namespace {

constexpr int kRecordDeadlineMs = 30000;
constexpr float kHeard = 0.01f;      // -40 dBFS: the chord has begun
constexpr double kAnalysedSeconds = 1.0;
// A note's pitch over the semitones beside it: 25..35 dB in a clean
// recording, 12 or more where a loaded machine let the stream run dry for
// moments; a pitch the chord does not hold stays well below.
constexpr double kProminentDb = 12;

class SoundServerTest : public FeedbackTest {};

// Waits until the recording holds the chord's onset and `seconds` after it.
std::vector<float> RecordChord(const soundserver::SinkRecorder& recorder, int rate, double seconds,
                               std::string& why) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        std::vector<float> frames = recorder.Frames();
        const std::size_t onset = audio::Onset(frames, kHeard);
        if (onset + static_cast<std::size_t>(rate * seconds) < frames.size() / 2) return frames;
        if (t.elapsed() > kRecordDeadlineMs) {
            why = "the monitor recorded " + std::to_string(frames.size() / 2) + " frames, peak " +
                  std::to_string(audio::Dbfs(audio::Peak(frames))) + " dBFS, without the chord";
            return {};
        }
        QThread::msleep(20);
    }
}

}  // namespace

TEST_F(SoundServerTest, TheLoudestRewardReachesTheSoundServerWithItsNotesAtItsLevel) {
    soundserver::Listener listener;
    START_LISTENING_OR_SKIP(listener);
    const soundserver::SoundServer& server = listener.Server();
    soundserver::SinkRecorder& recorder = listener.Recorder();
    platform::midi::SetMidiService(std::make_unique<SystemMidiService>(SystemMidiOptions{}));
    fake = nullptr;
    Feedback.MidiDeviceIndex = 0;
    Feedback.RewardScheme = 1;
    Feedback.SoundThreshold = 100;
    Feedback.SeparateLeftRightSound = true;
    FillMidiDeviceList(Feedback.MidiDevices);
    OpenMidiDevice();
    ASSERT_TRUE(Feedback.MidiOpen) << (Boxes().empty() ? "" : Boxes().front()) << "\n" << server.Log();
    ASSERT_EQ(Feedback.MidiDevices.at(0).id, -1);

    // Second 20 of a replay, both channels at the top of the scale: the
    // reward step as the per-second chain runs it.
    Feedback.RewardSoundOn = true;
    Session.CurrentSecond = 20;
    Analysis.MetricsA(1, 20) = 100;
    Analysis.MetricsB(1, 20) = 100;
    PlayRewardForCurrentFrame();
    std::string why;
    const std::vector<float> frames = RecordChord(recorder, soundserver::SoundServer::kRate, kAnalysedSeconds, why);
    SilenceRewardNotes();
    CloseMidiOut();
    recorder.Stop();
    Analysis.MetricsA(1, 20) = 0;
    Analysis.MetricsB(1, 20) = 0;
    ASSERT_FALSE(frames.empty()) << why << "\n" << server.Log();

    const std::size_t onset = audio::Onset(frames, kHeard);
    const double peak = audio::Dbfs(audio::Peak(frames, onset));
    std::printf("recorded through the sound server: peak %.1f dBFS\n", peak);
    EXPECT_GE(peak, -12.0);
    EXPECT_LE(peak, -3.0);
    // The chord's notes, then pitches that neither the chord nor its
    // overtones hold, which must not stand out the same way.
    const std::vector<int> notes{52, 59, 66, 73, 80, 54, 61, 68};
    const std::size_t chordNotes = 5;
    const std::vector<double> prominence =
        audio::NoteProminenceDb(frames, soundserver::SoundServer::kRate, onset, notes);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        std::printf("note %d (%.1f Hz): %.1f dB over its neighbours\n", notes[i], audio::NoteHz(notes[i]), prominence[i]);
        if (i < chordNotes) EXPECT_GE(prominence[i], kProminentDb) << "note " << notes[i];
        else EXPECT_LT(prominence[i], kProminentDb) << "pitch " << notes[i];
    }
    EXPECT_TRUE(Boxes().empty());
}
