// The coherence rings: which pushes store a vector and where.
#include <gtest/gtest.h>

#include "analysis_fixture.h"
#include "app/analysis/coherence.h"
#include "app/analysis/recording_analysis.h"

namespace {

class CoherenceRing : public AnalysisTest {
protected:
    void SetUp() override {
        AnalysisTest::SetUp();
        // Column c of second s holds s·1000 + c on A and the negated value on B.
        for (int s = 1; s <= 30; ++s)
            for (int c = 1; c <= 512; ++c) {
                Session.BlockSpectraA(s, c) = static_cast<std::int16_t>(s * 1000 + c);
                Session.BlockSpectraB(s, c) = static_cast<std::int16_t>(-(s * 1000 + c));
            }
    }
    static void chain(int second) {
        Session.CurrentSecond = second;
        analysis::UpdateCoherenceRingA();
        analysis::UpdateCoherenceRingB();
    }
    // The second whose vector a slot holds (0 for an empty slot).
    static int secondIn(const analysis::GcRing& ring, int slot) { return ring(slot, 1) / 1000; }
};

}  // namespace

TEST_F(CoherenceRing, FirstPushWritesSlotTwoWithTheWholeVector) {
    chain(4);
    EXPECT_EQ(Analysis.GcRingSlotA, 2);
    EXPECT_EQ(Analysis.GcRingSlotB, 2);
    for (int c = 1; c <= 512; ++c) {
        ASSERT_EQ(Analysis.GcRingA(2, c), 4000 + c);
        ASSERT_EQ(Analysis.GcRingB(2, c), -(4000 + c));
    }
    EXPECT_EQ(Analysis.GcRingA(1, 1), 0);
}

TEST_F(CoherenceRing, SkipRuleRemembersOneSecond) {
    chain(5);
    chain(5);  // same second again: nothing
    EXPECT_EQ(Analysis.GcRingSlotA, 2);
    chain(6);
    chain(5);  // the memory holds one second only: 5, 6, 5 take three slots
    EXPECT_EQ(Analysis.GcRingSlotA, 4);
    EXPECT_EQ(secondIn(Analysis.GcRingA, 2), 5);
    EXPECT_EQ(secondIn(Analysis.GcRingA, 3), 6);
    EXPECT_EQ(secondIn(Analysis.GcRingA, 4), 5);
}

TEST_F(CoherenceRing, SecondZeroWithFreshMemoryPushesNothing) {
    chain(0);
    EXPECT_EQ(Analysis.GcRingSlotA, 1);
    EXPECT_EQ(Analysis.GcLastPushedSecondA, 0);
    // Nor does a second outside the tables, whatever was pushed before.
    chain(3);
    chain(0);
    chain(3701);
    EXPECT_EQ(Analysis.GcRingSlotA, 2);
    EXPECT_EQ(Analysis.GcLastPushedSecondA, 3);
}

TEST_F(CoherenceRing, TwentyDistinctPushesComeRoundAndTheNextOverwritesTheOldest) {
    for (int s = 1; s <= 20; ++s) chain(s);
    EXPECT_EQ(Analysis.GcRingSlotA, 1);  // 2..20, then 1
    // Age order from the newest: slot − n, plus 20 below 1.
    for (int n = 0; n < 20; ++n) {
        int slot = Analysis.GcRingSlotA - n;
        if (slot < 1) slot += 20;
        EXPECT_EQ(secondIn(Analysis.GcRingA, slot), 20 - n);
    }
    chain(21);
    EXPECT_EQ(Analysis.GcRingSlotA, 2);
    EXPECT_EQ(secondIn(Analysis.GcRingA, 2), 21);  // second 1 is gone
}

TEST_F(CoherenceRing, AfterALoadTheFirstFrameComesFromTheNewRecording) {
    chain(1);
    chain(2);
    chain(1);  // the old recording was last pushed at second 1
    for (int c = 1; c <= 512; ++c) Session.BlockSpectraA(1, c) = 7;  // the new recording's second 1
    analysis::ResetAnalysisForLoad();
    chain(1);
    EXPECT_EQ(Analysis.GcRingSlotA, 5);
    EXPECT_EQ(Analysis.GcRingA(5, 300), 7);
    EXPECT_EQ(secondIn(Analysis.GcRingA, 3), 2);  // older frames are kept
}
