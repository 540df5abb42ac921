#pragma once
// Program-wide state of the multi-session reports. Tests reset it by
// assigning a fresh ReportsState.
#include <array>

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
    bool ProgressReportShown = false;
    bool LongScanShown = false;
};

inline ReportsState Reports;
