#pragma once
// Program-wide state of the evaluation tools: the quick-scan score tables and
// their selection, the empirical-suite templates and the values its labels
// show, and the flags of the evaluation views.
#include <array>
#include <cstdint>
#include <string>

namespace evaluation {

// The values of EvaluationState::EvaluationMode: what the evaluation shows.
inline constexpr std::int16_t kEvaluationNone = 0;
inline constexpr std::int16_t kEvaluationRecording = 1;       // the loaded recording
inline constexpr std::int16_t kEvaluationProgressReport = 2;  // the progress-report sessions
inline constexpr std::int16_t kEvaluationLongScan = 3;

// Quick-scan scores by slot 0..2 (0 the loaded recording, 1 and 2 the
// progress-report sessions), channel 1 (A) or 2 (B) and measure row 1..7.
struct QuickScanScores {
    static constexpr int Slots = 3;
    static constexpr int Channels = 2;
    static constexpr int Rows = 7;

    double& operator()(int slot, int channel, int row) { return Values[slot][channel][row]; }
    double operator()(int slot, int channel, int row) const { return Values[slot][channel][row]; }

    // [slot 0..2][channel 1..2][row 1..7]; index 0 of channel and row unused.
    std::array<std::array<std::array<double, Rows + 1>, Channels + 1>, Slots> Values{};
    bool operator==(const QuickScanScores&) const = default;
};

// What one of the four suite panels shows under its waterfall: the session
// average and the rating line (caption, colour &HBBGGRR, weight).
struct SuitePanelResult {
    std::string AverageCaption = "0";
    std::string ResultCaption;
    std::uint32_t ResultColour = 0xFFFFFF;
    bool ResultBold = true;
    bool operator==(const SuitePanelResult&) const = default;
};

}  // namespace evaluation

struct EvaluationState {
    // ---- quick scan ----
    evaluation::QuickScanScores AbsScores;
    evaluation::QuickScanScores SignedScores;
    // The channel the quick-scan page shows.
    bool QuickScanChannelA = true;
    bool QuickScanShown = false;
    bool ShowSignedValues = false;
    // Agreement that scores 0: the hidden scroll bar hsHB (4110 from start-up)
    // divided by 1000. Must stay below 9.
    double ScoreBaseline = 4.11;
    bool SuppressQuickScanRedraw = false;
    // Info lines of the quick-scan rows, [row 1..7][line 1..6], filled from the
    // language texts 400 + (row - 1) * 6 + line.
    std::array<std::array<std::string, 7>, 8> QuickScanInfoText{};
    // The page's pointer state: the row under the pointer in the
    // distribution column (0 none), the row frmInfo shows (0 forces a
    // redraw), the info window opened by a click, and the pointer's y at the
    // last move (page twips), which the drag follows.
    int QSHoverRow = 0;
    int QSInfoRow = 0;
    bool QSInfoOn = false;
    double QSLastY = 0;
    // How far the user dragged the page up from under its strip (twips, 0 or
    // less). Each layout shows it clamped to that layout's limits and keeps
    // it, so a panel tall enough for the whole page does not forget it.
    double QSPageOffset = 0;

    // What the evaluation shows: evaluation::kEvaluationNone and the others.
    std::int16_t EvaluationMode = 0;
    // The score slot taken up last: 0 the loaded recording (by its quick-scan
    // command or its save), 1 or 2 the progress-report session clicked last,
    // even when its file dialog was cancelled. A session file read fills this
    // slot, and the progress report repaints this slot's header line.
    std::int16_t ActiveSessionSlot = 2;

    // ---- empirical suite ----
    // Tick parameters of the suite panels: x = (index * 0.026 + offset) * width.
    double SuiteTickOffset = 0.0;
    int SuiteTickIndex = 0;
    // Scratch step of the suite drawing: the tick step 0.026 or the history
    // strip's step per second.
    double SuiteXStep = 0.0;
    // The session-reference anchor under the pointer on the overlay ("" over
    // no area) and the overlay position of the last move, which its click uses.
    std::string PointedHelpAnchor;
    double SuiteLastX = 0, SuiteLastY = 0;
    // Panels 0 Phi A, 1 Phi B, 2 octave A, 3 octave B.
    std::array<evaluation::SuitePanelResult, 4> SuiteResults{};

    // ---- shown flags of the evaluation views ----
    bool SpectrogramShown = false;
    bool EmpiricalSuiteShown = false;
    bool SuiteInputShown = false;
    bool operator==(const EvaluationState&) const = default;
};

inline EvaluationState Evaluation;

namespace evaluation {

// The evaluation tools' state as the program starts, the spectrogram's
// settings with it.
void ResetEvaluationState();

}  // namespace evaluation
