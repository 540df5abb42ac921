// Empirical-suite scoring against hand-made seconds. The templates are raised
// sines over 1.2 periods, 805 * sin(i * W / n + P) + 805 with W = 2.4 * pi
// (7.53982236), P = 4.084070445, n = 31 (Phi, positions 67..98) or 28
// (octave, positions 45..73); position i is compared with column i + 1. The
// score is round(125 * (1 - sum|x - t| / sum t)), at least 0.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/evaluation/suite_results.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "fixtures/program_test.h"
#include "platform/errors.h"

namespace {

constexpr int kSecond = 7;

class SuiteScoringTest : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        analysis::BuildSuiteTemplates();
    }

    // Fills the vector columns of second kSecond of both channels.
    static void FillColumns(const std::function<int(int column)>& valueA,
                            const std::function<int(int column)>& valueB) {
        for (int c = 1; c <= session::kVectorColumns; ++c) {
            Session.BlockSpectraA(kSecond, c) = static_cast<std::int16_t>(valueA(c));
            Session.BlockSpectraB(kSecond, c) = static_cast<std::int16_t>(valueB(c));
        }
    }
    static void Fill(const std::function<int(int column)>& value) { FillColumns(value, value); }

    static void Score() {
        Session.CurrentSecond = kSecond;
        analysis::ScoreSuiteFrame();
    }
    static float PhiA() { return Analysis.MetricsA(analysis::SuitePhiScore, kSecond); }
    static float PhiB() { return Analysis.MetricsB(analysis::SuitePhiScore, kSecond); }
    static float OctaveA() { return Analysis.MetricsA(analysis::SuiteOctaveScore, kSecond); }
    static float OctaveB() { return Analysis.MetricsB(analysis::SuiteOctaveScore, kSecond); }

    // The template value that column c is compared with, or -1 outside it.
    static double PhiAt(int column) {
        return column >= 68 && column <= 99 ? Analysis.PhiTemplate[static_cast<std::size_t>(column - 1)] : -1;
    }
    static double OctaveAt(int column) {
        return column >= 46 && column <= 74 ? Analysis.OctaveTemplate[static_cast<std::size_t>(column - 1)] : -1;
    }
};

TEST_F(SuiteScoringTest, TemplateValues) {
    const double phi[] = {153.741, 58.957,   8.089,    4.130,    47.315,   135.101,  262.320, 421.485,
                          603.225, 796.842,  990.940,  1174.092, 1335.518, 1465.715, 1557.018, 1604.055,
                          1604.055, 1557.018, 1465.715, 1335.518, 1174.092, 990.940, 796.842, 603.225,
                          421.485, 262.320,  135.101,  47.315,   4.130,    8.089,    58.957,   153.741};
    const double octave[] = {153.741, 51.331,   3.241,    12.937,   79.720,   198.777,  361.528,  556.241,
                             768.884, 984.129,  1186.464, 1361.305, 1496.051, 1580.990, 1610.000, 1580.990,
                             1496.051, 1361.305, 1186.464, 984.129, 768.884,  556.241,  361.528,  198.777,
                             79.720,  12.937,   3.241,    51.331,   153.741};
    double phiSum = 0, octaveSum = 0;
    for (int i = 67; i <= 98; ++i) {
        EXPECT_NEAR(Analysis.PhiTemplate[static_cast<std::size_t>(i)], phi[i - 67], 5e-4) << "Phi " << i;
        phiSum += Analysis.PhiTemplate[static_cast<std::size_t>(i)];
    }
    for (int i = 45; i <= 73; ++i) {
        EXPECT_NEAR(Analysis.OctaveTemplate[static_cast<std::size_t>(i)], octave[i - 45], 5e-4) << "octave " << i;
        octaveSum += Analysis.OctaveTemplate[static_cast<std::size_t>(i)];
    }
    EXPECT_NEAR(phiSum, 21237.085, 5e-3);
    EXPECT_NEAR(octaveSum, 19200.681, 5e-3);
    // The two peak positions agree to the display precision (the constants are
    // rounded, so not to the last bit).
    EXPECT_NEAR(Analysis.PhiTemplate[82], Analysis.PhiTemplate[83], 1e-5);
}

// Seconds worked out by hand from the sums of the two regions
// (Phi 21237.085, octave 19200.681):
//  - zeros: 125 * (1 - 1) = 0
//  - each template rounded to whole numbers: 124.963 / 124.959 -> 125
//  - constant 805: 20.747 -> 21 (Phi), 20.251 -> 20 (octave)
//  - constant 1000: 11 / 11
//  - the templates halved and rounded: 62.509 -> 63 (Phi), 62.491 -> 62 (octave)
//  - the templates doubled: -125 -> 0
//  - constant -100: -18.8 -> 0
TEST_F(SuiteScoringTest, ScoresOfHandMadeSeconds) {
    struct Case {
        const char* name;
        std::function<int(int)> value;
        float phi;
        float octave;
    };
    auto fromTemplates = [](double factor) {
        return [factor](int c) {
            double t = PhiAt(c) >= 0 ? PhiAt(c) : OctaveAt(c);
            return t >= 0 ? static_cast<int>(std::nearbyint(t * factor)) : 0;
        };
    };
    const Case cases[] = {
        {"zeros", [](int) { return 0; }, 0, 0},
        {"constant 805", [](int) { return 805; }, 21, 20},
        {"constant 1000", [](int) { return 1000; }, 11, 11},
        {"constant -100", [](int) { return -100; }, 0, 0},
        {"doubled", fromTemplates(2.0), 0, 0},
    };
    for (const Case& c : cases) {
        Fill(c.value);
        Score();
        EXPECT_EQ(PhiA(), c.phi) << c.name;
        EXPECT_EQ(PhiB(), c.phi) << c.name;
        EXPECT_EQ(OctaveA(), c.octave) << c.name;
        EXPECT_EQ(OctaveB(), c.octave) << c.name;
    }
    // The regions overlap (columns 68..74), so each template is scored in its
    // own second; channel B holds the other region's template.
    struct TemplateCase { double factor; float phi; float octave; };
    for (const TemplateCase& t : {TemplateCase{1.0, 125, 125}, TemplateCase{0.5, 63, 62}}) {
        FillColumns([&](int c) { return PhiAt(c) >= 0 ? static_cast<int>(std::nearbyint(PhiAt(c) * t.factor)) : 0; },
                    [&](int c) { return OctaveAt(c) >= 0 ? static_cast<int>(std::nearbyint(OctaveAt(c) * t.factor)) : 0; });
        Score();
        EXPECT_EQ(PhiA(), t.phi) << "factor " << t.factor;
        EXPECT_EQ(OctaveB(), t.octave) << "factor " << t.factor;
    }
}

// Template position i reads column i + 1: a single 1604 in column 83 (Phi
// position 82), zeros elsewhere, gives 125 * 1604 / 21237.085 = 9.44 -> 9;
// 2000 there gives 7; 5000 in columns 67 and 100, just outside the Phi
// region, leaves it at 0.
TEST_F(SuiteScoringTest, PositionReadsTheNextColumn) {
    Fill([](int c) { return c == 83 ? 1604 : 0; });
    Score();
    EXPECT_EQ(PhiA(), 9);
    Fill([](int c) { return c == 83 ? 2000 : 0; });
    Score();
    EXPECT_EQ(PhiA(), 7);
    Fill([](int c) { return c == 67 || c == 100 ? 5000 : 0; });
    Score();
    EXPECT_EQ(PhiA(), 0);
    // The first column of each region counts, the one before it does not:
    // 154 against the end value 153.741 gives 125 * (154 - 2 * 0.259) / sum,
    // 0.903 (Phi) and 0.999 (octave) -> 1.
    FillColumns([](int c) { return c == 68 ? 154 : 0; }, [](int c) { return c == 67 ? 154 : 0; });
    Score();
    EXPECT_EQ(PhiA(), 1);
    EXPECT_EQ(PhiB(), 0);
    FillColumns([](int c) { return c == 46 ? 154 : 0; }, [](int c) { return c == 45 ? 154 : 0; });
    Score();
    EXPECT_EQ(OctaveA(), 1);
    EXPECT_EQ(OctaveB(), 0);
}

// Nothing is scored before the first second.
TEST_F(SuiteScoringTest, NoScoreAtSecondZero) {
    Fill([](int) { return 805; });
    Analysis.MetricsA(analysis::SuitePhiScore, 0) = 99;
    Session.CurrentSecond = 0;
    analysis::ScoreSuiteFrame();
    EXPECT_EQ(Analysis.MetricsA(analysis::SuitePhiScore, 0), 99);
    EXPECT_EQ(Analysis.MetricsA(analysis::SuitePhiScore, kSecond), 0);
}

TEST(SuiteRating, WordsFromTheTop) {
    struct Case { int average; const char* word; };
    const Case cases[] = {
        {125, "exceptional"}, {75, "exceptional"}, {74, "excellent"}, {50, "excellent"}, {49, "very good"},
        {40, "very good"},    {39, "good"},        {30, "good"},      {29, "average"},  {20, "average"},
        {19, "low"},          {10, "low"},         {9, "very low"},   {1, "very low"},  {0, ""},
        {-1, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(analysis::SuiteRatingWord(c.average), c.word) << c.average;
}

class SuiteAverageTest : public fixtures::ProgramTest {
protected:
    // Seconds 14 and 15 of panel p's measure.
    static void SetPanel(int p, float at14, float at15) {
        auto& m = p == 0 || p == 2 ? Analysis.MetricsA : Analysis.MetricsB;
        const int row = p < 2 ? analysis::SuitePhiScore : analysis::SuiteOctaveScore;
        m(row, 14) = at14;
        m(row, 15) = at15;
    }
};

// Means over seconds 14..CurrentSecond, rounded half to even before rating:
// 74.5 -> 74 "excellent", 75.5 -> 76 "exceptional", 0.5 -> 0 (no word),
// 40 -> "very good".
TEST_F(SuiteAverageTest, AveragesAndRatingsOverTheLastTenSeconds) {
    SetPanel(0, 74, 75);
    SetPanel(1, 75, 76);
    SetPanel(2, 0, 1);
    SetPanel(3, 40, 40);
    Session.SessionSeconds = 15;
    Session.CurrentSecond = 15;
    evaluation::ComputeSuiteResults(false);
    const char* averages[] = {"74", "76", "0", "40"};
    const char* words[] = {"excellent", "exceptional", "", "very good"};
    for (int p = 0; p < 4; ++p) {
        const evaluation::SuitePanelResult& r = Evaluation.SuiteResults[static_cast<std::size_t>(p)];
        EXPECT_EQ(r.AverageCaption, averages[p]) << "panel " << p;
        EXPECT_EQ(r.ResultCaption, words[p]) << "panel " << p;
        EXPECT_EQ(r.ResultColour, 0xFFFFFFu);
        EXPECT_TRUE(r.ResultBold);
    }

    // At second 14 nothing is averaged yet.
    Session.CurrentSecond = 14;
    evaluation::ComputeSuiteResults(false);
    EXPECT_EQ(Evaluation.SuiteResults[0].AverageCaption, "0");
    EXPECT_EQ(Evaluation.SuiteResults[0].ResultCaption, "");
}

// With SessionSeconds = 100, seconds up to 90 show "session" (colour
// &HB5BDD8, not bold) and 91..100 the rating; while sampling always "session".
TEST_F(SuiteAverageTest, SessionLineUntilTheLastTenSeconds) {
    for (int s = 14; s <= 100; ++s) Analysis.MetricsA(analysis::SuitePhiScore, s) = 60;
    Session.SessionSeconds = 100;
    struct Case { int second; bool sampling; const char* caption; };
    const Case cases[] = {{90, false, "session"}, {91, false, "excellent"}, {100, false, "excellent"},
                          {95, true, "session"}};
    for (const Case& c : cases) {
        Session.CurrentSecond = c.second;
        evaluation::ComputeSuiteResults(c.sampling);
        const evaluation::SuitePanelResult& r = Evaluation.SuiteResults[0];
        EXPECT_EQ(r.AverageCaption, "60") << c.second;
        EXPECT_EQ(r.ResultCaption, c.caption) << c.second;
        const bool session = std::string(c.caption) == "session";
        EXPECT_EQ(r.ResultColour, session ? 0xB5BDD8u : 0xFFFFFFu);
        EXPECT_EQ(r.ResultBold, !session);
    }

    // Up to ten seconds long: the rating shows from the first second; before
    // any recording the line is empty, white and bold.
    Session.SessionSeconds = 10;
    Session.CurrentSecond = 1;
    evaluation::ComputeSuiteResults(false);
    EXPECT_EQ(Evaluation.SuiteResults[0].ResultCaption, "");
    EXPECT_TRUE(Evaluation.SuiteResults[0].ResultBold);
    // Before any recording: the session at its start, the suite's
    // templates the fixture built kept.
    Session = SessionState{};
    evaluation::ComputeSuiteResults(false);
    EXPECT_EQ(Evaluation.SuiteResults[3].AverageCaption, "0");
    EXPECT_EQ(Evaluation.SuiteResults[3].ResultCaption, "");
    EXPECT_EQ(Evaluation.SuiteResults[3].ResultColour, 0xFFFFFFu);
}

}  // namespace

namespace {

TEST(SuiteTuning, BarsSetTheTickParameters) {
    // No templates yet: the handlers must build them.
    ResetProgramState();
    evaluation::SetSuiteTickOffsetFromBar(0);
    EXPECT_DOUBLE_EQ(Evaluation.SuiteTickOffset, -1.8);
    evaluation::SetSuiteTickOffsetFromBar(1000);
    EXPECT_DOUBLE_EQ(Evaluation.SuiteTickOffset, -0.8);
    EXPECT_THROW(evaluation::SetSuiteTickOffsetFromBar(1001), platform::Error);
    EXPECT_DOUBLE_EQ(Evaluation.SuiteTickOffset, -0.8);
    // (The index bar's tick, drawn where an overlay exists, sets the offset
    // of its own.)
    evaluation::SetSuiteTickIndexFromBar(63);
    EXPECT_EQ(Evaluation.SuiteTickIndex, 63);
    EXPECT_THROW(evaluation::SetSuiteTickIndexFromBar(9), platform::Error);
    EXPECT_EQ(Evaluation.SuiteTickIndex, 63);
    // The handlers rebuild the templates.
    EXPECT_NEAR(Analysis.OctaveTemplate[59], 1610.0, 5e-4);
}

}  // namespace

namespace {

TEST(SuiteAverages, FollowTheSamplingState) {
    ResetProgramState();
    Session.SessionSeconds = 20;
    Session.CurrentSecond = 20;
    evaluation::ShowSuiteAverages();
    EXPECT_EQ(Evaluation.SuiteResults[1].ResultCaption, "");
    EXPECT_TRUE(Evaluation.SuiteResults[1].ResultBold);
    Shell.Sampling = true;
    evaluation::ShowSuiteAverages();
    EXPECT_EQ(Evaluation.SuiteResults[1].ResultCaption, "session");
    ResetProgramState();
}

}  // namespace
