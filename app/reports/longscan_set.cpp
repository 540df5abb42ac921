/*
 * Builds the long-scan session set from a folder. ReadLongScanFolder turns each channel-data file
 * header into a numbered record. BuildLongScanSet then orders the records by date and time,
 * derives five groups of series for each session, and lays them out with crossing slots between
 * sessions for the chart's ribbons. Groups 0 and 1 hold each channel's absolute scores, 2 and 3
 * each channel's self balance, and 4 the balance between the channels. Balances are stored plus
 * 50.
 */
#include "app/reports/longscan_set.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

#include "app/reports/balance.h"
#include "app/session/reasons.h"
#include "app/session/recording_file.h"
#include "platform/filesys.h"
#include "platform/numbers.h"

namespace reports {

namespace {

constexpr int kFirstSelfBalanceColumn = 1;
constexpr int kLastSelfBalanceColumn = 3;
constexpr double kBalanceMiddle = 50.0;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The header reader refuses scores outside -100..100, so a balance fits; a
// value that did not would be an overflow, never a wrapped height.
std::int16_t Rounded(double v) { return platform::CInt(v); }

}  // namespace

// The name must be longer than four characters and end in lower-case "zri".
bool IsChannelDataName(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 3, 3, "zri") == 0;
}

void EmptyLongScanSet(ReportsState& r) {
    r.LongScanCount = 0;
    r.LongScanOrder = {};
    r.LongScanSeries = {};
    r.LongScanCrossings = {};
}

// The count is reset first. On a failure the sessions read before it stay in the set, and the
// reason is returned. A listing failure carries no path.
LongScanFolderRead ReadLongScanFolder(const std::string& folder, ReportsState& r) {
    LongScanFolderRead result;
    r.LongScanCount = 0;
    std::vector<std::string> names;
    try {
        names = platform::ListFiles(folder);
    } catch (const std::exception& e) {
        result.failed = true;
        result.reason = session::ReasonText(e);
        return result;
    }
    for (const std::string& name : names) {
        if (!IsChannelDataName(name)) continue;
        const std::string path = folder + name;
        // Checked before reading, so the file that would exceed the limit is reported as the
        // failure.
        if (r.LongScanCount == kLongScanMaxSessions) {
            result.failed = true;
            result.failedPath = path;
            result.reason = session::SentenceWith(session::Sentence::ReasonTooManyRecordings,
                                                  {{"file", path}, {"limit", std::to_string(kLongScanMaxSessions)}});
            return result;
        }
        session::RecordingData header;
        const session::RecordingReadStatus status = session::ReadRecordingHeader(path, header);
        if (!status) {
            result.failed = true;
            result.failedPath = path;
            result.reason = status.message;
            return result;
        }
        const int s = r.LongScanCount + 1;
        LongScanSession& rec = r.LongScanRecords[At(s)];
        rec = LongScanSession{};
        // An older-layout file still takes a slot, with its scores and date left at zero, and its
        // document is still copied.
        if (header.olderLayout) {
            ++result.olderLayoutFiles;
        } else {
            for (int ch = 1; ch <= 2; ++ch)
                for (int row = 1; row <= 7; ++row) rec.Score[At(ch)][At(row)] = header.score(ch, row);
            rec.RecDate = header.date;
            rec.RecTime = header.time;
        }
        for (int i = 0; i < session::kDocumentItems; ++i)
            r.SessionDocumentTable[At(s)][At(i)] = header.document[At(i)];
        r.LongScanCount = static_cast<std::int16_t>(s);
    }
    return result;
}

void OrderSessionsByDate(ReportsState& r) {
    const int n = r.LongScanCount;
    std::vector<int> order(At(n));
    std::iota(order.begin(), order.end(), 1);
    auto key = [&r](int i) { return r.LongScanRecords[At(i)].RecDate + r.LongScanRecords[At(i)].RecTime; };
    // Stable, so sessions with equal keys keep the order they were read in.
    std::stable_sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
    r.LongScanOrder = {};
    for (int p = 1; p <= n; ++p) r.LongScanOrder[At(p)] = static_cast<std::int16_t>(order[At(p - 1)]);
}

void BuildLongScanSeries(ReportsState& r) {
    for (int p = 1; p <= r.LongScanCount; ++p) {
        const auto& score = r.LongScanRecords[At(r.LongScanOrder[At(p)])].Score;
        auto& series = r.LongScanSeries[At(p)];
        series = {};
        for (int c = 0; c < kLongScanColumns; ++c) {
            // Columns 0..6 come from score rows 1..7, as magnitudes.
            series[0][At(c)] = Rounded(std::fabs(score[1][At(c + 1)]));
            series[1][At(c)] = Rounded(std::fabs(score[2][At(c + 1)]));
            series[4][At(c)] = Rounded(ScoreBalance(score[1][At(c + 1)], score[2][At(c + 1)]) + kBalanceMiddle);
        }
        for (int c = kFirstSelfBalanceColumn; c <= kLastSelfBalanceColumn; ++c)
            for (int ch = 1; ch <= 2; ++ch)
                series[At(ch + 1)][At(c)] =
                    Rounded(ScoreBalance(score[At(ch)][At(c + 4)], score[At(ch)][At(c + 1)]) + kBalanceMiddle);
    }
}

void BuildSeriesCrossings(ReportsState& r) {
    const int n = r.LongScanCount;
    r.LongScanCrossings = {};
    for (int p = 1; p <= n; ++p)
        for (int g = 0; g < kLongScanGroups; ++g)
            for (int c = 0; c < kLongScanColumns; ++c) {
                const int v = r.LongScanSeries[At(p)][At(g)][At(c)];
                // Session p's value goes in slot 2p; slot 2p + 1 defaults to 50 with no crossing.
                r.LongScanCrossings[At(2 * p)][At(g)][At(c)] = {static_cast<std::int16_t>(v), 0.0};
                LongScanCrossing& cross = r.LongScanCrossings[At(2 * p + 1)][At(g)][At(c)];
                cross = {static_cast<std::int16_t>(kBalanceMiddle), 0.0};
                // Only balance groups get crossings, and never after the last session.
                if (p >= n || g < 2) continue;
                const int w = r.LongScanSeries[At(p + 1)][At(g)][At(c)];
                if ((v < kBalanceMiddle) != (w < kBalanceMiddle)) {
                    const double dv = std::fabs(v - kBalanceMiddle), dw = std::fabs(w - kBalanceMiddle);
                    // For v = 40 and w = 70, dv = 10 and dw = 20, so the crossing lies a third of
                    // the way to the next session. A value of exactly 50 counts as above.
                    cross.Frac = dv / (dv + dw);
                }
            }
}

void BuildLongScanSet(ReportsState& r) {
    // The order matters: the series read the date order, and the crossings read the series.
    OrderSessionsByDate(r);
    BuildLongScanSeries(r);
    BuildSeriesCrossings(r);
}

}  // namespace reports
