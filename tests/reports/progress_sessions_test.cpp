// The session slots: a stored header read into slot 1 or 2, shown in the
// page's row order, and a failed or older file leaving the slot alone.
#include <cmath>
#include <cstdio>
#include <functional>

#include "app/reports/longscan_set.h"
#include "app/reports/progress_page.h"
#include "app/reports/progress_sessions.h"
#include "reports/progress_env.h"

namespace progresstest {
namespace {

using reports::SlotRead;

class Slots : public ProgressTest {};

TEST_F(Slots, TwoRecordingsShowTheirStoredScoresInTheRowOrderSignedAndAbsolute) {
    const Scores first = FirstScores(), second = SecondScores();
    // ASSERT stops the test if a slot was not filled, rather than checking cells against an empty
    // slot.
    ASSERT_EQ(reports::ReadSessionIntoSlot(Write("one.zri", first), 1).outcome, SlotRead::Filled);
    ASSERT_EQ(reports::ReadSessionIntoSlot(Write("two.zri", second, "13.03.2026", "11:00"), 2).outcome, SlotRead::Filled);
    // Columns 3 and 4 of a slot's document row take the recording's stored date and time.
    EXPECT_EQ(Reports.SessionDocumentTable[1][3], "12.03.2026");
    EXPECT_EQ(Reports.SessionDocumentTable[2][4], "11:00");

    // Display row -> stored measure: the spread, then phi and octave of each kind.
    const int order[8] = {0, 1, 2, 5, 3, 6, 4, 7};
    for (bool showSigned : {false, true}) {
        Evaluation.ShowSignedValues = showSigned;
        const reports::ProgressPageData data = reports::CurrentProgressPageData();
        for (int slot = 1; slot <= 2; ++slot)
            for (int ch = 1; ch <= 2; ++ch)
                for (int row = 1; row <= 7; ++row) {
                    SCOPED_TRACE(testing::Message() << "signed " << showSigned << " slot " << slot << " ch " << ch << " row " << row);
                    // The stored index is (ch - 1) * 7 + order[row] - 1, so channel 2, row 3 reads
                    // 7 + 5 - 1 = 11. order[0] is never used because rows start at 1.
                    const double stored = (slot == 1 ? first : second)[static_cast<std::size_t>((ch - 1) * 7 + order[row] - 1)];
                    const double shown = showSigned ? stored : std::abs(stored);
                    const int rounded = static_cast<int>(std::nearbyint(shown));
                    // A non-negative number gets a leading space where a negative one has its
                    // minus sign, so 25 shows as " 25" and -25 as "-25".
                    const QString expected = rounded < 0 ? QString::number(rounded) : QStringLiteral(" ") + QString::number(rounded);
                    EXPECT_EQ(reports::ProgressCellText(data, slot, ch, row), expected);
                }
    }
    // Halves go to the even neighbour: 10.5 -> 10, 43.5 -> 44, -21.5 -> -22.
    Evaluation.ShowSignedValues = true;
    const reports::ProgressPageData data = reports::CurrentProgressPageData();
    EXPECT_EQ(reports::ProgressCellText(data, 1, 1, 1), QStringLiteral(" 10"));
    EXPECT_EQ(reports::ProgressCellText(data, 1, 1, 6), QStringLiteral(" 44"));
    EXPECT_EQ(reports::ProgressCellText(data, 1, 1, 2), QStringLiteral("-22"));
    EXPECT_EQ(reports::ProgressCellText(data, 1, 2, 2), QStringLiteral(" 22"));
}

TEST_F(Slots, AFileThatCannotBeReadWholeLeavesTheSlotAsItWas) {
    // Slot 2's scores and document row are kept here, so each failed read below can be compared
    // with them.
    ASSERT_EQ(reports::ReadSessionIntoSlot(Write("two.zri", SecondScores()), 2).outcome, SlotRead::Filled);
    const evaluation::QuickScanScores before = Evaluation.SignedScores;
    const auto doc = Reports.SessionDocumentTable[2];

    struct Case {
        const char* name;
        std::function<void(const std::string&)> spoil;
    };
    const Case cases[] = {
        {"cut inside the scores", [](const std::string& p) { fixtures::TruncateToLines(p, 8); }},
        {"cut inside the texts", [](const std::string& p) { fixtures::TruncateToLines(p, 30); }},
        {"a score that is no number", [](const std::string& p) { fixtures::ReplaceLine(p, 12, "\"x\""); }},
        {"no such file", [](const std::string& p) { std::remove(p.c_str()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes a fresh file with its own date and time into slot 2, so any partial
        // read would show in the scores or the document row.
        const std::string path = Write("bad.zri", FirstScores(), "01.01.2027", "09:00");
        c.spoil(path);
        const reports::SlotReadResult r = reports::ReadSessionIntoSlot(path, 2);
        EXPECT_EQ(r.outcome, SlotRead::Failed);
        EXPECT_FALSE(r.reason.empty());
        // A failed read must change neither table: the slot keeps the earlier file's values whole.
        EXPECT_EQ(Evaluation.SignedScores.Values, before.Values);
        EXPECT_EQ(Reports.SessionDocumentTable[2], doc);
    }
}

TEST_F(Slots, AnOlderFileFillsNothing) {
    ASSERT_EQ(reports::ReadSessionIntoSlot(Write("one.zri", FirstScores()), 1).outcome, SlotRead::Filled);
    const evaluation::QuickScanScores before = Evaluation.SignedScores;
    const auto doc = Reports.SessionDocumentTable[1];
    // The last argument writes the file in the older layout. Its outcome is OlderLayout rather
    // than Failed, and like a failure it fills nothing.
    const reports::SlotReadResult r = reports::ReadSessionIntoSlot(Write("old.zri", SecondScores(), "x", "y", true), 1);
    EXPECT_EQ(r.outcome, SlotRead::OlderLayout);
    EXPECT_EQ(Evaluation.SignedScores.Values, before.Values);
    EXPECT_EQ(Reports.SessionDocumentTable[1], doc);
}

TEST_F(Slots, ClearingAStatisticZeroesBothTablesOfThatSlotOnly) {
    reports::ReadSessionIntoSlot(Write("one.zri", FirstScores()), 1);
    reports::ReadSessionIntoSlot(Write("two.zri", SecondScores()), 2);
    // Only slot 1 is cleared. Slot 2's channel 2, row 2 keeps -25 signed and 25 absolute, and slot
    // 1's document row is left as it was.
    reports::ClearSessionStatistics(1);
    for (int ch = 1; ch <= 2; ++ch)
        for (int row = 1; row <= 7; ++row) {
            EXPECT_EQ(Evaluation.SignedScores(1, ch, row), 0.0);
            EXPECT_EQ(Evaluation.AbsScores(1, ch, row), 0.0);
        }
    EXPECT_EQ(Evaluation.SignedScores(2, 2, 2), -25.0);
    EXPECT_EQ(Evaluation.AbsScores(2, 2, 2), 25.0);
    EXPECT_EQ(Reports.SessionDocumentTable[1][3], "12.03.2026");
}

// A damaged or foreign file can hold any number where a score belongs. Both
// readers of stored scores, the progress report's slots and the long scan's
// folder, take what rounds (half to even) into -100..100 and refuse anything
// else as an error of that file and line, before a cell or a chart column
// could show a wrapped number.
TEST_F(Slots, StoredScoresOutsideTheirRangeAreAnErrorOfTheFileForBothReaders) {
    constexpr long kLine = 3;  // channel A, measure 1
    const struct {
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {"100.5", true, 100.5},   // shows as 100
        {"-100.5", true, -100.5},
        {"99.99", true, 99.99},
        {"100.50001", false, 0},
        {"-101", false, 0},
        {"250", false, 0},
        {"40000", false, 0},
        {"65536", false, 0},
        {"3E+09", false, 0},
        {"-1E+300", false, 0},
        {"1E+300", false, 0},
        {"1E+400", false, 0},    // past the double range
        {"nan", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh directory for each case means the long-scan folder read sees only this one file.
        // Setting folder to it makes Write put the file there.
        const std::string dir = fixtures::TempDir() + "/";
        folder = dir;
        const std::string path = Write("a.zri", FirstScores());
        fixtures::ReplaceLine(path, kLine, c.text);

        // Each case's read from no scores read before; the progress window
        // and its folder stay.
        Evaluation = EvaluationState{};
        const reports::SlotReadResult slot = reports::ReadSessionIntoSlot(path, 1);
        // A fresh ReportsState makes LongScanCount count this folder read alone.
        ReportsState r;
        const reports::LongScanFolderRead scan = reports::ReadLongScanFolder(dir, r);
        if (c.taken) {
            ASSERT_EQ(slot.outcome, SlotRead::Filled) << slot.reason;
            EXPECT_EQ(Evaluation.SignedScores(1, 1, 1), c.value);
            Evaluation.ShowSignedValues = true;
            const QString shown = reports::ProgressCellText(reports::CurrentProgressPageData(), 1, 1, 1);
            // Rounding half to even takes 100.5 to 100, -100.5 to -100 and 99.99 to 100, so each
            // taken value shows as " 100" or "-100". 100.50001 rounds to 101 and is refused.
            EXPECT_EQ(shown, c.value < 0 ? QStringLiteral("-100") : QStringLiteral(" 100"));
            ASSERT_FALSE(scan.failed) << scan.reason;
            ASSERT_EQ(r.LongScanCount, 1);
            reports::BuildLongScanSet(r);
            // The long-scan series holds the rounded absolute value, 100 for each taken case.
            EXPECT_EQ(r.LongScanSeries[1][0][0], std::nearbyint(std::abs(c.value)));
            continue;
        }
        EXPECT_EQ(slot.outcome, SlotRead::Failed);
        // Both readers name the file and its line in the reason, so the message points at the bad
        // score.
        EXPECT_NE(slot.reason.find(path + ", line 3"), std::string::npos) << slot.reason;
        EXPECT_EQ(Evaluation.SignedScores(1, 1, 1), 0.0);
        EXPECT_TRUE(scan.failed);
        EXPECT_EQ(scan.failedPath, path);
        EXPECT_NE(scan.reason.find(path + ", line 3"), std::string::npos) << scan.reason;
        EXPECT_EQ(r.LongScanCount, 0);
    }
}

}  // namespace
}  // namespace progresstest
