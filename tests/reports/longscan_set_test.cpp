// The long scan's session set on generated folders: which files count, their
// order, the series and balances, and where the reading stops.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "app/reports/balance.h"
#include "app/reports/longscan_set.h"
#include "fixtures/recording_maker.h"

namespace {

using reports::ReadLongScanFolder;

// A two-second recording with the given date and time. Its title carries the first score as an
// integer, so tests can tell sessions apart by title.
fixtures::RecordingSpec Spec(double date, double time, double firstScore = 0) {
    fixtures::RecordingSpec s;
    s.seconds = 2;
    s.date = date;
    s.time = time;
    s.scores[0] = firstScore;
    s.document[0] = "title " + std::to_string(static_cast<int>(firstScore));
    return s;
}

// Ends in a slash, the form ReadLongScanFolder is given throughout these tests.
std::string Folder() { return fixtures::TempDir() + "/"; }

// The cases fit this rule: same-sign scores give |b| − |a|, while opposite signs give 200 − |a| −
// |b| with the sign of b, clamped to ±100. For example, 10 and −95 give −(200 − 105) = −95.
TEST(LongScanBalance, HandCheckedCases) {
    struct Case {
        double a, b, balance;
    } cases[] = {{0, 0, 0},    {-30, 40, 100}, {30, -40, -100}, {20, 70, 50},
                 {-20, -70, 50}, {70, 20, -50}, {-10, 10, 100},  {10, -95, -95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_DOUBLE_EQ(reports::ScoreBalance(c.a, c.b), c.balance);
    }
    // SignNonZero treats zero as positive.
    EXPECT_EQ(reports::SignNonZero(0), 1);
    EXPECT_EQ(reports::SignNonZero(-0.1), -1);
    EXPECT_DOUBLE_EQ(reports::ClampToHundred(100), 100);
    EXPECT_DOUBLE_EQ(reports::ClampToHundred(-100.5), -100);
}

TEST(LongScanSet, OrdersByDateAndTimeKeepingReadingOrderForEqualKeysAndUndatedFirst) {
    const std::string dir = Folder();
    fixtures::WriteRecording(dir + "a.zri", Spec(45002, 0.25, 1));
    fixtures::WriteRecording(dir + "b.zri", Spec(45001, 0.75, 2));
    fixtures::WriteRecording(dir + "c.zri", Spec(45002, 0.25, 3));  // same key as a.zri
    fixtures::WriteRecording(dir + "d.zri", Spec(0, 0, 4));         // no date
    fixtures::RecordingSpec old = Spec(0, 0);
    old.oldLayout = true;
    old.document[0] = "old";
    fixtures::WriteRecording(dir + "e.zri", old);

    ReportsState r;
    const reports::LongScanFolderRead read = ReadLongScanFolder(dir, r);
    ASSERT_FALSE(read.failed) << read.reason;
    // The old-layout file still counts as a session and is reported once in olderLayoutFiles.
    EXPECT_EQ(read.olderLayoutFiles, 1);
    ASSERT_EQ(r.LongScanCount, 5);
    reports::BuildLongScanSet(r);
    // Records in name order: a b c d e. Keys: d and e 0, b 45001.75, a and c 45002.25.
    const int expected[] = {4, 5, 2, 1, 3};
    for (int p = 1; p <= 5; ++p) EXPECT_EQ(r.LongScanOrder[static_cast<std::size_t>(p)], expected[p - 1]) << p;
    EXPECT_EQ(r.SessionDocumentTable[5][0], "old");
    EXPECT_EQ(r.SessionDocumentTable[2][0], "title 2");
    // Read record 5, the old-layout file, has date 0 and zero scores.
    EXPECT_EQ(r.LongScanRecords[5].RecDate, 0);
    EXPECT_EQ(r.LongScanRecords[5].Score[1][1], 0);
}

// Of seven entries only x.zri, a.zri and q"uote.zri count; the upper-case extension, the bare
// "zri", the .zrd file and the FIFO are all skipped.
TEST(LongScanSet, ReadsOnlyRegularFilesEndingInLowerCaseZriLongerThanFourCharacters) {
    const std::string dir = Folder();
    fixtures::WriteRecording(dir + "x.zri", Spec(45000, 0.1, 11));
    fixtures::WriteRecording(dir + "y.ZRI", Spec(45000, 0.1, 12));
    fixtures::WriteRecording(dir + "zri", Spec(45000, 0.1, 13));
    fixtures::WriteRecording(dir + "a.zri", Spec(45000, 0.1, 14));
    fixtures::WriteRecording(dir + "q\"uote.zri", Spec(45000, 0.2, 15));
    fixtures::WriteRecording(dir + "demo.zrd", Spec(45000, 0.1, 16));
    // A FIFO would block a reader that opened it.
    ASSERT_EQ(mkfifo((dir + "f.zri").c_str(), 0600), 0);

    ReportsState r;
    const reports::LongScanFolderRead read = ReadLongScanFolder(dir, r);
    ASSERT_FALSE(read.failed) << read.reason;
    ASSERT_EQ(r.LongScanCount, 3);
    // Byte-wise name order: a.zri, q"uote.zri, x.zri.
    EXPECT_EQ(r.SessionDocumentTable[1][0], "title 14");
    EXPECT_EQ(r.SessionDocumentTable[2][0], "title 15");
    EXPECT_EQ(r.SessionDocumentTable[3][0], "title 11");
}

TEST(LongScanSet, HundredFilesLoadAndAHundredAndFirstStopsWithTheFirstHundred) {
    const std::string dir = Folder();
    // Zero-padded names make name order equal date order; score i % 100 gives the hundredth file
    // the title "title 0".
    for (int i = 1; i <= 100; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "s%03d.zri", i);
        fixtures::WriteRecording(dir + name, Spec(45000 + i, 0, i % 100));
    }
    ReportsState r;
    EXPECT_FALSE(ReadLongScanFolder(dir, r).failed);
    EXPECT_EQ(r.LongScanCount, 100);

    fixtures::WriteRecording(dir + "s101.zri", Spec(45200, 0, 1));
    ReportsState r2;
    const reports::LongScanFolderRead read = ReadLongScanFolder(dir, r2);
    // A 101st file fails the read but keeps the first hundred sessions, and the failure names that
    // file.
    EXPECT_TRUE(read.failed);
    EXPECT_EQ(r2.LongScanCount, 100);
    EXPECT_NE(read.failedPath.find("s101.zri"), std::string::npos);
    reports::BuildLongScanSet(r2);
    // Dates rise with the number, so after ordering the last slot holds record 100.
    EXPECT_EQ(r2.LongScanOrder[100], 100);
}

TEST(LongScanSet, ATruncatedOrDamagedFileEndsTheReadingWithTheSessionsBefore) {
    struct Case {
        const char* what;
        void (*spoil)(const std::string& path);
    } cases[] = {
        {"truncated", [](const std::string& p) { fixtures::TruncateToLines(p, 20); }},
        {"date out of range", [](const std::string& p) { fixtures::ReplaceLine(p, 17, "1e300"); }},
        {"a word for a score", [](const std::string& p) { fixtures::ReplaceLine(p, 5, "\"x\""); }},
    };
    // b.zri is second in name order, so each spoiling stops the read after a.zri alone, and the
    // preset count of 7 is replaced by 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = Folder();
        fixtures::WriteRecording(dir + "a.zri", Spec(45003, 0, 1));
        fixtures::WriteRecording(dir + "b.zri", Spec(45002, 0, 2));
        fixtures::WriteRecording(dir + "c.zri", Spec(45001, 0, 3));
        c.spoil(dir + "b.zri");
        ReportsState r;
        r.LongScanCount = 7;
        const reports::LongScanFolderRead read = ReadLongScanFolder(dir, r);
        EXPECT_TRUE(read.failed);
        EXPECT_EQ(read.failedPath, dir + "b.zri");
        EXPECT_NE(read.reason.find("b.zri"), std::string::npos) << read.reason;
        EXPECT_EQ(r.LongScanCount, 1);
    }
}

// An unlistable folder resets a preset count of 4 to 0 and still gives a reason.
TEST(LongScanSet, AFolderThatCannotBeListedFailsWithNoSession) {
    ReportsState r;
    r.LongScanCount = 4;
    const reports::LongScanFolderRead read = ReadLongScanFolder(Folder() + "missing/", r);
    EXPECT_TRUE(read.failed);
    EXPECT_FALSE(read.reason.empty());
    EXPECT_EQ(r.LongScanCount, 0);
}

// Score is indexed [side][row], with side 1 as A and side 2 as B. The checks fit series groups 0
// and 1 as absolute A and B, 2 and 3 as self balance and 4 as cross balance. Balance series are
// stored as balance + 50, so −100 gives −50, −50 gives 0 and 100 gives 150.
TEST(LongScanSet, SeriesAndCrossingsOfHandCheckedSessions) {
    ReportsState r;
    r.LongScanCount = 3;
    auto& s1 = r.LongScanRecords[1].Score;
    auto& s2 = r.LongScanRecords[2].Score;
    auto& s3 = r.LongScanRecords[3].Score;
    r.LongScanRecords[1].RecDate = 1;
    r.LongScanRecords[2].RecDate = 2;
    r.LongScanRecords[3].RecDate = 3;
    // Session 1: A row 1 = 44.5, B row 1 = -45.5; A Phi Q (row 2) 20, A octave Q (row 5) 70.
    s1[1][1] = 44.5;
    s1[2][1] = -45.5;
    s1[1][2] = 20;
    s1[1][5] = 70;
    // Session 2: A Phi Q 70, octave Q 20 (balance -50 -> series 0).
    s2[1][2] = 70;
    s2[1][5] = 20;
    // Session 3: B Phi P (row 3) 40, B octave P (row 6) -30.
    s3[2][3] = 40;
    s3[2][6] = -30;
    reports::BuildLongScanSet(r);
    const auto& p1 = r.LongScanSeries[1];
    EXPECT_EQ(p1[0][0], 44);  // |44.5| half to even
    EXPECT_EQ(p1[1][0], 46);  // |-45.5|
    // XB column 0: a = 44.5 >= 0 > b = -45.5: 44.5 + 45.5 - 200 = -110 -> -100 -> -50.
    EXPECT_EQ(p1[4][0], -50);
    // SB, L column 1: octave 70 against Phi 20: |20| - |70| = -50 -> 0.
    EXPECT_EQ(p1[2][1], 0);
    EXPECT_EQ(r.LongScanSeries[2][2][1], 100);   // octave 20 against Phi 70: 50 + 50
    EXPECT_EQ(r.LongScanSeries[3][3][2], 150);   // octave -30 against Phi 40: 200 - 70 -> 100
    EXPECT_EQ(p1[2][0], 0);                      // column 0 of a self balance is never written
    EXPECT_EQ(r.LongScanSeries[1][3][2], 50);    // zero scores are balanced

    // SB, L column 1 goes 0 -> 100 -> 50: a crossing at 1/2 after session 1, none after 2 (100 -> 50 stays up).
    EXPECT_EQ(r.LongScanCrossings[2][2][1].Value, 0);
    EXPECT_DOUBLE_EQ(r.LongScanCrossings[3][2][1].Frac, 0.5);
    EXPECT_EQ(r.LongScanCrossings[3][2][1].Value, 50);
    EXPECT_DOUBLE_EQ(r.LongScanCrossings[5][2][1].Frac, 0.0);
    EXPECT_DOUBLE_EQ(r.LongScanCrossings[7][2][1].Frac, 0.0);  // last session
    // Absolute groups are never cut, whatever the values.
    for (int k = 3; k <= 7; k += 2) EXPECT_DOUBLE_EQ(r.LongScanCrossings[static_cast<std::size_t>(k)][0][0].Frac, 0.0);
}

// The fraction is where 50 falls between v and w: 40 → 70 gives 10/30 and 70 → 40 gives 20/30.
// Starting on 50 gives 0, ending on it gives 1, and staying on one side, as in 60 → 70, gives 0.
TEST(LongScanSet, CrossingFractionsAtAndAcrossTheMiddle) {
    struct Case {
        int v, w;
        double frac;
    } cases[] = {{40, 70, 1.0 / 3}, {50, 49, 0}, {49, 50, 1}, {60, 70, 0}, {70, 40, 2.0 / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.v) + " -> " + std::to_string(c.w));
        ReportsState r;
        r.LongScanCount = 2;
        r.LongScanSeries[1][4][3] = static_cast<std::int16_t>(c.v);
        r.LongScanSeries[2][4][3] = static_cast<std::int16_t>(c.w);
        reports::BuildSeriesCrossings(r);
        EXPECT_DOUBLE_EQ(r.LongScanCrossings[3][4][3].Frac, c.frac);
        // Slot 4, session 2's value slot, carries w whether or not there is a crossing.
        EXPECT_EQ(r.LongScanCrossings[4][4][3].Value, c.w);
    }
}

}  // namespace
