/*
 * Builds and runs the spectrogram window. The constructor styles every control and wires its
 * events to the handler methods. Form_Load sizes the page from the window width and the session's
 * page aspect, lays the window out and draws the page frame. View holds the page number, tracks
 * per page, shown channel and colour mode, and every drawing call reads it. Each command changes
 * View, then updates the bar labels and redraws through DrawPage, which first clamps the page
 * number. The hand tool draws the full, kept page. The spacing and depth tools draw an unkept
 * preview instead. The one-shot timer later restores the full page.
 */
#include "app/evaluation/frm_spectrogram.h"

#include <algorithm>
#include <cmath>

#include "app/evaluation/spectrogram_artwork.h"
#include "app/evaluation/spectrogram_drawing.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/evaluation/state.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/look/title_bar.h"
#include "app/session/caption_text.h"
#include "app/session/hooks.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "platform/forms/caption_fit.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;
using platform::RGB;
using platform::RoundHalfEven;

constexpr std::uint32_t kWindowBack = RGB(208, 208, 208);
constexpr std::uint32_t kPanelBack = RGB(224, 224, 224);
constexpr std::uint32_t kCommandColour = RGB(107, 55, 22);
constexpr std::uint32_t kChannelBack = RGB(215, 215, 215);
// Serves as the hover colour of the command captions and as the channel label's hover background.
// The subtitle is also drawn in it.
constexpr std::uint32_t kHoverWhite = RGB(255, 255, 255);
constexpr std::uint32_t kPageBack = RGB(255, 255, 255);

// Pixel measures of the layout.
constexpr int kMarginPx = 10;
constexpr int kBarPx = 20;
constexpr int kPageButtonPx = 16;
constexpr int kCloseButtonPx = 17;
constexpr int kCornerSizerPx = 14;
constexpr int kEdgeSizerLongPx = 40, kEdgeSizerShortPx = 7;
constexpr int kPageMarginsPx = 30;
constexpr int kPanelPicturePx = 60;  // left of the page, between page and panel, right of the panel

// Twips of the command panel's design.
constexpr int kCommandLeft = 150;
constexpr int kToolTop = 960;
// Indexed by tool number, in the same order as imCursor.
constexpr int kToolLeft[4] = {150, 570, 1005, 1410};
constexpr int kKnobTrackLeft = 120, kKnobTrackTop = 1560, kKnobTrackWidth = 1695, kKnobTrackHeight = 255;
constexpr int kKnobLineLeft = 120, kKnobLineRight = 1560, kKnobLineY = 120;
constexpr int kKnobWidth = 135, kKnobHeight = 225;
// Indexed like labS. Entries 2 and 4 are 0 because the constructor unloads those commands.
constexpr int kCommandTop[6] = {3120, 240, 0, 2640, 0, 2160};

// Rounds half to even: 2.5 becomes 2, and 3.5 becomes 4.
std::int32_t Whole(double v) { return static_cast<std::int32_t>(RoundHalfEven(v)); }

QString T(int n) { return session::CaptionText(n); }

constexpr double kCommandPoints = 9.75, kThresholdPoints = 8.25;
// Kept free between a panel caption and the panel's right edge.
constexpr int kPanelGapPx = 4;
// Kept free between the page label and the previous-page button, as between
// the next-page button and the channel label: a bold last digit would
// otherwise touch the button's arrow.
constexpr int kPageLabelGapPx = 4;
// The largest tracks-per-page value that labS_Click cycles through. It sets the widest caption
// that FitPanelCaptions allows for.
constexpr int kMostTracks = 3;

// BackStyle 0 makes the caption transparent. AutoSize makes its width follow the text, which the
// bar and panel layout read afterwards.
void StyleCommand(platform::Label& l, double points = kCommandPoints) {
    l.SetFont(platform::MakeFont(QStringLiteral("Arial"), points, true));
    l.SetBackStyle(0);
    l.SetAutoSize(true);
    l.SetForeColor(kCommandColour);
}

}  // namespace

FrmSpectrogram::FrmSpectrogram() {
    SetShowInTaskbar(false);
    // Closing the window runs the close button's handler. The window is therefore only hidden, and
    // its tool and labels are reset.
    SetCloseRule([this] { picClose_Click(); });
    SetBackColor(kWindowBack);
    Move(0, 0, kDesignWidth, kDesignHeight);
    // labS_Click has no action for commands 2 and 4. They are unloaded before the controls are
    // styled and wired.
    labS.Unload(2);
    labS.Unload(4);
    StyleControls();
    WireControls();
    // The hand tool pans the page under the bar that pages through it and
    // under the title bar, never over them; the outline stays on top.
    for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{&picTopBar, &picClose, &picHideSG, &shMod})
        c->ZOrder(0);
}

void FrmSpectrogram::StyleControls() {
    imBG.SetStretch(true);
    shMod.SetBorderColor(RGB(120, 120, 120));

    picTopBar.SetAutoRedraw(true);
    picTopBar.SetFont(platform::MakeFont(QStringLiteral("Arial"), 15.75, true));
    picTopBar.SetBackColor(kWindowBack);
    labTopBar(1).SetFont(platform::MakeFont(QStringLiteral("Arial"), 8.25, true));
    labTopBar(1).SetForeColor(kHoverWhite);
    labTopBar(1).SetBackStyle(0);
    labTopBar(1).SetAutoSize(true);
    labTopBar(1).SetCaption(QStringLiteral("eeg spectrum"));
    picClose.SetAutoRedraw(true);
    picClose.Move(0, PixelsToTwipsY(3), PixelsToTwipsX(kCloseButtonPx),
                  PixelsToTwipsY(kCloseButtonPx));

    picHideSG.SetBackColor(kWindowBack);
    picHideSG.SetAutoRedraw(true);
    StyleCommand(labPage);
    labPage.SetForeColor(RGB(60, 60, 60));
    labPage.SetCaption(QStringLiteral("page 99 of 99"));
    StyleCommand(labLR);
    labLR.SetForeColor(RGB(60, 60, 60));
    // Unlike the other command labels, the channel label is opaque. Its hover look is a change of
    // background, not of text colour.
    labLR.SetBackStyle(1);
    labLR.SetBackColor(kChannelBack);
    for (platform::Label* l : {&labF, &labFile}) {
        l->SetAutoSize(true);
        l->SetVisible(false);
    }
    picPgBtnsSrc.SetVisible(false);
    picPgBtnsSrc.SetAutoRedraw(true);
    picPgBtnsSrc.SetPicture(evaluation::PageButtonsStrip());
    // A hidden strip of four 16-px tiles stacked vertically. Tiles 1 and 2 are next-page idle and
    // hover, and tiles 3 and 4 are previous-page idle and hover.
    picPgBtnsSrc.Move(0, 0, PixelsToTwipsX(kPageButtonPx), PixelsToTwipsY(4 * kPageButtonPx));
    picPg.ForEach([](int, platform::PictureBox& b) {
        b.SetAutoRedraw(true);
        b.Move(0, PixelsToTwipsY(2), PixelsToTwipsX(kPageButtonPx), PixelsToTwipsY(kPageButtonPx));
    });

    picSG.SetBackColor(kPageBack);
    picSG.SetAutoRedraw(true);
    picSG.SetFontName(QStringLiteral("Arial"));

    picPanel.SetBackColor(kPanelBack);
    picPanel.Move(0, 0, kPanelWidth, 4000);
    imBGP.SetStretch(true);
    labS.ForEach([](int i, platform::Label& l) {
        StyleCommand(l);
        l.Move(kCommandLeft, kCommandTop[i]);
    });
    // Each tool is placed as a square as wide as tool 0's image.
    const int toolPx = evaluation::SpectrogramToolImage(0).width();
    imCursor.ForEach([toolPx](int i, platform::Image& im) {
        const QImage picture = evaluation::SpectrogramToolImage(i);
        im.SetPicture(picture);
        im.Move(kToolLeft[i], kToolTop, PixelsToTwipsX(toolPx), PixelsToTwipsY(toolPx));
        im.SetMousePointer(platform::PointerCustom);
        // The tool's picture also serves as its pointer. MarkTool later gives the page the same
        // pointer.
        im.SetMouseIcon(picture);
    });
    shCursor.SetBorderColor(kCommandColour);
    shCursor.SetBorderWidth(2);
    picL100.SetBackColor(kPanelBack);
    picL100.Move(kKnobTrackLeft, kKnobTrackTop, kKnobTrackWidth, kKnobTrackHeight);
    lineL100.SetPoints(kKnobLineLeft, kKnobLineY, kKnobLineRight, kKnobLineY);
    lineL100.SetBorderColor(RGB(100, 100, 100));
    lineL100.SetBorderWidth(2);
    const int knobW = platform::TwipsToPixelsX(kKnobWidth), knobH = platform::TwipsToPixelsY(kKnobHeight);
    picL100Up.SetPicture(evaluation::ThresholdKnob(knobW, knobH, false));
    picL100Down.SetPicture(evaluation::ThresholdKnob(knobW, knobH, true));
    for (platform::PictureBox* k : {&picL100Up, &picL100Down}) {
        k->SetAutoRedraw(true);
        // Centres each knob face vertically in its track: (255 − 225) / 2 = 15 twips from the top.
        k->Move(0, (kKnobTrackHeight - kKnobHeight) / 2, kKnobWidth, kKnobHeight);
    }
    // Only the up face is shown at start.
    picL100Down.SetVisible(false);
    StyleCommand(labTr, kThresholdPoints);
    labTr.SetForeColor(RGB(80, 80, 80));
    labTr.Move(kKnobTrackLeft, kKnobTrackTop + kKnobTrackHeight + 30);

    // The colour chart stays hidden; Source() reads its picture for the chart colour mode.
    picGCG.SetVisible(false);
    picGCG.SetAutoRedraw(true);
    const QImage& chart = evaluation::SpectrogramColourChart();
    picGCG.SetPicture(chart);
    picGCG.Move(0, 0, PixelsToTwipsX(chart.width()), PixelsToTwipsY(chart.height()));

    // The corner sizer shows a 14×14 piece of the panel art; the two edge sizers show only their
    // background colour.
    picESizer.SetPicture(evaluation::SpectrogramPanelPicture(kCornerSizerPx, kCornerSizerPx));
    picESizer.SetMousePointer(platform::PointerSizeNWSE);
    picRSizer.SetMousePointer(platform::PointerSizeWE);
    picBSizer.SetMousePointer(platform::PointerSizeNS);
    picESizer.Move(0, 0, PixelsToTwipsX(kCornerSizerPx), PixelsToTwipsY(kCornerSizerPx));
    picRSizer.Move(0, 0, PixelsToTwipsX(kEdgeSizerShortPx), PixelsToTwipsY(kEdgeSizerLongPx));
    picBSizer.Move(0, 0, PixelsToTwipsX(kEdgeSizerLongPx), PixelsToTwipsY(kEdgeSizerShortPx));
    for (platform::PictureBox* s : {&picESizer, &picRSizer, &picBSizer}) s->SetBackColor(RGB(170, 170, 176));

    timDrawSG.SetEnabled(false);
    // The timer starts disabled. Once enabled, it waits 250 ms and then redraws the full page
    // once.
    timDrawSG.SetInterval(kDrawDelayMs);
}

void FrmSpectrogram::WireControls() {
    timDrawSG.Tick = [this] { timDrawSG_Timer(); };
    labS.Wire([this](int i, platform::Label& l) {
        l.Click = [this, i] { labS_Click(i); };
        l.MouseMove = [this, &l](int, int, double, double) {
            // Every hover look is reset first, so only the caption under the pointer is white.
            ResetHoverLook();
            l.SetForeColor(kHoverWhite);
        };
    });
    imCursor.Wire([this](int i, platform::Image& im) { im.Click = [this, i] { SelectTool(i); }; });
    picPg.Wire([this](int i, platform::PictureBox& b) {
        b.Click = [this, i] { picPg_Click(i); };
        b.MouseMove = [this, i, &b](int button, int, double, double) {
            ResetHoverLook();
            // With the left button up, the hover tiles 2 and 4 show. During a left-button drag,
            // the idle tiles 1 and 3 show.
            platform::PaintSpriteTile(b, picPgBtnsSrc, i == 0 ? (button == 1 ? 1 : 2) : (button == 1 ? 3 : 4));
        };
        b.MouseDown = [this, i, &b](int, int, double, double) {
            // A pressed button shows its idle tile.
            platform::PaintSpriteTile(b, picPgBtnsSrc, i == 0 ? 1 : 3);
        };
    });
    labLR.Click = [this] { labLR_Click(); };
    labLR.MouseMove = [this](int button, int, double, double) {
        ResetHoverLook();
        // The white hover back appears only when the left button is up.
        labLR.SetBackColor(button == 1 ? kChannelBack : kHoverWhite);
    };
    labLR.MouseDown = [this](int, int, double, double) { labLR.SetBackColor(kChannelBack); };
    picClose.Click = [this] { picClose_Click(); };
    picClose.MouseMove = [this](int, int, double, double) {
        // Tile 4 of the current skin's panel-button strip is the close button's hover look.
        // ResetHoverLook puts tile 1 back.
        platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 4);
    };
    picSG.MouseDown = [this](int b, int s, double x, double y) { picSG_MouseDown(b, s, x, y); };
    picSG.MouseMove = [this](int b, int s, double x, double y) { picSG_MouseMove(b, s, x, y); };
    picSG.MouseUp = [this](int b, int s, double x, double y) { picSG_MouseUp(b, s, x, y); };
    for (platform::ControlBase* c : std::initializer_list<platform::ControlBase*>{&picPanel, &imBGP, &picHideSG, &imBG})
        c->MouseMove = [this](int, int, double, double) { ResetHoverLook(); };

    // The knob: a press on either face; moves and the release arrive at
    // the track, which holds the pointer during the drag. Positions in the
    // track's scale.
    for (platform::PictureBox* k : {&picL100Up, &picL100Down}) {
        k->MouseDown = [this, k](int b, int, double x, double) {
            // Adding the face's Left converts a face-local x into the track's scale. Only the left
            // button starts a drag.
            if (b == 1) Knob_MouseDown(k->Left() + x);
        };
        k->MouseMove = [this, k](int b, int, double x, double) { Knob_MouseMove(b, k->Left() + x); };
        k->MouseUp = [this](int, int, double, double) { Knob_MouseUp(); };
    }
    // The track's own events already use the track's scale.
    picL100.MouseMove = [this](int b, int, double x, double) { Knob_MouseMove(b, x); };
    picL100.MouseUp = [this](int, int, double, double) { Knob_MouseUp(); };

    struct Handle {
        platform::PictureBox* box;
        int id;
    };
    // The ids follow the header's numbering: 0 title bar, 1 right sizer, 2 bottom sizer, 3 corner.
    for (const Handle& h : {Handle{&picTopBar, 0}, Handle{&picRSizer, 1}, Handle{&picBSizer, 2}, Handle{&picESizer, 3}}) {
        const int id = h.id;
        h.box->MouseDown = [this, id](int b, int, double x, double y) {
            if (b == 1) BeginMoveFrame(id, x, y);
        };
        h.box->MouseMove = [this, id](int b, int, double x, double y) {
            // Only the title bar clears hover looks as the pointer passes over it.
            if (id == 0) ResetHoverLook();
            MoveFrame(id, b, x, y);
        };
        h.box->MouseUp = [this](int, int, double, double) { EndMoveFrame(); };
    }
}

void FrmSpectrogram::Form_Load() {
    SetTopMost(true);
    // The pixel minimums are stored in twips, like every other window measure.
    MinWindowWidth = PixelsToTwipsX(kMinWidthPx);
    MinWindowHeight = PixelsToTwipsY(kMinHeightPx);
    ResetHoverLook();
    labFile.SetCaption(QString::fromStdString(Session.SessionFilePath));
    // The page takes the window width less the panel and 30 px of margins. For example, at 15
    // twips per pixel, 9105 − 1935 − 450 = 6720 twips, and an aspect of 0.75 gives a height of
    // 5040.
    PageWidth = Whole(Width() - kPanelWidth - PixelsToTwipsX(kPageMarginsPx));
    PageHeight = Whole(PageWidth * Session.PageAspect);
    // This is the only place that sets the page's top besides HomeTop resets. LayoutSpectrogram
    // keeps whatever top picSG has.
    picSG.Move(PixelsToTwipsX(kMarginPx), HomeTop(), PageWidth, PageHeight);
    // Every load starts from the default view.
    View = evaluation::SpectrogramView{};
    UpdateChannelLabel();
    HandToolOn = true;
    SpacingToolOn = DepthToolOn = SelectionToolOn = false;
    // The hand tool is the starting tool and gets the frame, without any drawing.
    MarkTool(0);
    PlaceKnob(SpectrogramSettings.SpectrogramThresholdKnob);
    CenterOnScreen();
    LayoutSpectrogram(true);
    evaluation::SpectrogramSource src = Source();
    // Only the frame is drawn here. The tracks follow when activation runs the timer handler.
    evaluation::DrawSpectrogramFrame(picSG, View, src);
}

// Each activation redraws the full page.
void FrmSpectrogram::Form_Activate() { timDrawSG_Timer(); }

void FrmSpectrogram::Form_MouseMove(int, int, double, double) { ResetHoverLook(); }

// The page's home position sits below the title bar and the 20-px paging bar.
std::int32_t FrmSpectrogram::HomeTop() const { return kTitleBarHeight + PixelsToTwipsY(kBarPx); }

evaluation::SpectrogramSource FrmSpectrogram::Source() const {
    // Made once the look can draw the logo (the skin colours are stored).
    if (logo_.isNull() && !look::Art(look::ArtKind::Logo).Picture().isNull())
        logo_ = evaluation::SpectrogramLogoBanner(look::Art(look::ArtKind::Logo).Picture(),
                                                  QString::fromStdString(Session.ProductName));
    // Once logo_ is built it is reused for every later call. It is mutable so this const method
    // can fill it.
    return evaluation::CurrentSpectrogramSource(logo_, picGCG.Picture());
}

evaluation::SpectrogramPage FrmSpectrogram::Page() const {
    // Gives the size in the page's scale together with twips per pixel.
    return {picSG.ScaleWidth(), picSG.ScaleHeight(), platform::TwipsPerPixelX(), platform::TwipsPerPixelY()};
}

int FrmSpectrogram::PageCount() const { return evaluation::PageCount(View, Page(), Session.SessionSeconds); }

// std::clamp needs PageCount() to be at least 1.
void FrmSpectrogram::KeepPageInRange() { View.PageNumber = std::clamp(View.PageNumber, 1, PageCount()); }

void FrmSpectrogram::DrawPage() {
    // Clamping first means a View chosen for a longer recording never draws past the last page.
    KeepPageInRange();
    evaluation::DrawSpectrogramPage(picSG, View, Source());
}

void FrmSpectrogram::DrawPreview() {
    const evaluation::SpectrogramSource src = Source();
    evaluation::DrawSpectrogramFrame(picSG, View, src);
    // Used by the spacing and depth tools while picSG's AutoRedraw is off, so this drawing is not
    // kept.
    evaluation::DrawWaterfallTracks(picSG, View, src, true);
}

void FrmSpectrogram::timDrawSG_Timer() {
    // The timer disables itself, so each start gives one draw. AutoRedraw comes back on because
    // the preview turned it off.
    timDrawSG.SetEnabled(false);
    picSG.SetAutoRedraw(true);
    UpdatePageLabel();
    DrawPage();
}

// ---- layout -----------------------------------------------------------------------

void FrmSpectrogram::LayoutSpectrogram(bool resizePage) {
    // All placement below uses the window's inner size in twips.
    const double w = ScaleWidth(), h = ScaleHeight();
    picBSizer.Move((w - picBSizer.Width()) / 2, h - picBSizer.Height());
    // The right sizer is centred vertically in the area below the title bar.
    picRSizer.Move(w - picRSizer.Width(), kTitleBarHeight + (h - kTitleBarHeight - picRSizer.Height()) / 2);
    picESizer.Move(w - picESizer.Width(), h - picESizer.Height());
    shMod.Move(0, 0, w, h);
    imBG.Move(0, 0, w, h);
    const QSize backSize(platform::TwipsToPixelsX(w), platform::TwipsToPixelsY(h));
    // The background is rebuilt only when its pixel size changes.
    if (imBG.Picture().size() != backSize)
        imBG.SetPicture(evaluation::SpectrogramBackground(backSize.width(), backSize.height()));
    picTopBar.Move(0, 0, w, kTitleBarHeight);

    // With false, the page and paging bar keep their size, and only the edges, panel and bar
    // controls follow the window.
    if (resizePage) {
        PageWidth = Whole(w - kPanelWidth - PixelsToTwipsX(kPageMarginsPx));
        PageHeight = Whole(PageWidth * Session.PageAspect);
        picSG.Move(PixelsToTwipsX(kMarginPx), picSG.Top(), PageWidth, PageHeight);
        picHideSG.Move(PixelsToTwipsX(kMarginPx), kTitleBarHeight, PageWidth, PixelsToTwipsY(kBarPx));
    }
    // The panel's height is the room below the title bar, less the corner sizer and the bar, but
    // never more than the page or less than 0. For example, 10110 − 360 − 210 − 300 = 9240 is
    // capped at a PageHeight of 5040.
    picPanel.Move(
        picSG.Left() + picSG.Width() + PixelsToTwipsX(kMarginPx), HomeTop(), picPanel.Width(),
        std::max(0.0, std::min<double>(h - kTitleBarHeight - picESizer.Height() - PixelsToTwipsY(kBarPx),
                                       PageHeight)));

    PlaceBarControls();
    // The panel picture is made once, at the panel's width, which StyleControls fixes at
    // kPanelWidth.
    if (imBGP.Picture().isNull())
        imBGP.SetPicture(
            evaluation::SpectrogramPanelPicture(platform::TwipsToPixelsX(picPanel.Width()), kPanelPicturePx));
    imBGP.Move(0, picPanel.Height() - PixelsToTwipsY(kPanelPicturePx), picPanel.Width(),
               PixelsToTwipsY(kPanelPicturePx));
    picClose.SetLeft(w - PixelsToTwipsX(3) - picClose.Width());
    // The subtitle ends 8 px left of the close button, which sits 3 px from the right edge.
    labTopBar(1).Move(picClose.Left() - PixelsToTwipsX(8) - labTopBar(1).Width(), PixelsToTwipsY(4));
    // The rows of a track follow the page's height in twips; the picture
    // takes whole pixels, a few twips more, which would add a row to each
    // track and shift every later track's first second.
    evaluation::SpectrogramPage page = Page();
    page.height = PageHeight;
    View.TrackHeight = evaluation::TrackHeightOf(page);
    // The bar has just been moved, so the title is repainted.
    PaintTitleBar();
}

// Places the bar's controls from right to left. Each position depends on the one before it, so
// this runs again whenever a caption's auto-sized width changes.
void FrmSpectrogram::PlaceBarControls() {
    const double barH = picHideSG.ScaleHeight();
    labLR.Move(picHideSG.ScaleWidth() - labLR.Width(), (barH - labLR.Height()) / 2);
    picPg(0).SetLeft(labLR.Left() - PixelsToTwipsX(4) - picPg(0).Width());
    // Puts the previous-page button 1.5 button widths left of the next button's left edge, which
    // leaves half a button of gap. With 240-twip buttons that gap is 120 twips.
    picPg(1).SetLeft(picPg(0).Left() - 1.5 * picPg(1).Width());
    labPage.Move(PageLabelLeft(), (barH - labPage.Height()) / 2);
    labF.Move(0, (barH - labF.Height()) / 2);
    labFile.SetTop(labF.Top());
    PlaceFileLabel();
}

double FrmSpectrogram::PageLabelLeft() const {
    return picPg(1).Left() - PixelsToTwipsX(kPageLabelGapPx) - labPage.Width();
}

void FrmSpectrogram::PlaceFileLabel() {
    // The room runs from the bar's left edge, where labF sits at 0, to 4 px before the page label.
    const double room = labPage.Left() - PixelsToTwipsX(4);
    if (room >= labFile.Width() + labF.Width())
        labFile.SetLeft(labF.Left() + labF.Width());
    else
        labFile.SetLeft(labPage.Left() - PixelsToTwipsX(4) - labFile.Width());
}

void FrmSpectrogram::SetTitle(const QString& title) {
    // The caption is kept so that each layout can repaint it after clearing the bar.
    titleCaption_ = title;
    PaintTitleBar();
}

void FrmSpectrogram::PaintTitleBar() {
    picTopBar.Cls();
    // A null caption, meaning none has been set, leaves the bar blank. An empty but non-null
    // caption is still drawn.
    if (!titleCaption_.isNull()) look::DrawTitleBar(picTopBar, titleCaption_);
}

// knobLeft is in the track's twips. Both faces share it, so swapping which face is shown does not
// move the knob.
void FrmSpectrogram::PlaceKnob(std::int16_t knobLeft) {
    picL100Up.SetLeft(knobLeft);
    picL100Down.SetLeft(knobLeft);
}

// ---- looks --------------------------------------------------------------------------

void FrmSpectrogram::ResetHoverLook() {
    // Restores the idle look of every hoverable control: close tile 1, next tile 1, previous tile
    // 3, the plain channel background and the brown command captions.
    platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), 1);
    platform::PaintSpriteTile(picPg(0), picPgBtnsSrc, 1);
    platform::PaintSpriteTile(picPg(1), picPgBtnsSrc, 3);
    labLR.SetBackColor(kChannelBack);
    labS.ForEach([](int, platform::Label& l) { l.SetForeColor(kCommandColour); });
}

void FrmSpectrogram::UpdateChannelLabel() {
    // With two tracks per page, both channels are shown, so the label joins the left and right
    // names. Otherwise ChannelShown 2 means right.
    if (View.TracksPerPage == 2)
        labLR.SetCaption(T(session::kTxtLeft) + T(session::kTxtRight));
    else
        labLR.SetCaption(T(View.ChannelShown == 2 ? session::kTxtRight : session::kTxtLeft));
    // The label's auto-sized width changed, and every bar control to its left depends on it.
    PlaceBarControls();
}

void FrmSpectrogram::UpdatePageLabel() {
    // A shorter recording may have been loaded since the page was chosen.
    if (SpacingToolOn || DepthToolOn) View.PageNumber = 1;
    KeepPageInRange();
    // Builds a caption such as "page 3 of 12" from the language's words.
    labPage.SetCaption(T(session::kTxtPage) + QStringLiteral(" ") + QString::number(View.PageNumber) +
                       QStringLiteral(" ") + T(session::kTxtOf) + QStringLiteral(" ") + QString::number(PageCount()));
    // The caption's new width moves the label's left, and the file label's room with it.
    labPage.SetLeft(PageLabelLeft());
    PlaceFileLabel();
}

void FrmSpectrogram::MarkTool(int n) {
    const platform::Image& tool = imCursor(n);
    // Frames the tool with a 4-px margin on every side.
    shCursor.Move(tool.Left() - PixelsToTwipsX(4), tool.Top() - PixelsToTwipsY(4),
                  tool.Width() + PixelsToTwipsX(8), tool.Height() + PixelsToTwipsY(8));
    picSG.SetMousePointer(platform::PointerCustom);
    picSG.SetMouseIcon(tool.Picture());
}

void FrmSpectrogram::SelectTool(int n) {
    MarkTool(n);
    // Exactly one flag ends up set. Spacing and depth must be set before UpdatePageLabel, which
    // resets the page to 1 only for them.
    HandToolOn = SpacingToolOn = DepthToolOn = SelectionToolOn = false;
    switch (n) {
    case 0:
        HandToolOn = true;
        DrawPage();
        break;
    case 1:
    case 2:
        (n == 1 ? SpacingToolOn : DepthToolOn) = true;
        UpdatePageLabel();
        // Undoes any hand-tool pan, so the preview starts at the home position.
        picSG.SetTop(HomeTop());
        picSG.Cls();
        // The preview is not kept. The timer handler turns AutoRedraw back on before the full page
        // is drawn.
        picSG.SetAutoRedraw(false);
        DrawPreview();
        // Processes pending events so the preview shows at once.
        platform::DoEvents();
        break;
    // The selection tool changes only the flags and the pointer; nothing is redrawn.
    default: SelectionToolOn = true; break;
    }
}

// ---- commands -----------------------------------------------------------------------

void FrmSpectrogram::FitPanelCaptions() {
    // Each caption must end 4 px before the panel's right edge.
    const double right = picPanel.Width() - PixelsToTwipsX(kPanelGapPx);
    // Fitted to the widest caption it takes, then shown with its own.
    const auto fit = [right](platform::Label& l, double points, const QStringList& captions) {
        const QString shown = l.Caption();
        double size = points;
        for (const QString& c : captions) {
            l.SetCaption(c);
            // FitLabel is given the room from the label's left to that limit, and the smallest
            // size over all captions wins. For command 1, this covers both the current caption and
            // "tracks per page: 3".
            size = std::min(size, platform::FitLabel(l, points, right - l.Left()));
        }
        l.SetFontSize(size);
        // The label gets the common size but goes back to the caption it showed.
        l.SetCaption(shown);
    };
    labS.ForEach([&](int i, platform::Label& l) {
        QStringList captions{l.Caption()};
        if (i == 1) captions << T(session::kTxtTracksPerPage) + QStringLiteral(": ") + QString::number(kMostTracks);
        if (i == 5) captions << QStringLiteral("color mode") << QStringLiteral("b-w mode");
        fit(l, kCommandPoints, captions);
    });
    fit(labTr, kThresholdPoints, {labTr.Caption()});
}

void FrmSpectrogram::labS_Click(int index) {
    switch (index) {
    case 0: picClose_Click(); return;
    case 1:
        // Cycles through 1, 2, 3, 1: for example, 3 % 3 + 1 = 1.
        View.TracksPerPage = View.TracksPerPage % 3 + 1;
        labS(1).SetCaption(T(session::kTxtTracksPerPage) + QStringLiteral(": ") + QString::number(View.TracksPerPage));
        UpdateChannelLabel();
        // The page count changes with the number of tracks, so the page number is pulled down if
        // it now lies past the end.
        View.PageNumber = std::min(View.PageNumber, PageCount());
        platform::DoEvents();
        DrawPage();
        break;
    case 3: printSG(); break;
    case 5:
        // Toggles between grey and chart modes. The caption names the mode that is now on.
        View.ColourMode = View.ColourMode == evaluation::kGreyMode ? evaluation::kChartMode : evaluation::kGreyMode;
        labS(5).SetCaption(View.ColourMode == evaluation::kChartMode ? QStringLiteral("color mode")
                                                                      : QStringLiteral("b-w mode"));
        platform::DoEvents();
        DrawPage();
        break;
    // The unloaded indexes 2 and 4 do nothing and skip the resets below.
    default: return;
    }
    // Every handled command except close ends in the hand tool. SelectTool(0) also draws the page
    // again.
    SelectTool(0);
    UpdatePageLabel();
    UpdateChannelLabel();
}

void FrmSpectrogram::picClose_Click() {
    // The flag is cleared and its listeners told before the window hides. The resets that follow
    // make a reopened window start with the hand tool.
    Evaluation.SpectrogramShown = false;
    session::TellViewShownChanged();
    Hide();
    SelectTool(0);
    UpdatePageLabel();
    UpdateChannelLabel();
}

void FrmSpectrogram::picPg_Click(int index) {
    // Index 1 is the previous page, stopping at 1. Any other index goes forward, stopping at the
    // page count.
    if (index == 1)
        View.PageNumber = std::max(1, View.PageNumber - 1);
    else
        View.PageNumber = std::min(PageCount(), View.PageNumber + 1);
    SelectTool(0);
    UpdatePageLabel();
    DrawPage();
}

void FrmSpectrogram::labLR_Click() {
    // With two tracks per page both channels are already shown, so there is nothing to switch.
    if (View.TracksPerPage == 2) return;
    View.ChannelShown = View.ChannelShown == 1 ? 2 : 1;
    UpdateChannelLabel();
    platform::DoEvents();
    DrawPage();
}
