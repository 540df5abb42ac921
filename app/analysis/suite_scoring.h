#pragma once
// Empirical suite: two fixed bell-shaped templates over the golden-mean and
// octave regions of the per-second vector, the template score of a second
// (0..125, 125 an exact match) and the session averages with their ratings.
// It draws nothing; the suite overlay shows the results
// (app/evaluation/suite_results.h).
#include <string>

namespace analysis {

// Fills Analysis.PhiTemplate(67..98) and Analysis.OctaveTemplate(45..73);
// the values are always the same. Call it before the first ScoreSuiteFrame.
void BuildSuiteTemplates();

// Scores second CurrentSecond of both channels against both templates and
// writes rows 8 (SuitePhiScore) and 9 (SuiteOctaveScore) of MetricsA and
// MetricsB at that second. Does nothing when CurrentSecond <= 0.
void ScoreSuiteFrame();

// Session average of suite panel p (0 Phi A, 1 Phi B, 2 octave A, 3 octave B)
// over seconds 14..second, rounded half to even; 0 up to second 14.
int SuiteSessionAverage(int panel, int second);

// The rating word of a rounded session average; empty for 0 or below.
std::string SuiteRatingWord(int average);

}  // namespace analysis
