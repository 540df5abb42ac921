// Windows within the screen: a window shown again where it no longer fits
// comes back inside the screen's available area with its title bar within
// reach, and a place that keeps clear of given rectangles.
#include <gtest/gtest.h>

#include "forms_env.h"
#include "platform/forms/form.h"
#include "platform/forms/screen_area.h"

using namespace platform;
using namespace formstest;

namespace {

const QRect kArea(0, 30, 1600, 970);  // a desk with a 30-px panel along its top

TEST(ScreenArea, FitInsideMovesAWindowInAndKeepsTheTopLeftOfOneTooLarge) {
    struct Case {
        const char* name;
        QRect window, fitted;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 400, 300}, {100, 100, 400, 300}},
        {"past the right edge", {1500, 100, 400, 300}, {1200, 100, 400, 300}},
        {"below the bottom", {100, 900, 400, 300}, {100, 700, 400, 300}},
        {"above the top, under the panel", {100, 0, 400, 300}, {100, 30, 400, 300}},
        {"left of the screen", {-250, 100, 400, 300}, {0, 100, 400, 300}},
        {"past a corner", {1500, 950, 400, 300}, {1200, 700, 400, 300}},
        {"wider than the screen", {300, 100, 1700, 300}, {0, 100, 1700, 300}},
        {"taller than the screen, grown downwards", {601, 188, 1601, 2264}, {0, 30, 1601, 2264}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitInside(c.window, kArea), c.fitted);
    }
}

TEST(ScreenArea, TheFirstClearPlaceIsInsideTheAreaAndOverlapsNothingToAvoid) {
    const QSize size(360, 447);
    const QRect menu(0, 30, 1024, 24), traces(0, 60, 500, 300);
    // Beside the window first; off the screen, the next that is clear.
    EXPECT_EQ(FirstClearPlace(size, kArea, {{1025, 54}, {600, 60}}, {menu, traces}), QPoint(1025, 54));
    EXPECT_EQ(FirstClearPlace(size, kArea, {{1300, 54}, {400, 60}, {600, 60}}, {menu, traces}), QPoint(600, 60));
    // Touching an edge is not overlapping it.
    EXPECT_EQ(FirstClearPlace(size, kArea, {{500, 54}}, {menu, traces}), QPoint(500, 54));
    EXPECT_EQ(FirstClearPlace(size, kArea, {{1300, 54}, {0, 10}, {100, 100}}, {menu, traces}), std::nullopt);
}

class ShowOnScreen : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        SetAvailableScreenAreaOverride(kArea);
    }
    void TearDown() override {
        SetAvailableScreenAreaOverride(std::nullopt);
        FlushDeletes();
    }
    static QRect Outer(const Form& f) { return {f.frameGeometry().topLeft(), f.frameGeometry().size()}; }
    static void PlacePx(Form& f, QRect r) {
        f.Move(PixelsToTwipsX(r.x()), PixelsToTwipsY(r.y()), PixelsToTwipsX(r.width()), PixelsToTwipsY(r.height()));
    }
};

TEST_F(ShowOnScreen, AWindowShownAgainWhereItNoLongerFitsComesBackInside) {
    Form f;
    PlacePx(f, {200, 200, 400, 300});
    f.Show();
    EXPECT_EQ(Outer(f), QRect(200, 200, 400, 300));
    // Left beyond the screen's corner while it was hidden.
    f.Hide();
    PlacePx(f, {1500, 950, 400, 300});
    f.Show();
    EXPECT_EQ(Outer(f), QRect(1200, 700, 400, 300));
    // A shown window is where the user put it until it is shown again.
    PlacePx(f, {-100, 0, 400, 300});
    f.Show();
    EXPECT_EQ(Outer(f).topLeft(), QPoint(-100, 0));
    f.Hide();
    f.ShowNoActivate();
    EXPECT_EQ(Outer(f).topLeft(), QPoint(0, 30));
    // Grown past the screen: its title bar at the area's top-left.
    f.Hide();
    PlacePx(f, {700, 400, 1700, 1100});
    f.Show();
    EXPECT_EQ(Outer(f), QRect(0, 30, 1700, 1100));
    f.Hide();
}

TEST_F(ShowOnScreen, PassiveFormsAndFormsWithTheirOwnPlacementStayWhereTheyArePut) {
    Form dropDown, canvas;
    dropDown.SetPassive(true);
    canvas.SetKeepsOnScreen(false);
    for (Form* f : {&dropDown, &canvas}) {
        PlacePx(*f, {1500, 950, 400, 300});
        f->Show();
        EXPECT_EQ(Outer(*f).topLeft(), QPoint(1500, 950));
        f->Hide();
    }
}

}  // namespace
