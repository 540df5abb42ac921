#pragma once
// Empirical suite: two fixed bell-shaped templates over the golden-mean and
// octave regions of the per-second vector, the template score of a second
// (0..125, 125 an exact match) and the session averages with their ratings.
#include <cstdint>
#include <string>

// Fills Evaluation.PhiTemplate(67..98) and Evaluation.OctaveTemplate(45..73);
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

// Works out the captions of every panel's session average and rating line for
// CurrentSecond into Evaluation.SuiteResults, which the overlay's labels show.
// While a sampling session runs the rating line stays "session".
void ComputeSuiteResults(bool sampling);

// The same for the program's own sampling state (Shell.Sampling).
void ShowSuiteAverages();

// Colour of the rating line while the session is still running ("session").
constexpr std::uint32_t SuiteSessionColour = 0xB5BDD8;

// The hidden tuning bars of the suite panels: hsESOffset (0..1000) sets
// SuiteTickOffset to (value - 1800) / 1000; hsIndex (10..122) sets
// SuiteTickIndex, redraws the overlay and draws the tuning tick over the
// octave-A panel. Each rebuilds the templates last. A value outside the
// bar's range is refused with error 380.
void SetSuiteTickOffsetFromBar(int value);
void SetSuiteTickIndexFromBar(int value);
