#pragma once
// The progress report's two session slots: slot s (1 or 2) is spread over
// the quick-scan score tables (slot s of Evaluation.SignedScores and
// AbsScores) and row s of Reports.SessionDocumentTable. A recording's header
// is read whole before a slot changes, so a failed read leaves the slot as
// it was.
#include <string>

namespace reports {

enum class SlotRead {
    Filled,       // scores and texts are in the slot
    OlderLayout,  // the file stores no scores: the slot is untouched
    Failed,       // the header could not be read: the slot is untouched
};

struct SlotReadResult {
    SlotRead outcome = SlotRead::Failed;
    std::string reason;  // the reader's message, for Failed
};

// Reads the header of the recording at path into slot 1 or 2.
SlotReadResult ReadSessionIntoSlot(const std::string& path, int slot);

// Zeroes the 14 scores of the slot in both tables; its texts stay.
void ClearSessionStatistics(int slot);

}  // namespace reports
