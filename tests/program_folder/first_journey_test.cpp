// The first steps of a new user on the program folder as the build stages
// it: the sound switched on with the pointer, the demo session loaded and
// replayed, heard and drawn; and the language chosen on the way, which every
// shown text follows at once.

#include <optional>

#include "app/feedback/frm_settings.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_sound.h"
#include "app/panels/input_trace_panel.h"
#include "app/panels/panel_common.h"
#include "app/panels/panel_controls.h"
#include "app/commands/recording_io.h"
#include "app/shell/replay.h"
#include "app/shell/shell.h"
#include "feedback/audio_measure.h"
#include "feedback/sound_server.h"
#include "fixtures/mouse_events.h"
#include "fixtures/scripted_dialogs.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "platform/forms/dialogs.h"
#include "fixtures/fake_midi.h"
#include "platform/midi/soft_synth.h"
#include "platform/midi/system_midi.h"
#include "startup/startup_env.h"
#include "tools/settings/first_start_settings.h"

namespace startup_test {
namespace {

using fixtures::ClickOn;
using fixtures::MouseAt;
using fixtures::RecordingMidiService;

constexpr int kFirstRewarded = 15;
constexpr int kStartLimitMs = 60000;
constexpr float kHeard = 0.01f;  // -40 dBFS

// The system's service, counting the notes sent to it that sound: a note-on
// of velocity 0 is silent, and a replay's chord of a low score is just that.
class SoundingNotesService : public platform::midi::MidiService {
public:
    explicit SoundingNotesService(std::unique_ptr<platform::midi::MidiService> inner) : inner_(std::move(inner)) {}
    int QueryDevice(int id, std::string& name) override { return inner_->QueryDevice(id, name); }
    int DeviceCount() override { return inner_->DeviceCount(); }
    int Open(int id, platform::midi::Handle& handle) override { return inner_->Open(id, handle); }
    int Close(platform::midi::Handle handle) override { return inner_->Close(handle); }
    int Send(platform::midi::Handle handle, std::uint32_t packed) override {
        if ((packed & 0xF0u) == 0x90u && ((packed >> 16) & 0x7Fu) > 0) ++sounding;
        return inner_->Send(handle, packed);
    }
    std::string ErrorText(int code) const override { return inner_->ErrorText(code); }

    int sounding = 0;

private:
    std::unique_ptr<platform::midi::MidiService> inner_;
};

void HoverOn(QWidget* w) { MouseAt(QEvent::MouseMove, w, QPoint(w->width() / 2, w->height() / 2), Qt::NoButton, Qt::NoButton); }

class FirstJourney : public StartupTest {
protected:
    void SetUp() override {
        // A first start finds no window of an earlier test in this process.
        platform::FormRegistry::UnloadAll();
        fixtures::FlushDeletes();
        StartupTest::SetUp();
        for (const char* name : {"langpack.zrl", "langsentences.zrl", "defConfig.zrc", "prevConfig.zrc", "app.zrs",
                                 "genmidi.txt"})
            fs::copy_file(BuildFolder() + "/config/" + name, program + "/config/" + name);
        fs::copy_file(BuildFolder() + "/Sessions/demo.zrd", program + "/Sessions/demo.zrd");
        dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
    }
    void TearDown() override {
        platform::SetFileDialogProvider(nullptr);
        StartupTest::TearDown();
        platform::midi::SetMidiService(nullptr);
    }

    // A machine whose only device is the built-in synthesizer, counted.
    RecordingMidiService& OnlyTheSynthesizer() {
        auto service = std::make_unique<RecordingMidiService>();
        RecordingMidiService& fake = *service;
        fake.devices = {{-1, "Built-in synthesizer"}};
        platform::midi::SetMidiService(std::move(service));
        return fake;
    }

    // The start as the program makes it, until the desk shows its panels.
    // Its timers (the splash's fades and hold, the reveal of the panels) run
    // on stepped time: the test's own clock, else one of the start's, after
    // which the timers go on in real time.
    void StartUp() {
        std::optional<platform::SteppedClock> own;
        platform::SteppedClock* clock = platform::SteppedClock::Installed();
        if (!clock) clock = &own.emplace();
        frmAbout();
        ASSERT_TRUE(fixtures::StepUntil(*clock, [] { return frmMainSlot().Loaded() && frmMain().ModulesRevealed(); }));
        ASSERT_EQ(Messages(), std::vector<int>{});
    }
    // Main menu "Settings", then the reward page's round button.
    static void SwitchTheSoundOnWithThePointer() {
        HoverOn(frmMain().labMainMenu(2).widget());
        FrmSettings& settings = frmSettings();
        ASSERT_TRUE(settings.Visible());
        HoverOn(settings.labM(6).widget());
        ASSERT_EQ(settings.FrontPage, 6);
        ClickOn(settings.picBFOnOff.widget());
    }
    void LoadTheDemo() {
        dialogs->Answer(platform::JoinPath(platform::ProgramFolder(), "Sessions/demo.zrd"));
        commands::LoadRecording();
        ASSERT_EQ(Session.SessionSeconds, 300);
    }
    // Pauses the replay the load started and goes on from `second`, at the
    // normal pace or (Ctrl held) fast.
    static void ReplayFrom(int second, bool fast) {
        FrmMain& f = frmMain();
        if (f.timReplay.Enabled()) ClickOn(f.picReplay.widget());
        Session.ReplayPos = second;
        ClickOn(f.picReplay.widget(), fast ? Qt::ControlModifier : Qt::NoModifier);
        ASSERT_TRUE(f.timReplay.Enabled());
    }
    // Pixels of the history curves of the staged scheme in channel A's panel.
    static int HistoryCurvePixels() {
        const QImage img = panels::Panels().picHisA->Image();
        const QRgb thick = platform::ToQRgb(first_start::kRewardScheme == 1 ? 0x9467AD : 0xE88284);
        const QRgb thin = platform::ToQRgb(first_start::kRewardScheme == 1 ? 0xAA8CB8 : 0xDCABAC);
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y) & 0xFFFFFF;
                n += p == (thick & 0xFFFFFF) || p == (thin & 0xFFFFFF);
            }
        return n;
    }

    std::shared_ptr<fixtures::ScriptedFileDialogs> dialogs;
};

TEST_F(FirstJourney, TheStagedFolderRewardsTheDemoAndDrawsItsHistory) {
    platform::SteppedClock clock;  // nothing here is heard: the whole replay runs on stepped time
    RecordingMidiService& midi = OnlyTheSynthesizer();
    StartUp();
    EXPECT_EQ(Feedback.RewardScheme, first_start::kRewardScheme);
    EXPECT_EQ(Feedback.SoundThreshold, first_start::kSoundThreshold);
    SwitchTheSoundOnWithThePointer();
    ASSERT_TRUE(Feedback.RewardSoundOn);
    EXPECT_EQ(midi.OpenId(), -1);
    EXPECT_EQ(Messages(), std::vector<int>{});

    midi.calls.clear();
    LoadTheDemo();
    ReplayFrom(1, true);
    ASSERT_TRUE(fixtures::StepUntil(clock, [] { return !frmMain().timReplay.Enabled(); }));
    EXPECT_EQ(Session.ReplayPos, 300);

    // Each rewarded second plays its chord, the mean of both channels; the
    // chords differ with the scores, and a fair share reaches the top note.
    int seconds = 0, topNotes = 0, notes = 0;
    for (const auto& m : midi.Sent()) {
        if (m[0] == 176 && m[1] == 123) ++seconds;  // every chord begins with all notes off on channel 0
        if (m[0] == 144 && m[2] > 0) ++notes;
        if (m[0] == 144 && m[1] == 80 && m[2] > 0) ++topNotes;
    }
    const int rewarded = 300 - kFirstRewarded + 1;
    EXPECT_GE(seconds, rewarded);
    EXPECT_GE(notes, rewarded);
    EXPECT_GT(topNotes, rewarded / 5);
    EXPECT_LT(topNotes, rewarded * 4 / 5);
    EXPECT_GT(HistoryCurvePixels(), 100);
    EXPECT_EQ(Messages(), std::vector<int>{});
}

// The same steps on a machine of the project's kind, with the sound
// server of sound_server_test: the replay itself is heard, after the
// switch's test chord has ended. Past the start-up this runs in real time,
// as the server plays: the waits for what the server plays have its bounds
// (kStartLimitMs for the chord and its silence, 30 s for the replay's first
// notes once they are sent), far above what it takes on a busy machine.
TEST_F(FirstJourney, TheDemoReplayIsHeardThroughTheSoundServer) {
    soundserver::Listener listener;
    START_LISTENING_OR_SKIP(listener);
    const soundserver::SoundServer& server = listener.Server();
    soundserver::SinkRecorder& recorder = listener.Recorder();
    platform::midi::SystemMidiOptions options;
    options.sequencer = root + "/no-sequencer";  // the built-in synthesizer only
    auto service =
        std::make_unique<SoundingNotesService>(std::make_unique<platform::midi::SystemMidiService>(options));
    const SoundingNotesService& midi = *service;
    platform::midi::SetMidiService(std::move(service));

    StartUp();
    SwitchTheSoundOnWithThePointer();
    ASSERT_TRUE(Feedback.RewardSoundOn) << server.Log();
    LoadTheDemo();
    FrmMain& f = frmMain();
    if (f.timReplay.Enabled()) ClickOn(f.picReplay.widget());
    // The switch's chord ends before the replay goes on past second 15.
    ASSERT_TRUE(fixtures::WaitFor([] { return !feedback::SoundsOffTimer().Enabled(); }, kStartLimitMs));
    ASSERT_TRUE(fixtures::WaitFor([&] {
        const std::vector<float> frames = recorder.Frames();
        const std::size_t tail = 2 * soundserver::SoundServer::kRate / 5;  // 0.2 s, both channels
        return frames.size() > tail && audio::Peak(frames, frames.size() / 2 - tail / 2) < kHeard;
    }, kStartLimitMs));
    ReplayFrom(kFirstRewarded + 1, false);
    // A rewarded second draws its history before it plays its chord: what
    // the monitor holds from the moment the curve shows is the replay's, not
    // a late stretch of the switch's chord. Then the replay goes on until it
    // sends a chord that sounds (a low score's is silent), a second a tick,
    // as fast as the machine analyses and draws: both are the program's
    // work, with no bound here. The server's bound runs from that chord on.
    ASSERT_TRUE(fixtures::WaitFor([] { return Session.CurrentSecond > kFirstRewarded && HistoryCurvePixels() > 0; }));
    const int drawn = Session.CurrentSecond;
    const std::size_t before = recorder.Frames().size() / 2;
    const int soundingBefore = midi.sounding;
    ASSERT_TRUE(fixtures::WaitFor([&] { return midi.sounding > soundingBefore; }));
    const int sounded = Session.CurrentSecond;
    std::vector<float> frames;
    const bool heard = fixtures::WaitFor([&] {
        frames = recorder.Frames();
        return frames.size() / 2 > before && audio::Peak(frames, before) >= kHeard;
    }, 30000);
    const int last = Session.CurrentSecond;
    ClickOn(f.picReplay.widget());
    recorder.Stop();
    EXPECT_TRUE(heard) << "peak " << audio::Dbfs(audio::Peak(frames, before)) << " dBFS after second " << drawn
                       << " was drawn; the first chord that sounds went out at second " << sounded
                       << ", the replay stood at " << last << " when the wait ended\n"
                       << server.Log();
    EXPECT_GT(HistoryCurvePixels(), 0);
    EXPECT_EQ(Messages(), std::vector<int>{});
}

// German chosen on the settings page while the demo is paused: the status
// line, the captions inside the input traces and the session report's file
// line are in German at once, not at the next second or status message.
TEST_F(FirstJourney, ALanguageChosenMidReplayReachesTheStatusLineTracesAndReportAtOnce) {
    // Stepped time: the replay stands at the second it shows until the click.
    platform::SteppedClock clock;
    OnlyTheSynthesizer();
    StartUp();
    LoadTheDemo();
    ReplayFrom(30, false);
    ASSERT_TRUE(fixtures::StepUntil(clock, [] { return Session.CurrentSecond == 30 && Analysis.LastTraceSecond == 30; }));
    FrmMain& f = frmMain();
    ClickOn(f.picReplay.widget());  // paused at the second it shows
    ASSERT_FALSE(f.timReplay.Enabled());
    const std::string english = shell::LastStatusText();
    const QImage traceBefore = panels::Panels().picIA->Picture();

    HoverOn(f.labMainMenu(2).widget());
    FrmSettings& settings = frmSettings();
    ClickOn(settings.labSetting(1).widget());
    ASSERT_EQ(settings.FrontPage, 8);
    QWidget* german = settings.labLang(2).widget();
    fixtures::PressAndRelease(german, QPoint(4, 4));
    ASSERT_EQ(Session.LanguageIndex, 2);
    ASSERT_NE(session::Txt(464), session::LangTextUtf8(0, 464)) << "the pack's german text 464";
    ASSERT_NE(session::Txt(191), session::LangTextUtf8(0, 191)) << "the pack's german text 191";

    EXPECT_EQ(shell::LastStatusText(), session::Txt(464) + ": " + Session.SessionFilePath);
    EXPECT_NE(shell::LastStatusText(), english);
    EXPECT_EQ(frmReport().labFN.Caption().toStdString(), session::Txt(204) + ": " + Session.SessionFilePath);
    // The trace shows what a fresh drawing at its second in German shows.
    ASSERT_TRUE(fixtures::WaitFor([] { return !panels::PanelDrawingRunning(); }));
    const QImage traceAfter = panels::Panels().picIA->Picture();
    EXPECT_NE(traceAfter, traceBefore);
    Analysis.ForceTraceRedraw = true;
    panels::DrawInputTraceA(panels::Panels().picIAP, 30);
    EXPECT_EQ(panels::Panels().picIA->Picture(), traceAfter);
}

}  // namespace
}  // namespace startup_test
