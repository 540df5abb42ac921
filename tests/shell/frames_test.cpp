// The panels' frames inside the main window and the outline window: where a
// frame's title bar, buttons, sizers and border go for its size, the places
// taken from the layout in effect, and the outline's own behaviour.
#include "desk_env.h"

#include "app/shell/replay.h"

namespace {

using desktest::Desk;

class Frames : public Desk {
protected:
    FrmMain& M() { return frmMain(); }
    static double Px(int n) { return n * platform::TwipsPerPixelX(); }
};

TEST_F(Frames, EachFrameCarriesItsChromeAtItsEdges) {
    struct Case {
        int module;
        double w, h;
    };
    for (const Case c : {Case{0, 5100, 2250}, Case{3, 9450, 4050}, Case{4, Px(160), Px(80)}}) {
        SCOPED_TRACE(c.module);
        platform::PictureBox& panel = M().picModule(c.module);
        panel.Move(600, 900, c.w, c.h);
        M().LayoutModuleFrame(c.module);
        const int m = c.module;
        EXPECT_DOUBLE_EQ(M().picTopBar(m).Left(), 0);
        EXPECT_DOUBLE_EQ(M().picTopBar(m).Width(), c.w);
        EXPECT_DOUBLE_EQ(M().picCMAll(m).Left() + M().picCMAll(m).Width(), c.w - 45);
        // Buttons from right to left: close, maximise/restore, minimise.
        EXPECT_GT(M().picCM(3 * m).Left(), M().picCM(3 * m + 1).Left());
        EXPECT_GT(M().picCM(3 * m + 1).Left(), M().picCM(3 * m + 2).Left());
        EXPECT_LE(M().picCM(3 * m).Left() + M().picCM(3 * m).Width(), M().picCMAll(m).Width());
        EXPECT_GE(M().picCM(3 * m + 2).Left(), 0);
        EXPECT_DOUBLE_EQ(M().picESizer(m).Left() + M().picESizer(m).Width(), c.w);
        EXPECT_DOUBLE_EQ(M().picESizer(m).Top() + M().picESizer(m).Height(), c.h);
        EXPECT_DOUBLE_EQ(M().picRSizer(m).Left() + M().picRSizer(m).Width(), c.w);
        EXPECT_NEAR(M().picRSizer(m).Top() + M().picRSizer(m).Height() / 2, c.h / 2, Px(1));
        EXPECT_DOUBLE_EQ(M().picBSizer(m).Top() + M().picBSizer(m).Height(), c.h);
        EXPECT_NEAR(M().picBSizer(m).Left() + M().picBSizer(m).Width() / 2, c.w / 2, Px(1));
        EXPECT_DOUBLE_EQ(M().shMod(m).Width(), c.w);
        EXPECT_DOUBLE_EQ(M().shMod(m).Height(), c.h);
    }
    // The replay buttons stand on the input panel's title bar, left of its buttons.
    EXPECT_EQ(M().picReplay.widget()->parentWidget(), M().picTopBar(0).widget());
    EXPECT_LT(M().picStop.Left() + M().picStop.Width(), M().picCMAll(0).Left());
    EXPECT_LT(M().picReplay.Left() + M().picReplay.Width(), M().picStop.Left() + 1);
}

TEST_F(Frames, PanelsTakeThePlacesOfTheLayoutInEffectAndStayHiddenUntilRevealed) {
    shell::LayoutTable layout = shell::DefaultLayout();
    layout[1] = {1200, 1800, 6000, 4500, true, 1, 1};
    layout[3].Visible = false;
    shell::SetCurrentLayout(layout);
    M().PlaceModulesFromLayout();
    EXPECT_DOUBLE_EQ(M().picModule(1).Left(), 1200);
    EXPECT_DOUBLE_EQ(M().picModule(1).Top(), 1800);
    EXPECT_DOUBLE_EQ(M().picModule(1).Width(), 6000);
    EXPECT_DOUBLE_EQ(M().picModule(1).Height(), 4500);
    EXPECT_DOUBLE_EQ(M().picTopBar(1).Width(), 6000);
    for (int m = 0; m <= 4; ++m) EXPECT_FALSE(M().picModule(m).Visible()) << m;
    M().timShowModules_Tick();
    for (int m = 0; m <= 4; ++m) EXPECT_EQ(M().picModule(m).Visible(), m != 3) << m;
    M().timPrintFirst.SetEnabled(false);
}

TEST_F(Frames, ALayoutAppliedBeforeTheMainWindowPutsTheOutlineOnItsCanvas) {
    FrmFrame& f = frmFrame();
    ASSERT_FALSE(frmMainSlot().Loaded());  // the value-keeping host takes the layout
    shell::LayoutTable layout = shell::DefaultLayout();
    layout[shell::kCanvasIndex] = {2400, 1200, 9000, 6750, true, 1, 1};
    shell::SetCurrentLayout(layout);
    EXPECT_DOUBLE_EQ(f.Left(), 2400);
    EXPECT_DOUBLE_EQ(f.Top(), 1200);
    EXPECT_DOUBLE_EQ(f.Width(), 9000);
    EXPECT_DOUBLE_EQ(f.Height(), 6750);
    // The main window made then takes the canvas from the outline window.
    M();
    shell::ArrangeCanvas();
    EXPECT_DOUBLE_EQ(frmCanvas().Left(), 2400);
    EXPECT_DOUBLE_EQ(frmCanvas().Top(), 1200);
}

TEST_F(Frames, TheOutlineIsAFaintGreyBlockWithAWideWhiteBorder) {
    FrmFrame& f = frmFrame();
    EXPECT_EQ(f.Alpha(), 50);
    EXPECT_EQ(f.BackColor(), 0x808080u);
    EXPECT_FALSE(f.ShowInTaskbar());
    EXPECT_EQ(f.shBorder.BorderWidth(), 20);
    EXPECT_EQ(f.shBorder.BorderColor(), 0xFFFFFFu);
    f.Move(1500, 1500, 4500, 3000);
    f.Show();
    platform::DoEvents();
    EXPECT_DOUBLE_EQ(f.shBorder.Width(), f.ScaleWidth());
    EXPECT_DOUBLE_EQ(f.shBorder.Height(), f.ScaleHeight());
    // A double click on it hides it.
    QWidget* w = &f;
    const QPoint at(3, 3);
    formstest::Press(w, at);
    formstest::Release(w, at);
    formstest::Mouse(QEvent::MouseButtonDblClick, w, at, Qt::LeftButton, Qt::LeftButton);
    formstest::Release(w, at);
    EXPECT_FALSE(f.Visible());
}

}  // namespace
