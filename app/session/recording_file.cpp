/*
 * Reads and writes recording files through platform::ValueReader and ValueWriter. Both readers
 * walk the file in its fixed order and set `part` before each section. A failure is thrown either
 * as platform::Error by the reader or as a Refusal by the checks here. The top-level catch turns
 * it into a RecordingReadStatus with number, line and part. Nothing reaches the session until
 * CommitRecording copies a finished RecordingData into it. The writers refuse a bad length before
 * any file is opened, then write the current layout and commit.
 */
#include "app/session/recording_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "app/session/reasons.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/numbers.h"
#include "platform/valuefile.h"

namespace session {

namespace {

using platform::Error;

constexpr const char* kOlderLayoutMark = "future use";
// The classic date range: 1 January 100 to 31 December 9999.
constexpr double kFirstDateSerial = -657434.0;
// Both ends are included. The date test is written negated so that a NaN is refused too.
constexpr double kLastDateSerial = 2958465.0;
// The program stores quick-scan scores, signed, which round to -100..100; the
// windows that read them back draw and print them in cells of that range.
constexpr double kLowestStoredScore = -100.0;
constexpr double kHighestStoredScore = 100.0;

// A failure found by the checks here, which the value reader cannot make.
struct Refusal {
    int number;
    // The line the offending value began on. The report uses it rather than the reader's line,
    // which has already moved past that value.
    int line;
    std::string message;
};

// Throws the reason `sentence` for the line, with what was found and the
// limit it broke.
[[noreturn]] void failAt(const platform::ValueReader& r, int number, int line, Sentence sentence,
                         std::string_view found = {}, std::string_view limit = {}) {
    const std::string at = std::to_string(line);
    throw Refusal{number, line,
                  SentenceWith(sentence, {{"file", r.path()}, {"line", at}, {"found", found}, {"limit", limit}})};
}

// The part of the file a failure concerns.
enum class Part { None, Header, Document, SamplesA, SamplesB, VectorsA, VectorsB };

std::string PartText(Part part) {
    switch (part) {
    case Part::None: break;
    case Part::Header: return SentenceText(Sentence::PartHeader);
    case Part::Document: return SentenceText(Sentence::PartDocument);
    case Part::SamplesA: return SentenceWith(Sentence::PartSamples, {{"channel", "A"}});
    case Part::SamplesB: return SentenceWith(Sentence::PartSamples, {{"channel", "B"}});
    case Part::VectorsA: return SentenceWith(Sentence::PartVectors, {{"channel", "A"}});
    case Part::VectorsB: return SentenceWith(Sentence::PartVectors, {{"channel", "B"}});
    }
    return {};
}

// The lines the 14 scores came from (0 in the older layout).
using ScoreLines = std::array<int, kStoredScores>;

// Reads lines 1 .. end of the document into `out`.
void readHead(platform::ValueReader& r, RecordingData& out, Part& part, ScoreLines& scoreLines) {
    // Zeroed so that in the older layout every score line stays 0, and checkStoredScores skips
    // them all.
    scoreLines.fill(0);
    // `part` is set before each section so that the top-level catch can say where the file broke.
    part = Part::Header;
    out.tag = r.readString();

    // Taken before the read, because afterwards the reader's line is already past the value.
    const int nLine = r.line();
    out.seconds = r.readInt32();
    if (out.seconds < 0 || out.seconds > kMaxSessionSeconds)
        failAt(r, platform::ErrInvalidValue, nLine, Sentence::ReasonLengthOutside, std::to_string(out.seconds),
               std::to_string(kMaxSessionSeconds));

    // Line 3 tells the layouts apart: the text "future use" is the older
    // one, a number the current one.
    if (r.nextIsString()) {
        const int line3 = r.line();
        const std::string mark = r.readString();
        if (mark != kOlderLayoutMark) {
            const std::string expected =
                SentenceWith(Sentence::FormScoreOrMark, {{"mark", "\"" + std::string(kOlderLayoutMark) + "\""}});
            // A wrong mark is a type mismatch; the text found is quoted and cut to its first 40
            // characters.
            throw Refusal{platform::ErrTypeMismatch, line3,
                          SentenceWith(Sentence::ReasonExpected, {{"file", r.path()},
                                                                  {"line", std::to_string(line3)},
                                                                  {"expected", expected},
                                                                  {"found", "\"" + mark.substr(0, 40) + "\""}})};
        }
        out.olderLayout = true;
        // Line count: tag, N, mark and these 9 make 12 lines, plus 21 document items gives the
        // older layout's 33. The current layout has tag, N, 14 scores, date and time (18), plus
        // 21, which gives 39.
        for (int i = 0; i < 9; ++i) r.readAny();  // placeholders, whatever they hold
    } else {
        for (std::size_t i = 0; i < out.scores.size(); ++i) {
            scoreLines[i] = r.line();
            out.scores[i] = r.readDouble();
        }
        const int dateLine = r.line();
        out.date = r.readDouble();
        if (!(out.date >= kFirstDateSerial && out.date <= kLastDateSerial))
            failAt(r, platform::ErrInvalidValue, dateLine, Sentence::ReasonDateOutside);
        const int timeLine = r.line();
        out.time = r.readDouble();
        // A time is a fraction of a day, so 0 passes and 1.0 does not; a NaN fails the negated
        // test.
        if (!(out.time >= 0.0 && out.time < 1.0))
            failAt(r, platform::ErrInvalidValue, timeLine, Sentence::ReasonTimeOutside);
        out.hasDate = true;
    }

    part = Part::Document;
    for (std::string& item : out.document) item = r.readString();
}

// The windows that show stored scores (the progress report's cells, the
// long scan's columns) have room for -100..100 only. The File menu's load
// passes those lines over, so only their reader refuses a score outside.
void checkStoredScores(const platform::ValueReader& r, const RecordingData& out, const ScoreLines& lines) {
    for (std::size_t i = 0; i < out.scores.size(); ++i) {
        // 0 marks a score that was not read from the file (older layout).
        if (lines[i] == 0) continue;
        const double s = out.scores[i];
        const double shown = platform::RoundHalfEven(s);
        // Infinity and NaN are refused outright. The value found is reported as written, not as
        // rounded.
        if (!(std::isfinite(s) && shown >= kLowestStoredScore && shown <= kHighestStoredScore))
            failAt(r, platform::ErrInvalidValue, lines[i], Sentence::ReasonScoreOutside, platform::FormatDouble(s));
    }
}

void readSamples(platform::ValueReader& r, std::vector<float>& buf, std::int32_t count, int channel,
                 const SampleProgress& progress) {
    // One extra element so that indices run 1..count. For N = 2 at 128 samples a second, count is
    // 256 and the vector holds 257 floats.
    buf.assign(static_cast<std::size_t>(count) + 1, 0.0f);
    for (std::int32_t i = 1; i <= count; ++i) {
        buf[static_cast<std::size_t>(i)] = r.readSingle();
        // For count = 128 the callback fires at 10, 20, up to 120: twelve times, with no call for
        // the last eight samples.
        if (progress && i % 10 == 0) progress(channel, i);
    }
}

void readVectors(platform::ValueReader& r, std::vector<std::int16_t>& buf, std::int32_t seconds) {
    // Laid out by second, N·kVectorColumns values with the columns of second 1 first, matching
    // vectorIndex.
    const std::size_t count = static_cast<std::size_t>(seconds) * kVectorColumns;
    buf.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const int line = r.line();
        const std::int16_t v = r.readInt16();
        // The measures take the root of a vector value.
        if (v < 0) failAt(r, platform::ErrInvalidValue, line, Sentence::ReasonNegativeVector, std::to_string(v));
        buf[i] = v;
    }
}

RecordingReadStatus failure(int number, int line, const std::string& message, Part part,
                            const platform::ValueReader* r) {
    RecordingReadStatus st;
    st.number = number;
    st.line = line;
    st.message = message;
    // The part phrase is added only when a reader exists. When opening failed, r is null, so the
    // message is the bare reason and bytesRead stays 0.
    if (r && part != Part::None) st.message += SentenceWith(Sentence::ReasonInPart, {{"part", PartText(part)}});
    if (r) st.bytesRead = r->bytesRead();
    return st;
}

}  // namespace

RecordingReadStatus ReadRecordingHeader(const std::string& path, RecordingData& out) {
    // Cleared first, so fields that a failed read did not reach hold defaults rather than
    // leftovers.
    out = RecordingData{};
    std::unique_ptr<platform::ValueReader> r;
    Part part = Part::None;
    try {
        r = std::make_unique<platform::ValueReader>(path);
        ScoreLines scoreLines;
        readHead(*r, out, part, scoreLines);
        // Back to Header so that a score refusal is reported in the header, not in the document
        // read last.
        part = Part::Header;
        checkStoredScores(*r, out, scoreLines);
    } catch (const Refusal& f) {
        return failure(f.number, f.line, f.message, part, r.get());
    } catch (const Error& e) {
        // The reader's line is the one that failed (0 when the file did not open).
        return failure(e.number(), r ? r->line() : 0, ReasonText(e), part, r.get());
    }
    RecordingReadStatus st;
    st.bytesRead = r->bytesRead();
    return st;
}

RecordingReadStatus ReadRecording(const std::string& path, RecordingKind kind, RecordingData& out,
                                  const SampleProgress& progress) {
    out = RecordingData{};
    std::unique_ptr<platform::ValueReader> r;
    Part part = Part::None;
    try {
        r = std::make_unique<platform::ValueReader>(path);
        ScoreLines scoreLines;
        readHead(*r, out, part, scoreLines);
        // readHead checked N against kMaxSessionSeconds, which bounds this product.
        const std::int32_t count = out.seconds * kSamplesPerSecond;
        part = Part::SamplesA;
        readSamples(*r, out.sampleA, count, 1, progress);
        part = Part::SamplesB;
        readSamples(*r, out.sampleB, count, 2, progress);
        // With N = 0 a demo recording has no vector values, so the end-of-file test is skipped as
        // well.
        if (kind == RecordingKind::Demo && out.seconds > 0) {
            part = Part::VectorsA;
            // A channel-data file opened as a demo ends here, so it is refused with its own
            // sentence and the past-end-of-file number.
            if (r->atEnd()) failAt(*r, platform::ErrPastEndOfFile, r->line(), Sentence::ReasonEndsBeforeVectors);
            readVectors(*r, out.vectorsA, out.seconds);
            part = Part::VectorsB;
            readVectors(*r, out.vectorsB, out.seconds);
        }
    } catch (const Refusal& f) {
        return failure(f.number, f.line, f.message, part, r.get());
    } catch (const Error& e) {
        // The reader's line is the one that failed (0 when the file did not open).
        return failure(e.number(), r ? r->line() : 0, ReasonText(e), part, r.get());
    }
    // Runs only after a complete read. A failed creation-date lookup is ignored and leaves hasDate
    // false.
    if (out.olderLayout) {
        // The older layout keeps no date: the file's creation stands in for
        // it. Without one the session keeps its date and time.
        try {
            const double d = platform::FileCreationSerial(path);
            // Splits the serial: 45000.75 gives date 45000 and time 0.75. floor also keeps the
            // time in 0..1 for negative serials, so -1.25 gives -2 and 0.75.
            out.date = std::floor(d);
            out.time = d - out.date;
            out.hasDate = true;
        } catch (const Error&) {
        }
    }
    RecordingReadStatus st;
    st.bytesRead = r->bytesRead();
    return st;
}

void CommitRecording(const RecordingData& data, SessionState& s) {
    // Clamped again, since the data need not come from a reader that checked it.
    const std::int32_t seconds = std::clamp(data.seconds, 0, kMaxSessionSeconds);
    const std::size_t count = static_cast<std::size_t>(seconds) * kSamplesPerSecond;
    // Strictly greater, because element 0 is unused: count samples need count + 1 elements. Data
    // from the header reader has empty samples, so the session's samples are left alone.
    if (data.sampleA.size() > count && data.sampleB.size() > count) {
        std::copy_n(data.sampleA.begin() + 1, count, s.SampleA.begin() + 1);
        std::copy_n(data.sampleB.begin() + 1, count, s.SampleB.begin() + 1);
    }
    const std::size_t vecCount = static_cast<std::size_t>(seconds) * kVectorColumns;
    // Data without vectors (a header read or channel data), or N = 0, leaves the vector tables
    // alone.
    if (data.vectorsA.size() >= vecCount && data.vectorsB.size() >= vecCount && vecCount > 0) {
        for (int sec = 1; sec <= seconds; ++sec) {
            const std::size_t from = RecordingData::vectorIndex(sec, 1);
            // Each second's row goes across in one copy of kVectorColumns values, starting at
            // column 1 of that session row.
            std::memcpy(&s.BlockSpectraA(sec, 1), data.vectorsA.data() + from, kVectorColumns * sizeof(std::int16_t));
            std::memcpy(&s.BlockSpectraB(sec, 1), data.vectorsB.data() + from, kVectorColumns * sizeof(std::int16_t));
        }
    }
    s.SessionSeconds = seconds;
    s.SessionFileTag = data.tag;
    if (data.hasDate) {
        s.SessionDate = data.date;
        s.SessionTime = data.time;
    }
}

namespace {

// Checked before the writer is created, so a bad length never touches the file; the message names
// the path as given.
void RefuseLengthNotWritten(const std::string& path, std::int32_t n) {
    if (n < 0 || n > kMaxSessionSeconds)
        throw Error(platform::ErrInvalidValue,
                    SentenceWith(Sentence::ReasonLengthNotWritten, {{"file", path},
                                                                    {"found", std::to_string(n)},
                                                                    {"limit", std::to_string(kMaxSessionSeconds)}}));
}

void WriteRecordingTo(platform::ValueWriter& w, const SessionState& s, const StoredScores& scores,
                      const DocumentItems& document, bool withVectors) {
    const std::int32_t n = s.SessionSeconds;
    w.writeString(s.ProductName);
    w.writeInt(n);
    for (double v : scores) w.writeDouble(v);
    w.writeDouble(s.SessionDate);
    w.writeDouble(s.SessionTime);
    for (const std::string& item : document) w.writeString(item);
    const std::int32_t count = n * kSamplesPerSecond;
    for (std::int32_t i = 1; i <= count; ++i) w.writeSingle(s.SampleA[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 1; i <= count; ++i) w.writeSingle(s.SampleB[static_cast<std::size_t>(i)]);
    if (withVectors) {
        for (int sec = 1; sec <= n; ++sec)
            for (int c = 1; c <= kVectorColumns; ++c) w.writeInt(s.BlockSpectraA(sec, c));
        for (int sec = 1; sec <= n; ++sec)
            for (int c = 1; c <= kVectorColumns; ++c) w.writeInt(s.BlockSpectraB(sec, c));
    }
    // Called only after every value is written; a throw before it leaves the commit undone.
    w.commit();
}


}  // namespace

void WriteRecording(const std::string& path, const SessionState& s, const StoredScores& scores,
                    const DocumentItems& document, bool withVectors) {
    RefuseLengthNotWritten(path, s.SessionSeconds);
    platform::ValueWriter w(path);
    WriteRecordingTo(w, s, scores, document, withVectors);
}

void WriteRecording(const platform::Folder& folder, const std::string& name, const SessionState& s,
                    const StoredScores& scores, const DocumentItems& document, bool withVectors) {
    RefuseLengthNotWritten(folder.Shown(name), s.SessionSeconds);
    platform::ValueWriter w(folder, name);
    WriteRecordingTo(w, s, scores, document, withVectors);
}

}  // namespace session
