#pragma once
// Program-wide state of the multi-session reports. Tests reset it by
// assigning a fresh ReportsState.
#include <array>
#include <string>

// One recording of a long scan: its date and time and the signed quick-scan
// scores stored in its file.
struct LongScanSession {
    double RecDate = 0.0;  // whole-day serial; 0 when the file carries none
    double RecTime = 0.0;  // fraction of a day
    // Score[channel 1..2][row 1..7]; index 0 of both unused.
    std::array<std::array<double, 8>, 3> Score{};
};

struct ReportsState {
    // Sessions 1..100 in the order their files were read; element 0 unused.
    std::array<LongScanSession, 101> LongScanRecords{};
    // The documents of recordings the reports read: rows 1 and 2 the progress
    // report's slots, rows 1..100 the long scan's sessions in reading order
    // (a long-scan load replaces the progress report's rows); items 0..20.
    // Row 0 unused. Nothing else clears it.
    std::array<std::array<std::string, 21>, 101> SessionDocumentTable{};
    bool ProgressReportShown = false;
    bool LongScanShown = false;
};

inline ReportsState Reports;
