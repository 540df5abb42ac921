// The quick-scan page on a started program keeps the offset a drag gave it
// through whatever sizes its panel again (the panel's maximise and restore,
// the canvas's, the suite's canvas), clamped to the limits of the drag.
#include "started_desk.h"

#include <cmath>
#include <functional>

#include "app/evaluation/state.h"
#include "app/commands/file_menu.h"
#include "app/shell/frm_tools_menu.h"

namespace {

using fixtures::ClickOn;
using fixtures::MouseAt;
using fixtures::MoveTo;
using fixtures::StepTimersUntil;
using fixtures::WaitFor;
using shelltest::StartedDesk;

constexpr int kQuickScan = 4;
constexpr int kMiddleButton = 3 * kQuickScan + 1;

double Px(double n) { return n * platform::TwipsPerPixelY(); }

class PageOffset : public StartedDesk {
protected:
    // A canvas of 60 % of the screen with its panels scaled to it, and the
    // quick-scan panel well shorter than its page, so that the page drags.
    void StartWithShortPanel() {
        ASSERT_NO_FATAL_FAILURE(StartProgram(ShortPanelLayout()));
        FrmMain& m = frmMain();
        home = m.picTopCover.Top() + m.picTopCover.Height();
        ASSERT_EQ(m.picQS.Top(), home);
        ASSERT_LT(VisibleHeight(), m.picQS.Height() - Px(60)) << "the page would not drag";
    }
    static shell::LayoutTable ShortPanelLayout() {
        shell::LayoutTable t = shell::DefaultLayout();
        const float f = float(platform::ScreenWidthTwips()) * 0.6f / t[10].Width;
        for (int m = 0; m <= 4; ++m) {
            t[std::size_t(m)].Left *= f;
            t[std::size_t(m)].Top *= f;
            t[std::size_t(m)].Width *= f;
            t[std::size_t(m)].Height *= f;
        }
        t[kQuickScan].Height = t[kQuickScan].Width * 0.8f;
        t[10] = {600, 600, t[10].Width * f, t[10].Height * f, true, 1, 1};
        return t;
    }
    // The layout put in effect through File > load layout.
    void LoadLayout(const shell::LayoutTable& t) {
        ASSERT_NO_FATAL_FAILURE(LoadLayoutThroughFileMenu(root + "/offset.zrc", t));
        ASSERT_NEAR(frmMain().picModule(kQuickScan).Height(), t[kQuickScan].Height, Px(1));
    }
    // The part of the panel the page shows in, below the strip.
    static double VisibleHeight() {
        FrmMain& m = frmMain();
        return m.picModule(kQuickScan).ScaleHeight() - m.picBSizer(kQuickScan).Height() -
               (m.picTopCover.Top() + m.picTopCover.Height());
    }
    // The page's highest top: its bottom on the bottom sizer.
    static double HighestTop() {
        FrmMain& m = frmMain();
        return m.picModule(kQuickScan).ScaleHeight() - m.picBSizer(kQuickScan).Height() - m.picQS.Height();
    }
    // A left-button drag of the page by dy pixels, from a point 20 pixels
    // under the strip.
    void DragPage(int dy) {
        QWidget* page = frmMain().picQS.widget();
        const QPoint from(page->width() / 2, int((home - frmMain().picQS.Top()) / platform::TwipsPerPixelY()) + 20);
        MoveTo(page, from);
        MouseAt(QEvent::MouseButtonPress, page, from, Qt::LeftButton, Qt::LeftButton);
        MoveTo(page, from + QPoint(0, dy), Qt::LeftButton);
        MouseAt(QEvent::MouseButtonRelease, page, from + QPoint(0, dy), Qt::LeftButton, Qt::NoButton);
        platform::DoEvents();
    }
    static void ClickPanelsMiddleButton(int wantState) {
        ClickOn(frmMain().picCM(kMiddleButton).widget());
        ASSERT_EQ(shell::ModuleState(kQuickScan), wantState);
    }
    static void ClickCanvasMiddleButton(int wantState) {
        FrmCanvas& c = frmCanvas();
        ClickOn(c.picCtrl(1).widget());
        ASSERT_TRUE(StepTimersUntil([&] { return shell::ModuleState(10) == wantState && !c.timMiniMaxi.Enabled(); }));
    }
    static void OpenSuite() {
        FrmMain& m = frmMain();
        MouseAt(QEvent::MouseMove, m.labMainMenu(4).widget(), m.labMainMenu(4).widget()->rect().center(),
                Qt::NoButton, Qt::NoButton);
        ASSERT_TRUE(WaitFor([] { return frmToolsMenu().Visible(); }));
        ClickOn(frmToolsMenu().labM(5).widget());
        ASSERT_TRUE(Evaluation.EmpiricalSuiteShown);
    }
    // With its own close button, back to the canvas it found.
    static void CloseSuite() {
        FrmMain& m = frmMain();
        MoveTo(m.picCloseES.widget(), m.picCloseES.widget()->rect().center());
        ClickOn(m.picCloseES.widget());
        ASSERT_TRUE(StepTimersUntil([] { return !Evaluation.EmpiricalSuiteShown; }));
    }
    // The page sized for its panel, at `top`.
    static void ExpectPage(double top) {
        FrmMain& m = frmMain();
        EXPECT_EQ(m.picQS.Width(), m.picModule(kQuickScan).Width() - 16 * platform::TwipsPerPixelX());
        EXPECT_EQ(m.picQS.Top(), top);
    }
    double home = 0;
};

TEST_F(PageOffset, ADraggedPageKeepsItsOffsetWhenItsPanelIsSizedAgain) {
    struct Change {
        const char* name;
        std::function<void(PageOffset&)> run;
    };
    const std::vector<Change> changes = {
        {"panel maximised",
         [](PageOffset&) { ASSERT_NO_FATAL_FAILURE(ClickPanelsMiddleButton(shell::StateMaximised)); }},
        {"panel restored", [](PageOffset&) { ASSERT_NO_FATAL_FAILURE(ClickPanelsMiddleButton(shell::StateNormal)); }},
        {"canvas maximised",
         [](PageOffset&) { ASSERT_NO_FATAL_FAILURE(ClickCanvasMiddleButton(shell::StateMaximised)); }},
        {"canvas restored", [](PageOffset&) { ASSERT_NO_FATAL_FAILURE(ClickCanvasMiddleButton(shell::StateNormal)); }},
        {"suite opened", [](PageOffset&) { ASSERT_NO_FATAL_FAILURE(OpenSuite()); }},
        {"suite closed", [](PageOffset&) { ASSERT_NO_FATAL_FAILURE(CloseSuite()); }},
        {"suite opened and closed",
         [](PageOffset&) {
             ASSERT_NO_FATAL_FAILURE(OpenSuite());
             ASSERT_NO_FATAL_FAILURE(CloseSuite());
         }},
    };
    ASSERT_NO_FATAL_FAILURE(StartWithShortPanel());
    const double dragged = home - Px(40);
    const double width0 = frmMain().picModule(kQuickScan).Width();
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // To 40 pixels above its place under the strip, wherever it is.
        DragPage(int(std::lround((dragged - frmMain().picQS.Top()) / platform::TwipsPerPixelY())));
        ASSERT_EQ(frmMain().picQS.Top(), dragged);
        ASSERT_NO_FATAL_FAILURE(c.run(*this));
        // Each change sizes the panel anew; none leaves the drag's limits
        // short of the offset.
        ASSERT_LE(HighestTop(), dragged);
        ExpectPage(dragged);
    }
    EXPECT_NE(frmMain().picModule(kQuickScan).Width(), width0);
}

// A panel that shows the whole page shows it under the strip; one short of
// it again shows the page where the user dragged it.
TEST_F(PageOffset, AnOffsetOutlivesALayoutThatShowsTheWholePage) {
    ASSERT_NO_FATAL_FAILURE(StartWithShortPanel());
    const double dragged = home - Px(40);
    DragPage(-40);
    ASSERT_EQ(frmMain().picQS.Top(), dragged);
    shell::LayoutTable tall = ShortPanelLayout();
    tall[kQuickScan].Height += float(frmMain().picQS.Height());
    ASSERT_NO_FATAL_FAILURE(LoadLayout(tall));
    ASSERT_GE(VisibleHeight(), frmMain().picQS.Height());
    ExpectPage(home);
    ASSERT_NO_FATAL_FAILURE(LoadLayout(ShortPanelLayout()));
    ExpectPage(dragged);
}

TEST_F(PageOffset, AnOffsetBeyondTheSmallerPanelsLimitStopsAtIt) {
    ASSERT_NO_FATAL_FAILURE(StartWithShortPanel());
    ASSERT_NO_FATAL_FAILURE(ClickPanelsMiddleButton(shell::StateMaximised));
    // Dragged up as far as it goes: its bottom on the bottom sizer.
    DragPage(-5000);
    ASSERT_EQ(frmMain().picQS.Top(), HighestTop());
    ASSERT_NO_FATAL_FAILURE(ClickPanelsMiddleButton(shell::StateNormal));
    ExpectPage(HighestTop());
    EXPECT_LT(HighestTop(), home);
    // Down again, it stops under the strip.
    DragPage(5000);
    ExpectPage(home);
}

}  // namespace
