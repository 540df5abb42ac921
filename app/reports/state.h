#pragma once
// Program-wide state of the multi-session reports.
#include <array>
#include <cstdint>
#include <string>

namespace reports {

// One recording of a long scan: its date and time and the signed quick-scan
// scores stored in its file.
struct LongScanSession {
    double RecDate = 0.0;  // whole-day serial; 0 when the file carries none
    double RecTime = 0.0;  // fraction of a day
    // Score[channel 1..2][row 1..7]; index 0 of both unused.
    std::array<std::array<double, 8>, 3> Score{};
    bool operator==(const LongScanSession&) const = default;
};

// One point of a long-scan series for the ribbon chart: a session's value,
// or the crossing of the 50 line on the way to the next session.
struct LongScanCrossing {
    std::int16_t Value = 0;
    double Frac = 0.0;  // 0..1 of the way to the next session; 0 for none
    bool operator==(const LongScanCrossing&) const = default;
};

inline constexpr int kLongScanMaxSessions = 100;
inline constexpr int kLongScanGroups = 5;   // LEFT, RIGHT, SB L, SB R, XB
inline constexpr int kLongScanColumns = 7;  // SD, Phi Q P E, octave Q P E
// Records 1..2·count+1 of a series; 2·100 + 4 slots.
inline constexpr int kLongScanCrossingRecords = 204;

template <class T>
using LongScanGrid = std::array<std::array<T, kLongScanColumns>, kLongScanGroups>;

}  // namespace reports

struct ReportsState {
    // Sessions 1..100 in the order their files were read; element 0 unused.
    std::array<reports::LongScanSession, 101> LongScanRecords{};
    // The documents of recordings the reports read: rows 1 and 2 the progress
    // report's slots, rows 1..100 the long scan's sessions in reading order
    // (a long-scan load replaces the progress report's rows); items 0..20.
    // Row 0 unused. Nothing else clears it.
    std::array<std::array<std::string, 21>, 101> SessionDocumentTable{};
    // The long scan's session set: count 0..100; Order[p] is the record of
    // date-order position p; Series[p][group][column]; Crossings[k][group]
    // [column] for k 1..204. Index 0 of each unused.
    std::int16_t LongScanCount = 0;
    std::array<std::int16_t, reports::kLongScanMaxSessions + 1> LongScanOrder{};
    std::array<reports::LongScanGrid<std::int16_t>, reports::kLongScanMaxSessions + 1> LongScanSeries{};
    std::array<reports::LongScanGrid<reports::LongScanCrossing>, reports::kLongScanCrossingRecords + 1> LongScanCrossings{};
    bool SessionReportShown = false;  // the session report window frmReport is open
    bool ProgressReportShown = false;
    bool LongScanShown = false;
    bool operator==(const ReportsState&) const = default;
};

inline ReportsState Reports;

namespace reports {

// The reports' state as the program starts.
void ResetReportsState();

}  // namespace reports
