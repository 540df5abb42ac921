// The sampling buttons of a started program: a pointer coming onto them
// from the panels' side, without crossing the menu bar, finds the bar lit
// under their lit faces.
#include "app/commands/settings_table.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "fixtures/desk_ready.h"
#include "fixtures/wait.h"
#include "forms/forms_env.h"
#include "startup/started_desk.h"

namespace {

class StartedSamplingButtons : public startup_test::StartedDesk {
protected:
    static std::uint32_t LitBar() { return Look.SkinTable[static_cast<std::size_t>(Look.SkinIndex)].Color[1]; }
    // The cell of the sampling strip a button shows, 0 for none.
    static int CellShown(platform::PictureBox& face) {
        const QImage& strip = look::Art(look::ArtKind::SampleButtons, Look.SkinIndex).Picture();
        const int h = face.heightPx();
        for (int cell = 1; cell * h <= strip.height(); ++cell)
            if (strip.copy(0, (cell - 1) * h, face.widthPx(), h) == face.screenImage().convertToFormat(strip.format()))
                return cell;
        return 0;
    }
};

TEST_F(StartedSamplingButtons, APointerComingStraightOntoAButtonFindsTheBarLitUnderIt) {
    StartToDesk();
    FrmMain& m = frmMain();
    struct Case {
        const char* name;
        platform::PictureBox* button;
        int startCell, stopCell;
    };
    for (const Case c : {Case{"start", &m.picStartSmp, 9, 6}, Case{"stop", &m.picStopSmp, 5, 10}}) {
        SCOPED_TRACE(c.name);
        formstest::Move(m.imBG.widget(), QPoint(4, 4));
        ASSERT_EQ(m.picTopBarMain.BackColor(), FrmMain::kTopBarRest);
        ASSERT_EQ(CellShown(m.picStartSmp), 1);
        QWidget* w = c.button->widget();
        formstest::Move(w, w->rect().center());
        EXPECT_EQ(m.picTopBarMain.BackColor(), LitBar());
        EXPECT_EQ(CellShown(m.picStartSmp), c.startCell);
        EXPECT_EQ(CellShown(m.picStopSmp), c.stopCell);
    }
}

}  // namespace
