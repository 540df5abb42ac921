// The desk on a real X server, read back from the server's own stacking
// order: with a window manager (DeskWithWindowManager, e.g. openbox beside
// Xvfb) the main window stays in front of a maximised canvas and a drop-down
// in front of the main window after a click on its label; without one
// (BareDesk) the minimise button leaves no state the buttons cannot undo.
// Opt-in: runs when DESK_X11 is set and the platform is xcb; scripts/test.sh
// runs it both ways, each under a private Xvfb. Clicks that the window
// manager must see go through xdotool, as a user's pointer would.
#include "x11_desk_env.h"

namespace {

using namespace deskx11;
using fixtures::WaitForServer;

TEST_F(DeskWithWindowManager, TheMaximisedCanvasKeepsTheMainWindowInFront) {
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitForServer([&] { return ServerRect(&C()) == Screen(); })) << "the canvas did not fill the screen";
    EXPECT_TRUE(WaitForServer([&] { return InFront(&M(), &C()); })) << "main window under the maximised canvas";
    EXPECT_EQ(shell::ModuleState(10), 2);

    // A click on the canvas background activates the canvas: the main
    // window comes back in front, and stays there.
    XClickAt(&C(), QPoint(C().width() - 4, C().height() / 2));
    EXPECT_TRUE(WaitForServer([&] { return C().isActiveWindow() || M().isActiveWindow(); }));
    EXPECT_TRUE(WaitForServer([&] { return InFront(&M(), &C()); })) << "main window under the canvas after a click";

    // + again restores the canvas, with the main window in front.
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitForServer([&] { return ServerRect(&C()) != Screen() && shell::ModuleState(10) == 1; }));
    EXPECT_TRUE(WaitForServer([&] { return InFront(&M(), &C()); }));
}

TEST_F(DeskWithWindowManager, AClickOnAnOpenMenusLabelKeepsItsDropDownInFront) {
    XClick(C().picCtrl(1));  // the worst case: a canvas that counts as full screen
    ASSERT_TRUE(WaitForServer([&] { return ServerRect(&C()) == Screen(); }));
    for (int label : {1, 3, 4}) {
        SCOPED_TRACE(label);
        platform::Form* menu = XHoverMenuLabel(M().labMainMenu(label), label);
        ASSERT_NE(menu, nullptr) << "hovering the label did not open its drop-down";
        XDo({"click", "1"});
        ASSERT_TRUE(WaitForServer([&] { return M().isActiveWindow(); })) << "the click did not reach the main window";
        EXPECT_TRUE(WaitForServer([&] { return InFront(menu, &M()) && InFront(&M(), &C()); }))
            << "the drop-down went behind the main window: menu " << Viewable(menu) << " at " << StackIndex(menu)
            << ", main at " << StackIndex(&M()) << ", canvas at " << StackIndex(&C());
        shell::ClearPopUps(0);
        ASSERT_TRUE(WaitForServer([&] { return !Viewable(menu); }));
    }
}

TEST_F(DeskWithWindowManager, MinimiseAndRestoreFromOutsideThenPlusReturnsToTheUsersRectangle) {
    const QRect before = ServerRect(&C());
    XClick(C().picCtrl(2));
    ASSERT_TRUE(WaitForServer([&] { return !Viewable(&C()) && !M().isVisible() && Shell.CanvasMinimized; }));
    EXPECT_EQ(shell::ModuleState(10), 0);

    // The task bar's restore: the window manager is asked to activate it.
    XDo({"windowactivate", QString::number(C().winId())});
    ASSERT_TRUE(WaitForServer([&] { return Viewable(&C()) && !Shell.CanvasMinimized; }));
    EXPECT_TRUE(WaitForServer([&] { return InFront(&M(), &C()); }));

    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitForServer([&] { return shell::ModuleState(10) == 1; }));
    EXPECT_TRUE(WaitForServer([&] { return ServerRect(&C()) == before && InFront(&M(), &C()); }))
        << "restored to a rectangle the user never had";
}

TEST_F(BareDesk, MinimiseLeavesTheDeskReachableAndPlusStillWorks) {
    const QRect before = ServerRect(&C());
    XClick(C().picCtrl(2));
    // Nothing can iconify here: the next control still works, and the main
    // window comes with the canvas.
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitForServer([&] { return ServerRect(&C()) == Screen(); })) << "+ after minimise did nothing";
    EXPECT_TRUE(WaitForServer([&] { return InFront(&M(), &C()); })) << "main window hidden or under the canvas";
    EXPECT_FALSE(Shell.CanvasMinimized);
    XClick(C().picCtrl(1));
    EXPECT_TRUE(WaitForServer([&] { return ServerRect(&C()) == before && InFront(&M(), &C()); }));
}

TEST_F(BareDesk, ADropDownStaysInFrontOfTheMainWindowAfterALabelClick) {
    XClick(C().picCtrl(1));
    ASSERT_TRUE(WaitForServer([&] { return ServerRect(&C()) == Screen(); }));
    platform::Form* menu = XHoverMenuLabel(M().labMainMenu(1), 1);
    ASSERT_NE(menu, nullptr);
    XDo({"click", "1"});
    EXPECT_TRUE(WaitForServer([&] { return InFront(menu, &M()) && InFront(&M(), &C()); }));
    // A click on the canvas background raises the main window, and its
    // drop-down with it.
    XClickAt(&C(), QPoint(C().width() - 4, C().height() / 2));
    EXPECT_TRUE(WaitForServer([&] { return InFront(&M(), &C()); }));
}

}  // namespace
