/*
 * Turns the suite's session averages into the captions, colours and weights that the overlay's
 * labels read from Evaluation.SuiteResults. It also takes the two hidden tuning bars' values into
 * SuiteTickOffset and SuiteTickIndex, range-checking each and rebuilding the templates after each
 * change.
 */
#include "app/evaluation/suite_results.h"

#include <cstdint>
#include <string>

#include "app/analysis/suite_scoring.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/state.h"
#include "app/evaluation/suite_overlay.h"
#include "app/evaluation/suite_panels.h"
#include "app/session/state.h"
#include "app/shell/state.h"
#include "platform/errors.h"

namespace evaluation {

namespace {

// The rating words show over the last ten seconds of a recording.
constexpr int kRatingSeconds = 10;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

void ComputeSuiteResults(bool sampling) {
    const int second = Session.CurrentSecond;
    // With SessionSeconds 300, seconds up to 290 show "session" and later ones show the rating
    // word; while sampling, "session" always shows.
    const bool running = second <= Session.SessionSeconds - kRatingSeconds || sampling;
    for (int p = 0; p < 4; ++p) {
        SuitePanelResult& result = Evaluation.SuiteResults[static_cast<std::size_t>(p)];
        // The average caption is filled whether or not the rating shows.
        const int average = analysis::SuiteSessionAverage(p, second);
        result.AverageCaption = std::to_string(average);
        if (running) {
            result.ResultCaption = "session";
            result.ResultColour = SuiteSessionColour;
            result.ResultBold = false;
        } else {
            result.ResultCaption = analysis::SuiteRatingWord(average);
            result.ResultColour = kWhite;
            result.ResultBold = true;
        }
    }
}

void ShowSuiteAverages() { ComputeSuiteResults(Shell.Sampling); }

void SetSuiteTickOffsetFromBar(int value) {
    if (value < 0 || value > 1000)
        throw platform::Error(platform::ErrInvalidValue,
                              "Suite tick offset " + std::to_string(value) + " is outside 0..1000");
    // The bar's 0..1000 maps to -1.8..-0.8; 900 gives -0.9, the octave panels' offset.
    Evaluation.SuiteTickOffset = (value - 1800) / 1000.0;
    analysis::BuildSuiteTemplates();
}

void SetSuiteTickIndexFromBar(int value) {
    if (value < 10 || value > 122)
        throw platform::Error(platform::ErrInvalidValue,
                              "Suite tick index " + std::to_string(value) + " is outside 10..122");
    Evaluation.SuiteTickIndex = value;
    UpdateEmpiricalSuite();
    // The tick goes over the redrawn panel and lasts until its next redraw.
    if (SuiteControlsMade()) evaluation::DrawSuiteIndexTick(SuiteControls().picES(2));
    analysis::BuildSuiteTemplates();
}

}  // namespace evaluation
