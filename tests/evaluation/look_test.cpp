// Pictures of the quick-scan page, its printout, the suite overlay during a
// replay and the calibration window, for looking at under an X server: set
// EVALUATION_SCREENSHOTS to a folder (the test is skipped otherwise).
#include <QGuiApplication>
#include <QPrinter>
#include <QScreen>

#include <cstdlib>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/suite_overlay.h"
#include "app/feedback/feedback.h"
#include "app/feedback/frm_calibrate.h"
#include "evaluation/evaluation_env.h"
#include "fixtures/screen.h"
#include "fixtures/stepped_time.h"
#include "platform/forms/printer.h"
#include "platform/paths.h"

namespace {

using namespace evaluation_test;

using LookTest = EvaluationEnv;

// Saves what the screen shows, once it has settled, as name.png in the output folder.
void Shot(const std::string& out, const char* name) {
    fixtures::SettledScreen().save(QString::fromStdString(out + "/" + name + ".png"));
}

TEST_F(LookTest, QuickScanSuiteAndCalibration) {
    const char* folder = std::getenv("EVALUATION_SCREENSHOTS");
    // Without the variable the test is skipped, so ordinary runs write no pictures.
    if (!folder) GTEST_SKIP() << "set EVALUATION_SCREENSHOTS to a folder to take the pictures";
    const std::string out = folder;
    platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
    FrmMain& f = frmMain();
    // Panel 4 moves right and gets 420 x 720 pixels, times 15 as in the other layout calls, and is
    // laid out again before the recording loads.
    f.picModule(4).Move(15 * 600, 15 * 40, 15 * 420, 15 * 720);
    evaluation::LayoutQuickScanPanel(true);
    LoadDemo(120);
    // Both channels get values over all 120 seconds of rows 1..7. Channel A is a wave between 20
    // and 80, and channel B is (s*11 + row*5) mod 100, which reaches every bin.
    for (int row = 1; row <= 7; ++row)
        for (int s = 1; s <= 120; ++s) {
            Analysis.MetricsA(row, s) = static_cast<float>(50 + 30 * std::sin(s * 0.3 + row) * std::cos(s * 0.05));
            Analysis.MetricsB(row, s) = static_cast<float>((s * 11 + row * 5) % 100);
        }
    ClickOn(&f.labQSMenu(0));
    Shot(out, "quickscan_a");
    // A second click on the command switches to channel B, so the two pictures show both channels.
    ClickOn(&f.labQSMenu(0));
    Shot(out, "quickscan_b");
    const QString pdf = QString::fromStdString(out) + QStringLiteral("/quickscan.pdf");
    // The print dialog is answered with a PDF in the output folder, and the handler is cleared
    // right after the print.
    platform::SetPrinterDialogHandler([pdf](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    ClickOn(&f.labQSMenu(1));
    platform::SetPrinterDialogHandler({});

    Analysis.GcWaterfallDepth = 6;
    Analysis.GcWaterfallSpacing = 120;
    evaluation::InitSuitePanels();
    evaluation::ShowSuiteOverlay(1024 * 15, (768 - FrmMain::kTopBarPx) * 15);
    Session.SampledSeconds = 2;
    Session.ReplayPos = 40;
    shell::StartReplay();
    // Replay from position 40 runs on stepped timers until second 45 before the suite is updated
    // and shot.
    ASSERT_TRUE(fixtures::StepTimersUntil([] { return Session.CurrentSecond >= 45; }));
    evaluation::UpdateEmpiricalSuite();
    Shot(out, "suite");
    shell::StopReplayTimer();
    evaluation::HideSuiteOverlay();

    feedback::ShowCalibrationWindow();
    frmCalibrate().Move(15 * 200, 15 * 100);
    Shot(out, "calibration");
    frmCalibrate().Unload();
}

}  // namespace
