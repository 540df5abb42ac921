/*
 * Tests the reward sound against a recording device service, comparing each sent message as a
 * status, data, data triple in send order. RewardChord turns a score and a threshold into notes
 * with velocities; PlayRewardNotes sends the two pans and then that chord on both channels;
 * PlayRewardForCurrentFrame reads the current second's metrics from the analysis tables and plays
 * them. ToggleRewardSound opens the chosen device row, selects the instrument on both channels,
 * plays a test chord and arms a one-shot timer that silences it. Device failures leave sound off
 * and show message boxes.
 */
#include <cmath>
#include <limits>

#include "feedback_env.h"

using fixtures::RecordingMidiService;

namespace {
// Controller 10 is pan: the first channel (status 176) goes to the left, the second (177) to the
// right.
const Msgs kPans = {{176, 10, 10}, {177, 10, 117}};
// Controllers 120 and 123 are all-sound-off and all-notes-off, sent to each channel.
const Msgs kSilence = {{176, 120, 0}, {176, 123, 0}, {177, 120, 0}, {177, 123, 0}};

// Joins message lists in order, so an expected sequence reads as its stages: silence, pans, chord.
Msgs Cat(std::initializer_list<Msgs> parts) {
    Msgs out;
    for (const Msgs& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}
}  // namespace

// The cases show the score scaled to 100 x s / T before the curve: 16.4 against 20 plays as 82 and
// gives the same chord as 82 against 100. The first velocity is 0.4 times that, rounded half to
// even, so 6.25 gives 2.5 and then 2. A further step joins at 22 % of T and the fifth at 82 %. T
// of 0 gives no notes, while NaN and negatives still send the first note at velocity 0.
TEST(RewardChord, NotesAndVelocitiesFollowTheScoreAgainstTheThreshold) {
    using N = std::vector<std::pair<int, int>>;
    struct Case {
        double s;
        int T;
        N notes;
    } cases[] = {
        {50, 100, {{52, 20}, {59, 26}, {66, 28}}},                      // 27.5 rounds to the even 28
        {90, 100, {{52, 36}, {59, 42}, {66, 44}, {73, 46}, {80, 48}}},  // 47, 49.5, 51.75, 54 capped
        {11, 50, {{52, 9}, {59, 12}}},                                  // 11 reaches 50 x 22 / 100; 11.55
        {10.9, 50, {{52, 9}}},
        {0, 100, {{52, 0}}},                                            // the first note always goes out
        {6.25, 100, {{52, 2}}},                                         // 2.5 rounds to the even 2
        {100, 20, {{52, 40}, {59, 42}, {66, 44}, {73, 46}, {80, 48}}},  // every cap
        {16.4, 20, {{52, 33}, {59, 42}, {66, 44}, {73, 46}, {80, 48}}},
        {82, 100, {{52, 33}, {59, 42}, {66, 44}, {73, 46}, {80, 48}}},  // 82 reaches the last step exactly
        {81.9, 100, {{52, 33}, {59, 42}, {66, 44}, {73, 46}}},
        {50, 0, {}},
        {std::numeric_limits<double>::quiet_NaN(), 100, {{52, 0}}},  // no number plays as 0
        {-5, 100, {{52, 0}}},
        {130, 100, {{52, 40}, {59, 42}, {66, 44}, {73, 46}, {80, 48}}},  // as 100
    };
    for (const Case& c : cases) {
        N notes;
        // Only note and velocity are compared, and in the order RewardChord returns them.
        for (const feedback::RewardNote& n : feedback::RewardChord(c.s, c.T)) notes.emplace_back(n.note, n.velocity);
        EXPECT_EQ(notes, c.notes) << "s " << c.s << " T " << c.T;
    }
}

// Per step, channel A's note on 144 goes out before channel B's on 145. Once the shorter chord
// ends, the longer one's remaining steps follow alone, like B's 73 and 80 in the first case. In
// the == mode both channels play the mean, 0 and 100 giving 50.
TEST_F(FeedbackTest, RewardNotesInterleaveTheChannelsAfterThePans) {
    struct Case {
        const char* name;
        bool separate;
        int scheme, threshold;
        double a, b;
        double aAfter, bAfter;
        Msgs sent;
    } cases[] = {
        {"<> each its own", true, 1, 100, 50, 90, 50, 90,
         Cat({kPans,
              {{144, 52, 20}, {145, 52, 36}, {144, 59, 26}, {145, 59, 42}, {144, 66, 28}, {145, 66, 44},
               {145, 73, 46}, {145, 80, 48}}})},
        {"== the mean on both", false, 1, 100, 0, 100, 50, 50,
         Cat({kPans, {{144, 52, 20}, {145, 52, 20}, {144, 59, 26}, {145, 59, 26}, {144, 66, 28}, {145, 66, 28}}})},
        {"scheme 4 plays against 100", true, 4, 50, 50, 50, 50, 50,
         Cat({kPans, {{144, 52, 20}, {145, 52, 20}, {144, 59, 26}, {145, 59, 26}, {144, 66, 28}, {145, 66, 28}}})},
        {"scheme 5 plays against 100", true, 5, 20, 10, 10, 10, 10, Cat({kPans, {{144, 52, 4}, {145, 52, 4}}})},
        {"scheme 7 plays against the threshold", true, 7, 20, 10, 10, 10, 10,
         Cat({kPans, {{144, 52, 20}, {145, 52, 20}, {144, 59, 26}, {145, 59, 26}, {144, 66, 28}, {145, 66, 28}}})},
        {"no threshold: pans only", true, 1, 0, 50, 50, 50, 50, kPans},
    };
    OpenQuietly(-1);
    for (const Case& c : cases) {
        // Cleared per case so Sent() holds only this case's messages.
        fake->calls.clear();
        Feedback.SeparateLeftRightSound = c.separate;
        Feedback.RewardScheme = static_cast<std::int16_t>(c.scheme);
        Feedback.SoundThreshold = static_cast<std::int16_t>(c.threshold);
        double a = c.a, b = c.b;
        feedback::PlayRewardNotes(a, b);
        EXPECT_EQ(fake->Sent(), c.sent) << c.name;
        // a and b are written back: the == mode leaves the mean in both, the <> mode leaves them
        // as they were.
        EXPECT_EQ(a, c.aAfter) << c.name;
        EXPECT_EQ(b, c.bAfter) << c.name;
    }
}

// Nothing plays before second 15, with sound off or no open device, with a scheme outside 1..9, or
// past the tables. Otherwise the earlier notes are silenced first. Suite scores above 100 play as
// 100, and NaN or negatives play as 0.
TEST_F(FeedbackTest, RewardStepPlaysFromSecondFifteenWhileTheSoundIsOnAndTheDeviceOpen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Msgs chord50 = {{144, 52, 20}, {145, 52, 20}, {144, 59, 26}, {145, 59, 26}, {144, 66, 28}, {145, 66, 28}};
    const Msgs chord100 = {{144, 52, 40}, {145, 52, 40}, {144, 59, 42}, {145, 59, 42}, {144, 66, 44},
                           {145, 66, 44}, {144, 73, 46}, {145, 73, 46}, {144, 80, 48}, {145, 80, 48}};
    const Msgs chord0 = {{144, 52, 0}, {145, 52, 0}};
    struct Case {
        const char* name;
        int second;
        bool soundOn, midiOpen;
        int scheme;
        float a, b;
        Msgs sent;
    } cases[] = {
        {"second 14", 14, true, true, 1, 50, 50, {}},
        {"second 15", 15, true, true, 1, 50, 50, Cat({kSilence, kPans, chord50})},
        {"sound off", 20, false, true, 1, 50, 50, {}},
        {"device not set up", 20, true, false, 1, 50, 50, {}},
        {"no scheme chosen", 20, true, true, 0, 50, 50, {}},
        {"scheme past the rows", 20, true, true, 10, 50, 50, {}},
        {"suite score 125 plays as 100", 20, true, true, 8, 125, 125, Cat({kSilence, kPans, chord100})},
        {"negative and NaN play as 0", 20, true, true, 9, -3, nan, Cat({kSilence, kPans, chord0})},
        {"past the tables", analysis::kTableSeconds + 1, true, true, 1, 50, 50, {}},
    };
    OpenQuietly(-1);
    Feedback.SeparateLeftRightSound = true;
    Feedback.SoundThreshold = 100;
    for (const Case& c : cases) {
        fake->calls.clear();
        Feedback.RewardSoundOn = c.soundOn;
        Feedback.MidiOpen = c.midiOpen;
        Feedback.RewardScheme = static_cast<std::int16_t>(c.scheme);
        Session.CurrentSecond = c.second;
        // Out-of-range schemes and seconds still write a real table cell, so these cases fail only
        // on their own condition.
        const int row = c.scheme >= 1 && c.scheme <= 9 ? c.scheme : 1;
        const int second = c.second <= analysis::kTableSeconds ? c.second : 1;
        Analysis.MetricsA(row, second) = c.a;
        Analysis.MetricsB(row, second) = c.b;
        feedback::PlayRewardForCurrentFrame();
        EXPECT_EQ(fake->Sent(), c.sent) << c.name;
        // Reset so the next case does not read this case's score from the same cell.
        Analysis.MetricsA(row, second) = 0;
        Analysis.MetricsB(row, second) = 0;
    }
    EXPECT_TRUE(Boxes().empty());
}

// Controller 0 comes before each program change (192, 193), so both channels get instrument 73.
// The test chord is the score-50 chord against threshold 100.
TEST_F(FeedbackTest, SwitchingOnOpensTheChosenRowSetsUpBothChannelsAndPlaysTheTestChord) {
    Feedback.MidiDeviceIndex = 2;  // the third row: port B, identifier 1
    Feedback.MidiInstrument = 73;
    Feedback.SoundThreshold = 100;
    Feedback.RewardScheme = 1;
    feedback::ToggleRewardSound();
    EXPECT_TRUE(Feedback.RewardSoundOn);
    EXPECT_TRUE(Feedback.MidiOpen);
    EXPECT_EQ(fake->OpenId(), 1);
    EXPECT_EQ(fake->Sent(), Cat({{{176, 0, 0}, {192, 73, 0}, {177, 0, 0}, {193, 73, 0}}, kPans,
                                 {{144, 52, 20}, {145, 52, 20}, {144, 59, 26}, {145, 59, 26}, {144, 66, 28},
                                  {145, 66, 28}}}));
    // A one-shot of 2500 ms ends the test chord; button cell 4 shows sound on, cell 2 sound off.
    EXPECT_TRUE(feedback::SoundsOffTimer().Enabled());
    EXPECT_EQ(feedback::SoundsOffTimer().Interval(), 2500);
    EXPECT_EQ(SoundButtonCell(), 4);
    EXPECT_TRUE(Boxes().empty());

    // The one-shot ends the test chord and stops.
    fake->calls.clear();
    // Tick sends the silence and disables the timer, so it fires once.
    feedback::SoundsOffTimer().Tick();
    EXPECT_EQ(fake->Sent(), kSilence);
    EXPECT_FALSE(feedback::SoundsOffTimer().Enabled());

    // Switching off silences at once and keeps the device.
    fake->calls.clear();
    feedback::ToggleRewardSound();
    EXPECT_FALSE(Feedback.RewardSoundOn);
    EXPECT_TRUE(Feedback.MidiOpen);
    EXPECT_TRUE(fake->IsOpen());
    EXPECT_EQ(fake->Sent(), kSilence);
    EXPECT_EQ(SoundButtonCell(), 2);
}

// Each failure leaves sound and device closed, no timer running, and only the expected boxes.
TEST_F(FeedbackTest, SwitchingOnFailsCleanlyWhenTheDeviceCannotBeUsed) {
    using D = RecordingMidiService::Device;
    struct Case {
        const char* name;
        std::vector<D> devices;
        std::int16_t index;
        std::vector<std::string> boxes;
    } cases[] = {
        {"refused open", {{-1, "Synth", false, true}}, 0, {"Synth refused", "261"}},
        {"no devices at all", {{-1, "Synth", true}}, 0, {"260", "261"}},
        {"negative row", {{-1, "Synth"}}, -1, {"261"}},
    };
    for (const Case& c : cases) {
        // Each case's sound and devices from nothing; the settings window
        // whose switch the toggle paints stays.
        Feedback = FeedbackState{};
        fake->devices = c.devices;
        fake->openError = "Synth refused";
        Feedback.MidiDeviceIndex = c.index;
        session::RecordedMessages().clear();
        // Cell 3 is painted first, so seeing cell 2 afterwards proves the failed toggle repainted
        // the button.
        platform::PaintSpriteTile(frmSettings().picBFOnOff, frmSettings().picBFOnOffSrc, 3);
        feedback::ToggleRewardSound();
        EXPECT_FALSE(Feedback.RewardSoundOn) << c.name;
        EXPECT_FALSE(Feedback.MidiOpen) << c.name;
        EXPECT_FALSE(fake->IsOpen()) << c.name;
        EXPECT_EQ(Boxes(), c.boxes) << c.name;
        EXPECT_EQ(SoundButtonCell(), 2) << c.name;
        EXPECT_FALSE(feedback::SoundsOffTimer().Enabled()) << c.name;
    }
}

// The row stays stored: the device it names may be back at the next start.
TEST_F(FeedbackTest, AStoredRowBeyondTheListFallsBackToTheFirstRowForThisRun) {
    // Row 2 is beyond a one-device list, so this run opens row 0 while the stored index stays 2.
    fake->devices = {{-1, "Synth"}};
    Feedback.MidiDevicesFilled = false;  // this machine's list is read afresh
    Feedback.MidiDeviceIndex = 2;  // the stored default
    feedback::OpenMidiDevice();
    EXPECT_TRUE(Feedback.MidiOpen);
    EXPECT_EQ(feedback::ChosenMidiDeviceRow(), 0);
    EXPECT_EQ(Feedback.MidiDeviceIndex, 2);
    EXPECT_EQ(fake->OpenId(), -1);
    EXPECT_TRUE(Boxes().empty());
}

// After a successful open, a failed OpenMidiOut clears MidiOpen. The reward step then sends no
// message and shows no box.
TEST_F(FeedbackTest, AFailedReopenLeavesTheRewardStepSilent) {
    fake->devices[2].openFails = true;
    Feedback.MidiDeviceIndex = 0;
    Feedback.RewardScheme = 1;
    Feedback.SoundThreshold = 50;
    feedback::ToggleRewardSound();
    ASSERT_TRUE(Feedback.MidiOpen);
    // A row of the sound page that does not open.
    EXPECT_FALSE(feedback::OpenMidiOut(1));
    EXPECT_FALSE(Feedback.MidiOpen);
    session::RecordedMessages().clear();
    fake->calls.clear();
    Session.CurrentSecond = 30;
    feedback::PlayRewardForCurrentFrame();
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_TRUE(Boxes().empty());
}

// Every text entry is set to "t" plus its number, so each caption shows which entries it was built
// from. Schemes 8 and 9 use entry 479, and any scheme outside 1..9 gets scheme 9's caption.
TEST_F(FeedbackTest, SchemeAndModeCaptionsComeFromTheCurrentLanguage) {
    for (int n : {210, 211, 451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 479})
        Session.LangText.set(Session.LanguageIndex, n, "t" + std::to_string(n));
    struct Case {
        int scheme;
        const char* setting;
        const char* hemisphere;
    } cases[] = {
        {1, "1 - t451", "t457"},       {2, "2 - t452, t455", "t458"}, {3, "3 - t453, t455", "t459"},
        {4, "4 - t454, t455", "t460"}, {5, "5 - t452, t456", "t458"}, {6, "6 - t453, t456", "t459"},
        {7, "7 - t454, t456", "t460"}, {8, "8 - t479, t455", "t479"}, {9, "9 - t479, t456", "t479"},
    };
    for (const Case& c : cases) {
        feedback::ShowRewardScheme(c.scheme);
        EXPECT_EQ(frmSettings().labSetting(8).Caption().toStdString(), c.setting);
        EXPECT_EQ(HistoryCaption(4), std::string("LEFT HEMISPHERE - ") + c.hemisphere);
        EXPECT_EQ(HistoryCaption(5), std::string("RIGHT HEMISPHERE - ") + c.hemisphere);
    }
    for (int outside : {0, 10, -1}) {
        feedback::ShowRewardScheme(outside);
        EXPECT_EQ(frmSettings().labSetting(8).Caption().toStdString(), "9 - t479, t456");
    }

    // Each call flips the mode; the caption joins entries 210 and 211 with <> for separate
    // channels and == for the mean.
    feedback::ToggleSoundLR();
    EXPECT_TRUE(Feedback.SeparateLeftRightSound);
    EXPECT_EQ(frmSettings().labLR.Caption(), QStringLiteral("t210<>t211"));
    feedback::ToggleSoundLR();
    EXPECT_FALSE(Feedback.SeparateLeftRightSound);
    EXPECT_EQ(frmSettings().labLR.Caption(), QStringLiteral("t210==t211"));
    // The entries are emptied again so later tests see the texts as before.
    for (int n : {210, 211, 451, 452, 453, 454, 455, 456, 457, 458, 459, 460, 479})
        Session.LangText.set(Session.LanguageIndex, n, "");
}

// SilenceRewardNotes and CloseMidiOut each send the full silence, and only after the second is the
// device closed.
TEST_F(FeedbackTest, ExitSilencesAndClosesTheDevice) {
    OpenQuietly(0);
    feedback::SilenceRewardNotes();
    feedback::CloseMidiOut();
    EXPECT_EQ(fake->Sent(), Cat({kSilence, kSilence}));
    EXPECT_FALSE(fake->IsOpen());
}
