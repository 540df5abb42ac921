// The quick-scan page draws the scores it computes and stores none: a redraw
// or a print of the page, whichever slot the progress report has active,
// leaves the score tables of the progress-report sessions as they were.
#include "app/evaluation/quickscan_panel.h"
#include "app/reports/frm_progress_report.h"
#include "evaluation/evaluation_env.h"

namespace {

using namespace evaluation_test;

class QuickScanSlots : public EvaluationEnv {};

// How many scores of a table are not 0, in any slot.
int Stored(const evaluation::QuickScanScores& table) {
    int n = 0;
    for (const auto& slot : table.Values)
        for (const auto& channel : slot)
            for (const double v : channel) n += v != 0.0;
    return n;
}

TEST_F(QuickScanSlots, ARedrawOrPrintAfterACancelledSessionPickLeavesTheSessionScores) {
    LoadDemo(40);
    for (int row = 1; row <= 7; ++row)
        for (int s = 1; s <= 40; ++s) {
            Analysis.MetricsA(row, s) = static_cast<float>((s * s * 7 + row * 13) % 100);
            Analysis.MetricsB(row, s) = static_cast<float>((s * 11 + row * 5) % 100);
        }
    ClickOn(&frmMain().labQSMenu(0));
    ASSERT_TRUE(Evaluation.QuickScanShown);
    ASSERT_EQ(Evaluation.ActiveSessionSlot, 0);

    // The progress report's second session is clicked and its dialog
    // cancelled: the slot is the active one, the quick scan stays in view.
    FrmProgressReport& report = frmProgressReport();
    report.Show();
    dialogs->Cancel();
    ClickOn(report.labSession(2).widget());
    ASSERT_EQ(Evaluation.ActiveSessionSlot, 2);
    ASSERT_TRUE(Evaluation.QuickScanShown);

    struct Step {
        const char* what;
        bool drawsThePanel;
        void (*run)();
    } steps[] = {
        {"the panel laid out and redrawn", true, [] { evaluation::LayoutQuickScanPanel(true); }},
        {"the page drawn for the printer", false, [] { (void)evaluation::QuickScanPageImage(11000); }},
        {"the signed values shown", true, [] {
             Evaluation.ShowSignedValues = true;
             evaluation::DrawQuickScanPanel();
             evaluation::RefreshQuickScan();
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const qint64 before = frmMain().picQS.Image().cacheKey();
        step.run();
        EXPECT_EQ(Stored(Evaluation.AbsScores), 0);
        EXPECT_EQ(Stored(Evaluation.SignedScores), 0);
        EXPECT_EQ(Evaluation.ActiveSessionSlot, 2);
        EXPECT_EQ(frmMain().picQS.Image().cacheKey() != before, step.drawsThePanel);
    }
}

}  // namespace
