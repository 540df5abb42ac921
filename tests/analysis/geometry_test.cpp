// The seven geometry measures and the peak record of hand-made vectors. The
// amplitude of a column is √V ÷ 50 × 100 = 2√V with the start-up divisor.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>

#include "analysis_fixture.h"
#include "app/analysis/geometry.h"
#include "platform/errors.h"

namespace {

using namespace analysis;

class Geometry : public AnalysisTest {
protected:
    // Columns outside 37..105 hold a value the measures must never see.
    void setVector(int second, const std::function<int(int column)>& value) {
        for (int c = 1; c <= 512; ++c)
            Session.BlockSpectraA(second, c) = static_cast<std::int16_t>(c < 37 || c > 105 ? 30000 : value(c));
    }
    static void expectPeaks(int second, std::array<int, 6> expected) {
        for (int e = 1; e <= 6; ++e) EXPECT_EQ(Analysis.PeaksA(e, second), expected[e - 1]) << "element " << e;
    }
    static void expectRows(int second, std::array<float, 7> expected) {
        for (int r = 1; r <= 7; ++r) EXPECT_EQ(Analysis.MetricsA(r, second), expected[r - 1]) << "row " << r;
    }
};

// Square roots of a vector with one golden-mean peak at 85 (troughs 79 and
// 90) and one octave peak at 60 (troughs 53 and 66), strictly rising or
// falling between them so that no other column is a local extreme in the
// searched bands:
//   37..53 falling 30..14, 54..59 rising 15..20, 60: 30,
//   61..66: 25 22 20 18 16 12, 67..70: 13 15 17 19, 71..79 falling 18..10,
//   80..85: 11 12 14 17 21 26, 86..90: 22 18 15 13 11, 91..105 rising 12..26.
int twoPeakRoot(int c) {
    static const int mid[] = {/*60*/ 30, 25, 22, 20, 18, 16, 12, 13, 15, 17, 19,
                              /*71*/ 18, 17, 16, 15, 14, 13, 12, 11, 10,
                              /*80*/ 11, 12, 14, 17, 21, 26, 22, 18, 15, 13, 11};
    if (c <= 53) return 30 - (c - 37);
    if (c <= 59) return 15 + (c - 54);
    if (c <= 90) return mid[c - 60];
    return 12 + (c - 91);
}

}  // namespace

TEST_F(Geometry, TwoPeakVector) {
    setVector(3, [](int c) { return twoPeakRoot(c) * twoPeakRoot(c); });
    analysis::AnalyseFrameA(3);
    expectPeaks(3, {85, 79, 90, 60, 53, 66});

    // Band mean: the roots of columns 56..99 add up to 731, so the mean
    // amplitude is 2 × 731 ÷ 44 = 33.2272...; the spread is
    // 4 × √(Σ (2n − 33.227)² ÷ 44) = 33.778569.
    EXPECT_DOUBLE_EQ(Analysis.BandMeanA, 2.0 * 731.0 / 44.0);

    // Phi quality, P 85, T1 79, T2 90:
    //   M = Σ V(79..90) ÷ 12 = 3290 ÷ 12 = 274.1667
    //   B = 121 + (100 − 121) × (1/85 − 1/90) ÷ (1/79 − 1/90) = 112.12834
    //   Q = (1 − 2/8) × 100 × ((676 − 112.12834) ÷ 274.1667) ÷ 2 = 77.125305
    // Octave quality, P 60, T1 53, T2 66:
    //   M = 5184 ÷ 14 = 370.2857, B = 144 + 52 × (1/60 − 1/66) ÷ (1/53 − 1/66) = 165.2
    //   Q = (1 − 1/8) × 100 × ((900 − 165.2) ÷ 370.2857) ÷ 2 = 86.818092
    // Powers: a(83) = 2 × 17 = 34, a(59) = 2 × 20 = 40.
    // Effective: √77.125305 × √a(85) = √77.125305 × √52 = 63.328632;
    //            √86.818092 × √a(60) = √86.818092 × √60 = 72.173996.
    expectRows(3, {33.778568f, 77.125305f, 34.0f, 63.328632f, 86.818092f, 40.0f, 72.173996f});
}

TEST_F(Geometry, LastMaximumWinsAndTroughsCarryOver) {
    // Rising background V(c) = 10c with a tall peak at 78 (5000) and a small
    // one at 88 (1000); each peak is followed by a local minimum (79, 89).
    // The later, smaller peak is the one kept; its own upper window 92..101
    // holds no minimum, so the upper trough is 89, found in the window of the
    // peak at 78. The octave band only rises: no peak, no troughs.
    setVector(2, [](int c) { return c == 78 ? 5000 : c == 88 ? 1000 : 10 * c; });
    analysis::AnalyseFrameA(2);
    expectPeaks(2, {88, 79, 89, 0, 0, 0});
    // Phi quality: M = 9360 ÷ 11 = 850.909, B = 890 − 100 × (1/88 − 1/89) ÷
    // (1/79 − 1/89) = 881.02273, Q = (1 − 5/8) × 100 × ((1000 − 881.02273) ÷
    // 850.909) ÷ 2 = 2.6216948; effective √2.6216948 × √(2√1000) = 12.876744.
    // Powers 2√830 = 57.619442 and 2√590 = 48.57983; spread 54.526142.
    expectRows(2, {54.526142f, 2.6216948f, 57.619442f, 12.876744f, 0.0f, 48.57983f, 0.0f});
}

TEST_F(Geometry, VectorWithoutAnyPeak) {
    setVector(1, [](int c) { return c; });  // strictly rising: no extreme anywhere
    analysis::AnalyseFrameA(1);
    expectPeaks(1, {0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Analysis.MetricsA(PhiQuality, 1), 0.0f);
    EXPECT_EQ(Analysis.MetricsA(PhiEffective, 1), 0.0f);
    EXPECT_EQ(Analysis.MetricsA(OctaveEffective, 1), 0.0f);
    EXPECT_EQ(Analysis.MetricsA(PhiPower, 1), static_cast<float>(2.0 * std::sqrt(83.0)));
}

TEST_F(Geometry, FlatAndSpikeVectors) {
    struct Case {
        const char* name;
        std::function<int(int)> value;
        std::array<int, 6> peaks;
        std::array<float, 7> rows;
    };
    const Case cases[] = {
        // Every column of a flat vector is both a maximum and a minimum: the
        // last ones win. The edge columns 91 and 67 weigh 0.
        {"zeros", [](int) { return 0; }, {91, 87, 104, 67, 63, 80}, {0, 0, 0, 0, 0, 0, 0}},
        // Constant 400: powers 2√400 = 40, spread 0, qualities 0.
        {"constant 400", [](int) { return 400; }, {91, 87, 104, 67, 63, 80}, {0, 0, 40, 0, 0, 40, 0}},
        // Constant 2500 reaches 100; 3600 (2√3600 = 120) is held at 100.
        {"constant 2500", [](int) { return 2500; }, {91, 87, 104, 67, 63, 80}, {0, 0, 100, 0, 0, 100, 0}},
        {"constant 3600", [](int) { return 3600; }, {91, 87, 104, 67, 63, 80}, {0, 0, 100, 0, 0, 100, 0}},
        // A spike at 83 in zeros: the flat columns 85..91 after it are maxima
        // too, so the peak is 91 (weight 0), troughs 87 and 104. Spread: one amplitude 2√10000 = 200 among 44, so
        // 4 × √(200² × 43 / 44²) = 4 × 200 × √43 ÷ 44 = 119.2 → 100.
        {"spike at 83", [](int c) { return c == 83 ? 10000 : 0; }, {91, 87, 104, 67, 63, 80}, {100, 0, 100, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setVector(4, c.value);
        analysis::AnalyseFrameA(4);
        expectPeaks(4, c.peaks);
        expectRows(4, c.rows);
    }
}

TEST_F(Geometry, ChannelsAndSecondsKeepToThemselves) {
    setVector(7, [](int c) { return twoPeakRoot(c) * twoPeakRoot(c); });
    Session.BlockSpectraB(7, 83) = 100;
    Session.CurrentSecond = 99;  // plays no part
    analysis::AnalyseFrameB(7);
    EXPECT_EQ(Analysis.MetricsB(PhiPower, 7), 20.0f);
    EXPECT_EQ(Analysis.MetricsA(PhiPower, 7), 0.0f);
    EXPECT_EQ(Analysis.BandMeanA, 0.0);
    analysis::AnalyseFrameA(7);
    const auto first = Analysis.MetricsA[7];
    Analysis.MetricsA(SuitePhiScore, 7) = 42.0f;  // rows 8 and 9 are not the measures' business
    analysis::AnalyseFrameA(7);
    for (int r = 1; r <= 7; ++r) EXPECT_EQ(Analysis.MetricsA(r, 7), first[r]);
    EXPECT_EQ(Analysis.MetricsA(SuitePhiScore, 7), 42.0f);
    EXPECT_EQ(Analysis.MetricsA(PhiPower, 8), 0.0f);
}

TEST_F(Geometry, NegativeValueWhoseRootIsNeededFailsWithoutWriting) {
    // Roots are taken of columns 56..99 and of the peak columns; elsewhere a
    // negative value is only compared.
    setVector(5, [](int c) { return twoPeakRoot(c) * twoPeakRoot(c); });
    Session.BlockSpectraA(5, 40) = -7;
    analysis::AnalyseFrameA(5);
    EXPECT_EQ(Analysis.MetricsA(OctavePower, 5), 40.0f);

    for (int column : {56, 60, 99}) {
        Analysis.MetricsA[5] = {};
        Analysis.MetricsA(PhiPower, 5) = -1.0f;
        Analysis.PeaksA(1, 5) = -1;
        Analysis.BandMeanA = -1.0;
        setVector(5, [](int c) { return twoPeakRoot(c) * twoPeakRoot(c); });
        Session.BlockSpectraA(5, column) = -3;
        try {
            analysis::AnalyseFrameA(5);
            ADD_FAILURE() << "no error for column " << column;
        } catch (const platform::Error& e) {
            EXPECT_NE(std::string(e.what()).find("negative"), std::string::npos);
        }
        EXPECT_EQ(Analysis.MetricsA(PhiPower, 5), -1.0f);
        EXPECT_EQ(Analysis.PeaksA(1, 5), -1);
        EXPECT_EQ(Analysis.BandMeanA, -1.0);
    }
    // An octave peak below the band: the last maximum of 51..67 is the
    // negative column 54 when 56..67 only rise.
    setVector(6, [](int c) { return c <= 53 ? -100 : c == 54 ? -1 : c == 55 ? -50 : 10 * c; });
    EXPECT_THROW(analysis::AnalyseFrameA(6), platform::Error);
}

TEST_F(Geometry, SecondOutsideTheTablesIsAnError) {
    EXPECT_THROW(analysis::AnalyseFrameA(0), platform::Error);
    EXPECT_THROW(analysis::AnalyseFrameB(3701), platform::Error);
    EXPECT_NO_THROW(analysis::AnalyseFrameA(3700));
}
