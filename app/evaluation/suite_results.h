#pragma once
// The empirical suite's results as its overlay shows them, and its hidden
// tuning bars; the scores themselves are the analysis's
// (app/analysis/suite_scoring.h).
#include <cstdint>

#include "app/analysis/suite_scoring.h"

namespace evaluation {

// Works out the captions of every panel's session average and rating line for
// CurrentSecond into Evaluation.SuiteResults, which the overlay's labels show.
// While a sampling session runs the rating line stays "session".
void ComputeSuiteResults(bool sampling);

// The same for the program's own sampling state (Shell.Sampling).
void ShowSuiteAverages();

}  // namespace evaluation

// Colour of the rating line while the session is still running ("session").
constexpr std::uint32_t SuiteSessionColour = 0xB5BDD8;

namespace evaluation {

// The hidden tuning bars of the suite panels: hsESOffset (0..1000) sets
// SuiteTickOffset to (value - 1800) / 1000; hsIndex (10..122) sets
// SuiteTickIndex, redraws the overlay and draws the tuning tick over the
// octave-A panel. Each rebuilds the templates last. A value outside the
// bar's range is refused with error 380.
void SetSuiteTickOffsetFromBar(int value);
void SetSuiteTickIndexFromBar(int value);

}  // namespace evaluation
