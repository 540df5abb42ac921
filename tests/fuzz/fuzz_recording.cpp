// Recording files on any bytes, read whole as a demo recording and as channel
// data, and by their header alone: a read that succeeds holds only what the
// session can take, a refusal carries a known number and names its line, and
// the header read agrees with the full one.
#include <cmath>
#include <string>

#include "app/session/recording_file.h"
#include "fuzz_input.h"
#include "platform/errors.h"

namespace {

using session::RecordingData;
using session::RecordingReadStatus;

void CheckStatus(const RecordingReadStatus& st, const char* what) {
    if (st.ok()) return;
    if (!fuzz::KnownReadError(st.number)) fuzz::Fail(std::string(what) + ": unexpected error " + std::to_string(st.number));
    if (st.line <= 0) fuzz::Fail(std::string(what) + ": no line for a file that opened");
    if (!fuzz::NamesLine(st.message, st.line))
        fuzz::Fail(std::string(what) + ": message does not name line " + std::to_string(st.line) + ": " + st.message);
}

void CheckHead(const RecordingData& d) {
    fuzz::Check(d.seconds >= 0 && d.seconds <= session::kMaxSessionSeconds, "length out of range");
    for (double s : d.scores) fuzz::Check(std::isfinite(s), "score not finite");
    if (!d.olderLayout) {
        fuzz::Check(d.date >= -657434.0 && d.date <= 2958465.0, "date out of range");
        fuzz::Check(d.time >= 0 && d.time < 1, "time out of range");
    }
}

void CheckFull(const RecordingData& d, session::RecordingKind kind) {
    CheckHead(d);
    const std::size_t count = static_cast<std::size_t>(d.seconds) * session::kSamplesPerSecond;
    fuzz::Check(d.sampleA.size() == count + 1 && d.sampleB.size() == count + 1, "sample count");
    for (std::size_t i = 1; i <= count; ++i)
        fuzz::Check(std::isfinite(d.sampleA[i]) && std::isfinite(d.sampleB[i]), "sample not finite");
    if (kind == session::RecordingKind::Demo && d.seconds > 0) {
        const std::size_t vectors = static_cast<std::size_t>(d.seconds) * session::kVectorColumns;
        fuzz::Check(d.vectorsA.size() == vectors && d.vectorsB.size() == vectors, "vector count");
        for (std::size_t i = 0; i < vectors; ++i) fuzz::Check(d.vectorsA[i] >= 0 && d.vectorsB[i] >= 0, "negative vector");
    }
}

void CheckSameHead(const RecordingData& full, const RecordingData& head) {
    fuzz::Check(full.tag == head.tag && full.seconds == head.seconds && full.olderLayout == head.olderLayout &&
                    full.scores == head.scores && full.document == head.document,
                "header read differs from the full read");
    if (!full.olderLayout) fuzz::Check(full.date == head.date && full.time == head.time, "header date differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = fuzz::WriteInput(data, size);
    RecordingData head;
    const RecordingReadStatus hs = session::ReadRecordingHeader(path, head);
    CheckStatus(hs, "header");
    if (hs) CheckHead(head);
    // The header reader alone refuses a stored score outside what the
    // report windows show; the full read passes those lines over, so it may
    // take the file or fail only past the whole header.
    // (Told by its number and by the words right after the line's number:
    // further on they could stand in the value the message quotes. Not by
    // a range of lines: a stray line break in the lines above moves the
    // scores down.)
    const bool scoreRefused =
        !hs && hs.number == platform::ErrInvalidValue && hs.line >= 3 &&
        hs.message.find("line " + std::to_string(hs.line) + ": a score must lie within -100..100") != std::string::npos;
    for (auto kind : {session::RecordingKind::Demo, session::RecordingKind::ChannelData}) {
        RecordingData full;
        const RecordingReadStatus fs = session::ReadRecording(path, kind, full);
        CheckStatus(fs, "full");
        if (fs) {
            CheckFull(full, kind);
            if (scoreRefused) continue;
            fuzz::Check(hs.ok(), "the full read took a file whose header was refused");
            CheckSameHead(full, head);
        } else if (scoreRefused) {
            fuzz::Check(fs.line > hs.line, "the full read failed within a header it reads as the header reader does");
        } else if (!hs) {
            // The full read fails where the header read did.
            fuzz::Check(fs.number == hs.number && fs.line == hs.line, "header and full read fail differently");
        }
    }
    return 0;
}
