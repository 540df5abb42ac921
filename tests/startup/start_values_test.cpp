// The start values the program's state holds once the start-up has run on a
// first start (the shipped pack, no settings file, no layout): those the
// state objects start with and no step of the start-up may leave changed,
// and the ones the start-up itself sets.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "app/feedback/frm_language.h"
#include "app/look/state.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

class StartValues : public StartupTest {};

// A shared variable and its start value, both compared as doubles whatever
// the variable's own type.
struct StartValue {
    template <class V, class E>
    StartValue(const char* n, V v, E e) : name(n), value(static_cast<double>(v)), expected(static_cast<double>(e)) {}
    const char* name;
    double value;
    double expected;
};

TEST_F(StartValues, AFirstStartHoldsEveryStartValueOfTheSharedVariables) {
    ShipPack();
    frmAbout();

    const StartValue cases[] = {
        {"SessionUnsaved", Session.SessionUnsaved, false},
        {"ReplayRunning", Shell.ReplayRunning, false},
        {"CanvasMinimized", Shell.CanvasMinimized, false},
        {"Sampling", Shell.Sampling, false},
        {"SamplingPaused", Shell.SamplingPaused, false},
        {"LoadingSession", Session.LoadingSession, false},
        {"SavingSession", Session.SavingSession, false},
        {"ManualChainRun", Analysis.ManualChainRun, false},
        {"HistoryGainDragged", Analysis.HistoryGainDragged, false},
        {"ForceSpectrumRecompute", Analysis.ForceSpectrumRecompute, false},
        {"RecomputeOnly", Analysis.RecomputeOnly, false},
        {"ForceHistoryRedraw", Analysis.ForceHistoryRedraw, false},
        {"ForceTraceRedraw", Analysis.ForceTraceRedraw, false},
        {"SpectrogramShown", Evaluation.SpectrogramShown, false},
        {"QuickScanShown", Evaluation.QuickScanShown, false},
        {"ProgressReportShown", Reports.ProgressReportShown, false},
        {"ShowSignedValues", Evaluation.ShowSignedValues, false},
        {"DocumentClipboardFull", Document.DocumentClipboardFull, false},
        {"SkinIndex", Look.SkinIndex, 0},
        {"PageAspect", Session.PageAspect, std::sqrt(2.0)},
        {"Phi", Analysis.Phi, std::sqrt(5.0) * 0.5 + 0.5},
        {"RewardSchemeCount", Feedback.RewardSchemeCount, 9},
        {"HistoryStyleCount", Analysis.HistoryStyleCount, 9},
        {"SpectrumRingSlotA", Analysis.SpectrumRingSlotA, 1},
        {"SpectrumRingSlotB", Analysis.SpectrumRingSlotB, 1},
        {"GcRingSlotA", Analysis.GcRingSlotA, 1},
        {"GcRingSlotB", Analysis.GcRingSlotB, 1},
        {"SpectrumAvgMax", Analysis.SpectrumAvgMax, 2},
        {"EvaluationMode", Evaluation.EvaluationMode, 0},
        {"SampledSeconds", Session.SampledSeconds, 0},
        {"SessionSeconds", Session.SessionSeconds, 0},
        {"ReplayPos", Session.ReplayPos, 1},
        {"SpectrumMaxHz", Analysis.SpectrumMaxHz, 64},
        {"SpectrumGain", Analysis.SpectrumGain, 100.0},
        {"GcGain", Analysis.GcGain, 100.0},
        {"HistoryGain", Analysis.HistoryGain, 100.0},
        {"HistorySpanSeconds", Analysis.HistorySpanSeconds, 60},
        {"QuickScanChannelA", Evaluation.QuickScanChannelA, true},
        {"ActiveSessionSlot", Evaluation.ActiveSessionSlot, 2},
        {"GcRangeLowBin", Analysis.GcRangeLowBin, 2},
        {"GcRangeHighBin", Analysis.GcRangeHighBin, 120},
        {"TraceUnitsPerSecond", Analysis.TraceUnitsPerSecond, 1024},
    };
    for (const StartValue& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;

    const std::array<std::int16_t, 6> bands{0, 4, 7, 13, 40, 64};
    EXPECT_EQ(Analysis.BandLimits, bands);
    EXPECT_TRUE(Session.SessionFilePath.empty());
}

TEST_F(StartValues, ThePaletteTheFirstApplicationBuiltCountsAsNotBuilt) {
    ShipPack();
    frmAbout();
    // The texts' first application made the language editor, whose load
    // builds the palette; the start forgets it, so the editor builds it again
    // for the edited language when it first comes to the screen.
    ASSERT_TRUE(frmLanguageSlot().Loaded());
    EXPECT_FALSE(Feedback.CharPaletteBuilt);
}

}  // namespace
}  // namespace startup_test
