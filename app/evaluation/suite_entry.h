#pragma once
// The empirical-suite overlay as the coherence panel of channel A drives it,
// until the overlay window exists.

// Redraws the overlay (once it exists), scores CurrentSecond unless the
// second was picked by a trace drag, and yields to pending window events.
void UpdateEmpiricalSuite();
