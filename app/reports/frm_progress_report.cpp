/*
 * The progress report window: a page picture that sets two recorded sessions, slots 1 and 2, side
 * by side, with a session label and a name box for each slot. The constructor places every control
 * from design constants, wireHandlers attaches the closures, and Form_Load fixes the size limits
 * and draws the page. Clicking a session label browses for a file, reads it into
 * Evaluation.ActiveSessionSlot and stores its name in sessionCaptions_; whether a slot holds a
 * session is read back from that caption. Moving and sizing only move the outline window
 * (frmFrame) while the button is held; on release this window takes the outline's rectangle and
 * lays itself out again. Printing writes the header band onto the page picture for paper, paints
 * that picture to the printer, then redraws the page for the screen.
 */
#include "app/reports/frm_progress_report.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

#include "app/evaluation/quick_scan.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/look/art.h"
#include "app/look/artwork.h"
#include "app/look/state.h"
#include "app/look/title_bar.h"
#include "app/reports/progress_sessions.h"
#include "app/reports/reports.h"
#include "app/reports/state.h"
#include "app/session/caption_text.h"
#include "app/session/hooks.h"
#include "app/session/message_box.h"
#include "app/session/reasons.h"
#include "app/session/replay_control.h"
#include "app/session/save_question.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/look/frm_frame.h"
#include "app/shell/state.h"
#include "platform/errors.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/printer.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

using platform::Label;
using platform::TextBox;

// Window size in twips; Form_Load later sets the height to half the page's height.
constexpr double kDesignWidth = 9705;
constexpr double kDesignHeight = 13005;
// The bar and the bottom sizer get this width once; LayoutProgressReport only moves them, centring
// the bottom sizer at a negative left.
constexpr double kTopBarWidth = 25200;
constexpr double kTopBarHeight = 360;
constexpr double kCloseWidth = 180, kCloseHeight = 315;
constexpr double kRSizerWidth = 120, kRSizerHeight = 990;
constexpr double kBSizerHeight = 270;
constexpr double kESizerSize = 270;
// Pixel amounts of the layout.
constexpr int kPageLeftPx = 8;
// The page's gap below the title bar; picPR_MouseMove uses the same gap as the limit for scrolling
// down.
constexpr int kPageBelowBarPx = 20;
// MaxWindowWidth is the page width plus this, and LayoutProgressReport subtracts it again to find
// how much of the page is visible.
constexpr int kWidthAllowancePx = 16;
constexpr int kHeightAllowancePx = 18;
// Converted to twips in Form_Load as the lower bounds of sizerMove's clamp.
constexpr int kMinWidthPx = 312;
constexpr int kMinHeightPx = 127;
// Gaps of the close button from the window's right edge and from the top.
constexpr int kCloseRightPx = 3;
constexpr int kCloseTopPx = 2;
// The band of the session rows, where the page does not scroll.
constexpr double kHeaderZoneTop = 4.5, kHeaderZoneBottom = 12.8;

constexpr std::uint32_t kTopBarBack = 0x574867;
constexpr std::uint32_t kSizerGrey = 0xC0C0C0;
constexpr std::uint32_t kControlGrey = 0x808080;
constexpr std::uint32_t kHoverBlack = 0x000000;
constexpr std::uint32_t kCaptionColour = 0x868466;
constexpr std::uint32_t kOutlineBorder = 0xE0E0E0;

// Design places inside the page, twips.
constexpr double kSessionLabelLeft = 3690, kSessionLabelWidth = 885;
// Indexed by slot, 1 or 2; element 0 is unused.
constexpr double kSessionLabelTop[3] = {0, 645, 960};
constexpr double kNameLeft = 7440, kNameWidth = 1935;
constexpr double kNameHeight[3] = {0, 360, 270};
constexpr double kPrintLabelTop = 1350;
// Rows of the session lines on paper, percent of the page height.
constexpr double kPaperRow[3] = {0, 5.0, 7.4};
// Percent of the page width the session name may take on paper, passed to PaperSessionName.
constexpr double kPaperCaptionShare = 29;

// Description and pattern pairs separated by bars, as the common dialog's Filter expects.
constexpr const char* kSessionFilter = "Cortaviq channel data (*.zri)|*.zri|Cortaviq demo (*.zrd)|*.zrd";
// Shown when ReadSessionIntoSlot reports the OlderLayout outcome.
constexpr const char* kNoStatistics = "this recording contains no statistics summary";

// Chooses which control array hover() highlights.
enum HoverKind { kHoverSession = 0, kHoverName = 1 };

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;

// A single light-grey pixel; imBG stretches it over the whole window.
QImage Background() {
    QImage img(1, 1, QImage::Format_RGB32);
    img.fill(QColor(0xF2, 0xF2, 0xF2));
    return img;
}

// The resting look of session labels, name boxes and the print label; ResetHoverLook returns their
// colour to this grey.
void StyleGreyText(platform::TextStyle& c) {
    c.SetFont(platform::MakeFont(QStringLiteral("Arial"), 12, false));
    c.SetForeColor(kControlGrey);
}

}  // namespace

// Only places and styles controls; nothing is drawn on the page until Form_Load.
FrmProgressReport::FrmProgressReport() {
    SetShowInTaskbar(false);
    // Closing the window takes the close button's path, which hides it and clears
    // Reports.ProgressReportShown.
    SetCloseRule([this] { picClose_Click(); });
    SetBackColor(0xFFFFFF);
    setFont(platform::MakeFont(QStringLiteral("Arial"), 12, true));
    Move(0, 0, kDesignWidth, kDesignHeight);
    CenterOnScreen();

    imBG.SetStretch(true);
    imBG.SetPicture(Background());
    shMod.SetBackStyle(0);
    shMod.SetBorderColor(kOutlineBorder);

    picTopBar.Move(0, 0, kTopBarWidth, kTopBarHeight);
    picTopBar.SetAutoRedraw(true);
    picTopBar.SetBackColor(kTopBarBack);
    picTopBar.SetFont(platform::MakeFont(QStringLiteral("Arial"), 12, true));
    picTopBar.SetMouseIcon(look::MovePointer());
    picTopBar.SetMousePointer(platform::PointerCustom);
    // The title is printed on the bar in the current language; the design
    // caption stays behind it, hidden.
    labTopBar(1).SetCaption(QStringLiteral("progress report"));
    labTopBar(1).SetFont(platform::MakeFont(QStringLiteral("Arial"), 15.75, true));
    labTopBar(1).SetForeColor(0xFFFFFF);
    labTopBar(1).SetBackStyle(0);
    labTopBar(1).SetVisible(false);

    // Only the top is fixed here; LayoutProgressReport sets the left from the window width.
    picClose.Move(0, PixelsToTwipsY(kCloseTopPx), kCloseWidth, kCloseHeight);
    picClose.SetAutoRedraw(true);
    picRSizer.Move(0, 0, kRSizerWidth, kRSizerHeight);
    picRSizer.SetMousePointer(platform::PointerSizeWE);
    picBSizer.Move(0, 0, kTopBarWidth, kBSizerHeight);
    picBSizer.SetMousePointer(platform::PointerSizeNS);
    picESizer.Move(0, 0, kESizerSize, kESizerSize);
    picESizer.SetMousePointer(platform::PointerSizeNWSE);
    for (platform::PictureBox* s : {&picRSizer, &picBSizer, &picESizer}) s->SetBackColor(kSizerGrey);

    // The page: its picture fixes its size.
    const QImage art = reports::ProgressPagePicture();
    // The page's twip size follows the picture's pixel size, and Form_Load derives the largest
    // window size from it.
    picPR.Move(PixelsToTwipsX(kPageLeftPx), PixelsToTwipsY(kPageBelowBarPx) + kTopBarHeight, PixelsToTwipsX(art.width()),
               PixelsToTwipsY(art.height()));
    picPR.SetBackColor(0xFFFFFF);
    picPR.SetPicture(art);
    picPR.SetAutoRedraw(true);
    picPR.SetMouseIcon(look::MovePointer());
    picPR.SetMousePointer(platform::PointerCustom);

    // DrawProgressReportTemplate resets this width to fit the heading text, and its right edge
    // bounds the room left for the session captions.
    picCover.Move(0, 600, 1680, 690);
    picCover.SetBackColor(0xFFFFFF);
    picCover.SetAutoRedraw(true);

    for (int i = 1; i <= 2; ++i) {
        Label& l = labSession(i);
        StyleGreyText(l);
        l.SetBackColor(0xFFFFFF);
        l.SetAlignment(platform::AlignRight);
        // Autosize follows the caption's width after this move; showSessionCaption then moves the
        // label so its right edge stays at the design edge.
        l.Move(kSessionLabelLeft, kSessionLabelTop[i], kSessionLabelWidth, 270);
        l.SetAutoSize(true);
        SetSessionCaption(i, QStringLiteral("[browse]"));
        TextBox& t = tbLabel(i);
        StyleGreyText(t);
        t.SetBackColor(0xFFFFFF);
        t.SetBorderStyle(0);
        t.Move(kNameLeft, kSessionLabelTop[i], kNameWidth, kNameHeight[i]);
        t.SetText(QStringLiteral("[enter]"));
    }
    StyleGreyText(labPrint);
    labPrint.SetBackStyle(0);
    labPrint.SetAlignment(platform::AlignRight);
    labPrint.SetAutoSize(true);
    labPrint.SetCaption(QStringLiteral("print"));
    // The left set here is replaced by LayoutProgressReport.
    labPrint.Move(8280, kPrintLabelTop);

    wireHandlers();
}

// The design-time handlers of the controls.
void FrmProgressReport::wireHandlers() {
    // Wire hands each element its index, which the closures capture by value so each reaches its
    // own slot.
    labSession.Wire([this](int i, Label& l) {
        l.Click = [this, i] { labSession_Click(i); };
        l.MouseMove = [this, i](int, int, double, double) { hover(kHoverSession, i); };
    });
    tbLabel.Wire([this](int i, TextBox& t) {
        t.Change = [this, i] { tbLabel_Change(i); };
        t.MouseMove = [this, i](int, int, double, double) { hover(kHoverName, i); };
        // The editor handles the double click itself; watch it for ours.
        t.editor()->installEventFilter(this);
    });
    // The print label turns black under the pointer and grey on press; ResetHoverLook also
    // restores grey when the pointer reaches the bar or the page.
    labPrint.MouseMove = [this](int, int, double, double) { labPrint.SetForeColor(kHoverBlack); };
    labPrint.MouseDown = [this](int, int, double, double) { labPrint.SetForeColor(kControlGrey); };
    labPrint.Click = [this] { PrintProgressReport(); };
    picClose.MouseMove = [this](int, int, double, double) {
        platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 4);
    };
    picClose.MouseDown = [this](int, int, double, double) {
        platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 1);
    };
    picClose.Click = [this] { picClose_Click(); };
    // Only y is passed on, because the page scrolls only vertically.
    picPR.MouseMove = [this](int button, int, double, double y) { picPR_MouseMove(button, y); };

    picTopBar.MouseDown = [this](int, int, double, double) { beginMoveFrame(); };
    picTopBar.MouseUp = [this](int, int, double, double) { endMoveFrame(); };
    picTopBar.MouseMove = [this](int button, int, double x, double y) {
        ResetHoverLook();
        // With no button held the grab point is recorded at every move, so a drag measures from
        // where the press happened.
        if (button == 0) {
            DragStartX = static_cast<std::int32_t>(platform::RoundHalfEven(x));
            DragStartY = static_cast<std::int32_t>(platform::RoundHalfEven(y));
        } else if (button == 1) {
            // This window stays put during the drag, so the pointer's travel is measured against
            // its unmoved corner: grabbed at x 300 and now at 420, the outline sits 120 twips
            // right of Left().
            frmFrame().Move(x - DragStartX + Left(), y - DragStartY + Top(), Width(), Height());
        }
    };
    // Which sides a sizer changes: the right one the width, the bottom one the height, the corner
    // both.
    struct SizerRole {
        platform::PictureBox* box;
        bool width, height;
    };
    for (const SizerRole& s : {SizerRole{&picRSizer, true, false}, SizerRole{&picBSizer, false, true},
                               SizerRole{&picESizer, true, true}}) {
        s.box->MouseDown = [this](int, int, double, double) { beginMoveFrame(); };
        s.box->MouseUp = [this](int, int, double, double) { endMoveFrame(); };
        // s is copied into each closure, so every sizer keeps its own width and height flags.
        s.box->MouseMove = [this, s](int button, int, double x, double y) { sizerMove(button, x, y, s.width, s.height); };
    }
}

void FrmProgressReport::Form_Load() {
    SetTopMost(true);
    ResetHoverLook();
    MinWindowWidth = PixelsToTwipsX(kMinWidthPx);
    MinWindowHeight = PixelsToTwipsY(kMinHeightPx);
    // The window never grows beyond the page plus its allowances, so no empty space shows past the
    // page.
    MaxWindowWidth =
        static_cast<std::int32_t>(platform::RoundHalfEven(PixelsToTwipsX(kWidthAllowancePx) + picPR.Width()));
    MaxWindowHeight =
        static_cast<std::int32_t>(platform::RoundHalfEven(PixelsToTwipsY(kHeightAllowancePx) + picPR.Height()));
    // ReportPageWidth is the page's scale width, rounded half to even to an integer.
    ReportPageWidth = static_cast<int>(platform::RoundHalfEven(picPR.ScaleWidth()));
    // Opens as wide as allowed and half the page's height tall, at its centred position.
    Move(Left(), Top(), PixelsToTwipsX(kWidthAllowancePx) + picPR.Width(), picPR.Height() / 2);
    LayoutProgressReport();
    DrawProgressReport();
}

int FrmProgressReport::titleHeight() const { return static_cast<int>(picTopBar.Height()); }

// The empty marks wrap caption texts 240 and 241 in brackets; slots and names are compared against
// them, so they follow the current language.
QString FrmProgressReport::EmptySessionMark() { return QStringLiteral("[") + session::CaptionText(240) + QStringLiteral("]"); }
QString FrmProgressReport::EmptyNameMark() { return QStringLiteral("[") + session::CaptionText(241) + QStringLiteral("]"); }

// A slot counts as holding a session when its caption is neither empty nor the empty session mark.
bool FrmProgressReport::SlotHoldsSession(int slot) const {
    const QString& c = SessionCaption(slot);
    return !c.isEmpty() && c != EmptySessionMark();
}

// The slot indexes the array directly with no range check.
const QString& FrmProgressReport::SessionCaption(int slot) const { return sessionCaptions_[static_cast<std::size_t>(slot)]; }

void FrmProgressReport::SetSessionCaption(int slot, const QString& caption) {
    sessionCaptions_[static_cast<std::size_t>(slot)] = caption;
    showSessionCaption(slot);
}

// The label grows left from its design edge no further than the end of the
// session caption of its row ("session 1:"); a longer name shows its end,
// where a recording's names differ, as the paper does.
void FrmProgressReport::showSessionCaption(int slot) {
    // Example: the right edge is 3690 + 885 = 4575 twips; room is the whole pixels between
    // picCover's right edge and 4575, and a wider caption loses its start to a leading ellipsis.
    Label& l = labSession(slot);
    const double right = kSessionLabelLeft + kSessionLabelWidth;
    const int room = platform::TwipsToPixelsFloorX(right - picCover.Left() - picCover.Width());
    // A cover reaching past the label's edge gives negative room, which is clamped to zero.
    l.SetCaption(QFontMetrics(l.font()).elidedText(SessionCaption(slot), Qt::ElideLeft, std::max(0, room)));
    l.SetLeft(right - l.Width());
}

// --- page ----------------------------------------------------------------------------

void FrmProgressReport::DrawProgressReportTemplate() {
    // The cover is made to fit the heading with " 2:" plus 12 px, the longer of the two row
    // captions.
    Page().DrawTemplate();
    picCover.SetWidth(PixelsToTwipsX(12) +
                      picCover.TextWidth(session::CaptionText(session::kTxtSessionsHeading) + QStringLiteral(" 2:")));
    // The captions' width follows the language; the names' room with them.
    for (int slot = 1; slot <= 2; ++slot) showSessionCaption(slot);
}

// Starts from the shared page data and overwrites holdsSession for slots 1 and 2 from the
// captions; element 0 keeps what CurrentProgressPageData gave.
reports::ProgressPageData FrmProgressReport::PageData() const {
    reports::ProgressPageData data = reports::CurrentProgressPageData();
    for (int s = 1; s <= 2; ++s) data.holdsSession[static_cast<std::size_t>(s)] = SlotHoldsSession(s);
    return data;
}

void FrmProgressReport::DrawProgressReport() { Page().Draw(PageData()); }

// Cls wipes the drawn layer, so the template must be drawn again before the content that lies on
// it.
void FrmProgressReport::RedrawProgressReport() {
    picPR.Cls();
    DrawProgressReportTemplate();
    DrawProgressReport();
}

// Clears captions and the drawing but not the slots' statistics; EmptySessionSlots also clears
// those.
void FrmProgressReport::ResetProgressReport() {
    for (int s = 1; s <= 2; ++s) SetSessionCaption(s, EmptySessionMark());
    picPR.Cls();
    DrawProgressReportTemplate();
}

void FrmProgressReport::EmptySessionSlots() {
    for (int s = 1; s <= 2; ++s) {
        reports::ClearSessionStatistics(s);
        tbLabel(s).SetText(EmptyNameMark());
    }
    ResetProgressReport();
}

// The names in the column heads and the header lines of both sessions, which
// a redraw of the whole page would otherwise lose.
void FrmProgressReport::redrawNamesAndHeaderLines() {
    reports::ProgressPage page = Page();
    // Every name is redrawn from its box, whether or not it changed.
    for (int s = 1; s <= 2; ++s) tbLabel_Change(s);
    reports::ProgressPageData data = PageData();
    for (int s = 1; s <= 2; ++s) {
        // Each filled slot draws its own header line with scoreSlot set to it and false as the
        // second argument; tbLabel_DblClick passes true for an emptied slot.
        if (!SlotHoldsSession(s)) continue;
        data.scoreSlot = s;
        page.DrawSessionHeaderLine(data, false);
    }
}

// --- layout and hover ----------------------------------------------------------------

void FrmProgressReport::LayoutProgressReport() {
    // Inner size of the window, which all placements below are measured from.
    const double W = ScaleWidth(), H = ScaleHeight();
    const double visible = std::max(0.0, W - PixelsToTwipsX(kWidthAllowancePx));
    // Putting the page back below the title bar also undoes any scrolling.
    picPR.Move(PixelsToTwipsX(kPageLeftPx), PixelsToTwipsY(kPageBelowBarPx) + titleHeight());
    picBSizer.Move((W - picBSizer.Width()) / 2, H - picBSizer.Height());
    picRSizer.Move(W - picRSizer.Width(), (H - picRSizer.Height()) / 2 + titleHeight());
    picESizer.Move(W - picESizer.Width(), H - picESizer.Height());
    // Raised to the front so the corner sizer stays reachable where the other sizers overlap it.
    picESizer.ZOrder(0);
    shMod.Move(0, 0, W, H);
    imBG.Move(0, 0, W, H);
    // By the visible part of the page, so that a narrowed window keeps it.
    labPrint.SetLeft(std::min(visible, picPR.Width()) - labPrint.Width() - pctX(1.7));
    picClose.SetLeft(W - picClose.Width() - PixelsToTwipsX(kCloseRightPx));
}

// Returns the close button, the print label and all four session controls to their resting look;
// called on load and whenever the pointer reaches the bar or the page.
void FrmProgressReport::ResetHoverLook() {
    platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 1);
    labPrint.SetForeColor(kControlGrey);
    for (int i = 1; i <= 2; ++i) {
        labSession(i).SetForeColor(kControlGrey);
        tbLabel(i).SetForeColor(kControlGrey);
    }
}

// 3 - index names the other slot, 1 for 2 and 2 for 1; only the same kind of control in the other
// slot turns grey, the other kind keeps its colour.
void FrmProgressReport::hover(int kind, int index) {
    platform::TextStyle& self = kind == kHoverSession ? static_cast<platform::TextStyle&>(labSession(index))
                                                      : static_cast<platform::TextStyle&>(tbLabel(index));
    platform::TextStyle& other = kind == kHoverSession ? static_cast<platform::TextStyle&>(labSession(3 - index))
                                                       : static_cast<platform::TextStyle&>(tbLabel(3 - index));
    self.SetForeColor(kHoverBlack);
    other.SetForeColor(kControlGrey);
}

void FrmProgressReport::PaintTitleBar() { look::DrawTitleBar(picTopBar, session::CaptionText(199)); }

// --- scrolling, moving and sizing ----------------------------------------------------------

void FrmProgressReport::picPR_MouseMove(int button, double y) {
    // Any move over the page clears the hover look of the controls first.
    ResetHoverLook();
    // Between 4.5 and 12.8 percent of the page height lie the session rows; there the page shows
    // the default pointer and does not scroll.
    if (y > pctY(kHeaderZoneTop) && y < pctY(kHeaderZoneBottom)) {
        picPR.SetMousePointer(platform::PointerDefault);
        return;
    }
    picPR.SetMousePointer(platform::PointerCustom);
    // With no button held the grab point is recorded, as in the bar's handler.
    if (button == 0) {
        DragStartY = static_cast<std::int32_t>(platform::RoundHalfEven(y));
        return;
    }
    if (button != 1) return;
    const double top = picPR.Top();
    const double topLimit = PixelsToTwipsY(kPageBelowBarPx) + titleHeight();
    // Up is allowed only while the page's bottom still lies below the bottom sizer's top, down
    // only while its top is above the resting place; otherwise the grab point follows the pointer
    // so the page does not jump when scrolling resumes.
    const bool up = y < DragStartY && top + picPR.Height() > ScaleHeight() - picBSizer.Height();
    const bool down = y > DragStartY && top < topLimit;
    if (up || down)
        picPR.SetTop(top + (y - DragStartY));
    else
        DragStartY = static_cast<std::int32_t>(platform::RoundHalfEven(y));
}

// The outline is laid exactly over this window and shown on top before any drag moves it.
void FrmProgressReport::beginMoveFrame() {
    FrmFrame& frame = frmFrame();
    frame.SetTopMost(true);
    frame.Move(Left(), Top(), Width(), Height());
    frame.FitBorder();
    frame.Show();
}

// The window takes the outline's rectangle only on release, then lays out again, which also
// returns the page to its top.
void FrmProgressReport::endMoveFrame() {
    FrmFrame& frame = frmFrame();
    frame.Hide();
    Move(frame.Left(), frame.Top(), frame.Width(), frame.Height());
    LayoutProgressReport();
}

void FrmProgressReport::sizerMove(int button, double x, double y, bool width, bool height) {
    if (button == 0) {
        if (width) DragStartX = static_cast<std::int32_t>(platform::RoundHalfEven(x));
        if (height) DragStartY = static_cast<std::int32_t>(platform::RoundHalfEven(y));
        return;
    }
    if (button != 1) return;
    double w = Width(), h = Height();
    // The sizer does not move during the drag, so x - DragStartX is the whole travel: inner width
    // 9000, grab at 60, pointer at 360 gives 9300, clamped to the limits from Form_Load.
    if (width) w = std::clamp<double>(x - DragStartX + ScaleWidth(), MinWindowWidth, MaxWindowWidth);
    if (height) h = std::clamp<double>(platform::RoundHalfEven(y - DragStartY + ScaleHeight()), MinWindowHeight, MaxWindowHeight);
    FrmFrame& frame = frmFrame();
    frame.Move(Left(), Top(), w, h);
    frame.FitBorder();
}

// --- small handlers ----------------------------------------------------------------------

void FrmProgressReport::picClose_Click() {
    // The shared flag is cleared and listeners are told before the window hides.
    Reports.ProgressReportShown = false;
    session::TellViewShownChanged();
    Hide();
}

void FrmProgressReport::tbLabel_Change(int index) {
    const QString text = tbLabel(index).Text();
    // The empty name mark is drawn as an empty string, so the placeholder never appears on the
    // page.
    Page().DrawSessionLabel(index, text == EmptyNameMark() ? QString() : text);
}

void FrmProgressReport::tbLabel_DblClick(int index) {
    reports::ClearSessionStatistics(index);
    SetSessionCaption(index, EmptySessionMark());
    // The emptied slot's own band loses its line, whichever slot is the
    // active one.
    reports::ProgressPageData data = PageData();
    // The emptied slot's header line is drawn with true, whichever slot
    // Evaluation.ActiveSessionSlot names.
    data.scoreSlot = index;
    Page().DrawSessionHeaderLine(data, true);
    DrawProgressReport();
}

// Double clicks on either name editor go to tbLabel_DblClick and then on to the form's filter, so
// the editor still handles them itself.
bool FrmProgressReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 1; i <= 2; ++i)
            if (watched == tbLabel(i).editor()) tbLabel_DblClick(i);
    }
    return platform::Form::eventFilter(watched, event);
}

// --- sessions ------------------------------------------------------------------------------

void FrmProgressReport::labSession_Click(int index) {
    // No session is loaded while sampling is running.
    if (Shell.Sampling) return;
    // A running replay is paused, its position set back to 1 and its button repainted idle before
    // the load.
    if (Shell.ReplayRunning) {
        session::Replay().Pause();
        Session.ReplayPos = 1;
        session::Replay().PaintButtonFace(session::kReplayButton, session::kReplayIdleCell);
    }
    // Stops here if the user cancels at the save question.
    if (!session::OfferToSaveSession()) return;

    Hide();
    // Set before browsing, because BrowseSession reads the file into this slot.
    Evaluation.ActiveSessionSlot = static_cast<std::int16_t>(index);
    const QString name = BrowseSession();
    Show();
    // An empty name means cancelled, failed or an older layout; the slot's caption stays as it
    // was.
    if (name.isEmpty()) return;

    SetSessionCaption(index, name);
    // The loaded recording's quick scan and the long scan stop being the
    // evaluation in view.
    Evaluation.QuickScanShown = false;
    Evaluation.QuickScanChannelA = true;
    evaluation::DrawQuickScanPanel();
    evaluation::SetQuickScanMenuCaption(0, session::CaptionText(session::kTxtQuickScanMenu).toStdString());
    reports::HideLongScan();
    reports::ClearLongScan();
    // From here the evaluation in view is the progress report, drawn again with the new slot.
    Evaluation.EvaluationMode = evaluation::kEvaluationProgressReport;
    DrawProgressReport();
}

QString FrmProgressReport::BrowseSession() {
    if (Shell.Sampling) return {};
    std::string path;
    // Dialog failures arrive as platform::Error; a cancel returns empty quietly, any other is
    // reported.
    try {
        platform::CommonDialog dialog;
        dialog.Filter = kSessionFilter;
        dialog.InitDir = Session.ReportBrowseFolder;
        dialog.FileName = "";
        dialog.ShowOpen();
        path = dialog.FileName;
    } catch (const platform::Error& e) {
        if (e.number() != platform::ErrCancelled) session::ReportLoadFailure(session::ReasonText(e), {});
        return {};
    }
    const std::string name = session::GetFileNameOfPath(path);
    // The folder is remembered for the next browse even if the read then fails.
    Session.ReportBrowseFolder = session::GetFolderOfPath(path);
    // Drop-downs are closed and pending events processed so the screen settles before the read.
    session::CloseDropDowns(session::kCloseAll);
    platform::DoEvents();

    const reports::SlotReadResult read = reports::ReadSessionIntoSlot(path, Evaluation.ActiveSessionSlot);
    switch (read.outcome) {
    case reports::SlotRead::Filled:
        return QString::fromStdString(name);
    case reports::SlotRead::OlderLayout:
        session::ShowMessageText(kNoStatistics, session::MsgOk);
        return {};
    case reports::SlotRead::Failed:
        session::ReportLoadFailure(read.reason, path);
        return {};
    }
    // Reached only by an outcome outside the three cases.
    return {};
}

// --- printing ------------------------------------------------------------------------------

void FrmProgressReport::PreparePageForPaper() {
    // Writes straight onto picPR; PrintProgressReport redraws the screen page afterwards.
    reports::ProgressPage page = Page();
    page.ClearHeaderBand();
    picPR.SetFontName(QStringLiteral("Arial"));
    picPR.SetFontSize(12);
    picPR.SetFontBold(false);
    picPR.SetForeColor(kCaptionColour);
    // The sessions heading goes on both rows, at 5.0 and 7.5 percent of the page height.
    page.PrintTextAt(1, 5.0, session::kTxtSessionsHeading);
    page.PrintTextAt(1, 7.5, session::kTxtSessionsHeading);
    picPR.SetForeColor(kControlGrey);
    for (int slot = 1; slot <= 2; ++slot) {
        if (!SlotHoldsSession(slot)) continue;
        const Label& l = labSession(slot);
        const QString& c = SessionCaption(slot);
        // The caption is cut to fit kPaperCaptionShare percent of the page width.
        const QString piece = reports::PaperSessionName(picPR, c, pctX(kPaperCaptionShare));
        // The printed text starts where the piece alone would end at the label's right edge, so
        // date and time run on past it.
        picPR.SetCurrentX(l.Left() + l.Width() - picPR.TextWidth(piece));
        picPR.SetCurrentY(pctY(kPaperRow[slot]));
        const reports::ProgressPageData data = PageData();
        picPR.Print(piece + QStringLiteral(", ") + data.dateText[static_cast<std::size_t>(slot)] + QStringLiteral(", ") +
                    data.timeText[static_cast<std::size_t>(slot)]);
    }
    for (int slot = 1; slot <= 2; ++slot) {
        const TextBox& t = tbLabel(slot);
        // Names still showing the empty mark are left off the paper.
        if (t.Text() == EmptyNameMark()) continue;
        picPR.SetCurrentX(t.Left());
        picPR.SetCurrentY(pctY(kPaperRow[slot]));
        picPR.Print(t.Text());
    }
}

void FrmProgressReport::PrintProgressReport() {
    // The window hides before the printer dialog and comes back only if the user cancels.
    Reports.ProgressReportShown = false;
    session::TellViewShownChanged();
    Hide();
    platform::Printer& printer = platform::ThePrinter();
    try {
        platform::ShowPrinterDialog();
        QStringList compared;
        for (int slot = 1; slot <= 2; ++slot)
            if (SlotHoldsSession(slot)) compared << SessionCaption(slot);
        printer.SetDocName(session::PrintJobName(session::kTxtProgressReportTitle, compared.join(QStringLiteral(", "))));
        PreparePageForPaper();
        // Printer coordinates run to 1.1 times the page's, and the picture is painted over that
        // whole area.
        printer.SetScaleWidth(1.1 * picPR.ScaleWidth());
        printer.SetScaleHeight(1.1 * picPR.ScaleHeight());
        printer.SetScaleLeft(0);
        printer.SetScaleTop(0);
        printer.PaintPicture(picPR.Image(), 0, 0, printer.ScaleWidth(), printer.ScaleHeight());
        printer.EndDoc();
    } catch (const platform::Error& e) {
        // EndDoc is tried again to close the document; its own failure is ignored.
        try {
            printer.EndDoc();
        } catch (const std::exception&) {
            // The document is dropped either way.
        }
        // A cancel shows the window again and sets the shown flag back; an invalid-value error
        // passes silently; any other shows the print-failed message.
        if (e.number() == platform::ErrCancelled) {
            Show();
            Reports.ProgressReportShown = true;
            session::TellViewShownChanged();
        } else if (e.number() != platform::ErrInvalidValue) {
            session::ShowMessage(session::kMsgPrintFailed, session::MsgOk);
        }
    } catch (const std::exception&) {
        session::ShowMessage(session::kMsgPrintFailed, session::MsgOk);
    }
    // Runs whatever the outcome, replacing the paper header band on picPR with the screen page,
    // its names and header lines.
    RedrawProgressReport();
    redrawNamesAndHeaderLines();
}
