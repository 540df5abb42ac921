#include "app/evaluation/quickscan_panel.h"

#include <QEvent>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/frm_info.h"
#include "app/evaluation/quick_scan.h"
#include "app/evaluation/quickscan_page.h"
#include "app/evaluation/state.h"
#include "app/look/art.h"
#include "app/look/skin_table.h"
#include "app/reports/reports.h"
#include "app/session/caption_text.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/session/main_window_controls.h"
#include "app/session/message_box.h"
#include "app/session/replay_control.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/shell/state.h"
#include "platform/errors.h"
#include "platform/forms/printer.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace evaluation {

namespace {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;

constexpr int kMinScannedSeconds = 15;  // seconds 14..N need at least two
constexpr int kMinCommandSeconds = 5;   // below this the label does not even pause the replay
constexpr int kLabelGapPx = 8;
constexpr std::uint32_t kLabelHover = platform::RGB(224, 224, 224);
constexpr std::uint32_t kLabelPressed = platform::RGB(198, 198, 198);
constexpr int kQuickScanModule = 4;
constexpr int kLeftButton = 1;

session::EvaluationControls Window() { return session::MainWindow().Controls(); }

evaluation::QuickScanArt Art() {
    using look::ArtKind;
    evaluation::QuickScanArt art;
    art.logo = evaluation::QuickScanLogo(look::Art(ArtKind::Logo).Picture());
    const ArtKind bars[3] = {ArtKind::HistogramBarGroup0, ArtKind::HistogramBarGroup1, ArtKind::HistogramBarGroup2};
    for (int g = 0; g <= 2; ++g) art.bars[static_cast<std::size_t>(g)] = look::Art(bars[g]).Picture();
    return art;
}

void PlaceMenuLabels() {
    const session::EvaluationControls w = Window();
    platform::Label& print = w.labQSMenu(1);
    platform::Label& scan = w.labQSMenu(0);
    print.SetLeft(w.picTopCover.Width() - print.Width());
    scan.SetLeft(print.Left() - scan.Width() - PixelsToTwipsX(kLabelGapPx));
}

// The height of the panel that shows the page: its inside below the title
// bar and the menu labels, above the bottom sizer.
double VisiblePageHeight() {
    const session::EvaluationControls w = Window();
    return w.picModule(kQuickScanModule).ScaleHeight() - w.picTopBar(kQuickScanModule).Height() -
           w.picTopCover.Height() - w.picBSizer(kQuickScanModule).Height();
}

void PlaceInfoWindow(int row) {
    const session::EvaluationControls w = Window();
    FrmInfo& info = frmInfo();
    const QPoint panel = w.picModule(kQuickScanModule).mapToGlobal(QPoint(0, 0));
    const QPoint page = w.picQS.mapToGlobal(QPoint(0, 0));
    const double left =
        PixelsToTwipsX(panel.x()) + 0.7 * w.picModule(kQuickScanModule).Width() - 0.8 * info.Width();
    const double top =
        ((row - 1) * 0.125 + 0.21) * w.picQS.Height() + PixelsToTwipsY(page.y()) - 0.75 * info.Height();
    info.Move(left, top);
}

// A left-button move drags the page between its two limits: its top no lower
// than under the menu labels, its bottom no higher than the bottom sizer.
void DragPage(double y) {
    const session::EvaluationControls w = Window();
    const double upper = w.picTopCover.Top() + w.picTopCover.Height();
    const double lower = w.picModule(kQuickScanModule).ScaleHeight() - w.picBSizer(kQuickScanModule).Height();
    const double top = w.picQS.Top();
    const double lowest = std::min(upper, lower - w.picQS.Height());
    const double wanted = std::clamp(top + (y - Evaluation.QSLastY), lowest, upper);
    const double moved = wanted - top;
    if (moved != 0) {
        w.picQS.SetTop(wanted);
        Evaluation.QSPageOffset = wanted - upper;
        Evaluation.QSHoverRow = 0;
    }
    // The grabbed point follows the pointer as far as the limits let it.
    Evaluation.QSLastY = y - moved;
}

void picQS_MouseMove(int button, int, double x, double y) {
    const session::EvaluationControls w = Window();
    session::CloseDropDowns(session::kCloseAll);
    w.picQS.SetMousePointer(VisiblePageHeight() >= w.picQS.Height() ? platform::PointerDefault
                                                                       : platform::PointerSizeNS);
    if (button == 0) {
        Evaluation.QSLastY = y;
        Evaluation.QSHoverRow = evaluation::QuickScanHoverRow(x, y, w.picQS.ScaleWidth(), w.picQS.ScaleHeight());
        if (Evaluation.QSHoverRow > 0) PlaceInfoWindow(Evaluation.QSHoverRow);
        if (Evaluation.QSHoverRow != Evaluation.QSInfoRow) frmInfo().ShowRowLines(Evaluation.QSHoverRow);
    } else if (button & kLeftButton) {
        if (VisiblePageHeight() < w.picQS.Height()) DragPage(y);
    }
    Evaluation.QSInfoRow = Evaluation.QSHoverRow;
}

void picQS_MouseUp(int, int, double, double) {
    Evaluation.QSInfoOn = Evaluation.QSHoverRow > 0 ? !Evaluation.QSInfoOn : false;
    if (Evaluation.QSInfoOn) {
        frmInfo().ShowNoActivate();
        Evaluation.QSInfoRow = 0;
    } else if (frmInfoSlot().Loaded()) {
        frmInfo().Hide();
    }
}

// The page scrolls under its command strip, never over it: whatever of the
// page lies above the strip's lower edge is cut away, so the strip (and the
// title bar above it) stay in sight and take the pointer wherever a drag or
// a new load left the page. The cut follows every move and size of the page
// and of the strip.
class PageUnderStrip : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize) CutPageAboveStrip();
        return false;
    }

private:
    static void CutPageAboveStrip() {
        const session::EvaluationControls w = Window();
        const QRect page = w.picQS.geometry();
        const int hidden = w.picTopCover.geometry().bottom() + 1 - page.top();
        if (hidden <= 0) {
            w.picQS.clearMask();
            return;
        }
        // An empty mask would show the page whole: keep at least a pixel row.
        const int shown = std::max(1, page.height() - hidden);
        w.picQS.setMask(QRegion(0, page.height() - shown, page.width(), shown));
    }
};

// Scores the channel the page shows and draws its rows over a page whose
// static part was just drawn.
void DrawShownChannelRows(platform::PictureSurface& page, const evaluation::QuickScanArt& art) {
    const analysis::MetricsTable& metrics = QuickScanMetrics(Evaluation.QuickScanChannelA ? 1 : 2);
    evaluation::DrawQuickScanRows(page, art, metrics,
                                  ScoreQuickScan(metrics, Session.SessionSeconds, Evaluation.ScoreBaseline),
                                  Evaluation.ShowSignedValues);
}

void DrawWholePage() {
    DrawQuickScanPanel();
    if (Evaluation.QuickScanShown) RefreshQuickScan();
}

}  // namespace

void InstallQuickScanPanel() {
    const session::EvaluationControls w = Window();
    if (w.picQS.MouseMove) return;
    w.picQS.MouseMove = picQS_MouseMove;
    w.picQS.MouseUp = picQS_MouseUp;
    auto* cut = new PageUnderStrip(&w.picQS);
    w.picQS.installEventFilter(cut);
    w.picTopCover.installEventFilter(cut);
    w.labQSMenu.ForEach([](int i, platform::Label& l) {
        l.MouseMove = [&l](int button, int, double, double) {
            if (button == 0) l.SetBackColor(kLabelHover);
        };
        l.MouseDown = [&l](int, int, double, double) { l.SetBackColor(kLabelPressed); };
        l.Click = [i] { QuickScanMenuClick(i); };
    });
    if (!w.hsHB.Change) w.hsHB.Change = [&hb = w.hsHB] { hsHB_Change(hb.Value()); };
    if (!w.hsGCEM.Change) w.hsGCEM.Change = [&gcem = w.hsGCEM] { hsGCEM_Change(gcem.Value()); };
}

void DrawQuickScanPanel() {
    InstallQuickScanPanel();
    const session::EvaluationControls w = Window();
    w.picQS.SetAutoRedraw(true);
    w.picQS.SetBackColor(0xFFFFFF);
    evaluation::DrawQuickScanStatic(w.picQS, Art(), Evaluation.QuickScanShown);

    platform::PictureBox& panel = w.picModule(kQuickScanModule);
    if (look::SkinTableReady() && panel.widthPx() > 0 && panel.heightPx() > 0)
        if (const QImage* ground = session::MainWindow().QuickScanGround())
            panel.SetPicture(ground->scaled(panel.widthPx(), panel.heightPx()));
    PlaceMenuLabels();
}

void ShowSessionInQuickScanPanel() {
    ClearQuickScanResults();
    Evaluation.QuickScanShown = false;
    Evaluation.QuickScanChannelA = true;
    DrawQuickScanPanel();
    SetQuickScanMenuCaption(0, session::Txt(session::kTxtQuickScanMenu));
}

void SetQuickScanMenuCaption(int index, const std::string& caption) {
    if (index < 0 || index > 1) return;
    Window().labQSMenu(index).SetCaption(QString::fromStdString(caption));
    PlaceMenuLabels();
}

std::string QuickScanMenuCaption(int index) {
    if (index < 0 || index > 1) return {};
    return Window().labQSMenu(index).Caption().toStdString();
}

void RunQuickScan() {
    if (Evaluation.QuickScanShown) {
        Evaluation.QuickScanChannelA = !Evaluation.QuickScanChannelA;
    } else {
        if (Session.SessionSeconds < kMinScannedSeconds) {
            session::ShowMessage(session::kMsgNotEnoughData, session::MsgOk);
            return;
        }
        ClearQuickScanResults();
        reports::ResetReportsForQuickScan();
        Evaluation.EvaluationMode = kEvaluationRecording;
        SetQuickScanMenuCaption(0, session::Txt(session::kTxtSwitchChannel));
        Evaluation.QuickScanShown = true;
    }
    DrawQuickScanPanel();
    RefreshQuickScan();
}

void RefreshQuickScan() { DrawShownChannelRows(Window().picQS, Art()); }

void QuickScanMenuClick(int index) {
    if (index == 1) {
        PrintQuickScan();
        return;
    }
    if (Shell.Sampling) return;
    // Too short to scan at all: the replay goes on, and the scan says why it
    // shows nothing, as the print does.
    if (Session.SessionSeconds < kMinCommandSeconds) {
        RunQuickScan();
        return;
    }
    session::Replay().Pause();
    session::Replay().PaintButtonFace(session::kReplayButton, session::kReplayIdleCell);
    Evaluation.ActiveSessionSlot = 0;
    RunQuickScan();
}

QImage QuickScanPageImage(int paperWidthTwips) {
    const double heightTwips = paperWidthTwips * Session.PageAspect;
    platform::PictureSurface page(
        std::max(1, platform::TwipsToPixelsX(paperWidthTwips)),
        std::max(1, platform::TwipsToPixelsY(heightTwips)));
    page.SetBackColor(0xFFFFFF);
    page.SetAutoRedraw(true);
    const evaluation::QuickScanArt art = Art();
    evaluation::DrawQuickScanStatic(page, art, Evaluation.QuickScanShown);
    if (Evaluation.QuickScanShown) DrawShownChannelRows(page, art);
    return page.Image();
}

void PrintQuickScan() {
    if (!Evaluation.QuickScanShown) {
        session::ShowMessage(session::kMsgNotEnoughData, session::MsgOk);
        return;
    }
    try {
        platform::ShowPrinterDialog();
        platform::Printer& printer = platform::ThePrinter();
        printer.SetDocName(session::PrintJobName(
            session::kTxtQuickScanTitle, QString::fromStdString(session::GetFileNameOfPath(Session.SessionFilePath))));
        const QImage page = QuickScanPageImage(printer.Width());
        platform::DoEvents();
        printer.PaintPictureFullPage(page);
        printer.EndDoc();
    } catch (const platform::Error& e) {
        if (e.number() == platform::ErrCancelled || e.number() == platform::ErrInvalidValue) return;
        session::ShowMessage(session::kMsgPrintFailed, session::MsgOk);
        session::TellStatus(session::kTxtStatusError);
    }
}

void LayoutQuickScanPanel(bool redraw) {
    if (Shell.Sampling && Shell.LockScreensDuringSampling) return;
    // The page keeps its dragged position; only its size follows the panel.
    session::MainWindow().LayoutModuleFrame(kQuickScanModule);
    if (redraw) DrawWholePage();
}

}  // namespace evaluation
