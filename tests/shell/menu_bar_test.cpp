// The main top bar: its hover colour, the menu labels' hover with the bridge
// under them, the drop-down placing, the refusal while a locked sampling
// session runs, and the surfaces whose pointer moves close the menus; a
// question keeps the menus shut, and the top-most windows keep clear of the
// bar, as they open and as the canvas moves under them.
#include "desk_env.h"

#include <QTimer>

#include "app/feedback/frm_settings.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/reports/state.h"
#include "app/session/frm_message.h"
#include "app/session/message_box.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/shell.h"
#include "fixtures/mouse_events.h"

namespace {

using desktest::Desk;

class MenuBar : public Desk {
protected:
    void SetUp() override {
        Desk::SetUp();
        ShowDesk();
    }
    void TearDown() override {
        platform::FormRegistry::UnloadForms({"frmSettings", "frmViewMenu", "frmToolsMenu", "frmSpectrogram",
                                             "frmProgressReport", "frmLongScan", "frmReport", "frmSRFrame"});
        Desk::TearDown();
    }
    // The menu bar and a window, in screen pixels.
    QRect Bar() {
        const QWidget* bar = M().picTopBarMain.widget();
        return QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size());
    }
    static QRect Outer(const platform::Form& f) { return f.frameGeometry(); }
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
    std::uint32_t SkinColour(int n) { return Look.SkinTable[static_cast<std::size_t>(Look.SkinIndex)].Color[n]; }
    // The cell of the sampling strip that a sampling button shows.
    int CellShown(platform::PictureBox& face) {
        const QImage& strip = look::Art(look::ArtKind::SampleButtons, Look.SkinIndex).Picture();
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
        if (c.from <= 4) { ASSERT_TRUE(fixtures::WaitFor([&] { return OpenMenus() == std::vector<int>{c.from}; })); }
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

// The loading caption grows by a dot every 250 ms from the main window's
// creation until the start-up's first paint, from the corner where the
// window's creation put it: at its longest it reaches over the first label.
// A desk shown as the start-up leaves it keeps the pointer for the labels
// whatever step the animation had reached (a busy machine reaches any).
TEST_F(MenuBar, EveryStepOfTheLoadingCaptionLeavesTheFirstLabelThePointer) {
    for (int step = 0; step < 7; ++step) {
        SCOPED_TRACE(M().labLoading.Caption().toStdString());
        Hover(M().labMainMenu(1));
        EXPECT_EQ(OpenMenus(), std::vector<int>{1});
        Hover(M().imBG, QPoint(2, 2));
        M().timLoadingProgress_Tick();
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

// A pointer can reach a sampling button in one motion event from below the
// bar, crossing none of the bar's own pixels: the button lights the bar
// under its lit face itself. So it does for a move with the button held
// after a press on it, which leaves the start button's pressed face.
TEST_F(MenuBar, APointerComingStraightOntoASamplingButtonLightsTheBarUnderIt) {
    struct Case {
        const char* name;
        platform::PictureBox FrmMain::*button;
        bool sampling;
        bool pressed;  // then moved with the button held
        int startCell, stopCell;
    };
    // While sampling (without several sessions) the start button's release
    // starts nothing; without a session the stop button's ends nothing.
    const Case cases[] = {
        {"start", &FrmMain::picStartSmp, false, false, 9, 6},
        {"start, sampling", &FrmMain::picStartSmp, true, false, 12, 6},
        {"start, pressed, sampling", &FrmMain::picStartSmp, true, true, 8, 2},
        {"stop", &FrmMain::picStopSmp, false, false, 5, 10},
        {"stop, sampling", &FrmMain::picStopSmp, true, false, 8, 10},
        {"stop, pressed", &FrmMain::picStopSmp, false, true, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shell.Sampling = c.sampling;
        Hover(M().imBG, QPoint(2, 2));
        ASSERT_EQ(M().picTopBarMain.BackColor(), FrmMain::kTopBarRest);
        platform::PictureBox& button = M().*c.button;
        if (c.pressed) {
            formstest::Press(W(button), Mid(button));
            formstest::Move(W(button), Mid(button) + QPoint(1, 0), Qt::LeftButton);
        } else {
            Hover(button);
        }
        EXPECT_EQ(M().picTopBarMain.BackColor(), SkinColour(1));
        EXPECT_EQ(CellShown(M().picStartSmp), c.startCell);
        EXPECT_EQ(CellShown(M().picStopSmp), c.stopCell);
        if (c.pressed) formstest::Release(W(button), Mid(button) + QPoint(1, 0));
        EXPECT_EQ(Shell.Sampling, c.sampling);
    }
}

TEST_F(MenuBar, DropDownsFollowTheMainWindowWhenTheCanvasMoves) {
    Hover(M().labMainMenu(1));
    frmFrame().Move(3000, 1500, 9000, 6750);
    shell::ArrangeCanvas();
    EXPECT_DOUBLE_EQ(frmFileMenu().Left(), M().Left() + M().labMainMenu(1).Left());
    EXPECT_DOUBLE_EQ(frmFileMenu().Top(), M().Top() + M().picTopBarMain.Height());
}

TEST_F(MenuBar, AQuestionKeepsEveryMenuShutUntilItIsAnswered) {
    session::SetMessageAnswerer({});  // the program's own box
    std::vector<int> openWhileAsked{0}, litWhileAsked{0};
    QTimer::singleShot(0, [&] {
        FrmMessage* box = nullptr;
        if (!fixtures::WaitFor([&] {
                const auto open = session::OpenMessageWindows();
                return !open.empty() && (box = open.back())->Visible();
            }))
            return;
        for (int label = 1; label <= 6; ++label) {
            Hover(M().labMainMenu(label));
            fixtures::ClickOn(W(M().labMainMenu(label)));
        }
        openWhileAsked = OpenMenus();
        litWhileAsked = LitLabels();
        fixtures::ClickOn(W(box->labA(2)));
    });
    EXPECT_EQ(session::ShowMessageText("a question", session::MsgOk), session::MsgOk);
    EXPECT_EQ(openWhileAsked, std::vector<int>{});
    EXPECT_EQ(litWhileAsked, std::vector<int>{});
    // Answered, the bar works again.
    Hover(M().labMainMenu(3));
    EXPECT_EQ(OpenMenus(), std::vector<int>{3});
}

TEST_F(MenuBar, TopMostWindowsOpenBelowTheBarAndMoveBelowItWhenTheCanvasMovesUnder) {
    struct Case {
        int item;  // of the Evaluate menu
        const char* form;
    };
    for (const Case c : {Case{1, "frmSpectrogram"}, Case{3, "frmProgressReport"}, Case{4, "frmLongScan"}}) {
        SCOPED_TRACE(c.form);
        shell::EvaluateMenuItem(c.item, 0);
        platform::Form* f = platform::FormRegistry::Find(c.form);
        ASSERT_TRUE(f && f->Visible() && f->TopMost());
        shell::EvaluateMenuItem(c.item, 0);
        ASSERT_FALSE(f->Visible());
        // Left over the bar, then opened again from the menu.
        f->Move(M().Left() + 600, M().Top());
        shell::EvaluateMenuItem(c.item, 0);
        ASSERT_TRUE(f->Visible());
        EXPECT_FALSE(Outer(*f).intersects(Bar()));
        EXPECT_EQ(Outer(*f).top(), Bar().bottom() + 1);
        EXPECT_DOUBLE_EQ(f->Left(), M().Left() + 600);  // the user's column kept

        // The canvas moves under the window (as when the suite centres it),
        // its menu bar across the window's top.
        const QRect was = Outer(*f);
        const double drop = f->Top() - M().picTopBarMain.Height() / 2 - M().Top();
        frmFrame().Move(frmCanvas().Left(), frmCanvas().Top() + drop, frmCanvas().Width(), frmCanvas().Height());
        shell::ArrangeCanvas();
        ASSERT_TRUE(was.intersects(Bar())) << "the case needs the bar under the window";
        EXPECT_FALSE(Outer(*f).intersects(Bar()));
        EXPECT_EQ(Outer(*f).top(), Bar().bottom() + 1);
        shell::EvaluateMenuItem(c.item, 0);
        frmFrame().Move(1500, 750, 9000, 6750);
        shell::ArrangeCanvas();
    }
}

}  // namespace
