// What a panel's layout paints of the skin: its own display boxes and the
// hemisphere labels, and, through the main window, the frames around the
// panels, as the skin shows them on the desk.
#include "panels_env.h"

#include <QImage>

#include "app/look/art.h"
#include "app/look/artwork.h"
#include "app/look/state.h"
#include "app/panels/panels.h"
#include "app/shell/frm_main.h"

namespace {

using panels_test::PanelsTest;

TEST_F(PanelsTest, APanelsLayoutPaintsItsBoxesAndTheFramesInTheShownSkin) {
    Look.SkinIndex = 1;
    const auto& colours = Look.SkinTable[1].Color;
    FrmMain& f = frmMain();
    for (int m = 0; m <= 3; ++m) {
        SCOPED_TRACE(m);
        // The frames start from another colour, so the layout must paint them.
        f.picTopBar(m).SetBackColor(0x010203);
        for (int i = 0; i <= 4; ++i) f.shMod(i).SetBorderColor(0x010203);
        panels::LayoutModuleContents(m, false);
        EXPECT_EQ(f.picTopBar(m).BackColor(), colours[2]);
        for (int i = 0; i <= 4; ++i) {
            EXPECT_EQ(f.shMod(i).BorderColor(), colours[3]);
            EXPECT_EQ(f.picCMAll(i).BackColor(), colours[2]);
            EXPECT_EQ(f.picModule(i).BackColor(), look::PaleTone(colours[3]));
        }
        const QImage& art = look::Art(look::ArtKind::ModuleBackground, 1).Picture();
        for (const panels::DisplayBox& d : panels::ModuleDisplayBoxes(m)) {
            if (!d.box || d.bufferOf) continue;
            const QSize size(std::max(1, d.box->widthPx()), std::max(1, d.box->heightPx()));
            EXPECT_TRUE(d.box->Picture() == art.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
    }
    for (platform::Label* l : panels::HemisphereLabels().labels) {
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->BackColor(), colours[7]);
        EXPECT_EQ(l->ForeColor(), colours[8]);
    }
}

}  // namespace
