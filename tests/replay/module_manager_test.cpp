// The panel manager: grid and clamps, the drag and resize protocol through
// the outline, the locks, and the title-bar buttons with their states.
#include <cmath>
#include <limits>

#include "app/shell/module_manager.h"
#include "fixtures/recording_maker.h"
#include "replay/replay_env.h"

namespace {

using replay_test::ReplayEnv;
using shell::TwipsRectF;

// Fixture for the panel manager tests, using 15 twips a pixel and the default layout, so a pixel
// count times 15 gives twips and a grid step is 150 twips.
class ModuleManagerTest : public ReplayEnv {
protected:
    void SetUp() override {
        ReplayEnv::SetUp();
        platform::SetTwipsPerPixel(15, 15);
        shell::SetDefaultLayout();
        // Panel rectangles are relative to the window, while the outline is placed at
        // main.Left/main.Top plus the panel position, so the tests add main's origin when checking
        // the outline.
        main = host->MainWindow();
    }
    // A drag of panel m's title bar from (x0, y0) by (dx, dy) twips, released.
    void DragTitle(int m, double x0, double y0, double dx, double dy, bool release = true) {
        // The call with 0 takes the starting point, BeginModuleDrag starts the drag, and the call
        // with 1 moves the outline. With release false, the outline stays up so the caller can
        // inspect it.
        shell::DragModuleByTitleBar(m, 0, x0, y0);
        shell::BeginModuleDrag(m);
        shell::DragModuleByTitleBar(m, 1, x0 + dx, y0 + dy);
        if (release) shell::EndModuleMove(m);
    }
    TwipsRectF main;
};

TEST_F(ModuleManagerTest, SnapRoundsToWholeTwipsOrToTheGridHalfToEven) {
    struct Case {
        bool grid;
        double value;
        int expected;
    };
    // Without the grid, values round to whole twips half to even (100.5→100, 101.5→102, -2.5→-2).
    // With the 150-twip grid, 225 is 1.5 steps and goes to 300, 75 goes to 0, and 38474 is 256.49
    // steps and goes to 38400.
    const Case cases[] = {
        {false, 100.5, 100}, {false, 101.5, 102}, {false, -2.5, -2}, {false, 40000.4, 40000},
        {true, 225, 300},    {true, 75, 0},       {true, 74, 0},     {true, 76, 150},
        {true, -225, -300},  {true, 37500, 37500}, {true, 38474, 38400},
    };
    for (const Case& c : cases) {
        Shell.AlignToGrid = c.grid;
        EXPECT_EQ(shell::SnapToGrid(c.value), c.expected) << c.grid << " " << c.value;
    }
    Shell.AlignToGrid = false;
    // NaN snaps to 0, and a value beyond int32 saturates at its maximum.
    EXPECT_EQ(shell::SnapToGrid(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(shell::SnapToGrid(1e12), std::numeric_limits<std::int32_t>::max());
}

// The canvas's scaling snaps through the same routine: a value no whole
// number of twips holds saturates on the grid too, and no number is none.
TEST_F(ModuleManagerTest, SnapsOutOfRangeValuesToTheNearestEndOnTheGrid) {
    Shell.AlignToGrid = true;
    EXPECT_EQ(shell::SnapToGrid(1e12), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(shell::SnapToGrid(-1e12), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(shell::SnapToGrid(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST_F(ModuleManagerTest, ClampsChangeTheirArgument) {
    double v = 5;
    // ClampLow and ClampHigh write the clamped value back into v. ClampHigh(7, 9) leaves 7, and a
    // NaN given to ClampLow becomes the bound.
    EXPECT_EQ(shell::ClampLow(v, 10), 10);
    EXPECT_EQ(v, 10);
    EXPECT_EQ(shell::ClampHigh(v, 7), 7);
    EXPECT_EQ(v, 7);
    EXPECT_EQ(shell::ClampHigh(v, 9), 7);
    v = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(shell::ClampLow(v, 3), 3);
}

TEST_F(ModuleManagerTest, ADragMovesOnlyTheOutlineUntilTheRelease) {
    Shell.AlignToGrid = false;
    DragTitle(2, 600, 100, 1500, 750, false);
    EXPECT_TRUE(host->outlineShown);
    EXPECT_EQ(host->panels[2].Left, 5400);  // not yet
    EXPECT_EQ(host->outline.Left, main.Left + 6900);
    EXPECT_EQ(host->outline.Top, main.Top + 1350);
    // Panel 2's first pointer slot, at index m*4+0, shows the move cursor while dragging, and the
    // dragged panel is last in the front order.
    EXPECT_EQ(host->pointers[2 * 4 + 0], shell::kPointerMove);
    EXPECT_EQ(host->frontOrder.back(), 2);
    shell::EndModuleMove(2);
    EXPECT_FALSE(host->outlineShown);
    EXPECT_EQ(host->panels[2].Left, 6900);
    EXPECT_EQ(host->panels[2].Top, 1350);
    EXPECT_EQ(host->panels[2].Width, 9450);
    EXPECT_TRUE(host->relaidOut.empty());  // a move is not re-laid out
    // The release wrote the previous layout.
    EXPECT_EQ(shell::ReadLayoutFile(Config("prevConfig.zrc"))[2].Left, 6900);
}

TEST_F(ModuleManagerTest, WithTheGridOnADragOfSevenPixelsSnapsToIt) {
    Shell.AlignToGrid = true;
    // The panels are aligned first, so left0 is a multiple of 150 and each drag can move by whole
    // steps.
    shell::SnapModulesToGrid();
    const double left0 = host->panels[0].Left, top0 = host->panels[0].Top;
    EXPECT_EQ(std::fmod(left0, 150), 0);
    // 7 pixels is 105 twips, which is more than half of a 150-twip step, so the panel moves one
    // full step on each axis.
    DragTitle(0, 300, 60, 7 * 15, 7 * 15);
    EXPECT_EQ(host->panels[0].Left, left0 + 150);
    EXPECT_EQ(host->panels[0].Top, top0 + 150);
    // -60 and 45 twips are both under the 75-twip half step, so they round back to no move.
    DragTitle(0, 300, 60, -4 * 15, 3 * 15);  // less than half a step stays
    EXPECT_EQ(host->panels[0].Left, left0 + 150);
    EXPECT_EQ(host->panels[0].Top, top0 + 150);
}

TEST_F(ModuleManagerTest, DragsStopAtTheWindowsEdges) {
    Shell.AlignToGrid = false;
    const double w = host->panels[1].Width;
    DragTitle(1, 300, 60, -1e6, -1e6);
    // On the left, the panel can go out of view until only its button group plus 600 twips remain.
    // It stops 75 twips below the menu bar.
    EXPECT_EQ(host->panels[1].Left, host->ButtonGroupWidth(1) - w + 600);
    EXPECT_EQ(host->panels[1].Top, host->MenuBarHeight() + 75);
    DragTitle(1, 300, 60, 1e6, 1e6);
    // On the right, 600 twips of the panel stay in the window, and its title bar stays fully above
    // the bottom edge.
    EXPECT_EQ(host->panels[1].Left, main.Width - 600);
    EXPECT_EQ(host->panels[1].Top, main.Height - host->TitleBarHeight(1));
}

TEST_F(ModuleManagerTest, ResizesKeepTheMinimumAndHaveNoUpperBound) {
    struct Case {
        const char* name;
        std::function<void(int, double, double)> drag;
        double dx, dy;
        double w, h;  // expected
    };
    // The default panel 3 is 9450 x 4050. Its minimum is 160 x 80 pixels, which is 2400 x 1200
    // twips. The right sizer ignores dy and the bottom sizer ignores dx, so 4050 - 300 gives 3750.
    const std::vector<Case> cases = {
        {"corner grows", [](int b, double x, double y) { shell::DragCornerSizer(3, b, x, y); }, 3000, 1500, 12450, 5550},
        {"corner below minimum", [](int b, double x, double y) { shell::DragCornerSizer(3, b, x, y); }, -1e5, -1e5, 2400, 1200},
        {"right edge", [](int b, double x, double) { shell::DragRightSizer(3, b, x); }, 1e5, 1e5, 9450 + 1e5, 4050},
        {"bottom edge", [](int b, double, double y) { shell::DragBottomSizer(3, b, y); }, 1e5, -300, 9450, 3750},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell::SetDefaultLayout();
        host->relaidOut.clear();
        c.drag(0, 50, 50);
        shell::BeginModuleDrag(3);
        c.drag(1, 50 + c.dx, 50 + c.dy);
        // A resize keeps the left edge fixed, so the outline's left stays at the panel's 5400.
        EXPECT_EQ(host->outline.Left, main.Left + 5400);
        shell::EndModuleResize(3);
        EXPECT_EQ(host->panels[3].Width, c.w);
        EXPECT_EQ(host->panels[3].Height, c.h);
        EXPECT_EQ(host->panels[3].Left, 5400);
        // A resize relays out only the panel it changed, and only once.
        EXPECT_EQ(host->relaidOut, std::vector<int>{3});
    }
}

TEST_F(ModuleManagerTest, LocksRefuseMovesButAReleaseStillWritesTheLayout) {
    struct Case {
        bool lockConfig, sampling, lockDuringSampling, locked;
    };
    // The layout is locked when LockConfig is set, or while sampling with
    // LockScreensDuringSampling. Sampling alone leaves moves free.
    for (const Case c : {Case{true, false, false, true}, Case{false, true, true, true}, Case{false, true, false, false}}) {
        shell::SetDefaultLayout();
        // The file is removed first, so its existence afterwards shows that this release wrote it,
        // even when the move was refused.
        std::filesystem::remove(Config("prevConfig.zrc"));
        Shell.LockConfig = c.lockConfig;
        Shell.Sampling = c.sampling;
        Shell.LockScreensDuringSampling = c.lockDuringSampling;
        EXPECT_EQ(shell::ModuleMovesLocked(), c.locked);
        DragTitle(2, 600, 100, 1500, 750);
        EXPECT_EQ(host->panels[2].Left, c.locked ? 5400 : 6900);
        EXPECT_TRUE(std::filesystem::exists(Config("prevConfig.zrc")));
    }
}

TEST_F(ModuleManagerTest, TitleButtonsCloseMinimiseMaximiseAndRestore) {
    const TwipsRectF normal = host->panels[2];
    // Maximise (middle button of panel 2 is 3*2+1).
    shell::TitleButtonMouseMove(7);
    // The cell is 5 while hovering and 2 while pressed.
    EXPECT_EQ(host->buttonCells[7], 5);
    shell::TitleButtonMouseDown(7);
    EXPECT_EQ(host->buttonCells[7], 2);
    shell::TitleButtonClick(7);
    // Module state 2 is maximised, and the state is stored in the layout too.
    EXPECT_EQ(Layout.ModuleState[2], 2);
    EXPECT_EQ(Layout.StoredLayout[2].State, 2);
    // A maximised panel sits 75 twips in from the left and is 150 twips narrower than the window,
    // both snapped through SnapToGrid.
    EXPECT_EQ(host->panels[2].Left, shell::SnapToGrid(75));
    EXPECT_EQ(host->panels[2].Width, shell::SnapToGrid(main.Width - 150));
    EXPECT_EQ(host->relaidOut, std::vector<int>{2});
    EXPECT_EQ(host->frontOrder.back(), 2);

    // Close keeps the geometry stored before maximising; restore brings it.
    shell::TitleButtonClick(6);
    EXPECT_FALSE(host->visible[2]);
    EXPECT_FALSE(host->ticks[2]);
    // State 3 is closed. Closing hides the panel and clears its tick.
    EXPECT_EQ(Layout.ModuleState[2], 3);
    EXPECT_EQ(Layout.StoredLayout[2].Width, normal.Width);
    shell::TitleButtonClick(7);
    // Clicking the middle button on a closed panel gives state 1 and restores the stored normal
    // geometry.
    EXPECT_EQ(Layout.ModuleState[2], 1);
    EXPECT_EQ(host->panels[2].Width, normal.Width);
    EXPECT_EQ(host->panels[2].Left, normal.Left);

    // Minimising a maximised panel stores the maximised rectangle.
    host->visible[2] = true;
    // The panel is maximised again, so the following minimise, which sets state 0, stores the
    // maximised rectangle.
    shell::TitleButtonClick(7);
    const TwipsRectF maximised = host->panels[2];
    shell::TitleButtonClick(8);
    EXPECT_EQ(Layout.ModuleState[2], 0);
    EXPECT_EQ(Layout.StoredLayout[2].Width, maximised.Width);
    // The quick-scan panel's buttons clear its own tick.
    shell::TitleButtonClick(12);
    EXPECT_FALSE(host->ticks[4]);
    EXPECT_TRUE(host->ticks[3]);
}

}  // namespace
