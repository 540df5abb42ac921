#pragma once
// What the load runs on a freshly read recording: the measures and suite
// scores of every second, and the reset of the per-channel memories so that
// the first spectrum and coherence frame come from the new recording.
#include <string>

namespace analysis {

struct RecordingAnalysisResult {
    bool ok = true;
    std::string error;  // why the analysis stopped, when !ok
    explicit operator bool() const { return ok; }
};

// Builds the suite templates, then for s = 1..SessionSeconds runs
// AnalyseFrameA(s), AnalyseFrameB(s) and, with CurrentSecond = s,
// ScoreSuiteFrame. Stops at the first failure (a negative vector value, a
// length outside the tables) and reports it; the seconds before it keep their
// results. CurrentSecond is left at the last second analysed.
RecordingAnalysisResult AnalyseLoadedRecording();

// Forgets which second each channel's spectrum and coherence ring last took
// (and the averaging run), which second the trace panel and the chain drew
// last, and puts both spectrum ring slots back to 1. The rings themselves
// keep their contents.
void ResetAnalysisForLoad();

// Forgets everything the analysis kept of the recording that was cleared
// (the coherence rings, peaks, smoothed history and suite scores, the band
// means, and the memories ResetAnalysisForLoad forgets), so that the panels,
// drawn again, show no second of it. The rings' slots go back to 1.
void ForgetRecordingAnalysis();

}  // namespace analysis
