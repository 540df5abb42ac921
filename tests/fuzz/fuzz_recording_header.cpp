// The header read on any bytes, as the long scan and the progress report
// use it: a read that succeeds holds a length in range, finite scores and
// texts within the value limit; a refusal carries a known number and names
// its line; and the progress report's slot takes the scores exactly when
// the read succeeded on a file that stores them, staying as it was otherwise.
#include <cmath>
#include <string>

#include "app/evaluation/state.h"
#include "app/reports/progress_sessions.h"
#include "app/reports/state.h"
#include "app/session/recording_file.h"
#include "fuzz_input.h"
#include "platform/valuefile.h"

namespace {

constexpr int kSlot = 2;
constexpr double kUntouched = -12345.5;

void CheckRead(const session::RecordingData& d) {
    fuzz::Check(d.seconds >= 0 && d.seconds <= session::kMaxSessionSeconds, "length out of range");
    fuzz::Check(d.tag.size() <= platform::kMaxValueBytes, "tag past the limit");
    for (const std::string& item : d.document) fuzz::Check(item.size() <= platform::kMaxValueBytes, "text past the limit");
    for (double s : d.scores) fuzz::Check(std::isfinite(s), "score not finite");
    if (d.olderLayout)
        for (double s : d.scores) fuzz::Check(s == 0, "older layout with scores");
    fuzz::Check(d.sampleA.empty() && d.vectorsA.empty(), "the header read went past the header");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteInput(data, size);
    session::RecordingData head;
    const session::RecordingReadStatus st = session::ReadRecordingHeader(path, head);
    if (st) {
        CheckRead(head);
    } else {
        if (!fuzz::KnownReadError(st.number)) fuzz::Fail("unexpected error " + std::to_string(st.number));
        if (st.line <= 0) fuzz::Fail("no line for a file that opened");
        if (!fuzz::NamesLine(st.message, st.line)) fuzz::Fail("message does not name line " + std::to_string(st.line));
    }

    for (int ch = 1; ch <= 2; ++ch)
        for (int row = 1; row <= 7; ++row) Evaluation.SignedScores(kSlot, ch, row) = kUntouched;
    Reports.SessionDocumentTable[kSlot][0] = "untouched";
    const reports::SlotReadResult slot = reports::ReadSessionIntoSlot(path, kSlot);
    const bool filled = st && !head.olderLayout;
    fuzz::Check((slot.outcome == reports::SlotRead::Filled) == filled, "slot filled against the header read");
    fuzz::Check((slot.outcome == reports::SlotRead::Failed) == !st, "slot failed against the header read");
    for (int ch = 1; ch <= 2; ++ch)
        for (int row = 1; row <= 7; ++row) {
            const double v = Evaluation.SignedScores(kSlot, ch, row);
            if (filled) {
                fuzz::Check(v == head.score(ch, row), "slot score differs from the file");
                fuzz::Check(Evaluation.AbsScores(kSlot, ch, row) == std::abs(v), "absolute score differs");
            } else {
                fuzz::Check(v == kUntouched, "a slot changed by a file it did not take");
            }
        }
    if (filled)
        fuzz::Check(Reports.SessionDocumentTable[kSlot] == head.document, "slot texts differ from the file");
    else
        fuzz::Check(Reports.SessionDocumentTable[kSlot][0] == "untouched", "slot texts changed by a file it did not take");
    return 0;
}
