#pragma once
// The per-second spectrum of each channel: the magnitudes of a 256-point
// transform over the two seconds ending at CurrentSecond, kept in a raw ring
// and in a ring averaged over consecutive seconds (the panels draw the latter).

namespace analysis {

// Channel A, then B, for the same CurrentSecond. Each returns at once when its
// channel already computed that second, unless ForceSpectrumRecompute or
// RecomputeOnly is set; every computation clears ForceSpectrumRecompute.
// Throws platform::Error(ErrInvalidValue) for a second past the sample buffers.
void ComputeSpectrumA();
void ComputeSpectrumB();

}  // namespace analysis
