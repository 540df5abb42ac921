#pragma once
// The two bars over each coherence waterfall that show how high it reaches
// at the golden-mean ratio (column 83) and at the octave (column 59).
namespace panels {

void DrawPeakBarsA();
void DrawPeakBarsB();

}  // namespace panels
