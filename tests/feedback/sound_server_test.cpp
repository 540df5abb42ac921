// The reward as a user hears it: the program's built-in synthesizer plays
// through the audio driver it picks into a PulseAudio server of the test's
// own, whose null sink's monitor is recorded with parec.
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include "audio_measure.h"
#include "feedback_env.h"
#include "fixtures/wait.h"
#include "platform/midi/system_midi.h"
#include "sound_server.h"

using platform::midi::SystemMidiOptions;
using platform::midi::SystemMidiService;

namespace {

// The sound server's bound for what it plays and reports: it delivers a
// chord within a fraction of a second of its notes even on two loaded
// cores, far below this.
constexpr int kRecordDeadlineMs = 30000;
constexpr float kHeard = 0.01f;      // -40 dBFS: the chord has begun
// A note's pitch over the semitones beside it: 25..35 dB in a recording
// without drop-outs; a pitch the chord does not hold stays well below.
constexpr double kProminentDb = 12;
// The synthesizer keeps 110 to 190 ms of sound queued at the server. A
// render thread kept off the cores longer than that (two cores shared with
// busy loops) still lets its stream run dry, and the server plays digital silence,
// 256 frames or more at a time, before the rest of the chord, which comes
// whole but late. Such a break inside the analysed frames cuts the chord
// into pieces whose edges smear every note into its neighbours (down to
// 5 dB). The notes are measured on the first stretch of the chord that the
// server played unbroken; a run of 64 silent frames is a break, which no
// sounding chord holds.
constexpr std::size_t kDropOutFrames = 64;
// Of the 190 ms, what the server holds between two top-ups.
constexpr double kQueuedMs = 100;

class SoundServerTest : public FeedbackTest {};

// Waits until the recording holds the chord's onset and an unbroken
// stretch of it long enough to measure; where that stretch begins.
std::vector<float> RecordChord(const soundserver::SinkRecorder& recorder, std::size_t& stretch, std::string& why) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        std::vector<float> frames = recorder.Frames();
        const std::size_t onset = audio::Onset(frames, kHeard);
        stretch = audio::UnbrokenStretch(frames, onset, audio::kProminenceFrames, kDropOutFrames);
        if (stretch + audio::kProminenceFrames <= frames.size() / 2) return frames;
        if (t.elapsed() > kRecordDeadlineMs) {
            why = "the monitor recorded " + std::to_string(frames.size() / 2) + " frames, peak " +
                  std::to_string(audio::Dbfs(audio::Peak(frames))) + " dBFS, " +
                  (onset < frames.size() / 2 ? "with " + std::to_string(audio::DropOuts(frames, onset, kDropOutFrames)) +
                                                   " drop-outs after the onset and no unbroken stretch of the chord"
                                             : std::string("without the chord"));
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
    feedback::FillMidiDeviceList(Feedback.MidiDevices);
    feedback::OpenMidiDevice();
    ASSERT_TRUE(Feedback.MidiOpen) << (Boxes().empty() ? "" : Boxes().front()) << "\n" << server.Log();
    ASSERT_EQ(Feedback.MidiDevices.at(0).id, -1);

    // Second 20 of a replay, both channels at the top of the scale: the
    // reward step as the per-second chain runs it.
    Feedback.RewardSoundOn = true;
    Session.CurrentSecond = 20;
    Analysis.MetricsA(1, 20) = 100;
    Analysis.MetricsB(1, 20) = 100;
    feedback::PlayRewardForCurrentFrame();
    std::string why;
    std::size_t stretch = 0;
    const std::vector<float> frames = RecordChord(recorder, stretch, why);
    feedback::SilenceRewardNotes();
    feedback::CloseMidiOut();
    recorder.Stop();
    Analysis.MetricsA(1, 20) = 0;
    Analysis.MetricsB(1, 20) = 0;
    ASSERT_FALSE(frames.empty()) << why << "\n" << server.Log();

    const std::size_t onset = audio::Onset(frames, kHeard);
    const double peak = audio::Dbfs(audio::Peak(frames, onset));
    std::printf("recorded through the sound server: peak %.1f dBFS; %d drop-outs, measured from %.2f s after the onset\n",
                peak, audio::DropOuts(frames, onset, kDropOutFrames),
                double(stretch - onset) / soundserver::SoundServer::kRate);
    EXPECT_GE(peak, -12.0);
    EXPECT_LE(peak, -3.0);
    // The chord's notes, then pitches that neither the chord nor its
    // overtones hold, which must not stand out the same way.
    const std::vector<int> notes{52, 59, 66, 73, 80, 54, 61, 68};
    const std::size_t chordNotes = 5;
    const std::vector<double> prominence =
        audio::NoteProminenceDb(frames, soundserver::SoundServer::kRate, stretch, notes);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        std::printf("note %d (%.1f Hz): %.1f dB over its neighbours\n", notes[i], audio::NoteHz(notes[i]), prominence[i]);
        if (i < chordNotes) EXPECT_GE(prominence[i], kProminentDb) << "note " << notes[i];
        else EXPECT_LT(prominence[i], kProminentDb) << "pitch " << notes[i];
    }
    EXPECT_TRUE(Boxes().empty());
}

// The synthesizer's stream keeps the sound it promises queued at the server:
// a short stall of its render thread on a busy machine plays on from the
// queue instead of breaking the chord.
TEST_F(SoundServerTest, TheSynthesizersStreamKeepsATenthOfASecondQueued) {
    soundserver::Listener listener;
    START_LISTENING_OR_SKIP(listener);
    const soundserver::SoundServer& server = listener.Server();
    platform::midi::SetMidiService(std::make_unique<SystemMidiService>(SystemMidiOptions{}));
    fake = nullptr;
    Feedback.MidiDeviceIndex = 0;
    feedback::FillMidiDeviceList(Feedback.MidiDevices);
    feedback::OpenMidiDevice();
    ASSERT_TRUE(Feedback.MidiOpen) << (Boxes().empty() ? "" : Boxes().front()) << "\n" << server.Log();

    // The server's account of the stream, as its own tool gives it: what is
    // queued at the moment it asks, which the stream tops up as the server
    // plays it. A queue of one 23-ms period never shows 100 ms.
    QProcess pactl;
    pactl.setProcessEnvironment(server.ClientEnvironment());
    std::string listing;
    double queuedMs = -1;
    const bool queued = fixtures::WaitForServer([&] {
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(kRecordDeadlineMs)) return false;
        listing = pactl.readAllStandardOutput().toStdString();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Buffer Latency: ([0-9.]+) usec")).match(QString::fromStdString(listing));
        if (m.hasMatch()) queuedMs = std::max(queuedMs, m.captured(1).toDouble() / 1000);
        return queuedMs >= kQueuedMs;
    });
    feedback::CloseMidiOut();
    std::printf("the stream queued up to %.0f ms at the server\n", queuedMs);
    EXPECT_TRUE(queued) << "up to " << queuedMs << " ms queued\n" << listing;
}

// The stretch the notes are measured on: a stream that ran dry is passed
// over to the first unbroken stretch, a quiet moment of the chord is none.
TEST(UnbrokenStretch, BeginsAfterTheLastDropOutThatBreaksIt) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::size_t, std::size_t>> silences;  // first frame, frames
        std::size_t expected;
    };
    constexpr std::size_t kFrames = 1000, kLength = 300, kGap = 8;
    const Case cases[] = {
        {"unbroken", {}, 0},
        {"a silence shorter than a drop-out", {{100, 7}}, 0},
        {"a drop-out inside the first stretch", {{100, 8}}, 108},
        {"a drop-out just after the first stretch", {{300, 50}}, 0},
        {"a stretch between drop-outs too short", {{100, 8}, {350, 20}}, 370},
        {"drop-outs leaving no stretch", {{200, 10}, {450, 10}, {700, 10}}, kFrames},
        {"a drop-out running to the end", {{600, 400}}, 0},
        {"a drop-out running to the end of the first stretch", {{250, 750}}, kFrames},
    };
    for (const Case& c : cases) {
        std::vector<float> frames(2 * kFrames, 0.25f);
        for (auto [first, count] : c.silences)
            for (std::size_t f = first; f < first + count; ++f) frames[2 * f] = frames[2 * f + 1] = 0;
        EXPECT_EQ(audio::UnbrokenStretch(frames, 0, kLength, kGap), c.expected) << c.what;
    }
    // Silence in one channel only is sound.
    std::vector<float> frames(2 * kFrames, 0.25f);
    for (std::size_t f = 100; f < 200; ++f) frames[2 * f] = 0;
    EXPECT_EQ(audio::UnbrokenStretch(frames, 0, kLength, kGap), 0u);
    EXPECT_EQ(audio::DropOuts(frames, 0, kGap), 0);
}
