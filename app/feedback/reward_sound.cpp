#include "app/feedback/reward_sound.h"

#include <array>
#include <cmath>

#include "app/analysis/state.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/midi_out.h"
#include "app/feedback/reward_faces.h"
#include "app/feedback/state.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "platform/forms/timer.h"

namespace feedback {

namespace {

constexpr int kFirstRewardedSecond = 15;
// The channels of the two hemispheres' chords.
constexpr int kLeftChannel = 0, kRightChannel = 1;

struct ChordStep {
    int note;
    int shareOfThreshold;  // per cent of T the score must reach
    double divisor;
    int factor;            // also the velocity's cap
};

constexpr std::array<ChordStep, 5> kChord{{
    {52, 0, 100.0, 40},
    {59, 22, 80.0, 42},
    {66, 42, 80.0, 44},
    {73, 62, 80.0, 46},
    {80, 82, 80.0, 48},
}};

bool StepSounds(std::size_t step, double s, int T) {
    return step == 0 || s >= static_cast<double>(T * kChord[step].shareOfThreshold) / 100.0;
}

int StepVelocity(std::size_t step, double s, int T) {
    const ChordStep& c = kChord[step];
    const double v = std::nearbyint((s / c.divisor) * c.factor * 100.0 / T);
    return v > c.factor ? c.factor : static_cast<int>(v);
}

// A score as the chord takes it: 0..100, and nothing that is no number
// (a NaN would reach the velocity's conversion to int).
double ClampScore(double v) {
    if (!(v >= 0.0)) return 0.0;
    return v > 100.0 ? 100.0 : v;
}

}  // namespace

std::vector<RewardNote> RewardChord(double s, int T) {
    std::vector<RewardNote> notes;
    if (T <= 0) return notes;
    s = ClampScore(s);
    for (std::size_t step = 0; step < kChord.size(); ++step)
        if (StepSounds(step, s, T)) notes.push_back({kChord[step].note, StepVelocity(step, s, T)});
    return notes;
}

int RewardThreshold() {
    // Schemes 4 and 5 always play against the full scale.
    if (Feedback.RewardScheme == 4 || Feedback.RewardScheme == 5) return 100;
    return Feedback.SoundThreshold;
}

void PlayRewardForCurrentFrame() {
    if (!Feedback.RewardSoundOn || !Feedback.MidiOpen || Session.CurrentSecond < kFirstRewardedSecond) return;
    const int scheme = Feedback.RewardScheme;
    if (scheme < 1 || scheme > analysis::kMetricRows) return;
    const int second = Session.CurrentSecond;
    if (second > analysis::kTableSeconds) return;
    // Clamped before the "==" mode takes their mean, so a suite score over
    // 100 counts as 100 there too.
    double a = ClampScore(Analysis.MetricsA(scheme, second));
    double b = ClampScore(Analysis.MetricsB(scheme, second));
    MidiAllNotesOff(0);
    MidiAllNotesOff(1);
    PlayRewardNotes(a, b);
}

void PlayRewardNotes(double& a, double& b) {
    const int T = RewardThreshold();
    if (!Feedback.SeparateLeftRightSound) {
        const double mean = (a + b) / 2.0;
        a = mean;
        b = mean;
    }
    MidiSetPan(kLeftChannel, 10);
    MidiSetPan(kRightChannel, 117);
    // Each note of the left chord goes out before the same step of the right.
    const std::vector<RewardNote> left = RewardChord(a, T);
    const std::vector<RewardNote> right = RewardChord(b, T);
    std::size_t l = 0;
    std::size_t r = 0;
    for (std::size_t step = 0; step < kChord.size(); ++step) {
        const int note = kChord[step].note;
        if (l < left.size() && left[l].note == note) MidiShortMsg(kMidiNoteOn + kLeftChannel, note, left[l++].velocity);
        if (r < right.size() && right[r].note == note)
            MidiShortMsg(kMidiNoteOn + kRightChannel, note, right[r++].velocity);
    }
}

int ChosenMidiDeviceRow() {
    if (Feedback.MidiDeviceIndex < 0) return -1;
    if (!Feedback.MidiDevicesFilled) {
        FillMidiDeviceList(Feedback.MidiDevices);
        Feedback.MidiDevicesFilled = true;
    }
    const auto rows = static_cast<std::int16_t>(Feedback.MidiDevices.size());
    if (Feedback.MidiDeviceIndex < rows) return Feedback.MidiDeviceIndex;
    // The stored row may come from a machine with more devices, or its
    // device is unplugged for now: the built-in synthesizer in row 0 stands
    // in for this run, and the stored row stays for the run that has it.
    return rows > 0 ? 0 : -1;
}

bool OpenChosenMidiDevice() {
    Feedback.MidiOpen = false;
    const int row = ChosenMidiDeviceRow();
    if (row < 0) return false;
    if (!OpenMidiOut(Feedback.MidiDevices[static_cast<std::size_t>(row)].id)) return false;
    MidiSelectProgram(0, 0, Feedback.MidiInstrument);
    MidiSelectProgram(1, 0, Feedback.MidiInstrument);
    Feedback.MidiOpen = true;
    return true;
}

void OpenMidiDevice() {
    Feedback.MidiOpen = false;
    if (Feedback.MidiDeviceIndex < 0) return;
    CloseMidiOut();
    if (ChosenMidiDeviceRow() < 0) {
        session::ShowMessage(session::kMsgDeviceNotAvailable, session::MsgOk);
        return;
    }
    OpenChosenMidiDevice();
}

void ChooseSchemeToToggle(int scheme) {
    if (Feedback.RewardSoundOn && Feedback.RewardScheme == scheme) return;
    Feedback.RewardSoundOn = false;
    Feedback.RewardScheme = static_cast<std::int16_t>(scheme);
}

void ToggleRewardSound() {
    if (Feedback.RewardSoundOn) {
        SilenceRewardNotes();
        PaintSoundButtonFace(2);
        Feedback.RewardSoundOn = false;
        return;
    }
    OpenMidiDevice();
    if (Feedback.MidiOpen) {
        Feedback.RewardSoundOn = true;
        double a = 50.0;
        double b = 50.0;
        PlayRewardNotes(a, b);
        StartSoundsOffTimer();
        PaintSoundButtonFace(4);
    } else {
        session::ShowMessage(session::kMsgSoundNotSwitchedOn, session::MsgOk);
        PaintSoundButtonFace(2);
    }
}

void ToggleSoundLR() {
    Feedback.SeparateLeftRightSound = !Feedback.SeparateLeftRightSound;
    SetSoundLRCaption(SoundLRCaption());
}

std::string SoundLRCaption() {
    return session::Txt(session::kTxtLeft) + (Feedback.SeparateLeftRightSound ? "<>" : "==") + session::Txt(session::kTxtRight);
}

void ShowRewardScheme(int scheme) {
    struct Captions {
        int measure;     // text of the measure's name
        int kind;        // 455 golden mean, 456 octave; 0 none
        int hemisphere;  // text over the history panels
    };
    static constexpr std::array<Captions, 10> kSchemes{{
        {0, 0, 0},
        {451, 0, 457},
        {452, 455, 458},
        {453, 455, 459},
        {454, 455, 460},
        {452, 456, 458},
        {453, 456, 459},
        {454, 456, 460},
        {479, 455, 479},
        {479, 456, 479},
    }};
    if (scheme < 1 || scheme > 9) return;
    const Captions& c = kSchemes[static_cast<std::size_t>(scheme)];
    std::string caption = std::to_string(scheme) + " - " + session::Txt(c.measure);
    if (c.kind) caption += ", " + session::Txt(c.kind);
    SetRewardSchemeCaption(caption);
    const std::string hemisphere = session::Txt(c.hemisphere);
    SetHemisphereCaptions("LEFT HEMISPHERE - " + hemisphere, "RIGHT HEMISPHERE - " + hemisphere);
}

void SilenceRewardNotes() {
    MidiAllNotesOff(0);
    MidiAllNotesOff(1);
}

platform::Timer& SoundsOffTimer() { return frmSettings().timSoundsOff; }

void StartSoundsOffTimer() {
    platform::Timer& t = SoundsOffTimer();
    t.SetEnabled(false);
    t.SetEnabled(true);
}

void timSoundsOff_Timer() {
    SoundsOffTimer().SetEnabled(false);
    MidiAllNotesOff(0);
    MidiAllNotesOff(1);
}

}  // namespace feedback
