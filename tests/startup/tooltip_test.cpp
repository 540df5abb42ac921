// The tooltip window class: nothing without its window, registration once,
// texts changed only for registered controls, the header, the width limit
// and the margins, and the four panel tips of the start-up.
#include <gtest/gtest.h>

#include <QWidget>

#include "app/shell/tooltip_window.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "platform/forms/tooltip.h"

namespace {

// The application has to exist before the fixture's widgets.
struct QtAppFirst {
    // Tips lists ProgramTest and then QtAppFirst as bases. All bases are built before the members,
    // so the application exists before `owner`, `a` and `b` are made.
    QtAppFirst() { fixtures::EnsureQtApp(); }
};

class Tips : public fixtures::ProgramTest, private QtAppFirst {
protected:
    QWidget owner;
    // `a` is the control the tests register, while `b` is never added and shows what happens to an
    // unregistered control.
    QWidget a{&owner}, b{&owner};
};

// With no owner window, Create fails, and every query afterwards gives false, zero, an empty
// string or a null handle.
TEST_F(Tips, WithoutItsWindowEveryMemberIsEmpty) {
    shell::clsToolTip tip;
    EXPECT_FALSE(tip.Create(nullptr));
    EXPECT_FALSE(tip.AddTool(&a, QStringLiteral("x")));
    EXPECT_FALSE(tip.HasToolTip(&a));
    EXPECT_EQ(tip.ToolCount(), 0);
    EXPECT_EQ(tip.ToolText(&a), QString());
    EXPECT_EQ(tip.MaxTipWidth(), 0);
    EXPECT_EQ(tip.DelayTime(2), 0);
    EXPECT_EQ(tip.hWnd(), nullptr);
}

TEST_F(Tips, ControlsRegisterOnceAndOnlyRegisteredTextsChange) {
    shell::clsToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    // A second Create on the same owner still reports success.
    EXPECT_TRUE(tip.Create(&owner));
    EXPECT_NE(tip.hWnd(), nullptr);
    EXPECT_TRUE(tip.AddTool(&a, QStringLiteral("first")));
    EXPECT_FALSE(tip.AddTool(&a, QStringLiteral("again")));
    EXPECT_FALSE(tip.AddTool(nullptr, QStringLiteral("none")));
    EXPECT_EQ(tip.ToolText(&a), QStringLiteral("first"));

    tip.SetToolText(&b, QStringLiteral("never added"));
    EXPECT_FALSE(tip.HasToolTip(&b));
    EXPECT_EQ(tip.ToolText(&b), QString());

    tip.SetToolTipHeader(QStringLiteral("Head"));
    EXPECT_TRUE(tip.ToolTipHeaderShow());
    // Setting a header leaves texts that were already set as they were. Only a text set afterwards
    // gets the header and "\r\n" in front of it.
    EXPECT_EQ(tip.ToolText(&a), QStringLiteral("first"));
    tip.SetToolText(&a, QStringLiteral("second"));
    EXPECT_EQ(tip.ToolText(&a), QStringLiteral("Head\r\nsecond"));

    // An empty text removes the control's tip altogether, so the count drops back to 0.
    tip.SetToolText(&a, QString());
    EXPECT_FALSE(tip.HasToolTip(&a));
    EXPECT_EQ(tip.ToolCount(), 0);
}

TEST_F(Tips, WidthLimitDelaysAndMargins) {
    shell::clsToolTip tip;
    ASSERT_TRUE(tip.Create(&owner));
    // Zero and negative widths both mean no limit, which reads back as 65535.
    for (int none : {0, -5}) {
        tip.SetMaxTipWidth(none);
        EXPECT_EQ(tip.MaxTipWidth(), 65535) << none;
    }
    tip.SetMaxTipWidth(250);
    EXPECT_EQ(tip.MaxTipWidth(), 250);
    tip.SetDelayTime(2 + 4, 5000);  // the kind is taken And 3
    EXPECT_EQ(tip.DelayTime(2), 5000);
    tip.SetMargin(1, 7);
    EXPECT_EQ(tip.Margin(1), 7);
    // Side 4 lies outside 0 to 3, so the call is ignored: it reads back as 0, and the loop checks
    // that no real side took the 9.
    tip.SetMargin(4, 9);
    EXPECT_EQ(tip.Margin(4), 0);
    for (int side = 0; side <= 3; ++side) EXPECT_NE(tip.Margin(side), 9) << side;
}

TEST(PanelTips, EachPanelSaysWhatItsMouseDoes) {
    struct Case {
        const char* picture;
        QStringList lines;
    };
    const Case cases[] = {
        {"picIA", {"Channel A - sample data", "mouse u/d to select scrolling speed", "mouse l/r to scroll"}},
        {"picIB", {"Channel B - sample data", "mouse u/d to select scrolling speed", "mouse l/r to scroll"}},
        // A right click on a history panel sets nothing: no line promises it.
        {"picHisA", {"Channel A - History", "click-left to set gain and time scale"}},
        {"picHisB", {"Channel B - History", "click-left to set gain and time scale"}},
    };
    // Each tip's lines are joined by "\r\n", so splitting on it gives the lines back in order. A
    // panel without a tip, such as "picSA", gives an empty text.
    for (const Case& c : cases) EXPECT_EQ(shell::PanelTipText(c.picture).split(QStringLiteral("\r\n")), c.lines) << c.picture;
    EXPECT_TRUE(shell::PanelTipText("picSA").isEmpty());
}

}  // namespace
