// The canvas: moving it by its top bar and sizing it by its corner, both
// through the outline window with real mouse input; maximise, restore and
// minimise through its buttons; where the main window goes; the panels'
// scaling; and an arrangement that refuses to nest.
#include "desk_env.h"

#include <QTimer>

#include "app/shell/shell.h"

namespace {

using desktest::Desk;

// The canvas rectangle in twips that every test starts from; tests that expect the canvas not to
// move compare against these values.
constexpr double kLeft = 1500, kTop = 750, kWidth = 9000, kHeight = 6750;

// Each test starts with the canvas shown at the constant rectangle, with its pending 100 ms
// arrangement already run, so a drag starts from a settled canvas.
class Canvas : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        ShowDesk(kLeft, kTop, kWidth, kHeight);
    }
    FrmCanvas& C() { return frmCanvas(); }
    FrmMain& M() { return frmMain(); }
    // Drags and minimum sizes are counted in pixels but geometry is in twips, so expectations go
    // through these converters; PxY uses the vertical ratio.
    static double Px(int n) { return n * platform::TwipsPerPixelX(); }
    static double PxY(int n) { return n * platform::TwipsPerPixelY(); }

    // The main window's margins inside the canvas: 180 twips on each side, 120 twips below the
    // canvas's top bar, and 315 - 120 = 195 twips at the bottom. The top bar leaves 225 twips on
    // its right, the buttons stand 45 twips in from the right edge, and the sizer fills the
    // bottom-right corner.
    void ExpectMainInside() {
        const double bar = C().picTopBarCanvas.Height();
        EXPECT_DOUBLE_EQ(M().Left(), C().Left() + 180);
        EXPECT_DOUBLE_EQ(M().Top(), C().Top() + bar + 120);
        EXPECT_DOUBLE_EQ(M().Width(), C().Width() - 360);
        EXPECT_DOUBLE_EQ(M().Height(), C().Height() - bar - 315);
        EXPECT_DOUBLE_EQ(M().picTopBarMain.Width(), M().Width());
        EXPECT_DOUBLE_EQ(C().picTopBarCanvas.Width(), C().Width() - 225);
        EXPECT_DOUBLE_EQ(C().picCtrlAll.Left(), C().Width() - C().picCtrlAll.Width() - 45);
        EXPECT_DOUBLE_EQ(C().picESizerCanvas.Left() + C().picESizerCanvas.Width(), C().Width());
        EXPECT_DOUBLE_EQ(C().picESizerCanvas.Top() + C().picESizerCanvas.Height(), C().Height());
    }
    // Press and release at the same point with no move between them, so the handlers see a click
    // and no drag.
    void Click(platform::ControlBase& c) {
        formstest::Press(c.widget(), Mid(c));
        formstest::Release(c.widget(), Mid(c));
    }
    // A left-button drag from the control's middle by (dx, dy) pixels; the
    // outline is checked before the release by `during`.
    template <class During>
    void Drag(platform::ControlBase& c, int dx, int dy, During during) {
        QWidget* w = c.widget();
        const QPoint start = Mid(c);
        formstest::Move(w, start);
        formstest::Press(w, start);
        // The pointer moves in two steps with the button held, half the distance and then all of
        // it, so the move handler also sees a position partway.
        formstest::Move(w, start + QPoint(dx / 2, dy / 2), Qt::LeftButton);
        formstest::Move(w, start + QPoint(dx, dy), Qt::LeftButton);
        // Runs while the button is still down, when only the outline window has moved.
        during();
        formstest::Release(w, start + QPoint(dx, dy));
    }
};

TEST_F(Canvas, TheMainWindowSitsInsideTheCanvasWithItsMargins) {
    EXPECT_DOUBLE_EQ(C().Left(), kLeft);
    EXPECT_DOUBLE_EQ(C().Width(), kWidth);
    ExpectMainInside();
    // Worked placement with a 375-twip bar: left 100 + 180 = 280; top 200 + 375 + 120 = 695; width
    // 60000 - 360 = 59640; height 40000 - 375 - 315 = 39310.
    const shell::MainPlacement p = shell::MainWindowPlacement(100, 200, 60000, 40000, 375);
    EXPECT_EQ(p.left, 280);
    EXPECT_EQ(p.top, 695);
    EXPECT_EQ(p.width, 59640);  // wider than 16-bit twips hold
    EXPECT_EQ(p.height, 39310);
}

TEST_F(Canvas, DraggingTheTopBarMovesOnlyTheOutlineUntilTheRelease) {
    Drag(C().picTopBarCanvas, 40, 30, [&] {
        ASSERT_TRUE(frmFrame().Visible());
        // The outline follows the pointer by the dragged pixels in twips, keeps the canvas's size,
        // and its border fills it. Meanwhile the canvas stays at kLeft until the release.
        EXPECT_DOUBLE_EQ(frmFrame().Left(), kLeft + Px(40));
        EXPECT_DOUBLE_EQ(frmFrame().Top(), kTop + PxY(30));
        EXPECT_DOUBLE_EQ(frmFrame().Width(), kWidth);
        EXPECT_DOUBLE_EQ(frmFrame().Height(), kHeight);
        EXPECT_DOUBLE_EQ(frmFrame().shBorder.Width(), frmFrame().ScaleWidth());
        EXPECT_DOUBLE_EQ(C().Left(), kLeft);
    });
    EXPECT_FALSE(frmFrame().Visible());
    EXPECT_DOUBLE_EQ(C().Left(), kLeft + Px(40));
    EXPECT_DOUBLE_EQ(C().Top(), kTop + PxY(30));
    EXPECT_DOUBLE_EQ(C().Width(), kWidth);
    ExpectMainInside();
}

TEST_F(Canvas, AClickOnTheTopBarWithoutADragLeavesTheCanvasWhereItIs) {
    // The outline last stood somewhere else entirely.
    frmFrame().Move(0, 0, 3000, 3000);
    // The pointer is hovered first so the press is not also the first move the bar sees.
    formstest::Move(W(C().picTopBarCanvas), Mid(C().picTopBarCanvas));
    // A press and release with no move must not apply the stale 0, 0, 3000, 3000 outline to the
    // canvas.
    Click(C().picTopBarCanvas);
    EXPECT_DOUBLE_EQ(C().Left(), kLeft);
    EXPECT_DOUBLE_EQ(C().Top(), kTop);
    EXPECT_DOUBLE_EQ(C().Width(), kWidth);

    frmFrame().Move(0, 0, 3000, 3000);
    formstest::Move(W(C().picESizerCanvas), Mid(C().picESizerCanvas));
    Click(C().picESizerCanvas);
    EXPECT_DOUBLE_EQ(C().Width(), kWidth);
    EXPECT_DOUBLE_EQ(C().Height(), kHeight);
}

TEST_F(Canvas, TheCornerSizesTheCanvasNeverBelowItsMinimum) {
    struct Case {
        int dx, dy;
        double width, height;
    };
    // Growing adds the dragged pixels. Shrinking by 2000 pixels stops at the minimum of 480 x 240
    // pixels set by the desk values. The mixed case clamps only the width.
    const Case cases[] = {
        {60, 40, kWidth + Px(60), kHeight + PxY(40)},
        {-2000, -2000, Px(480), PxY(240)},
        {-2000, 20, Px(480), kHeight + PxY(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        // The outline is reset and the canvas arranged before each case, so each drag starts from
        // the constant rectangle and not from the last case's result.
        frmFrame().Move(kLeft, kTop, kWidth, kHeight);
        shell::ArrangeCanvas();
        Drag(C().picESizerCanvas, c.dx, c.dy, [&] {
            ASSERT_TRUE(frmFrame().Visible());
            EXPECT_DOUBLE_EQ(frmFrame().Left(), kLeft);
            EXPECT_DOUBLE_EQ(frmFrame().Width(), c.width);
            EXPECT_DOUBLE_EQ(frmFrame().Height(), c.height);
            EXPECT_DOUBLE_EQ(C().Width(), kWidth);
        });
        EXPECT_FALSE(frmFrame().Visible());
        EXPECT_DOUBLE_EQ(C().Width(), c.width);
        EXPECT_DOUBLE_EQ(C().Height(), c.height);
        ExpectMainInside();
    }
}

TEST_F(Canvas, ResizingScalesThePanelsOnlyWithAutoScale) {
    for (bool autoScale : {false, true}) {
        SCOPED_TRACE(autoScale);
        Shell.AutoScaleModules = autoScale;
        frmFrame().Move(kLeft, kTop, kWidth, kHeight);
        shell::ArrangeCanvas();
        M().picModule(1).Move(1500, 1500, 3000, 1500);
        Drag(C().picESizerCanvas, 600, 0, [] {});
        // The horizontal factor, e.g. (9000 + 600 px in twips) / 9000. With auto-scale, left and
        // width are multiplied by it and rounded to the nearest whole value; the height is
        // unchanged because the drag has no vertical part.
        const double fx = (kWidth + Px(600)) / kWidth;
        EXPECT_DOUBLE_EQ(M().picModule(1).Left(), autoScale ? std::nearbyint(1500 * fx) : 1500);
        EXPECT_DOUBLE_EQ(M().picModule(1).Width(), autoScale ? std::nearbyint(3000 * fx) : 3000);
        EXPECT_DOUBLE_EQ(M().picModule(1).Height(), 1500);
    }
}

TEST_F(Canvas, MaximiseRestoreAndMinimiseThroughTheButtons) {
    Shell.AutoScaleModules = false;  // maximise and restore scale all the same
    M().picModule(1).Move(1500, 1500, 3000, 1500);

    // picCtrl(1) toggles the canvas state kept under index 10: 2 after maximise, which fills the
    // screen from 0, 0, and 1 after restore, which returns to kLeft, kTop, kWidth, kHeight.
    Click(C().picCtrl(1));
    EXPECT_EQ(shell::ModuleState(10), 2);
    EXPECT_DOUBLE_EQ(C().Left(), 0);
    EXPECT_DOUBLE_EQ(C().Top(), 0);
    EXPECT_DOUBLE_EQ(C().Width(), platform::ScreenWidthTwips());
    EXPECT_DOUBLE_EQ(C().Height(), platform::ScreenHeightTwips());
    ExpectMainInside();
    // Panel geometry lands on whole pixels.
    EXPECT_NEAR(M().picModule(1).Width(), 3000 * platform::ScreenWidthTwips() / kWidth, Px(1));

    Click(C().picCtrl(1));
    EXPECT_EQ(shell::ModuleState(10), 1);
    EXPECT_DOUBLE_EQ(C().Left(), kLeft);
    EXPECT_DOUBLE_EQ(C().Width(), kWidth);
    EXPECT_NEAR(M().picModule(1).Width(), 3000, Px(1));
    ExpectMainInside();

    // A bare X server has nothing to restore from: minimise does nothing.
    platform::SetDesktopOverride(std::nullopt, false);
    Click(C().picCtrl(2));
    EXPECT_EQ(shell::ModuleState(10), 1);
    EXPECT_FALSE(C().IsMinimized());
    EXPECT_TRUE(M().Visible());

    // Minimised under a window manager: the state is 0 and the main window
    // follows the canvas away once the canvas's timer has seen it.
    platform::SetDesktopOverride(std::nullopt, true);
    Click(C().picCtrl(2));
    // The override is cleared right after the click so the later checks see the real desktop.
    platform::SetDesktopOverride(std::nullopt, std::nullopt);
    EXPECT_EQ(shell::ModuleState(10), 0);
    // The hiding of the main window is checked only when the platform actually minimised the
    // canvas.
    if (C().IsMinimized()) {
        EXPECT_TRUE(fixtures::WaitFor([] { return Shell.CanvasMinimized; }));
        EXPECT_FALSE(M().Visible());
    }
    // After a minimise the button restores first.
    C().SetWindowState(platform::StateNormal);
    Click(C().picCtrl(1));
    EXPECT_EQ(shell::ModuleState(10), 1);
}

TEST_F(Canvas, PlusAfterAMinimiseReturnsToTheRectangleTheUserHad) {
    platform::SetDesktopOverride(std::nullopt, true);
    Click(C().picCtrl(2));
    platform::SetDesktopOverride(std::nullopt, std::nullopt);
    ASSERT_EQ(shell::ModuleState(10), 0);
    // The window is restored without the program's buttons. The + button must then go back to
    // state 1 with the rectangle kept before the minimise.
    C().SetWindowState(platform::StateNormal);  // restored from outside
    Click(C().picCtrl(1));
    EXPECT_EQ(shell::ModuleState(10), 1);
    EXPECT_DOUBLE_EQ(C().Left(), kLeft);
    EXPECT_DOUBLE_EQ(C().Top(), kTop);
    EXPECT_DOUBLE_EQ(C().Width(), kWidth);
    EXPECT_DOUBLE_EQ(C().Height(), kHeight);
    ExpectMainInside();
}

TEST_F(Canvas, RestoringWithNothingKeptTakesTwoThirdsOfTheScreen) {
    // State 2 is forced with no restore rectangle kept. Toggling then centres the canvas at a
    // sixth of the screen from each edge, sized two thirds of it. The 15-twip tolerance allows for
    // rounding to pixels.
    shell::SetModuleState(10, 2);
    shell::ToggleCanvasMaximize();
    const double sw = platform::ScreenWidthTwips(), sh = platform::ScreenHeightTwips();
    EXPECT_NEAR(C().Left(), sw / 6, 15);
    EXPECT_NEAR(C().Top(), sh / 6, 15);
    EXPECT_NEAR(C().Width(), sw * 2 / 3, 15);
    EXPECT_NEAR(C().Height(), sh * 2 / 3, 15);
    EXPECT_EQ(shell::ModuleState(10), 1);
}

TEST_F(Canvas, AnArrangementAskedForInsideAnotherRunsOnlyAfterIt) {
    const double otherLeft = 6000;
    bool inner = false;
    double leftWhenInnerReturned = 0;
    // The zero-delay timer fires while the outer ArrangeCanvas is still running, which the ASSERT
    // on inner confirms. The inner call must return without moving the canvas and must leave its
    // 6000 target to run after the outer arrangement.
    QTimer::singleShot(0, [&] {
        inner = true;
        frmFrame().Move(otherLeft, kTop, 6000, 6000);
        shell::ArrangeCanvas();
        leftWhenInnerReturned = C().Left();
    });
    frmFrame().Move(3000, kTop, kWidth, kHeight);
    shell::ArrangeCanvas();
    ASSERT_TRUE(inner);
    // Nothing moved under the running arrangement; the newer target is not
    // lost (a click on + during a window manager's resize).
    EXPECT_DOUBLE_EQ(leftWhenInnerReturned, 3000);
    EXPECT_DOUBLE_EQ(C().Left(), otherLeft);
    EXPECT_DOUBLE_EQ(C().Width(), 6000);
    ExpectMainInside();
}

TEST_F(Canvas, ScalingClampsEachPanelThenSnaps) {
    // These are measured from the live main window before the cases, since the clamping
    // expectations are built from them.
    const double holder = M().picCMAll(0).Width();
    const double bar = M().picTopBarMain.Height();
    const double title = M().picTopBar(0).Height();
    const double mw = M().Width(), mh = M().Height();
    struct Case {
        const char* name;
        bool grid;
        double l, t, w, h, fx, fy;
        double el, et, ew, eh;
    };
    // Columns are the start rectangle, the scale factors, then the expected rectangle. In
    // "scaled": 1500 × 2 = 3000, 1500 × 1.5 = 2250, 3000 × 2 = 6000. The grid values fit a
    // 150-twip step: 1100 becomes 1050, 225 / 150 = 1.5 rounds to 2 giving 300, and 2475 / 150 =
    // 16.5 rounds to 16 giving 2400. Far left keeps the button holder plus 40 pixels inside. Top
    // stays at least 5 pixels below the bar, and the bottom clamp to mh - title wins.
    const Case cases[] = {
        {"scaled", false, 1500, 1500, 3000, 1500, 2, 1.5, 3000, 2250, 6000, 2250},
        {"on the grid", true, 1000, 1000, 3000, 1500, 1.1, 1.1, 1050, 1050, 3300, 1650},
        {"grid ties go to even", true, 225, 2250, 2475, 1575, 1, 1, 300, 2250, 2400, 1500},
        {"far left keeps the buttons and 40 px", false, -8000, 1500, 3000, 1500, 1, 1,
         holder - 3000 + Px(40), 1500, 3000, 1500},
        {"far right keeps 40 px", false, 99000, 1500, 3000, 1500, 1, 1, mw - Px(40), 1500, 3000, 1500},
        {"never under the menu bar", false, 1500, 0, 3000, 1500, 1, 1, 1500, bar + PxY(5), 3000, 1500},
        {"the bottom bound comes last", false, 1500, 99000, 3000, 1500, 1, 1, 1500, mh - title, 3000, 1500},
        {"never below the minimum size", false, 1500, 1500, 900, 600, 1, 1, 1500, 1500, Px(160), PxY(80)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell.AlignToGrid = c.grid;
        // All five panels get the same start and are each checked, so every panel goes through the
        // same clamping.
        for (int m = 0; m <= 4; ++m) M().picModule(m).Move(c.l, c.t, c.w, c.h);
        shell::ScaleModules(c.fx, c.fy);
        for (int m = 0; m <= 4; ++m) {
            const platform::PictureBox& p = M().picModule(m);
            EXPECT_DOUBLE_EQ(p.Left(), c.el) << m;
            EXPECT_DOUBLE_EQ(p.Top(), c.et) << m;
            EXPECT_DOUBLE_EQ(p.Width(), c.ew) << m;
            EXPECT_DOUBLE_EQ(p.Height(), c.eh) << m;
        }
    }
}

}  // namespace
