// The View menu's layout browser on a started program: a list entry that
// breaks off is answered in a real message box and drawn from what was read
// of it, the rest from the layout shown before. And the quick-scan panel's
// title bar keeps up with its panel's width.
#include <QTimer>

#include "started_desk.h"

#include "app/look/state.h"
#include "app/session/frm_message.h"
#include "app/session/text_numbers.h"
#include "app/shell/drop_down_menus.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/shell.h"
#include "app/shell/skins.h"
#include "fixtures/mouse_events.h"
#include "fixtures/stepped_time.h"
#include "fixtures/wait.h"
#include "platform/valuefile.h"

namespace {

using shelltest::StartedDesk;

using fixtures::WaitFor;

// ---- the browser ---------------------------------------------------------------

class Browser : public StartedDesk {
protected:
    // Six cells of the screen, three across and two down; each panel of the
    // test layouts fills one, a little inside it.
    static shell::LayoutRecord Cell(int col, int row) {
        const float w = float(platform::ScreenWidthTwips()) / 3, h = float(platform::ScreenHeightTwips()) / 2;
        return {col * w + w / 8, row * h + h / 8, w * 3 / 4, h * 3 / 4, true, 1, 1};
    }
    // The colour drawn at the middle of cell (col, row) of the preview, as
    // &HBBGGRR.
    static std::uint32_t PreviewAt(int col, int row) {
        FrmViewMenu& v = frmViewMenu();
        const double s = v.picConfig.Width() / platform::ScreenWidthTwips();
        const shell::LayoutRecord c = Cell(col, row);
        const double x = (c.Left + c.Width / 2) * s, y = (c.Top + c.Height * 0.7) * s + 7 * platform::TwipsPerPixelY();
        const QImage img = v.picConfig.screenImage();
        return platform::FromQRgb(img.pixel(int(x / platform::TwipsPerPixelX()), int(y / platform::TwipsPerPixelY())));
    }
    // The whole layout: panels 0..3 in the left two columns, panel 4 (never
    // previewed) and the canvas over the whole screen.
    void WriteFullLayout() {
        shell::LayoutTable t = shell::DefaultLayout();
        t[0] = Cell(0, 0);
        t[1] = Cell(1, 0);
        t[2] = Cell(0, 1);
        t[3] = Cell(1, 1);
        t[4] = Cell(2, 0);
        t[10] = {0, 0, float(platform::ScreenWidthTwips()), float(platform::ScreenHeightTwips()), true, 1, 1};
        shell::WriteLayoutFile(Config("b_whole.zrc"), t);
    }
    // A layout that breaks off after panels 0 and 1, both in the right column:
    // its fifteenth line is not a number.
    void WriteCutLayout() {
        std::vector<std::string> lines;
        for (const shell::LayoutRecord& r : {Cell(2, 0), Cell(2, 1)}) {
            for (float v : {r.Left, r.Top, r.Width, r.Height}) lines.push_back(platform::FormatSingle(v));
            lines.insert(lines.end(), {"#TRUE#", "1", "1"});
        }
        lines.push_back("garbled");
        WriteLines(Config("a_cut.zrc"), lines);
    }
    // Clicks OK in the message box once one waits, with real mouse events.
    void AnswerTheNextBox() {
        answered = -1;
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll] {
            const auto windows = session::OpenMessageWindows();
            if (windows.empty()) return;
            FrmMessage& box = *windows.back();
            answeredText = box.labMessage.Caption();
            for (int i = 0; i < 5; ++i)
                if (box.labA(i).Visible()) {
                    fixtures::ClickOn(box.labA(i).widget());
                    answered = i;
                }
            poll->stop();
            poll->deleteLater();
        });
        poll->start();
    }
    // A left-button drag over the preview box by dx pixels.
    static void DragPreview(int dx) {
        QWidget* box = frmViewMenu().picConfig.widget();
        const QPoint p0(box->width() / 2, box->height() / 2);
        fixtures::MouseAt(QEvent::MouseMove, box, p0, Qt::NoButton, Qt::NoButton);
        fixtures::MouseAt(QEvent::MouseButtonPress, box, p0, Qt::LeftButton, Qt::LeftButton);
        fixtures::MouseAt(QEvent::MouseMove, box, p0 + QPoint(dx, 0), Qt::NoButton, Qt::LeftButton);
        fixtures::MouseAt(QEvent::MouseButtonRelease, box, p0 + QPoint(dx, 0), Qt::LeftButton, Qt::NoButton);
    }
    int answered = -1;
    QString answeredText;
};

TEST_F(Browser, ABrokenEntryIsAnsweredAndDrawnFromWhatWasReadOfIt) {
    WriteCutLayout();
    WriteFullLayout();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    session::SetMessageAnswerer({});  // real boxes from here
    constexpr std::uint32_t kPanel = 0xD4D4A3, kCanvas = 0xFFFFFF, kEmpty = 0xF4F4F4;

    // The browser opens on entry 1, the broken one, with nothing shown before.
    OpenViewMenu();
    FrmViewMenu& v = frmViewMenu();
    AnswerTheNextBox();
    fixtures::ClickOn(v.labM(6).widget());
    ASSERT_EQ(v.BrowserState, 3);
    EXPECT_EQ(answered, 2);  // the box's only answer, OK
    EXPECT_TRUE(answeredText.contains("a_cut.zrc")) << answeredText.toStdString();
    EXPECT_TRUE(answeredText.contains("line 15")) << answeredText.toStdString();
    ASSERT_EQ(Messages(), std::vector<int>{session::kMsgPreviewUnreadable});
    // Its two panels stand in the right column; no canvas was read.
    EXPECT_EQ(PreviewAt(2, 0), kPanel);
    EXPECT_EQ(PreviewAt(2, 1), kPanel);
    EXPECT_EQ(PreviewAt(0, 0), kEmpty);
    EXPECT_EQ(PreviewAt(1, 1), kEmpty);
    EXPECT_FALSE(v.imMiniCtrl.Visible());
    // Nor any mark of a canvas at its empty record's place, the corner.
    const QImage first = v.picConfig.screenImage();
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(platform::FromQRgb(first.pixel(x, y)), kEmpty) << x << "," << y;

    // Entry 2 reads whole: its four panels on its canvas, and no message.
    OpenViewMenu();
    DragPreview(18);
    ASSERT_EQ(v.CurrentEntry, 2);
    EXPECT_EQ(Messages().size(), 1u);
    for (int col : {0, 1})
        for (int row : {0, 1}) EXPECT_EQ(PreviewAt(col, row), kPanel) << col << row;
    EXPECT_EQ(PreviewAt(2, 0), kCanvas);  // the quick-scan panel is never drawn
    EXPECT_TRUE(v.imMiniCtrl.Visible());

    // Back onto the broken entry: its panels 0 and 1 move to the right column,
    // panels 2 and 3 and the canvas stay those of entry 2.
    OpenViewMenu();
    AnswerTheNextBox();
    DragPreview(-18);
    ASSERT_EQ(v.CurrentEntry, 1);
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(Messages().size(), 2u);
    EXPECT_EQ(PreviewAt(2, 0), kPanel);
    EXPECT_EQ(PreviewAt(2, 1), kPanel);
    EXPECT_EQ(PreviewAt(0, 0), kCanvas);
    EXPECT_EQ(PreviewAt(1, 0), kCanvas);
    EXPECT_EQ(PreviewAt(0, 1), kPanel);
    EXPECT_EQ(PreviewAt(1, 1), kPanel);
    EXPECT_TRUE(v.imMiniCtrl.Visible());
    EXPECT_EQ(shell::LastStatusText(), session::Txt(467));
}

// A layout file added from outside joins the browser's list only when the
// list is refreshed (a layout save, the View menu's load): until then the
// labels name and the set button loads the entries of one list.
TEST_F(Browser, LabelsAndSetTakeTheListTheLastRefreshFound) {
    WriteFullLayout();
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    FrmViewMenu& v = frmViewMenu();
    OpenViewMenu();
    fixtures::ClickOn(v.labM(6).widget());
    ASSERT_EQ(v.BrowserState, 3);
    OpenViewMenu();
    DragPreview(18);
    ASSERT_EQ(v.CurrentEntry, 2);
    EXPECT_EQ(v.labConfig.Caption(), QStringLiteral("prevConfig"));

    // Sorted first, had it been listed.
    shell::LayoutTable outside = shell::DefaultLayout();
    outside[0] = Cell(2, 1);
    shell::WriteLayoutFile(Config("a_outside.zrc"), outside);
    OpenViewMenu();
    DragPreview(-18);
    ASSERT_EQ(v.CurrentEntry, 1);
    EXPECT_EQ(v.labConfig.Caption(), QStringLiteral("b_whole"));
    EXPECT_EQ(v.labConfigCnt.Caption(), QStringLiteral("1."));
    OpenViewMenu();
    fixtures::MouseAt(QEvent::MouseMove, v.picConfigSet.widget(), v.picConfigSet.widget()->rect().center(),
                      Qt::NoButton, Qt::NoButton);
    fixtures::ClickOn(v.picConfigSet.widget());
    // Entry 1 as the label named it: b_whole's first panel, top left.
    const shell::LayoutRecord whole = Cell(0, 0);
    EXPECT_NEAR(frmMain().picModule(0).Left(), whole.Left, 2 * platform::TwipsPerPixelX());
    EXPECT_NEAR(frmMain().picModule(0).Top(), whole.Top, 2 * platform::TwipsPerPixelY());
    EXPECT_TRUE(Messages().empty());
    // The set saved the previous layout, and that save refreshed the list.
    ASSERT_EQ(frmMain().fileList.ListCount(), 3);
    EXPECT_EQ(frmMain().fileList.List(0), QStringLiteral("a_outside.zrc"));
}

// ---- the quick-scan title bar ---------------------------------------------------

class TitleBar : public StartedDesk {
protected:
    // The bar's colour just left of its buttons, and the skin's bar colour.
    static std::uint32_t BesideTheButtons(int m) {
        FrmMain& f = frmMain();
        const int x = int(f.picCMAll(m).Left() / platform::TwipsPerPixelX()) - 3;
        const int y = int(f.picCMAll(m).Top() / platform::TwipsPerPixelY()) + 4;
        return platform::FromQRgb(f.picTopBar(m).screenImage().pixel(x, y));
    }
    static std::uint32_t BarColour() { return Look.SkinTable[std::size_t(Look.SkinIndex)].Color[2]; }
    // Whether bar m shows what a fresh drawing for its width shows.
    static bool DrawnForItsWidth(int m) {
        platform::PictureBox& bar = frmMain().picTopBar(m);
        const QImage shown = bar.screenImage();
        shell::DrawPanelTitleBar(m);
        return shown == bar.screenImage();
    }
    // Every bar drawn for its width; the flat ones (all but the input
    // panel's artwork) in the skin's colour up to the buttons.
    static void ExpectBarsReachTheirButtons() {
        for (int m = 0; m <= 4; ++m) {
            if (m != 0) {
                EXPECT_EQ(BesideTheButtons(m), BarColour()) << m;
            }
            EXPECT_TRUE(DrawnForItsWidth(m)) << m;
        }
    }
};

TEST_F(TitleBar, AWiderQuickScanPanelFromThePreviousLayoutIsBarredToItsButtons) {
    shell::LayoutTable t = shell::DefaultLayout();
    t[4].Width = 9000;
    ASSERT_NO_FATAL_FAILURE(StartProgram(t));
    ASSERT_EQ(frmMain().picModule(4).Width(), 9000);
    ExpectBarsReachTheirButtons();
}

TEST_F(TitleBar, EveryBarReachesItsButtonsAfterTheCanvasIsMaximised) {
    // A canvas of two thirds of the screen, its panels scaled down to fit.
    shell::LayoutTable t = shell::DefaultLayout();
    const float half = float(platform::ScreenWidthTwips()) * 0.65f / t[10].Width;
    for (int m = 0; m <= 4; ++m) {
        t[m].Left *= half;
        t[m].Top *= half;
        t[m].Width *= half;
        t[m].Height *= half;
    }
    t[10] = {600, 600, t[10].Width * half, t[10].Height * half, true, 1, 1};
    ASSERT_NO_FATAL_FAILURE(StartProgram(t));
    ExpectBarsReachTheirButtons();
    FrmCanvas& c = frmCanvas();
    const double w0 = frmMain().picModule(4).Width();
    fixtures::ClickOn(c.picCtrl(1).widget());
    ASSERT_TRUE(fixtures::StepTimersUntil([&] { return shell::ModuleState(10) == 2 && !c.timMiniMaxi.Enabled(); }));
    ASSERT_GT(frmMain().picModule(4).Width(), w0 * 1.5);
    ExpectBarsReachTheirButtons();
}

}  // namespace
