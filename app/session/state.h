#pragma once
// The one recording held in memory and the session's own scalars. Indices
// follow the recording's own numbering: samples, seconds and vector columns
// count from 1, so element 0 of every table is unused.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/session/language_table.h"
#include "app/session/sentences.h"

namespace session {

inline constexpr int kSamplesPerSecond = 128;
// Samples per channel the buffers hold (elements 1..kSampleCapacity).
inline constexpr int kSampleCapacity = 461000;
// Whole seconds that fit the sample buffers: 3601 · 128 = 460928.
inline constexpr int kMaxSessionSeconds = kSampleCapacity / kSamplesPerSecond;
// Rows of every per-second table (seconds 1..kTableSeconds).
inline constexpr int kTableSeconds = 3700;
// Columns of a per-second spectral vector (1..kVectorColumns).
inline constexpr int kVectorColumns = 512;
// Session.SaveResult of a save that wrote its file.
inline constexpr std::int16_t kSaved = 999;

// 16-bit spectral vectors, row = second 1..3700, column 1..512. The storage is
// allocated once with the object and never changes size.
class BlockSpectrumTable {
public:
    static constexpr int kRows = kTableSeconds + 1;
    static constexpr int kCols = kVectorColumns + 1;

    BlockSpectrumTable() : data_(static_cast<std::size_t>(kRows) * kCols, 0) {}

    std::int16_t& operator()(int second, int column) { return data_[index(second, column)]; }
    std::int16_t operator()(int second, int column) const { return data_[index(second, column)]; }
    // Row access for Table[s][c].
    std::int16_t* operator[](int second) { return data_.data() + static_cast<std::size_t>(second) * kCols; }
    const std::int16_t* operator[](int second) const {
        return data_.data() + static_cast<std::size_t>(second) * kCols;
    }

    std::int16_t* data() { return data_.data(); }
    const std::int16_t* data() const { return data_.data(); }

    bool operator==(const BlockSpectrumTable&) const = default;

private:
    static std::size_t index(int second, int column) {
        return static_cast<std::size_t>(second) * kCols + static_cast<std::size_t>(column);
    }
    std::vector<std::int16_t> data_;
};

}  // namespace session

struct SessionState {
    // Samples in microvolts; second s occupies (s-1)*128+1 .. s*128. Sized once,
    // never resized.
    std::vector<float> SampleA = std::vector<float>(session::kSampleCapacity + 1, 0.0f);
    std::vector<float> SampleB = std::vector<float>(session::kSampleCapacity + 1, 0.0f);
    session::BlockSpectrumTable BlockSpectraA;
    session::BlockSpectrumTable BlockSpectraB;

    std::int32_t SessionSeconds = 0;
    std::int32_t ReplayPos = 1;
    std::int32_t CurrentSecond = 0;
    std::int32_t SampledSeconds = 0;
    std::string SessionFilePath;
    std::string SessionFileTag;
    double SessionDate = 0.0;   // whole-day serial
    double SessionTime = 0.0;   // fraction of a day
    bool SessionUnsaved = false;
    std::int16_t SaveResult = 0;  // session::kSaved = saved
    std::string ProductName = "Cortaviq";

    // Plain flags read by the panel drags, not locks.
    bool LoadingSession = false;
    bool SavingSession = false;

    // Each set at start-up to the program folder followed by "\Sessions\".
    std::string LoadFolder;
    std::string SaveFolder;
    std::string ReportBrowseFolder;
    std::string SessionFolder;

    // The program's texts and the current language (0..30).
    session::LanguageTable LangText;
    // The project's own sentences the sentences file gave (sentences.h).
    session::SentenceTable Sentences;
    std::int16_t LanguageIndex = 0;

    // Height-to-width ratio of printed pages and of the evaluation pages.
    double PageAspect = 1.4142135623730951;
    // The desktop shortcut has been made once; kept in the settings file.
    bool ShortcutCreated = false;
    bool operator==(const SessionState&) const = default;
};

inline SessionState Session;

namespace session {

// The session subsystem's state as the program starts: the recording, the
// scalars and the session document.
void ResetSessionState();

}  // namespace session
