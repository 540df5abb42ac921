// Pages that scroll under their own commands: the quick-scan page dragged
// up, and the spectrogram page panned up with the hand tool, pass under the
// command strip, the paging bar and the title bar, so the pointer still
// reaches every command there, also after a new recording is loaded.
#include <QPrinter>

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "evaluation/evaluation_env.h"
#include "fixtures/stepped_time.h"
#include "platform/forms/printer.h"

namespace {

using namespace evaluation_test;

// Whether a pointer at the middle of `w` reaches it (or a child of it): the
// widget that the window hands a click there to, as the window system's
// pointer would.
::testing::AssertionResult PointerReaches(QWidget* w) {
    QWidget* top = w->window();
    QWidget* hit = top->childAt(top->mapFromGlobal(w->mapToGlobal(w->rect().center())));
    if (hit == w || (hit && w->isAncestorOf(hit))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pointer lands on "
                                         << (hit ? hit->metaObject()->className() : "nothing");
}

// A left-button drag on `page` from its middle, straight up by its height.
void DragUpByItsHeight(QWidget* page) {
    const QPoint from(page->width() / 2, page->height() / 2), to = from - QPoint(0, page->height());
    MoveTo(page, from);
    MouseAt(QEvent::MouseButtonPress, page, from, Qt::LeftButton, Qt::LeftButton);
    MoveTo(page, to, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, page, to, Qt::LeftButton, Qt::NoButton);
    platform::DoEvents();
}

class PageUnderCommands : public EvaluationEnv {
protected:
    void SetUp() override {
        EvaluationEnv::SetUp();
        platform::SetPrinterDialogHandler([this](QPrinter&) {
            ++printDialogs;
            return false;
        });
    }
    void TearDown() override {
        platform::SetPrinterDialogHandler({});
        EvaluationEnv::TearDown();
    }
    int printDialogs = 0;
};

TEST_F(PageUnderCommands, TheQuickScanStripAndTitleBarTakeThePointerOverADraggedPageAlsoAfterALoad) {
    FrmMain& f = frmMain();
    LoadDemo(20);
    // A panel shorter than its page, so that the page drags.
    f.picModule(4).SetHeight(15 * 400);
    evaluation::LayoutQuickScanPanel(true);
    const double home = f.picQS.Top();
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load == 1 ? "first load" : "after a new load");
        DragUpByItsHeight(&f.picQS);
        // The page's top passed the strip and the title bar.
        ASSERT_LT(f.picQS.Top(), f.picTopBar(4).Top() + f.picTopBar(4).Height());
        EXPECT_LT(f.picQS.Top(), home);
        EXPECT_TRUE(PointerReaches(&f.picTopBar(4)));
        EXPECT_TRUE(PointerReaches(&f.labQSMenu(0)));
        EXPECT_TRUE(PointerReaches(&f.labQSMenu(1)));
        // The commands answer the pointer: the scan, then the print.
        const int before = printDialogs;
        ClickOn(&f.labQSMenu(0));
        EXPECT_TRUE(Evaluation.QuickScanShown);
        ClickOn(&f.labQSMenu(1));
        EXPECT_EQ(printDialogs, before + 1);
        // Below the strip the page still takes the pointer.
        EXPECT_TRUE(PointerReaches(&f.picQS));
        if (load == 1) LoadDemo(20);
    }
}

TEST_F(PageUnderCommands, TheSpectrogramBarAndTitleBarTakeThePointerOverAPannedPageAlsoAfterALoad) {
    LoadDemo(400);
    shell::EvaluateMenuItem(1, 0);
    FrmSpectrogram& w = frmSpectrogram();
    ASSERT_TRUE(w.Visible());
    ASSERT_TRUE(fixtures::StepTimersUntil([&] { return !w.timDrawSG.Enabled(); }));
    ASSERT_TRUE(w.HandToolOn);
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE(load == 1 ? "first load" : "after a new load");
        DragUpByItsHeight(&w.picSG);
        // A tall page: its top passed the bar and the title bar.
        ASSERT_LT(w.picSG.Top(), 0);
        for (QWidget* c : std::initializer_list<QWidget*>{&w.picTopBar, &w.picClose, &w.labPage, &w.picPg(0),
                                                          &w.picPg(1), &w.labLR}) {
            SCOPED_TRACE(c->metaObject()->className());
            EXPECT_TRUE(PointerReaches(c));
        }
        // The page buttons answer the pointer.
        w.View.PageNumber = 1;
        ClickOn(&w.picPg(0));
        EXPECT_EQ(w.View.PageNumber, 2);
        ClickOn(&w.picPg(1));
        EXPECT_EQ(w.View.PageNumber, 1);
        if (load == 1) {
            LoadDemo(400);
            ASSERT_TRUE(w.Visible());
            ASSERT_TRUE(fixtures::StepTimersUntil([&] { return !w.timDrawSG.Enabled(); }));
        }
    }
}

}  // namespace
