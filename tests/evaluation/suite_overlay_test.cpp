// The empirical-suite overlay over the main window, driven with mouse events:
// clicks on its areas open the session reference at their sections, the note
// buttons switch the reward scheme and sound, and its pictures draw the
// waterfalls, strips and averages of the current second.
#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/suite_overlay.h"
#include "app/evaluation/suite_panels.h"
#include "app/evaluation/suite_results.h"
#include "app/feedback/midi_out.h"
#include "app/look/art.h"
#include "app/feedback/reward_sound.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/layout.h"
#include "app/shell/shell.h"
#include "evaluation/evaluation_env.h"
#include "fixtures/fake_midi.h"
#include "platform/paths.h"

namespace {

using namespace evaluation_test;

class SuiteOverlayTest : public EvaluationEnv {
protected:
    void SetUp() override {
        EvaluationEnv::SetUp();
        savedFolder = platform::ProgramFolder();
        platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
        auto service = std::make_unique<fixtures::RecordingMidiService>();
        service->devices = {{-1, "Built-in synthesizer"}};
        platform::midi::SetMidiService(std::move(service));
        Feedback.MidiDevicesFilled = false;  // the list is read from this service
        Analysis.GcGain = 100;
        Analysis.GcWaterfallDepth = 6;
        Analysis.GcWaterfallSpacing = 100;
        evaluation::InitSuitePanels();
        evaluation::ShowSuiteOverlay(1024 * 15, (768 - FrmMain::kTopBarPx) * 15);
        platform::DoEvents();
    }
    void TearDown() override {
        shell::CloseHelp();
        evaluation::HideSuiteOverlay();
        if (Feedback.RewardSoundOn) feedback::ToggleRewardSound();
        platform::midi::SetMidiService(nullptr);
        platform::SetProgramFolder(savedFolder);
        EvaluationEnv::TearDown();
    }
    // A point of the overlay itself (no control over it) in an anchor's
    // colour on the click map.
    static std::optional<QPoint> PointOfAnchor(std::uint32_t colour) {
        FrmMain& f = frmMain();
        const QImage map = f.picClickMap.Picture();
        for (int y = 0; y < map.height(); y += 3)
            for (int x = 0; x < map.width(); x += 3)
                if (platform::FromQRgb(map.pixel(x, y) & 0xFFFFFF) == colour && !f.picQZES.childAt(x, y))
                    return QPoint(x, y);
        return std::nullopt;
    }
    std::string savedFolder;
};

TEST(SuiteClickMap, ColoursNameTheirAnchorsExactly) {
    const std::vector<std::pair<std::uint32_t, std::string>> cases = {
        {0x000000, "#creation"}, {0x010000, "#individual"}, {0x020000, "#orlanthe"}, {0x030000, "#cortaviq"},
        {0x040000, "#physical"}, {0x050000, ""}, {0x070000, ""}, {0xFFFFFF, ""}, {0x000001, ""}, {0x010100, ""}};
    for (const auto& [colour, anchor] : cases) {
        SCOPED_TRACE(colour);
        EXPECT_EQ(evaluation::SuiteAnchorOfColour(colour), anchor);
    }
    const QImage map = evaluation::SuiteClickMap(1024, 734);
    EXPECT_EQ(evaluation::ClickMapAnchor(map, -1, 5), "");
    EXPECT_EQ(evaluation::ClickMapAnchor(map, 1024, 5), "");
    EXPECT_EQ(evaluation::ClickMapAnchor(map, 1023, 733), "");
}

TEST_F(SuiteOverlayTest, EachAreaOpensItsSectionAndASecondClickClosesIt) {
    FrmMain& f = frmMain();
    for (std::uint32_t n = 0; n <= 4; ++n) {
        const std::string anchor = evaluation::kSessionRefAnchors[n];
        SCOPED_TRACE(anchor);
        const std::optional<QPoint> at = PointOfAnchor(n << 16);
        ASSERT_TRUE(at);
        MoveTo(&f.picQZES, *at);
        EXPECT_EQ(f.picQZES.cursor().shape(), Qt::BitmapCursor);
        ClickAt(&f.picQZES, *at);
        EXPECT_EQ(Help.ShownHelpAnchor, anchor);
        ASSERT_TRUE(frmHelpSlot().Loaded());
        EXPECT_TRUE(frmHelp().isVisible());
        EXPECT_NE(frmHelp().wbUserGuide.CurrentPage(), "");
        EXPECT_EQ("#" + frmHelp().wbUserGuide.CurrentAnchor(), anchor);
        // Over the shown area the pointer is the plain one; a click closes.
        MoveTo(&f.picQZES, *at);
        EXPECT_NE(f.picQZES.cursor().shape(), Qt::BitmapCursor);
        ClickAt(&f.picQZES, *at);
        EXPECT_EQ(Help.ShownHelpAnchor, "nothing");
        EXPECT_FALSE(frmHelpSlot().Loaded());
    }
    // A blank area closes the help as well.
    ClickAt(&f.picQZES, *PointOfAnchor(0x040000));
    ASSERT_EQ(Help.ShownHelpAnchor, "#physical");
    ClickAt(&f.picQZES, *PointOfAnchor(0xFFFFFF));
    EXPECT_EQ(Help.ShownHelpAnchor, "nothing");

    // The panels point at their own section.
    platform::PictureBox& panel = evaluation::SuiteControls().picES(2);
    ClickOn(&panel);
    EXPECT_EQ(Help.ShownHelpAnchor, "#orlanthe");
    ClickOn(&evaluation::SuiteControls().picES(1));
    EXPECT_EQ(Help.ShownHelpAnchor, "nothing");
}

TEST_F(SuiteOverlayTest, NoteButtonsSwitchTheSuiteRewardOnAndOff) {
    FrmMain& f = frmMain();
    Feedback.RewardScheme = 3;
    ClickOn(&f.picNote(0));
    EXPECT_EQ(Feedback.RewardScheme, 8);
    EXPECT_TRUE(Feedback.RewardSoundOn);
    ClickOn(&f.picNote(0));
    EXPECT_EQ(Feedback.RewardScheme, 8);
    EXPECT_FALSE(Feedback.RewardSoundOn);
    ClickOn(&f.picNote(0));
    ASSERT_TRUE(Feedback.RewardSoundOn);
    // The other note while the first plays: its scheme, sound on.
    ClickOn(&f.picNote(1));
    EXPECT_EQ(Feedback.RewardScheme, 9);
    EXPECT_TRUE(Feedback.RewardSoundOn);
    // The faces follow: note 1 rests on its "on" cell.
    shell::ClearPopUps(0);
    EXPECT_EQ(f.picNote(1).Image(), look::Art(look::ArtKind::NoteButtons)
                                        .Picture()
                                        .copy(0, 5 * f.picNote(1).heightPx(), f.picNote(1).widthPx(),
                                              f.picNote(1).heightPx()));
}

TEST_F(SuiteOverlayTest, PlayBringsTheInputTracesInFrontAndBack) {
    FrmMain& f = frmMain();
    if (!f.ModulesRevealed()) {
        f.timShowModules_Tick();
        f.timPrintFirst.SetEnabled(false);
    }
    shell::Panels().SetPanelVisible(0, false);
    ClickOn(&f.picESPlay);
    EXPECT_TRUE(Evaluation.SuiteInputShown);
    EXPECT_TRUE(f.picModule(0).Visible());
    ClickOn(&f.picESPlay);
    EXPECT_FALSE(Evaluation.SuiteInputShown);
    Evaluation.EmpiricalSuiteShown = true;
    ClickOn(&f.picCloseES);
    EXPECT_FALSE(f.picQZES.Visible());
    EXPECT_FALSE(Evaluation.EmpiricalSuiteShown);
    EXPECT_FALSE(shell::EvaluateTickShown(5));
}

// The panels of the main window, bottom to top.
std::vector<int> PanelStack() {
    FrmMain& f = frmMain();
    std::vector<int> order;
    for (QObject* child : f.children())
        for (int m = 0; m < shell::kPanelCount; ++m)
            if (child == f.picModule(m).widget()) order.push_back(m);
    return order;
}

// Opened from the Evaluate drop-down, the suite brings the input traces in
// front at its Play; closed either way, it leaves the panels stacked as it
// found them, the quick-scan panel's title bar and command strip in reach.
TEST_F(SuiteOverlayTest, ClosingTheSuiteLeavesThePanelsInTheOrderItFoundThem) {
    FrmMain& f = frmMain();
    if (!f.ModulesRevealed()) {
        f.timShowModules_Tick();
        f.timPrintFirst.SetEnabled(false);
    }
    evaluation::HideSuiteOverlay();  // the fixture's overlay; the suite opens from the menu here
    for (int m : {0, 1, 3, 2, 4}) shell::Panels().BringPanelToFront(m);
    const std::vector<int> found = PanelStack();
    ASSERT_EQ(found, (std::vector<int>{0, 1, 3, 2, 4}));
    FrmToolsMenu& menu = frmToolsMenu();
    auto chooseSuite = [&] {
        menu.Show();
        ClickOn(&menu.labM(5));
    };
    struct Closing {
        const char* how;
        std::function<void()> close;
    };
    for (const Closing& c : {Closing{"its close button", [&] { ClickOn(&f.picCloseES); }},
                             Closing{"the Evaluate entry", chooseSuite}}) {
        SCOPED_TRACE(c.how);
        chooseSuite();
        ASSERT_TRUE(Evaluation.EmpiricalSuiteShown && f.picQZES.Visible()) << "the entry did not open the suite";
        ClickOn(&f.picESPlay);
        ASSERT_TRUE(Evaluation.SuiteInputShown);
        ASSERT_NE(PanelStack(), found) << "the case needs the suite to change the order";
        c.close();
        EXPECT_FALSE(Evaluation.EmpiricalSuiteShown);
        EXPECT_FALSE(f.picQZES.Visible());
        EXPECT_EQ(PanelStack(), found);
    }
}

// Rings of one channel where every frame is a bell over the Phi region.
void FillRing(analysis::GcRing& ring, int height) {
    for (int slot = 1; slot <= 20; ++slot)
        for (int m = 1; m <= 512; ++m) ring(slot, m) = static_cast<std::int16_t>(m >= 67 && m <= 99 ? height : 0);
}

TEST_F(SuiteOverlayTest, TheNewestFrameIsFilledInsideItsOwnOutline) {
    Session.SampledSeconds = 2;
    Analysis.GcRingSlotA = 3;
    FillRing(Analysis.GcRingA, 600);
    for (const int depth : {0, 6}) {
        SCOPED_TRACE(depth);
        Analysis.GcWaterfallDepth = static_cast<std::int16_t>(depth);
        evaluation::DrawSuiteOverlay();
        const platform::PictureBox& panel = evaluation::SuiteControls().picES(0);
        const QImage img = panel.Image();
        const double d = panel.TextHeight(QStringLiteral("0"));
        const int x = static_cast<int>((panel.TextWidth(QStringLiteral("100**")) + panel.widthPx()) / 2);
        // Device rows counted from the top: y-up value v is row H - v.
        auto row = [&](double v) { return static_cast<int>(panel.heightPx() - v); };
        const QRgb fill = platform::ToQRgb(evaluation::kSuitePhiColour);
        EXPECT_EQ(img.pixel(x, row(d + 2)), fill);
        const double top = 2 + d + panel.heightPx() / 2000.0 * 600;
        EXPECT_EQ(img.pixel(x, row(top - 2)), fill);
        EXPECT_NE(img.pixel(x, row(top + 3)), fill);
        // Older frames stand higher, the fill does not reach them.
        if (depth > 0) {
            EXPECT_NE(img.pixel(x, row(top + panel.heightPx() / 2000.0 * 100 * 3)), fill);
        }
    }
    // Without two sampled seconds only the static background shows.
    Session.SampledSeconds = 1;
    evaluation::DrawSuiteOverlay();
    EXPECT_EQ(evaluation::SuiteControls().picES(0).Image(), evaluation::SuiteControls().picES(0).Picture());
}

TEST_F(SuiteOverlayTest, StripsAveragesAndCurrentScoresFollowTheSecond) {
    Session.SessionSeconds = 100;
    for (int s = 1; s <= 100; ++s) {
        Analysis.MetricsA(8, s) = 50;
        Analysis.MetricsB(8, s) = 80;
        Analysis.MetricsA(9, s) = 20;
        Analysis.MetricsB(9, s) = 5;
    }
    Session.CurrentSecond = 30;
    Analysis.ManualChainRun = true;  // keep the set scores
    evaluation::UpdateEmpiricalSuite();
    FrmMain& f = frmMain();
    EXPECT_EQ(evaluation::SuiteControls().labESCurrent(1).Caption(), QStringLiteral("current: 80"));
    EXPECT_EQ(f.labESAv(0).Caption(), QStringLiteral("50"));
    EXPECT_EQ(f.labESResult(0).Caption(), QStringLiteral("session"));
    EXPECT_FALSE(f.labESResult(0).FontBold());

    // Thirty points end at the right edge: nothing left of 29 steps.
    QImage strip = evaluation::SuiteControls().picHisES(0).Image();
    const double step = strip.width() / 90.0;
    const QRgb phi = platform::ToQRgb(evaluation::kSuitePhiColour);
    auto inked = [&](int x) {
        for (int y = 0; y < strip.height(); ++y)
            if (strip.pixel(x, y) == phi) return true;
        return false;
    };
    EXPECT_TRUE(inked(strip.width() - 1));
    EXPECT_TRUE(inked(static_cast<int>(strip.width() - 1 - 28 * step)));
    EXPECT_FALSE(inked(static_cast<int>(strip.width() - 1 - 31 * step)));

    // The last ten seconds rate the averages.
    Session.CurrentSecond = 95;
    evaluation::UpdateEmpiricalSuite();
    EXPECT_EQ(f.labESResult(1).Caption(), QStringLiteral("exceptional"));
    EXPECT_EQ(f.labESResult(2).Caption(), QStringLiteral("average"));
    EXPECT_EQ(f.labESResult(3).Caption(), QStringLiteral("very low"));
    EXPECT_TRUE(f.labESResult(3).FontBold());
    strip = evaluation::SuiteControls().picHisES(0).Image();
    // From second 90 on the strip is 90 points wide, 89 steps.
    EXPECT_TRUE(inked(static_cast<int>(step)) || inked(static_cast<int>(step) + 1));
    EXPECT_FALSE(inked(static_cast<int>(step) - 2));
}

// The suite's hidden tuning bar: a change of its index redraws the overlay
// for the current second and draws the tuning tick over the octave-A panel,
// a white line from the bottom edge to 4 pixels below the top, where the
// index puts it.
TEST_F(SuiteOverlayTest, TheIndexBarRedrawsTheOverlayAndDrawsItsTuningTick) {
    Session.SessionSeconds = 40;
    for (int s = 1; s <= 40; ++s) Analysis.MetricsB(8, s) = 80;
    Session.CurrentSecond = 30;
    Analysis.ManualChainRun = true;  // keep the set scores
    platform::PictureBox& panel = evaluation::SuiteControls().picES(2);
    const int w = panel.widthPx(), h = panel.heightPx();
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    // The whitest column near where the tick belongs, as white pixels from
    // the bottom edge up to 4 pixels below the top.
    auto tickHeight = [&](int index) {
        const QImage shown = panel.screenImage().convertToFormat(QImage::Format_RGB32);
        const int at = static_cast<int>(std::lround((index * 0.026 - 0.9) * w));
        int best = 0;
        for (int x = std::max(0, at - 1); x <= std::min(w - 1, at + 1); ++x) {
            int white = 0;
            for (int y = 4; y < h; ++y) white += (shown.pixel(x, y) & 0xFFFFFF) == (kWhite & 0xFFFFFF);
            best = std::max(best, white);
        }
        return best;
    };
    // Away from the centre line and the background's ticks.
    for (const int index : {40, 47, 60, 68}) {
        SCOPED_TRACE(index);
        evaluation::DrawSuiteOverlay();
        evaluation::SuiteControls().labESCurrent(1).SetCaption(QString());
        ASSERT_LT(tickHeight(index), h / 2) << "the case needs a column without a line";
        evaluation::SetSuiteTickIndexFromBar(index);
        EXPECT_EQ(Evaluation.SuiteTickIndex, index);
        EXPECT_EQ(evaluation::SuiteControls().labESCurrent(1).Caption(), QStringLiteral("current: 80"));
        EXPECT_GE(tickHeight(index), h - 4 - 1);
    }
}

TEST_F(SuiteOverlayTest, AnUpdateArrivingDuringTheYieldDoesNotNest) {
    int nested = 0;
    bool inside = false;
    QTimer::singleShot(0, [&] {
        inside = true;
        evaluation::UpdateEmpiricalSuite();  // from inside the running update's yield
        inside = false;
        ++nested;
    });
    Session.CurrentSecond = 1;
    evaluation::UpdateEmpiricalSuite();
    EXPECT_TRUE(WaitFor([&] { return nested == 1; }));
    EXPECT_FALSE(inside);
}

}  // namespace
