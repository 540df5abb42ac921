// The per-second spectra: which samples enter, where a sine lands, the kept
// frequency range, the averaged ring and the skip rule.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "analysis_fixture.h"
#include "app/analysis/recording_analysis.h"
#include "app/analysis/spectrum.h"
#include "platform/errors.h"

namespace {

// Writes amplitude · sin(2π f t) (+ offset) into the samples of channel A or B.
void fillSine(std::vector<float>& samples, double hz, double amplitude, double offset = 0.0) {
    for (int n = 1; n <= session::kSampleCapacity; ++n)
        samples[n] = static_cast<float>(offset + amplitude * std::sin(2.0 * std::numbers::pi * hz * n / 128.0));
}

void spectrumA(int second) {
    Session.CurrentSecond = second;
    analysis::ComputeSpectrumA();
}

class Spectrum : public AnalysisTest {};

}  // namespace

TEST_F(Spectrum, SineAtHalfHertzStepsLandsInItsBin) {
    // A sine of k·0.5 Hz makes k whole cycles in the 256 samples of two
    // seconds, so it lands in transform bin k, ring bin k + 1, with the
    // magnitude 256/2 · amplitude. 25 µV rms (amplitude 25·√2) gives
    // 25·√2·128 ≈ 4525.48, the size the panel's "25µVrms" marker stands for.
    struct Case {
        int k;
        double amplitude;
    };
    const Case cases[] = {{2, 1.0}, {20, 1.0}, {20, 25.0 * std::sqrt(2.0)}, {83, 10.0}, {120, 3.0}};
    for (const Case& c : cases) {
        // Each case's spectrum from empty rings; the session's buffers are
        // filled anew.
        Analysis = AnalysisState();
        fillSine(Session.SampleA, c.k * 0.5, c.amplitude);
        spectrumA(7);
        const int slot = Analysis.SpectrumRingSlotA;
        const double expected = 128.0 * c.amplitude;
        for (int bin = 1; bin <= analysis::kSpectrumBins; ++bin) {
            const float m = Analysis.RawSpectrumRingA(slot, bin);
            if (bin == c.k + 1)
                EXPECT_NEAR(m, expected, 2e-5 * expected) << "k " << c.k << " bin " << bin;
            else
                EXPECT_LT(m, 1e-4 * expected) << "k " << c.k << " bin " << bin;
        }
    }
}

TEST_F(Spectrum, InputIsTheTwoSecondsEndingAtTheSecond) {
    for (int n = 1; n <= 2000; ++n) Session.SampleA[n] = static_cast<float>(n);
    spectrumA(5);
    // Samples 128·5 − 255 = 385 .. 640, oldest first, no window.
    for (int e = 1; e <= 256; ++e) ASSERT_EQ(Analysis.FftRealIn[e], static_cast<float>(384 + e)) << e;
    for (int e = 1; e <= 256; ++e) ASSERT_EQ(Analysis.FftImagIn[e], 0.0f);
}

TEST_F(Spectrum, FirstSecondsTakeSilenceBeforeTheRecordingAndNothingOfTheOtherChannel) {
    for (int n = 1; n <= 1000; ++n) {
        Session.SampleA[n] = 1000.0f + n;
        Session.SampleB[n] = 0.0f;
    }
    // Channel A at second 2 fills every entry with its samples 1..256.
    spectrumA(2);
    EXPECT_EQ(Analysis.FftRealIn[1], 1001.0f);
    // Channel B at second 1: the 128 entries before the recording are 0 and
    // sample 1 enters too, so B's spectrum is that of its own silent samples.
    Session.CurrentSecond = 1;
    analysis::ComputeSpectrumB();
    for (int e = 1; e <= 256; ++e) ASSERT_EQ(Analysis.FftRealIn[e], 0.0f) << e;
    for (int bin = 1; bin <= analysis::kSpectrumBins; ++bin)
        ASSERT_EQ(Analysis.RawSpectrumRingB(Analysis.SpectrumRingSlotB, bin), 0.0f) << bin;

    // Channel A at second 1: entries 1..128 silent, 129..256 samples 1..128.
    Analysis.ForceSpectrumRecompute = true;
    spectrumA(1);
    EXPECT_EQ(Analysis.FftRealIn[128], 0.0f);
    EXPECT_EQ(Analysis.FftRealIn[129], 1001.0f);
    EXPECT_EQ(Analysis.FftRealIn[256], 1128.0f);
}

TEST_F(Spectrum, BinsOutsideTheRangeAreZero) {
    // A 0 Hz offset and sines at 0.5 Hz (bin 2), 61 Hz (bin 123) and 63.5 Hz
    // (bin 128) only reach the ring when the range takes them in:
    // GcRangeLowBin < bin <= GcRangeHighBin + 1.
    for (int n = 1; n <= 4000; ++n) {
        const double t = n / 128.0;
        Session.SampleA[n] = static_cast<float>(50.0 + 10.0 * std::sin(2 * std::numbers::pi * 0.5 * t) +
                                                10.0 * std::sin(2 * std::numbers::pi * 61.0 * t) +
                                                10.0 * std::sin(2 * std::numbers::pi * 63.5 * t) +
                                                10.0 * std::sin(2 * std::numbers::pi * 10.0 * t));
    }
    spectrumA(10);  // start-up range 2..120: bins 3..121, 1 Hz to 60 Hz
    for (int bin : {1, 2, 122, 123, 127, 128}) {
        EXPECT_EQ(Analysis.RawSpectrumRingA(2, bin), 0.0f) << bin;
        EXPECT_EQ(Analysis.AvgSpectrumRingA(2, bin), 0.0f) << bin;
    }
    EXPECT_NEAR(Analysis.RawSpectrumRingA(2, 21), 1280.0f, 0.1f);

    Analysis.GcRangeLowBin = 0;
    Analysis.GcRangeHighBin = 127;
    Analysis.ForceSpectrumRecompute = true;
    spectrumA(10);  // everything from bin 1 (0 Hz) up to bin 128
    EXPECT_NEAR(Analysis.RawSpectrumRingA(3, 1), 256.0f * 50.0f, 1.0f);
    EXPECT_NEAR(Analysis.RawSpectrumRingA(3, 2), 1280.0f, 0.1f);
    EXPECT_NEAR(Analysis.RawSpectrumRingA(3, 123), 1280.0f, 0.1f);
    EXPECT_NEAR(Analysis.RawSpectrumRingA(3, 128), 1280.0f, 0.1f);
}

TEST_F(Spectrum, AveragedRingFollowsTheChain) {
    // Every second has its own level, so each raw spectrum differs.
    for (int n = 1; n <= 3000; ++n) Session.SampleA[n] = static_cast<float>((n / 128 + 1) * std::sin(n * 0.7));
    auto raw = [](int slot, int bin) { return Analysis.RawSpectrumRingA(slot, bin); };
    auto avg = [](int slot, int bin) { return Analysis.AvgSpectrumRingA(slot, bin); };

    spectrumA(5);  // the first computation since start-up, a jump from 0: newest alone
    ASSERT_EQ(Analysis.SpectrumRingSlotA, 2);
    EXPECT_EQ(Analysis.SpectrumAvgCountA, 1);
    for (int b = 3; b <= 121; ++b) ASSERT_EQ(avg(2, b), raw(2, b));

    spectrumA(6);  // next second: the mean of the two newest
    ASSERT_EQ(Analysis.SpectrumRingSlotA, 3);
    EXPECT_EQ(Analysis.SpectrumAvgCountA, 2);
    for (int b = 3; b <= 121; ++b) ASSERT_EQ(avg(3, b), (raw(3, b) + raw(2, b)) / 2.0f) << b;

    spectrumA(5);  // a step back counts as consecutive; the count stays at 2
    EXPECT_EQ(Analysis.SpectrumAvgCountA, 2);
    for (int b = 3; b <= 121; ++b) ASSERT_EQ(avg(4, b), (raw(4, b) + raw(3, b)) / 2.0f) << b;
    for (int b = 3; b <= 121; ++b) ASSERT_EQ(raw(4, b), raw(2, b)) << b;

    spectrumA(9);  // a jump: the newest alone again
    EXPECT_EQ(Analysis.SpectrumAvgCountA, 1);
    for (int b = 3; b <= 121; ++b) ASSERT_EQ(avg(5, b), raw(5, b));
    EXPECT_EQ(Analysis.SpectrumLastSecondA, 9);
}

TEST_F(Spectrum, SameSecondIsSkippedUnlessForced) {
    fillSine(Session.SampleA, 10.0, 1.0);
    spectrumA(4);
    const float before = Analysis.RawSpectrumRingA(2, 21);
    Session.SampleA[512] = 5000.0f;  // would change the spectrum if it were computed
    spectrumA(4);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 2);
    EXPECT_EQ(Analysis.RawSpectrumRingA(2, 21), before);
    EXPECT_EQ(Analysis.RawSpectrumRingA(3, 21), 0.0f);

    // Forced: a new slot, counted as a jump, and the flag is used up.
    Analysis.ForceSpectrumRecompute = true;
    spectrumA(4);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 3);
    EXPECT_FALSE(Analysis.ForceSpectrumRecompute);
    EXPECT_EQ(Analysis.SpectrumAvgCountA, 1);
    EXPECT_NE(Analysis.RawSpectrumRingA(3, 21), before);
    for (int b = 1; b <= 128; ++b) ASSERT_EQ(Analysis.AvgSpectrumRingA(3, b), Analysis.RawSpectrumRingA(3, b));

    // RecomputeOnly keeps computing while it is set.
    Analysis.RecomputeOnly = true;
    spectrumA(4);
    spectrumA(4);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 5);
}

TEST_F(Spectrum, TwentyFirstComputationWritesTheSlotOfTheFirst) {
    fillSine(Session.SampleA, 3.0, 1.0);
    for (int s = 1; s <= 20; ++s) spectrumA(s);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 1);  // 2, 3, ..., 20, 1
    spectrumA(21);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 2);
    EXPECT_EQ(Analysis.SpectrumRingSlotB, 1);  // channel B untouched
}

TEST_F(Spectrum, SecondPastTheSampleBuffersIsAnError) {
    spectrumA(3601);  // 3601 · 128 = 460928 fits
    Session.CurrentSecond = 3602;
    try {
        analysis::ComputeSpectrumA();
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::ErrInvalidValue);
    }
}

TEST_F(Spectrum, FirstSpectrumAfterALoadIsTheNewRecordingsOwn) {
    // The previous recording was replayed up to second 2 (memory: second 2,
    // two seconds averaged); the load clears the rings and puts the slots
    // back to 1. Without the reset the first tick's second 1 would count as
    // consecutive and be averaged with the cleared slot 1 (halved); with
    // last second 1 it would be skipped altogether.
    fillSine(Session.SampleA, 10.0, 1.0);
    spectrumA(1);
    spectrumA(2);
    Analysis.RawSpectrumRingA.clear();
    Analysis.AvgSpectrumRingA.clear();
    analysis::ResetAnalysisForLoad();
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 1);

    spectrumA(1);
    EXPECT_EQ(Analysis.SpectrumRingSlotA, 2);
    EXPECT_EQ(Analysis.SpectrumAvgCountA, 1);
    EXPECT_GT(Analysis.RawSpectrumRingA(2, 21), 60.0f);
    for (int b = 1; b <= 128; ++b) ASSERT_EQ(Analysis.AvgSpectrumRingA(2, b), Analysis.RawSpectrumRingA(2, b));
}
