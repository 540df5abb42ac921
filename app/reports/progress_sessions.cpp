/*
 * Fills or clears one of the progress report's two session slots. ReadSessionIntoSlot first reads
 * a recording header into a staged copy. Only after that succeeds does it copy the 2×7 scores into
 * both score tables and the document into the slot's row, so a rejected or failed read changes
 * nothing. ClearSessionStatistics zeroes only the scores.
 */
#include "app/reports/progress_sessions.h"

#include <cmath>

#include "app/evaluation/state.h"
#include "app/reports/state.h"
#include "app/session/recording_file.h"

namespace reports {

SlotReadResult ReadSessionIntoSlot(const std::string& path, int slot) {
    if (slot < 1 || slot > 2) return {SlotRead::Failed, "no such session slot"};
    session::RecordingData staged;
    const session::RecordingReadStatus status = session::ReadRecordingHeader(path, staged);
    if (!status) return {SlotRead::Failed, status.message};
    // An older file has no scores, and its texts would pair another
    // recording's scores with this one's date.
    if (staged.olderLayout) return {SlotRead::OlderLayout, {}};
    // Each score is stored signed and as its magnitude; a read of -0.4 puts -0.4 in SignedScores
    // and 0.4 in AbsScores.
    for (int ch = 1; ch <= 2; ++ch)
        for (int row = 1; row <= 7; ++row) {
            const double v = staged.score(ch, row);
            Evaluation.SignedScores(slot, ch, row) = v;
            Evaluation.AbsScores(slot, ch, row) = std::abs(v);
        }
    Reports.SessionDocumentTable[static_cast<std::size_t>(slot)] = staged.document;
    return {SlotRead::Filled, {}};
}

void ClearSessionStatistics(int slot) {
    if (slot < 1 || slot > 2) return;
    for (int ch = 1; ch <= 2; ++ch)
        for (int row = 1; row <= 7; ++row) {
            Evaluation.SignedScores(slot, ch, row) = 0;
            Evaluation.AbsScores(slot, ch, row) = 0;
        }
}

}  // namespace reports
