#pragma once
// The long scan's session set: the headers of a folder's channel-data
// recordings (at most 100), ordered by recording date and time, turned into
// 35 series per session (5 groups x 7 columns) and into the points the
// ribbon chart draws, with the crossings of the 50 line. No widgets: the
// routines read and write a ReportsState passed in.
#include <string>

#include "app/reports/state.h"

namespace reports {

// A channel-data recording by its name: longer than 4 characters and ending
// in exactly "zri" (case-sensitive).
bool IsChannelDataName(const std::string& name);

// Count 0 and order, series and crossings zeroed; records and documents stay.
void EmptyLongScanSet(ReportsState& r);

// What reading a folder met.
struct LongScanFolderRead {
    int olderLayoutFiles = 0;  // read with zero scores and no date
    bool failed = false;       // the reading stopped early
    std::string reason;        // why, naming the file (or the folder)
    std::string failedPath;    // the file that stopped it
};

// Reads the headers of the channel-data recordings of `folder` (a path
// ending in a separator) in name order into records 1..n and document rows
// 1..n, and sets the count. A file that cannot be read, or a 101st one, ends
// the reading: the sessions read whole before it stay, the file is not
// counted. A folder that cannot be listed fails with no session read. The
// caller builds the order and series afterwards in either case.
LongScanFolderRead ReadLongScanFolder(const std::string& folder, ReportsState& r);

// Order[1..count]: the records ascending by date + time, equal keys in
// reading order (undated sessions, key 0, first).
void OrderSessionsByDate(ReportsState& r);
// Series of every position from the records' scores: groups 0 and 1 the
// absolute scores of A and B; 2 and 3 the self balance (octave against Phi)
// of A and B in columns 1..3; 4 the cross balance of A against B; balances
// + 50; all rounded half to even.
void BuildLongScanSeries(ReportsState& r);
// Crossings: record 2p the value at p, record 2p+1 the fraction of the way
// to p+1 where a balance series passes 50 (0 for none).
void BuildSeriesCrossings(ReportsState& r);
// The three above in order.
void BuildLongScanSet(ReportsState& r);

}  // namespace reports
