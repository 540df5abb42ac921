// The main top bar: its hover colour, the menu labels' hover with the bridge
// under them, the drop-down placing, the refusal while a locked sampling
// session runs, and the surfaces whose pointer moves close the menus.
#include "desk_env.h"

#include "app/feedback/frm_settings.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/shell_entry.h"
#include "app/shell/skins.h"
#include "app/shell/windows_entry.h"

namespace {

using desktest::Desk;

class MenuBar : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        ShowDesk();
    }
    void TearDown() override {
        platform::FormRegistry::UnloadForms({"frmSettings", "frmViewMenu", "frmToolsMenu"});
        Desk::TearDown();
    }
    // The labels lit and the drop-downs shown, each as a list of label numbers.
    std::vector<int> LitLabels() {
        std::vector<int> lit;
        M().labMainMenu.ForEach([&](int i, platform::Label& l) {
            if (l.ForeColor() != FrmMain::kMenuLabelRest) lit.push_back(i);
        });
        return lit;
    }
    static std::vector<int> OpenMenus() {
        std::vector<int> open;
        for (int label = 1; label <= 4; ++label)
            if (platform::Form* menu = shell::DropDownMenu(label, false); menu && menu->Visible()) open.push_back(label);
        return open;
    }
    FrmMain& M() { return frmMain(); }
    std::uint32_t SkinColour(int n) { return Shell.SkinTable[static_cast<std::size_t>(Shell.SkinIndex)].Color[n]; }
    // The cell of the sampling strip that a sampling button shows.
    int CellShown(platform::PictureBox& face) {
        const QImage& strip = M().picSampleButtonsSrc(Shell.SkinIndex).Picture();
        const int h = face.heightPx();
        for (int cell = 1; cell * h <= strip.height(); ++cell)
            if (strip.copy(0, (cell - 1) * h, face.widthPx(), h) == face.screenImage().convertToFormat(strip.format()))
                return cell;
        return 0;
    }
};

TEST_F(MenuBar, HoveringALabelLightsItMovesTheBridgeAndOpensItsMenuUnderIt) {
    Hover(M().labMainMenu(1));
    EXPECT_EQ(M().labMainMenu(1).ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(M().labMainMenu(2).ForeColor(), FrmMain::kMenuLabelRest);
    EXPECT_EQ(M().picTopBarMain.BackColor(), SkinColour(1));
    EXPECT_DOUBLE_EQ(M().imLink.Left(), M().labMainMenu(1).Left());
    EXPECT_DOUBLE_EQ(M().imLink.Width(), M().labMainMenu(1).Width());
    ASSERT_TRUE(frmFileMenuSlot().Loaded());
    FrmFileMenu& menu = frmFileMenu();
    EXPECT_TRUE(menu.Visible());
    EXPECT_DOUBLE_EQ(menu.Left(), M().Left() + M().labMainMenu(1).Left());
    EXPECT_DOUBLE_EQ(menu.Top(), M().Top() + M().picTopBarMain.Height());
    EXPECT_EQ(CellShown(M().picStartSmp), 5);
    EXPECT_EQ(CellShown(M().picStopSmp), 6);

    // The bridge takes the pointer on its way down into the menu: nothing closes.
    Hover(M().imLink);
    EXPECT_TRUE(menu.Visible());
    EXPECT_EQ(M().labMainMenu(1).ForeColor(), 0xFFFFFFu);

    // Another label moves the bridge to itself.
    Hover(M().labMainMenu(4));
    EXPECT_DOUBLE_EQ(M().imLink.Left(), M().labMainMenu(4).Left());
    EXPECT_DOUBLE_EQ(M().imLink.Width(), M().labMainMenu(4).Width());
}

// One motion event from a label straight onto another, as a fast pointer
// delivers it, crosses no part of the bar that closes the menus.
TEST_F(MenuBar, APointerJumpingBetweenLabelsLeavesOneLabelLitAndOneMenuOpen) {
    struct Case {
        int from, to;
    };
    for (const Case c : {Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{4, 1}, Case{2, 5}, Case{1, 6}, Case{6, 3}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Hover(M().labMainMenu(c.from));
        if (c.from <= 4) ASSERT_TRUE(fixtures::WaitFor([&] { return OpenMenus() == std::vector<int>{c.from}; }));
        // The click on an open menu's label does nothing, so the jump starts
        // from the same state after it.
        formstest::Press(W(M().labMainMenu(c.from)), Mid(M().labMainMenu(c.from)));
        formstest::Release(W(M().labMainMenu(c.from)), Mid(M().labMainMenu(c.from)));
        Hover(M().labMainMenu(c.to));
        EXPECT_EQ(LitLabels(), std::vector<int>{c.to});
        EXPECT_EQ(OpenMenus(), c.to <= 4 ? std::vector<int>{c.to} : std::vector<int>{});
        Hover(M().imBG, QPoint(2, 2));
    }
}

TEST_F(MenuBar, AfterTheSettingsCloseMarkTheNextMenuIsTheOnlyOneLit) {
    Hover(M().labMainMenu(2));
    ASSERT_TRUE(fixtures::WaitFor([] { return frmSettings().Visible(); }));
    platform::PictureBox& close = frmSettings().picClose;
    Hover(close);
    formstest::Press(W(close), Mid(close));
    formstest::Release(W(close), Mid(close));
    ASSERT_TRUE(fixtures::WaitFor([] { return !frmSettings().Visible(); }));
    Hover(M().labMainMenu(4));
    EXPECT_EQ(LitLabels(), std::vector<int>{4});
    EXPECT_EQ(OpenMenus(), std::vector<int>{4});
}

// An item is lit while the pointer is on it, and only then: going from one
// item straight onto the next leaves the first at rest, and a drop-down
// closed under the pointer (as its click closes it) opens with none lit.
TEST_F(MenuBar, ADropDownItemIsLitOnlyWhileThePointerIsOnIt) {
    struct Menu {
        int label;
        std::vector<platform::Label*> items;
        std::uint32_t idle;
    };
    std::vector<Menu> menus;
    {
        Menu file{1, {}, FrmFileMenu::kItemIdle};
        // The File items take their captions from the language pack only.
        for (int i = 1; i <= 5; ++i) {
            frmFileMenu().labM(i).SetCaption(QStringLiteral("item %1").arg(i));
            file.items.push_back(&frmFileMenu().labM(i));
        }
        Menu view{3, {}, FrmViewMenu::kItemIdle};
        for (int i = 0; i <= 6; ++i) view.items.push_back(&frmViewMenu().labM(i));
        Menu evaluate{4, {}, FrmToolsMenu::kItemIdle};
        for (int i = 0; i <= 5; ++i) evaluate.items.push_back(&frmToolsMenu().labM(i));
        menus = {file, view, evaluate};
    }
    for (const Menu& m : menus) {
        SCOPED_TRACE("menu " + std::to_string(m.label));
        auto lit = [&m] {
            std::vector<std::size_t> on;
            for (std::size_t i = 0; i < m.items.size(); ++i)
                if (m.items[i]->ForeColor() != m.idle) on.push_back(i);
            return on;
        };
        Hover(M().labMainMenu(m.label));
        platform::Form* menu = shell::DropDownMenu(m.label, false);
        ASSERT_TRUE(menu && menu->Visible());
        for (std::size_t i = 0; i + 1 < m.items.size(); ++i) {
            Hover(*m.items[i]);
            EXPECT_EQ(lit(), std::vector<std::size_t>{i});
            Hover(*m.items[i + 1]);
            EXPECT_EQ(lit(), std::vector<std::size_t>{i + 1});
        }
        Hover(*m.items[2]);
        menu->Hide();
        Hover(M().labMainMenu(m.label));
        ASSERT_TRUE(menu->Visible());
        EXPECT_EQ(lit(), std::vector<std::size_t>{});
        Hover(M().imBG, QPoint(2, 2));
    }
}

TEST_F(MenuBar, TheBarItselfClosesTheMenusButKeepsItsLitColourAndFaces) {
    Hover(M().labMainMenu(1));
    Hover(M().picTopBarMain, QPoint(M().picTopBarMain.widget()->width() - 5, 3));
    EXPECT_FALSE(frmFileMenu().Visible());
    EXPECT_EQ(M().labMainMenu(1).ForeColor(), FrmMain::kMenuLabelRest);
    EXPECT_EQ(M().picTopBarMain.BackColor(), SkinColour(1));
    EXPECT_EQ(CellShown(M().picStartSmp), 5);
    EXPECT_EQ(CellShown(M().picStopSmp), 6);
}

TEST_F(MenuBar, EveryBackgroundSurfaceClosesTheMenusAndRestsTheBar) {
    struct Case {
        const char* name;
        platform::ControlBase* surface;
        QPoint at;
    };
    M().picModule(2).SetVisible(true);
    // The holders' own pixels lie in the gaps between their buttons.
    const QPoint panelGap(M().picCM(8).widget()->geometry().right() + 1, 1);
    const QPoint canvasGap(frmCanvas().picCtrl(2).widget()->geometry().right() + 1, 1);
    const Case cases[] = {
        {"background picture", &M().imBG, {1, 1}},
        {"panel", &M().picModule(2), {1, 30}},
        {"panel button holder", &M().picCMAll(2), panelGap},
        {"canvas top bar", &frmCanvas().picTopBarCanvas, {1, 1}},
        {"canvas button holder", &frmCanvas().picCtrlAll, canvasGap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hover(M().labMainMenu(1));
        ASSERT_TRUE(fixtures::WaitFor([] { return frmFileMenu().Visible(); }));
        Hover(*c.surface, c.at);
        EXPECT_FALSE(frmFileMenu().Visible());
        EXPECT_EQ(M().picTopBarMain.BackColor(), FrmMain::kTopBarRest);
        EXPECT_EQ(M().labMainMenu(1).ForeColor(), FrmMain::kMenuLabelRest);
        EXPECT_EQ(CellShown(M().picStartSmp), 1);
        EXPECT_EQ(CellShown(M().picStopSmp), 2);
    }
}

TEST_F(MenuBar, HelpAndAboutLightOnHoverButOpenNothing) {
    for (int i : {5, 6}) {
        Hover(M().labMainMenu(i));
        EXPECT_EQ(M().labMainMenu(i).ForeColor(), 0xFFFFFFu);
        EXPECT_DOUBLE_EQ(M().imLink.Left(), M().labMainMenu(i).Left());
        EXPECT_FALSE(frmFileMenuSlot().Loaded() && frmFileMenu().Visible());
    }
}

TEST_F(MenuBar, ALockedSamplingSessionShowsOnlyTheSamplingFace) {
    Shell.Sampling = true;
    Shell.LockScreensDuringSampling = true;
    Hover(M().labMainMenu(1));
    EXPECT_FALSE(frmFileMenuSlot().Loaded() && frmFileMenu().Visible());
    EXPECT_EQ(M().labMainMenu(1).ForeColor(), FrmMain::kMenuLabelRest);
    EXPECT_EQ(CellShown(M().picStartSmp), 8);
    EXPECT_EQ(CellShown(M().picStopSmp), 6);

    // Unlocked, the same session opens the menu and shows the sampling face.
    Shell.LockScreensDuringSampling = false;
    Hover(M().labMainMenu(1));
    EXPECT_TRUE(frmFileMenu().Visible());
    EXPECT_EQ(CellShown(M().picStartSmp), 8);
}

TEST_F(MenuBar, TheStartButtonsRestAndLitFacesFollowTheSession) {
    struct Case {
        bool sampling, paused;
        int rest, lit;
    };
    for (const Case c : {Case{false, false, 1, 5}, Case{false, true, 3, 7}, Case{true, false, 4, 8}}) {
        SCOPED_TRACE(testing::Message() << "sampling " << c.sampling << " paused " << c.paused);
        Shell.Sampling = c.sampling;
        Shell.SamplingPaused = c.paused;
        Hover(M().imBG, QPoint(2, 2));
        EXPECT_EQ(CellShown(M().picStartSmp), c.rest);
        Hover(M().picTopBarMain, QPoint(M().picTopBarMain.widget()->width() - 5, 3));
        EXPECT_EQ(CellShown(M().picStartSmp), c.lit);
    }
}

TEST_F(MenuBar, DropDownsFollowTheMainWindowWhenTheCanvasMoves) {
    Hover(M().labMainMenu(1));
    frmFrame().Move(3000, 1500, 9000, 6750);
    ArrangeCanvas();
    EXPECT_DOUBLE_EQ(frmFileMenu().Left(), M().Left() + M().labMainMenu(1).Left());
    EXPECT_DOUBLE_EQ(frmFileMenu().Top(), M().Top() + M().picTopBarMain.Height());
}

}  // namespace
