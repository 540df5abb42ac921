/*
 * Empties the session's signal and result tables before new data arrives. ClearMainBuffers zeroes
 * the sample and transform buffers, empties the spectrum rings, clears the geometry measure rows
 * and resets the long-scan records, then drops the calibration's kept samples. ClearCoherenceRings
 * empties only the coherence rings.
 */
#include "app/commands/session_buffers.h"

#include <algorithm>

#include "app/analysis/state.h"
#include "app/feedback/calibration.h"
#include "app/reports/state.h"
#include "app/session/state.h"

namespace commands {

void ClearMainBuffers() {
    // Index 0 of each buffer here keeps its value; only elements 1 to the end are zeroed.
    std::fill(Session.SampleA.begin() + 1, Session.SampleA.end(), 0.0f);
    std::fill(Session.SampleB.begin() + 1, Session.SampleB.end(), 0.0f);

    for (auto* buf : {&Analysis.FftRealIn, &Analysis.FftImagIn, &Analysis.FftRealOut, &Analysis.FftImagOut})
        std::fill(buf->begin() + 1, buf->end(), 0.0f);

    Analysis.RawSpectrumRingA.clear();
    Analysis.AvgSpectrumRingA.clear();
    Analysis.RawSpectrumRingB.clear();
    Analysis.AvgSpectrumRingB.clear();

    // This covers seconds 1..kTableSeconds and rows StDev..OctaveEffective; rows past
    // OctaveEffective keep their values.
    for (int s = 1; s <= analysis::kTableSeconds; ++s)
        for (int row = analysis::StDev; row <= analysis::OctaveEffective; ++row) {
            Analysis.MetricsA(row, s) = 0.0f;
            Analysis.MetricsB(row, s) = 0.0f;
        }

    // Records 1..kLongScanMaxSessions become default-constructed sessions; element 0 is left as it
    // is.
    for (int i = 1; i <= reports::kLongScanMaxSessions; ++i) Reports.LongScanRecords[static_cast<std::size_t>(i)] = reports::LongScanSession{};

    // The samples the calibration kept belong to the buffers just replaced.
    feedback::DropKeptSamples();
}

void ClearCoherenceRings() {
    Analysis.GcRingA.clear();
    Analysis.GcRingB.clear();
}

}  // namespace commands
