// Mouse routing: classic arguments, capture across windows, events kept by
// the control under the pointer, Click and DblClick.
#include <gtest/gtest.h>

#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"

#include <memory>
#include <vector>

using namespace platform;
using namespace formstest;

namespace {

struct Event {
    char kind;  // D, M, U
    int button, shift;
    double x, y;
};

void Record(ControlBase& c, std::vector<Event>& log) {
    c.MouseDown = [&log](int b, int s, double x, double y) { log.push_back({'D', b, s, x, y}); };
    c.MouseMove = [&log](int b, int s, double x, double y) { log.push_back({'M', b, s, x, y}); };
    c.MouseUp = [&log](int b, int s, double x, double y) { log.push_back({'U', b, s, x, y}); };
}

struct TwoPanels : Form {
    PictureBox pic{this};
    Label lab{this};
    TwoPanels() {
        Move(1500, 1500, 6000, 3000);
        pic.setGeometry(10, 10, 200, 100);
        lab.setGeometry(250, 10, 60, 20);
    }
};

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override { EnsureApp(); }
    void TearDown() override { FlushDeletes(); }
};

TEST_F(MouseTest, ArgumentsArriveInTheControlsScaleWithButtonAndShiftMasks) {
    auto form = std::make_unique<TwoPanels>();
    form->Show();
    // Upward y scale: 0 at the bottom edge, 100 at the top, x 0..200 over 200 px.
    form->pic.Scale(0, 100, 200, 0);
    std::vector<Event> pic, lab;
    Record(form->pic, pic);
    Record(form->lab, lab);

    Press(&form->pic, {50, 25}, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    Move(&form->pic, {60, 20}, Qt::RightButton, Qt::AltModifier);
    Release(&form->pic, {60, 20}, Qt::RightButton);
    Press(&form->pic, {0, 0}, Qt::MiddleButton);
    Release(&form->pic, {0, 0}, Qt::MiddleButton);
    Move(&form->lab, {10, 4});  // no button: hover

    ASSERT_EQ(pic.size(), 5u);
    EXPECT_EQ(pic[0].kind, 'D');
    EXPECT_EQ(pic[0].button, 2);
    EXPECT_EQ(pic[0].shift, 3);
    EXPECT_DOUBLE_EQ(pic[0].x, 50);
    EXPECT_DOUBLE_EQ(pic[0].y, 75);
    EXPECT_EQ(pic[1].kind, 'M');
    EXPECT_EQ(pic[1].button, 2);
    EXPECT_EQ(pic[1].shift, 4);
    EXPECT_DOUBLE_EQ(pic[1].x, 60);
    EXPECT_DOUBLE_EQ(pic[1].y, 80);
    EXPECT_EQ(pic[2].kind, 'U');
    EXPECT_EQ(pic[2].button, 2);
    EXPECT_EQ(pic[3].button, 4);
    EXPECT_DOUBLE_EQ(pic[3].y, 100);

    // A label has no scale of its own: twips.
    ASSERT_EQ(lab.size(), 1u);
    EXPECT_EQ(lab[0].button, 0);
    EXPECT_DOUBLE_EQ(lab[0].x, 10 * TwipsPerPixelX());
    EXPECT_DOUBLE_EQ(lab[0].y, 4 * TwipsPerPixelY());
}

TEST_F(MouseTest, ADragKeepsReachingThePressedControlOverAnotherForm) {
    auto a = std::make_unique<TwoPanels>();
    auto b = std::make_unique<TwoPanels>();
    b->Move(9000, 1500);
    a->Show();
    b->Show();
    std::vector<Event> picA, picB, formB;
    Record(a->pic, picA);
    Record(b->pic, picB);
    b->MouseMove = [&formB](int bt, int s, double x, double y) { formB.push_back({'M', bt, s, x, y}); };

    Press(&a->pic, {20, 20});
    // The pointer travels over b's picture box with the button held.
    const QPoint overB = b->pic.mapTo(b.get(), QPoint(30, 30));
    const QPoint inA = a->pic.mapFromGlobal(b->mapToGlobal(overB));
    Move(&a->pic, inA, Qt::LeftButton, Qt::NoModifier, b.get());
    Release(&a->pic, inA, Qt::LeftButton, Qt::NoModifier, b.get());

    ASSERT_EQ(picA.size(), 3u);
    EXPECT_EQ(picA[1].kind, 'M');
    EXPECT_EQ(picA[1].button, 1);
    EXPECT_DOUBLE_EQ(picA[1].x, inA.x() * TwipsPerPixelX());  // beyond a's own width
    EXPECT_EQ(picA[2].kind, 'U');
    EXPECT_TRUE(picB.empty());
    EXPECT_TRUE(formB.empty());

    // After the release the other form gets its moves again.
    Move(&b->pic, {30, 30});
    EXPECT_EQ(picB.size(), 1u);
}

TEST_F(MouseTest, EventsOverAChildNeverReachItsContainer) {
    auto form = std::make_unique<TwoPanels>();
    Label inner(&form->pic);  // no handlers at all
    inner.setGeometry(5, 5, 40, 20);
    Label above(form.get());  // a sibling over the picture box
    above.setGeometry(100, 60, 40, 20);
    above.raise();
    form->Show();
    std::vector<Event> pic, formLog;
    int picClicks = 0;
    Record(form->pic, pic);
    form->pic.Click = [&] { ++picClicks; };
    form->MouseMove = [&formLog](int b, int s, double x, double y) { formLog.push_back({'M', b, s, x, y}); };

    for (QWidget* w : {static_cast<QWidget*>(&inner), static_cast<QWidget*>(&above)}) {
        Move(w, {3, 3});
        Press(w, {3, 3});
        Move(w, {4, 4}, Qt::LeftButton);
        Release(w, {4, 4});
    }
    EXPECT_TRUE(pic.empty());
    EXPECT_EQ(picClicks, 0);
    EXPECT_TRUE(formLog.empty());

    Move(&form->pic, {150, 5});
    EXPECT_EQ(pic.size(), 1u);
}

TEST_F(MouseTest, ClickAndDoubleClickFollowTheClassicSequence) {
    auto form = std::make_unique<TwoPanels>();
    form->Show();
    std::string seq;
    form->lab.MouseDown = [&](int, int, double, double) { seq += 'D'; };
    form->lab.MouseUp = [&](int, int, double, double) { seq += 'U'; };
    form->lab.Click = [&] { seq += 'C'; };
    form->lab.DblClick = [&] { seq += 'W'; };

    // The second press of a double click arrives as a press and a double
    // click; its release is no Click.
    Press(&form->lab, {5, 5});
    Release(&form->lab, {5, 5});
    Press(&form->lab, {5, 5});
    Mouse(QEvent::MouseButtonDblClick, &form->lab, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    Release(&form->lab, {5, 5});
    EXPECT_EQ(seq, "DUCDWU");

    // A right click and a release outside the control are no Click.
    seq.clear();
    Press(&form->lab, {5, 5}, Qt::RightButton);
    Release(&form->lab, {5, 5}, Qt::RightButton);
    Press(&form->lab, {5, 5});
    Release(&form->lab, {200, 5});
    EXPECT_EQ(seq, "DUDU");
}

TEST_F(MouseTest, ShapesAndLinesLetThePointerThrough) {
    auto form = std::make_unique<TwoPanels>();
    Shape border(&form->pic);
    border.setGeometry(0, 0, 200, 100);
    form->Show();
    std::vector<Event> pic;
    Record(form->pic, pic);
    Move(&border, {50, 50});
    ASSERT_EQ(pic.size(), 1u);
    EXPECT_DOUBLE_EQ(pic[0].x, 50 * TwipsPerPixelX());
}

}  // namespace
