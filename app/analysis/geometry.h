#pragma once
// The seven geometry measures of one second's 512-column vector: the spread
// over the middle of the vector and the quality, power and effective value of
// the peak near the golden-mean column 83 and near the octave column 59.

namespace analysis {

// Rows 1..7 of MetricsA (resp. MetricsB) and elements 1..6 of PeaksA (PeaksB)
// at that second, and BandMeanA (BandMeanB). They read only the channel's
// vector of that second and AmplitudeNorm.
// A second outside 1..3700, or a negative vector value whose root a measure
// needs, throws platform::Error before anything is written, so no NaN reaches
// the tables.
void AnalyseFrameA(int second);
void AnalyseFrameB(int second);

}  // namespace analysis
