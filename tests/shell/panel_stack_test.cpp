// The panels' stacking on a started program. A layout keeps no stacking, so
// a panel the user had in front of another comes back wherever the stack
// left it; whatever put the layout in effect (the start-up's previous
// layout, the View browser's set, the File menu's load), a panel whose title
// bar lies wholly under other panels comes in front of them, and so does the
// input panel whose replay buttons lie partly under one; where the input
// panel shares its place with another its replay buttons stay in front. A panel shown again through the View menu comes to the front.
#include "started_desk.h"

#include <memory>

#include "app/commands/file_menu.h"
#include "platform/forms/dialogs.h"

namespace {

using fixtures::ClickAt;
using fixtures::ClickOn;
using fixtures::MouseAt;
using fixtures::WaitFor;
using shelltest::StartedDesk;

// The widget the main window hands a click at `at` in `w` to.
QWidget* HitAt(QWidget* w, QPoint at) {
    QWidget* top = w->window();
    return top->childAt(top->mapFromGlobal(w->mapToGlobal(at)));
}

::testing::AssertionResult PointerReaches(platform::ControlBase& c) {
    QWidget* w = c.widget();
    QWidget* hit = HitAt(w, w->rect().center());
    if (hit == w || (hit && w->isAncestorOf(hit))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pointer lands on "
                                         << (hit ? hit->metaObject()->className() : "nothing");
}

// The points of panel m's title bar, a few pixels apart, where the pointer
// lands on the bar itself: none when the bar lies wholly under other panels
// (or where its buttons are all that shows of it, as they never do alone).
std::vector<QPoint> BarPointsInReach(int m) {
    QWidget* bar = frmMain().picTopBar(m).widget();
    std::vector<QPoint> points;
    for (int y : {2, bar->height() / 2, bar->height() - 3})
        for (int x = 2; x < bar->width() - 2; x += 4)
            if (HitAt(bar, QPoint(x, y)) == bar) points.emplace_back(x, y);
    return points;
}

// The default layout with panel m inside panel `cover`, its title bar
// wholly on it.
shell::LayoutTable Inside(int m, int cover) {
    shell::LayoutTable t = shell::DefaultLayout();
    const shell::LayoutRecord c = t[std::size_t(cover)];
    t[std::size_t(m)] = {c.Left + 300, c.Top + 600, c.Width - 600, c.Height - 900, true, 1, 1};
    return t;
}

// The default layout with the input panel dragged onto the spectrum panel's
// top edge, its top 10 pixels above it: the lower rows of its title bar and
// of its replay buttons lie on the spectrum panel, which stands above it.
shell::LayoutTable InputOnSpectrumEdge() {
    shell::LayoutTable t = shell::DefaultLayout();
    const shell::LayoutRecord s = t[1];
    t[0] = {s.Left, s.Top - 10.0f * platform::TwipsPerPixelY(), s.Width, t[0].Height, true, 1, 1};
    return t;
}

// The default layout with panel m on panel `cover`'s rectangle.
shell::LayoutTable SameRectangle(int m, int cover) {
    shell::LayoutTable t = shell::DefaultLayout();
    t[std::size_t(m)] = t[std::size_t(cover)];
    return t;
}

struct StackCase {
    const char* name;
    int panel;  // the panel that must come in front
    int cover;  // the panel stacked over it before the layout
    shell::LayoutTable layout;
};

// Every panel inside the next one (the last inside the first), so that at
// the start, where the panels stand in index order, the cover stands above
// the panel for all but the last; and the input panel on the spectrum
// panel's rectangle.
std::vector<StackCase> StackCases() {
    return {
        {"input inside spectrum", 0, 1, Inside(0, 1)},
        {"spectrum inside coherence", 1, 2, Inside(1, 2)},
        {"coherence inside history", 2, 3, Inside(2, 3)},
        {"history inside quick scan", 3, 4, Inside(3, 4)},
        {"quick scan inside input", 4, 0, Inside(4, 0)},
        {"input and spectrum on one rectangle", 0, 1, SameRectangle(0, 1)},
        {"spectrum and input on one rectangle", 0, 1, SameRectangle(1, 0)},
        {"input's top 10 px above the spectrum panel's", 0, 1, InputOnSpectrumEdge()},
    };
}

enum class LoadKind { StartUp, BrowserSet, FileLoad };

class PanelStack : public StartedDesk {
protected:
    void TearDown() override {
        platform::SetFileDialogProvider(nullptr);
        StartedDesk::TearDown();
    }

    // A press and release on panel m's title bar, which brings it to the
    // front.
    static void ClickTitleBar(int m) {
        const std::vector<QPoint> points = BarPointsInReach(m);
        ASSERT_FALSE(points.empty()) << "no part of the title bar of panel " << m << " is in reach";
        ClickAt(frmMain().picTopBar(m).widget(), points.front());
    }

    // Puts `layout` in effect the way `kind` does, with `cover` brought to
    // the front before where the program is already running.
    void PutInEffect(LoadKind kind, const shell::LayoutTable& layout, int cover) {
        switch (kind) {
        case LoadKind::StartUp: ASSERT_NO_FATAL_FAILURE(StartProgram(layout)); return;
        case LoadKind::BrowserSet: {
            // Sorted before prevConfig: the browser opens on it.
            shell::WriteLayoutFile(Config("a_stack.zrc"), layout);
            ASSERT_NO_FATAL_FAILURE(StartProgram());
            ASSERT_NO_FATAL_FAILURE(ClickTitleBar(cover));
            FrmViewMenu& v = frmViewMenu();
            ASSERT_NO_FATAL_FAILURE(OpenViewMenu());
            ClickOn(v.labM(6).widget());
            ASSERT_EQ(v.BrowserState, 3);
            ASSERT_EQ(v.CurrentEntry, 1);
            ASSERT_NO_FATAL_FAILURE(OpenViewMenu());
            ClickOn(v.picConfigSet.widget());
            return;
        }
        case LoadKind::FileLoad:
            ASSERT_NO_FATAL_FAILURE(StartProgram());
            ASSERT_NO_FATAL_FAILURE(ClickTitleBar(cover));
            ASSERT_NO_FATAL_FAILURE(LoadLayoutThroughFileMenu(root + "/stack.zrc", layout));
            return;
        }
    }

    // Panel m's title bar is not wholly under other panels, and the input
    // panel's replay buttons take the pointer.
    static void ExpectInFront(int m) {
        FrmMain& f = frmMain();
        EXPECT_FALSE(BarPointsInReach(m).empty()) << "title bar of panel " << m << " wholly under other panels";
        if (m == 0) {
            EXPECT_TRUE(PointerReaches(f.picReplay));
            EXPECT_TRUE(PointerReaches(f.picStop));
        }
    }
};

TEST_F(PanelStack, APanelWhoseTitleBarALayoutBuriesComesInFront) {
    const struct {
        const char* name;
        LoadKind kind;
    } loads[] = {{"start-up", LoadKind::StartUp},
                 {"browser's set", LoadKind::BrowserSet},
                 {"File menu's load", LoadKind::FileLoad}};
    for (const auto& load : loads) {
        for (const StackCase& c : StackCases()) {
            SCOPED_TRACE(std::string(load.name) + ", " + c.name);
            ASSERT_NO_FATAL_FAILURE(PutInEffect(load.kind, c.layout, c.cover));
            FrmMain& f = frmMain();
            // The layout is in effect: the panel is where it says.
            const shell::LayoutRecord& r = c.layout[std::size_t(c.panel)];
            ASSERT_NEAR(f.picModule(c.panel).Left(), r.Left, platform::TwipsPerPixelX());
            ASSERT_NEAR(f.picModule(c.panel).Top(), r.Top, platform::TwipsPerPixelY());
            ASSERT_TRUE(f.picModule(c.panel).Visible());
            ExpectInFront(c.panel);
            EXPECT_TRUE(session::RecordedMessages().empty());
        }
    }
}

// The user's way there: the input panel dragged onto the spectrum panel,
// the program started again with that layout; then the spectrum panel
// clicked in front and the input panel hidden and shown through View.
TEST_F(PanelStack, TheInputPanelDraggedOntoTheSpectrumPanelKeepsItsReplayButtonsInReach) {
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    FrmMain& f = frmMain();
    QWidget* bar = f.picTopBar(0).widget();
    const QPoint from(40, 8);
    const int down = int((f.picModule(1).Top() - f.picModule(0).Top()) / platform::TwipsPerPixelY()) + 40;
    MouseAt(QEvent::MouseMove, bar, from, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, bar, from, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, bar, from + QPoint(0, down / 2), Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, bar, from + QPoint(0, down), Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, bar, from + QPoint(0, down), Qt::LeftButton, Qt::NoButton);
    const shell::LayoutTable saved = shell::ReadLayoutFile(Config("prevConfig.zrc"));
    ASSERT_GT(saved[0].Top, saved[1].Top + 300) << "the drag did not put the input panel on the spectrum panel";
    ASSERT_LT(saved[0].Top + 345, saved[1].Top + saved[1].Height);
    ExpectInFront(0);

    ASSERT_NO_FATAL_FAILURE(StartProgram(saved));
    ExpectInFront(0);

    ASSERT_NO_FATAL_FAILURE(ClickTitleBar(1));
    ASSERT_FALSE(PointerReaches(frmMain().picReplay));
    FrmViewMenu& v = frmViewMenu();
    for (bool shown : {false, true}) {
        ASSERT_NO_FATAL_FAILURE(OpenViewMenu());
        ClickOn(v.labM(0).widget());
        ASSERT_EQ(frmMain().picModule(0).Visible(), shown);
    }
    ExpectInFront(0);
}

TEST_F(PanelStack, APanelShownThroughTheViewMenuComesToTheFront) {
    for (int m = 0; m <= 3; ++m) {
        SCOPED_TRACE(m);
        ASSERT_NO_FATAL_FAILURE(StartProgram(Inside(m, m + 1)));
        ASSERT_NO_FATAL_FAILURE(ClickTitleBar(m + 1));
        ASSERT_TRUE(BarPointsInReach(m).empty());
        FrmViewMenu& v = frmViewMenu();
        for (bool shown : {false, true}) {
            ASSERT_NO_FATAL_FAILURE(OpenViewMenu());
            ClickOn(v.labM(m).widget());
            ASSERT_EQ(frmMain().picModule(m).Visible(), shown);
            ASSERT_EQ(v.imOK(m).Visible(), shown);
        }
        ExpectInFront(m);
    }
}

}  // namespace
