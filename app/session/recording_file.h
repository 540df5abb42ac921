#pragma once
// The recording file: channel data (.zri) and the demo recording (.zrd, which
// adds the per-second vectors of both channels), in the current layout and
// the older one that has "future use" on line 3 and no date or time.
//
// Every position in the file follows from line 2 (N, the length in seconds):
// a header of 39 lines (33 in the older layout), then 128·N samples per
// channel, then, in a demo recording, 512·N vector values per channel.
//
// The readers fill a RecordingData and never touch the session; the caller
// commits it only when the whole file was read.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/session/state.h"
#include "platform/filesys.h"

namespace session {

inline constexpr int kDocumentItems = 21;
inline constexpr int kStoredScores = 14;  // measures 1..7 of channel A, then of B

using DocumentItems = std::array<std::string, kDocumentItems>;
using StoredScores = std::array<double, kStoredScores>;

// Index into StoredScores of measure 1..7 of channel 1 (A) or 2 (B).
inline constexpr int StoredScoreIndex(int channel, int measure) { return (channel - 1) * 7 + (measure - 1); }

// Everything one recording file holds, as read.
struct RecordingData {
    std::string tag;               // line 1
    std::int32_t seconds = 0;      // line 2, N
    bool olderLayout = false;      // line 3 was "future use"
    StoredScores scores{};         // 0 in the older layout
    // The current layout stores date and time; for the older layout the full
    // reader takes them from the file's creation date, when it can be had.
    bool hasDate = false;
    double date = 0.0;             // whole-day serial
    double time = 0.0;             // fraction of a day
    DocumentItems document;
    // Samples 1..128·N of channel A and B (element 0 unused); empty after the
    // header reader.
    std::vector<float> sampleA;
    std::vector<float> sampleB;
    // Vectors of seconds 1..N, 512 columns each, column fastest; empty unless
    // a demo recording was read.
    std::vector<std::int16_t> vectorsA;
    std::vector<std::int16_t> vectorsB;

    double score(int channel, int measure) const { return scores[static_cast<std::size_t>(StoredScoreIndex(channel, measure))]; }
    std::int16_t vectorA(int second, int column) const { return vectorsA[vectorIndex(second, column)]; }
    std::int16_t vectorB(int second, int column) const { return vectorsB[vectorIndex(second, column)]; }
    static std::size_t vectorIndex(int second, int column) {
        return static_cast<std::size_t>(second - 1) * kVectorColumns + static_cast<std::size_t>(column - 1);
    }
};

// The outcome of a read: ok, or the classic error number (53 file not found,
// 62 past end of file, 13 a value of the wrong form, 6 a number too large for
// its form, 380 a value outside what the recording allows, 75 no access), the
// line where it happened (0 when the file could not be opened) and a message
// naming file and line.
struct RecordingReadStatus {
    int number = 0;
    int line = 0;
    std::string message;
    // Bytes taken from the file (the reader reads in blocks, so the header
    // reader takes only the first block or so of a long recording).
    std::uint64_t bytesRead = 0;
    bool ok() const { return number == 0; }
    explicit operator bool() const { return ok(); }
};

enum class RecordingKind { ChannelData, Demo };

// Called after every sample whose index (1..128·N) is a multiple of 10, with
// the channel (1 A, 2 B), so that the load can draw its progress and yield.
using SampleProgress = std::function<void(int channel, std::int32_t index)>;

// Reads the whole file: header, document, samples and, for a demo recording,
// the vector blocks. A channel-data file given as a demo recording fails where
// the vectors should begin. A negative vector value is refused, since the
// measures take its root.
RecordingReadStatus ReadRecording(const std::string& path, RecordingKind kind, RecordingData& out,
                                  const SampleProgress& progress = {});

// Reads only the head of the file (tag, N, scores, date, time, document) and
// stops after the document. Date and time stay 0 for the older layout. Its
// callers show the stored scores, so a score that does not round into
// -100..100 is refused (380, at its line); ReadRecording, whose caller
// passes the scores over, takes any score that parses.
RecordingReadStatus ReadRecordingHeader(const std::string& path, RecordingData& out);

// Copies a read recording into the session: samples 1..128·N of both channels,
// for a demo recording rows 1..N of both vector tables, the length, tag, and,
// when the data has them, the date and time. Samples beyond 128·N, vector rows
// beyond N and every other session value stay as they are.
void CommitRecording(const RecordingData& data, SessionState& session);

// Writes the session's recording in the current layout: ProductName,
// SessionSeconds, the 14 scores, SessionDate, SessionTime, the document, the
// samples and, with withVectors, the vector blocks. The file is replaced only
// when it was written whole. Throws platform::Error (380 for a length outside
// 0..3601, file errors by number).
void WriteRecording(const std::string& path, const SessionState& session, const StoredScores& scores,
                    const DocumentItems& document, bool withVectors);
// The same for the file `name` in a folder already resolved, so that a save
// and what it writes beside the recording all land in that one folder.
void WriteRecording(const platform::Folder& folder, const std::string& name, const SessionState& session,
                    const StoredScores& scores, const DocumentItems& document, bool withVectors);

}  // namespace session
