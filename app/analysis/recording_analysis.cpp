/*
 * Runs the whole-recording analysis after a load, and resets or clears the per-channel memories
 * that the spectrum, coherence, trace and chain steps use to skip unchanged seconds.
 * AnalyseLoadedRecording turns any std::exception from the per-second steps into a failed result
 * rather than letting it escape.
 */
#include "app/analysis/recording_analysis.h"

#include <exception>

#include "app/analysis/geometry.h"
#include "app/analysis/state.h"
#include "app/analysis/suite_scoring.h"
#include "app/session/state.h"

namespace analysis {

RecordingAnalysisResult AnalyseLoadedRecording() {
    const int seconds = Session.SessionSeconds;
    // A length of zero passes this check: the templates are still built, but no second is
    // analysed.
    if (seconds < 0 || seconds > analysis::kTableSeconds)
        return {false, "The recording length of " + std::to_string(seconds) + " seconds is out of range"};
    try {
        BuildSuiteTemplates();
        for (int s = 1; s <= seconds; ++s) {
            AnalyseFrameA(s);
            AnalyseFrameB(s);
            // ScoreSuiteFrame reads CurrentSecond, so it has to be set before that call.
            Session.CurrentSecond = s;
            ScoreSuiteFrame();
        }
    } catch (const std::exception& e) {
        return {false, e.what()};
    }
    return {};
}

void ResetAnalysisForLoad() {
    AnalysisState& a = Analysis;
    a.SpectrumLastSecondA = 0;
    a.SpectrumLastSecondB = 0;
    a.SpectrumAvgCountA = 0;
    a.SpectrumAvgCountB = 0;
    a.SpectrumRingSlotA = 1;
    a.SpectrumRingSlotB = 1;
    a.GcLastPushedSecondA = 0;
    a.GcLastPushedSecondB = 0;
    a.LastTraceSecond = 0;
    a.LastTraceSecondB = 0;
    a.LastChainSecond = 0;
}

void ForgetRecordingAnalysis() {
    AnalysisState& a = Analysis;
    a.GcRingA.clear();
    a.GcRingB.clear();
    a.GcRingSlotA = 1;
    a.GcRingSlotB = 1;
    a.PeaksA = analysis::PeakTable{};
    a.PeaksB = analysis::PeakTable{};
    a.SmoothedMetricsA = analysis::MetricsTable{};
    a.SmoothedMetricsB = analysis::MetricsTable{};
    for (int s = 1; s <= analysis::kTableSeconds; ++s)
        for (int row : {analysis::SuitePhiScore, analysis::SuiteOctaveScore}) {
            a.MetricsA(row, s) = 0.0f;
            a.MetricsB(row, s) = 0.0f;
        }
    a.BandMeanA = 0.0;
    a.BandMeanB = 0.0;
    // Called last, so the skip memories and both spectrum slots are reset exactly as they are on a
    // load.
    ResetAnalysisForLoad();
}

}  // namespace analysis
