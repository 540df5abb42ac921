// The calibration generator: its partials and the frequency mode switch as
// numbers, and the window driven with mouse events over a loaded recording,
// whose own samples come back on close and are what a save writes.
#include <QScrollBar>

#include <algorithm>
#include <cmath>

#include "app/feedback/calibration.h"
#include "app/feedback/feedback.h"
#include "app/feedback/frm_calibrate.h"
#include "app/session/recording_file.h"
#include "app/commands/session_buffers.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "evaluation/evaluation_env.h"
#include "platform/forms/screen_area.h"

namespace {

using namespace evaluation_test;
using feedback::FrequencyMode;
using feedback::Generator;

std::vector<double> Partials(const Generator& g) {
    int n = 0;
    const auto f = feedback::PartialFrequencies(g, n);
    return std::vector<double>(f.begin(), f.begin() + n);
}

TEST(CalibrationSignal, PartialsCountWithinTheirModesLimits) {
    struct Case {
        Generator g;
        std::vector<double> partials;
    };
    const std::vector<Case> cases = {
        {{2, 3, 10, 1.5, FrequencyMode::Lowest}, {2, 3, 4.5}},
        {{40, 3, 10, 2, FrequencyMode::Lowest}, {40}},
        {{1, 3, 10, 2, FrequencyMode::Highest}, {1}},
        {{5, 3, 10, 1.0, FrequencyMode::Lowest}, {5, 5, 5}},
        {{64, 2, 10, 1.0, FrequencyMode::Lowest}, {64, 64}},
        {{3, 2, 10, 0, FrequencyMode::Highest}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.g.frequency << " Hz x " << c.g.partials << ", ratio " << c.g.ratio);
        const std::vector<double> got = Partials(c.g);
        ASSERT_EQ(got.size(), c.partials.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], c.partials[i]);
    }
    // Amplitude 10 over three partials: samples up to 30 in size; ratio 1 is
    // the number of partials times one sine.
    float peak = 0;
    for (int i = 1; i <= 512; ++i) peak = std::max(peak, std::fabs(feedback::TestSample({2, 3, 10, 1.5}, i)));
    EXPECT_LE(peak, 30.0f);
    EXPECT_GT(peak, 20.0f);
    EXPECT_FLOAT_EQ(feedback::TestSample({5, 3, 10, 1.0}, 7),
                    static_cast<float>(3 * 10 * std::sin(6.2831853 * 7 / 128 * 5)));
}

TEST(CalibrationSignal, AModeSwitchKeepsThePartialsInsideTheBar) {
    struct Case {
        Generator g;
        FrequencyMode to;
        int bar;
    };
    const std::vector<Case> cases = {
        {{2, 3, 10, 1.5, FrequencyMode::Lowest}, FrequencyMode::Highest, 450},
        {{4.5, 3, 10, 1.5, FrequencyMode::Highest}, FrequencyMode::Lowest, 200},
        {{40, 3, 10, 2, FrequencyMode::Lowest}, FrequencyMode::Highest, 6400},
        // 2 Hz over nine steps of 1.5 would be 0.05 Hz: the bar stops at 10.
        {{2, 10, 10, 1.5, FrequencyMode::Highest}, FrequencyMode::Lowest, 10},
        {{2, 3, 10, 1.5, FrequencyMode::Lowest}, FrequencyMode::Lowest, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bar);
        EXPECT_EQ(feedback::FrequencyBarAfterModeSwitch(c.g, c.to), c.bar);
    }
    EXPECT_EQ(feedback::GcRangeText(2, 120), "1 - 60Hz");
    EXPECT_EQ(feedback::GcRangeText(3, 128), "1.5 - 64Hz");
    EXPECT_EQ(feedback::GcRangeText(0, 10), "0 - 5Hz");
}

class CalibrationWindowTest : public EvaluationEnv {
protected:
    void SetUp() override {
        EvaluationEnv::SetUp();
        Analysis.GcRangeLowBin = 2;
        Analysis.GcRangeHighBin = 120;
    }
    // A click on a scroll bar's left or right arrow: one step, however long
    // the change it makes takes (the bar repeats a step held for 500 ms).
    static void Step(platform::HScrollBar& bar, bool up) {
        fixtures::PressAndRelease(&bar, QPoint(up ? bar.width() - 3 : 3, bar.height() / 2));
    }
    static int PeakBin(const analysis::SpectrumRing& ring, int slot) {
        int best = 1;
        for (int i = 1; i <= 128; ++i)
            if (ring(slot, i) > ring(slot, best)) best = i;
        return best;
    }
};

TEST_F(CalibrationWindowTest, OpensWithItsStartValuesAndReopensWhereTheCalibrationWasLeft) {
    feedback::ShowCalibrationWindow();
    FrmCalibrate& c = frmCalibrate();
    EXPECT_TRUE(c.isVisible());
    EXPECT_TRUE(c.TopMost());
    EXPECT_EQ(c.labFreq.Caption(), QStringLiteral("freq.: 2"));
    EXPECT_EQ(c.labNum.Caption(), QStringLiteral("num: 3"));
    EXPECT_EQ(c.labRatio.Caption(), QStringLiteral("ratio: 1.5"));
    EXPECT_EQ(c.labXOffset.Caption(), QStringLiteral("x-offset: 0"));
    EXPECT_EQ(c.labXScale.Caption(), QStringLiteral("x-scale: 40"));
    EXPECT_EQ(c.labPhiCorr.Caption(), QStringLiteral("Phi corr.: 100%"));
    EXPECT_EQ(c.labGCR.Caption(), QStringLiteral("1 - 60Hz"));
    EXPECT_TRUE(c.opFreq(0).Value());
    EXPECT_EQ(c.ckAuto.Value(), 0);

    // The mode buttons keep the partials; below second 4 a GC bar only
    // relabels.
    ClickOn(&c.opFreq(1));
    EXPECT_EQ(c.hsFreq.Value(), 450);
    ClickOn(&c.opFreq(0));
    EXPECT_EQ(c.hsFreq.Value(), 200);
    Step(c.hsSUB, false);
    EXPECT_EQ(Analysis.GcRangeHighBin, 118);
    EXPECT_EQ(c.labGCR.Caption(), QStringLiteral("1 - 59Hz"));
    EXPECT_FALSE(feedback::Calibration.SamplesKept);

    // A run with other calibration values; they come back at the next opening,
    // the generator's do not.
    Step(c.hsPhiCorr, true);
    Step(c.hsXScale, true);
    Step(c.hsNum, true);
    ClickOn(&c.comPhi);  // no auto update: only the ratio moves
    EXPECT_EQ(c.hsRatio.Value(), 1618);
    EXPECT_FALSE(feedback::Calibration.SamplesKept);
    ClickOn(&c.ckAuto);
    ASSERT_EQ(c.ckAuto.Value(), 1);
    Step(c.hsXOffset, true);
    EXPECT_TRUE(feedback::Calibration.SamplesKept);
    EXPECT_EQ(Session.CurrentSecond, 4);
    ClickOn(&c.labClose);
    fixtures::FlushDeletes();
    ASSERT_FALSE(frmCalibrateSlot().Loaded());

    feedback::ShowCalibrationWindow();
    FrmCalibrate& again = frmCalibrate();
    EXPECT_EQ(again.labPhiCorr.Caption(), QStringLiteral("Phi corr.: 101%"));
    EXPECT_EQ(again.labXScale.Caption(), QStringLiteral("x-scale: 40.1"));
    EXPECT_EQ(again.labXOffset.Caption(), QStringLiteral("x-offset: -0.001"));
    EXPECT_EQ(again.labNum.Caption(), QStringLiteral("num: 3"));
    EXPECT_EQ(again.labGCR.Caption(), QStringLiteral("1 - 59Hz"));
}

TEST_F(CalibrationWindowTest, OpensClearOfTheMenuBarAndTheInputTracesItDrives) {
    FrmMain& m = frmMain();
    auto global = [](const QWidget& w) { return QRect(w.mapToGlobal(QPoint(0, 0)), w.size()); };
    struct Case {
        const char* name;
        QRect screen;  // available area, pixels
        QRect traces;  // input-trace panel in the main window, pixels
    };
    // The main window stands at 0, 0, 1024 x 768 pixels.
    const Case cases[] = {
        {"room beside the main window", {0, 0, 1600, 1000}, {8, 40, 500, 300}},
        {"main window fills the screen, traces at the left", {0, 0, 1024, 768}, {8, 40, 500, 300}},
        {"main window fills the screen, traces at the top right", {0, 0, 1024, 768}, {500, 40, 516, 250}},
        {"traces over the whole left and middle", {0, 0, 1024, 768}, {0, 40, 640, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetAvailableScreenAreaOverride(c.screen);
        m.picModule(0).Move(c.traces.x() * 15.0, c.traces.y() * 15.0, c.traces.width() * 15.0, c.traces.height() * 15.0);
        m.picModule(0).SetVisible(true);
        m.picModule(0).ZOrder(0);
        // Opened as the user opens it: the Evaluate menu's first item with a
        // modifier key held.
        shell::EvaluateMenuItem(0, 1);
        FrmCalibrate& cal = frmCalibrate();
        ASSERT_TRUE(cal.Visible());
        const QRect at = cal.frameGeometry();
        EXPECT_TRUE(c.screen.contains(at));
        EXPECT_FALSE(at.intersects(global(m.picTopBarMain)));
        EXPECT_FALSE(at.intersects(global(m.picModule(0))));
        cal.Unload();
        fixtures::FlushDeletes();
    }
    platform::SetAvailableScreenAreaOverride(std::nullopt);
}

TEST_F(CalibrationWindowTest, OnePartialAtTenHertzPeaksThereAndTheRecordingIsNeverSavedWithIt) {
    fixtures::RecordingSpec spec;
    spec.seconds = 20;
    spec.demo = true;
    const std::string path = fixtures::TempDir() + "/own.zrd";
    fixtures::WriteRecording(path, spec);
    dialogs->Answer(path);
    commands::LoadRecording();
    shell::StopReplayTimer();
    ASSERT_EQ(Session.SessionSeconds, 20);
    std::vector<float> ownA(Session.SampleA.begin(), Session.SampleA.begin() + 513);

    feedback::ShowCalibrationWindow();
    FrmCalibrate& c = frmCalibrate();
    ClickOn(&c.ckAuto);
    Step(c.hsNum, false);
    Step(c.hsNum, false);
    ASSERT_EQ(c.generator.partials, 1);
    c.hsFreq.SetValue(1000);
    ASSERT_TRUE(feedback::Calibration.SamplesKept);
    EXPECT_EQ(Session.CurrentSecond, 4);
    EXPECT_FLOAT_EQ(Session.SampleA[100], Session.SampleB[100]);
    // Bin i holds (i - 1) x 0.5 Hz: 10 Hz is bin 21.
    EXPECT_EQ(PeakBin(Analysis.RawSpectrumRingA, Analysis.SpectrumRingSlotA), 21);
    EXPECT_EQ(PeakBin(Analysis.RawSpectrumRingB, Analysis.SpectrumRingSlotB), 21);

    // A GC range bar recomputes on the test signal: the upper bins go.
    Step(c.hsSUB, false);
    ClickOn(&c.opSV(1));
    EXPECT_EQ(Analysis.RawSpectrumRingA(Analysis.SpectrumRingSlotA, 122), 0.0f);

    // A save now writes the recording's own samples and keeps the test signal.
    const float test100 = Session.SampleA[100];
    // The save notes its temporary files in the program folder's config/.
    UseOwnProgramFolder();
    const std::string saved = fixtures::TempDir() + "/saved.zri";
    dialogs->Answer(saved);
    commands::SaveRecording(false);
    ASSERT_EQ(Session.SaveResult, 999);
    session::RecordingData data;
    ASSERT_TRUE(session::ReadRecording(saved, session::RecordingKind::ChannelData, data));
    for (int i = 1; i <= 512; ++i) ASSERT_EQ(data.sampleA[static_cast<std::size_t>(i)], ownA[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(Session.SampleA[100], test100);

    // Closing puts the recording's samples back.
    ClickOn(&c.labClose);
    fixtures::FlushDeletes();
    for (int i = 1; i <= 512; ++i) ASSERT_EQ(Session.SampleA[static_cast<std::size_t>(i)], ownA[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(feedback::Calibration.SamplesKept);
}

TEST_F(CalibrationWindowTest, NewBuffersDropTheKeptSamples) {
    feedback::ShowCalibrationWindow();
    FrmCalibrate& c = frmCalibrate();
    ClickOn(&c.ckAuto);
    Step(c.hsAmp, true);
    ASSERT_TRUE(feedback::Calibration.SamplesKept);
    commands::ClearMainBuffers();
    EXPECT_FALSE(feedback::Calibration.SamplesKept);
    Session.SampleA[5] = 7.0f;
    ClickOn(&c.labClose);
    EXPECT_EQ(Session.SampleA[5], 7.0f);
}

TEST_F(CalibrationWindowTest, EachRangeBarRecomputesFromItsOwnLastValue) {
    feedback::ShowCalibrationWindow();
    FrmCalibrate& c = frmCalibrate();
    ClickOn(&c.ckAuto);
    Step(c.hsAmp, true);  // a test signal at second 4
    ClickOn(&c.ckAuto);
    Analysis.RawSpectrumRingA(Analysis.SpectrumRingSlotA, 2) = -1;
    // The low bar's first move to 0 recomputes: bin 2 is kept again.
    c.hsSLB.SetValue(0);
    EXPECT_EQ(Analysis.GcRangeLowBin, 0);
    EXPECT_NE(Analysis.RawSpectrumRingA(Analysis.SpectrumRingSlotA, 2), -1.0f);
}

}  // namespace
