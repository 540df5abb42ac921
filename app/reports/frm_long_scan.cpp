#include "app/reports/frm_long_scan.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include "app/evaluation/quick_scan.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/look/art.h"
#include "app/look/state.h"
#include "app/look/title_bar.h"
#include "app/reports/frm_report.h"
#include "app/reports/longscan_load.h"
#include "app/reports/reports.h"
#include "app/reports/state.h"
#include "app/session/caption_text.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/replay_control.h"
#include "app/reports/document_window.h"
#include "app/session/session_document.h"
#include "app/session/small_routines.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"
#include "app/look/frm_frame.h"
#include "app/shell/state.h"
#include "platform/errors.h"
#include "platform/forms/printer.h"
#include "platform/forms/screen_area.h"
#include "platform/forms/sprite.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

using platform::Label;

namespace {

// Colours handed to the toolkit's colour setters as they stand; the pixel sizes below go through
// px/py before any Move.
constexpr std::uint32_t kWindowBack = 0xD0D0D0;
constexpr std::uint32_t kTopBarBack = 0x574867;
constexpr std::uint32_t kMenuStripBack = 0xC6C6C6;
constexpr std::uint32_t kMenuHover = 0xE0E0E0;
constexpr std::uint32_t kMenuFore = 0x808080;
constexpr std::uint32_t kOutline = 0xE0E0E0;
constexpr std::uint32_t kSelFore = 0x404040;
constexpr std::uint32_t kSelHover = 0x808080;
constexpr std::uint32_t kCloseFore = 0x8B8294;
constexpr std::uint32_t kCloseHover = 0x6D6279;
// The right and bottom sizers are kSizerPx / 2 thick and kSizerLengthPx long; the corner sizer is
// kSizerPx square.
constexpr int kSizerPx = 10;
constexpr int kSizerLengthPx = 40;
constexpr int kCloseButtonPx = 17;
// Tile indices into the panel-buttons art: the rest tile is painted on reset and on mouse down,
// the hover tile on mouse move.
constexpr int kCloseTileRest = 1;
constexpr int kCloseTileHover = 4;
constexpr int kMenuLeftPx = 2;
constexpr int kMenuGapPx = 10;
// KeepSelectionPanelInside never narrows the panel below kPanelMinWidthPx. panelMove stops a drag
// once the panel's left passes the window width minus kPanelKeepRightPx, or its top passes the
// height minus kPanelKeepBottomPx.
constexpr int kPanelMinWidthPx = 74;
constexpr int kPanelKeepRightPx = 84;
constexpr int kPanelKeepBottomPx = 50;
// printLongScan treats a platform error with this number like a cancel: it returns without a
// message.
constexpr int kErrInvalidValue = 380;
// The arrow's proportions as designed (7680 x 4140 twips).
constexpr double kArrowAspect = 4140.0 / 7680.0;
// The printer's scale is set to this multiple of the chart's pixel size, and the picture is then
// painted across that whole scale.
constexpr double kPrintStretch = 1.1;

// Selection panel grid, pixels.
constexpr int kRowLabelX = 22, kRowLabelW = 54;
// Column c starts at x = 84 + 46c and row g at y = 60 + 17g. For example, column 3 starts at 222
// and row 2 at 94.
constexpr int kColumnX = 84, kColumnW = 46;
constexpr int kHeaderY = 22, kColumnCaptionY = 40, kFirstRowY = 60, kRowH = 17;

// labSel(i) takes caption i. Indices 0 and 1 head three columns each, 2..8 name the seven columns,
// and 9..13 name the five groups, group i - 9.
const char* const kSelCaptions[14] = {"Phi", "Octave", "SD",   "Q",     "P",     "E",     "Q",
                                      "P",   "E",      "LEFT", "RIGHT", "SB, L", "SB, R", "XB"};

// Turns an int index into a subscript for the std containers of the shared records.
std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The image is stretched onto imArrow, so its pixel size sets only the shape. HitTestSession
// places the label's right edge at the tip's x and its top at the tip's y, which puts the point
// (96, 0) on the tip.
QImage ArrowPicture() {
    // Tip at the top right: it stands where the session meets the front edge.
    QImage img(96, 52, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(96, 0);
    path.lineTo(58, 6);
    path.lineTo(70, 16);
    path.lineTo(4, 48);
    path.lineTo(10, 52);
    path.lineTo(76, 22);
    path.lineTo(84, 34);
    path.closeSubpath();
    p.fillPath(path, QColor(0x67, 0x48, 0x57));
    return img;
}

// true gives the row marker (imSG), a triangle; false gives the cell mark (imG), a tick. Both are
// 12 x 12, the size they are moved to.
QImage MarkPicture(bool row) {
    QImage img(12, 12, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (row) {
        p.setBrush(QColor(0x4D, 0x68, 0xD1));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({{2, 2}, {10, 6}, {2, 10}}));
    } else {
        p.setPen(QPen(QColor(0x20, 0x80, 0x20), 2));
        p.drawPolyline(QPolygonF({{2, 6}, {5, 9}, {10, 2}}));
    }
    return img;
}

// Paints a top strip kPanelGrabStripPx high, the band panelMove accepts as a grab handle. It also
// draws six rules at y = 59 + 17g that bound the five group rows.
QImage PanelPicture(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient wash(0, 0, 0, h);
    wash.setColorAt(0, QColor(0xF4, 0xF4, 0xF6));
    wash.setColorAt(1, QColor(0xDC, 0xDC, 0xE2));
    p.fillRect(img.rect(), wash);
    p.fillRect(0, 0, w, FrmLongScan::kPanelGrabStripPx, QColor(0xC6, 0xC6, 0xC6));
    p.setPen(QColor(0xB4, 0xB4, 0xBC));
    p.drawRect(0, 0, w - 1, h - 1);
    for (int g = 0; g <= 5; ++g) p.drawLine(6, kFirstRowY + g * kRowH - 1, w - 6, kFirstRowY + g * kRowH - 1);
    return img;
}

// A small tile that imBG stretches over the whole window.
QImage BackgroundPicture() {
    QImage img(64, 64, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient wash(0, 0, 64, 64);
    wash.setColorAt(0, QColor(0xD8, 0xD8, 0xDC));
    wash.setColorAt(1, QColor(0xC4, 0xC4, 0xCA));
    p.fillRect(img.rect(), wash);
    return img;
}

// Hit testing, the hand-over of a session's document and Chart.Loaded follow this test, so the
// chart reacts only while the evaluation mode is the long scan.
bool LongScanIsTheView() { return Evaluation.EvaluationMode == evaluation::kEvaluationLongScan; }

}  // namespace

// The control arrays take a parent, a first index and a count: labSel runs from 0 to 13, labStyle
// holds only index 13, and imG holds the cells row by row, cell (g, c) at 7 * g + c.
FrmLongScan::FrmLongScan()
    : labLSMenu(&picTopCover, 0, 3),
      imArrow(&picLS),
      labSel(&picSelect, 0, 14),
      labStyle(&picSelect, 13, 1),
      labClose(&picSelect),
      imSG(&picSelect, 0, reports::kLongScanGroups),
      imG(&picSelect, 0, reports::kLongScanGroups * reports::kLongScanColumns) {
    SetBackColor(kWindowBack);
    SetShowInTaskbar(false);
    // Closing the window by the system's close acts as the close button: hide and tell that the
    // view changed.
    SetCloseRule([this] { picClose_Click(); });
    basePictures_ = reports::DefaultChartPictures();
    // The background lies at the back of the z-order and lets mouse events through to the controls
    // beneath it.
    imBG.SetStretch(true);
    imBG.SetPicture(BackgroundPicture());
    imBG.ZOrder(1);
    imBG.widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
    shMod.SetBorderColor(kOutline);

    picTopBar.SetBackColor(kTopBarBack);
    picTopBar.SetAutoRedraw(true);
    picTopBar.SetFont(platform::MakeFont(QStringLiteral("Arial"), 15.75, true));
    picTopBar.Move(0, 0, px(441), py(kTopBarPx));
    picTopCover.SetBackColor(kMenuStripBack);
    picTopCover.Move(px(kChartLeftPx), py(kTopBarPx), px(421), py(kMenuStripPx));
    picClose.Move(0, py(3), px(kCloseButtonPx), py(kCloseButtonPx));
    picClose.SetAutoRedraw(true);

    // picLS works in pixels, so the mouse coordinates it reports match the pixel surface the chart
    // is drawn on and hit-tested against.
    picLS.SetScaleMode(platform::ScalePixels);
    picLS.SetBackColor(0xFFFFFF);
    picLS.SetAutoRedraw(true);
    picLS.SetMousePointer(platform::PointerCross);
    picLS.Move(px(kChartLeftPx), py(kTopBarPx + kMenuStripPx), px(421), py(595));
    imArrow.SetStretch(true);
    imArrow.SetPicture(ArrowPicture());
    imArrow.SetVisible(false);
    imArrow.widget()->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The panel is drawn at its base width and stays hidden until the menu's second item shows it.
    picSelect.Move(0, 0, px(kPanelBaseWidthPx), py(kPanelHeightPx));
    picSelect.SetPicture(PanelPicture(kPanelBaseWidthPx, kPanelHeightPx));
    picSelect.SetVisible(false);
    placeSelectionControls();

    picRSizer.SetMousePointer(platform::PointerSizeWE);
    picBSizer.SetMousePointer(platform::PointerSizeNS);
    picESizer.SetMousePointer(platform::PointerSizeNWSE);
    for (platform::PictureBox* sizer : {&picRSizer, &picBSizer, &picESizer}) sizer->SetBackColor(0xB8B0C0);
    picRSizer.Move(0, 0, px(kSizerPx / 2), py(kSizerLengthPx));
    picBSizer.Move(0, 0, px(kSizerLengthPx), py(kSizerPx / 2));
    picESizer.Move(0, 0, px(kSizerPx), py(kSizerPx));
    picTopBar.SetMousePointer(platform::PointerSizeAll);

    // The timer starts disabled; SizeLongScanWindow, Form_Load and endFrameDrag enable it, and its
    // tick draws once.
    timDrawLS.SetInterval(kRedrawDelayMs);
    timDrawLS.SetEnabled(false);
    timDrawLS.Tick = [this] { timDrawLS_Timer(); };
    wireMenu();
    wireSelection();
    wireHandles();
    // The designed captions, until the language gives its own.
    labLSMenu(0).SetCaption(QStringLiteral("file"));
    labLSMenu(1).SetCaption(QStringLiteral("menu"));
    labLSMenu(2).SetCaption(QStringLiteral("print"));
    PlaceMenuLabels();
}

double FrmLongScan::px(int n) const { return platform::PixelsToTwipsX(n); }
double FrmLongScan::py(int n) const { return platform::PixelsToTwipsY(n); }

// The header Phi starts over column 1 (x 130) and Octave over column 4 (x 268), each three columns
// (138 px) wide. These match the column runs that labSel_Click toggles under each header.
void FrmLongScan::placeSelectionControls() {
    const QFont font = platform::MakeFont(QStringLiteral("Arial"), 8, true);
    auto place = [&](Label& l, int x, int y, int w, const QString& caption) {
        l.SetFont(font);
        l.SetBackStyle(0);
        l.SetForeColor(kSelFore);
        l.SetCaption(caption);
        l.Move(px(x), py(y), px(w), py(kRowH - 2));
    };
    place(labSel(0), kColumnX + kColumnW, kHeaderY, 3 * kColumnW, kSelCaptions[0]);
    place(labSel(1), kColumnX + 4 * kColumnW, kHeaderY, 3 * kColumnW, kSelCaptions[1]);
    for (int i = 2; i <= 8; ++i) place(labSel(i), kColumnX + (i - 2) * kColumnW, kColumnCaptionY, kColumnW, kSelCaptions[i]);
    for (int i = 9; i <= 13; ++i) place(labSel(i), kRowLabelX, kFirstRowY + (i - 9) * kRowH, kRowLabelW, kSelCaptions[i]);
    for (int i = 0; i <= 1; ++i) labSel(i).SetAlignment(platform::AlignCenter);
    for (int i = 2; i <= 8; ++i) labSel(i).SetAlignment(platform::AlignCenter);
    place(labStyle(13), kRowLabelX, kColumnCaptionY, kRowLabelW, QStringLiteral("style"));
    labStyle(13).SetForeColor(kSelHover);
    place(labClose, kPanelBaseWidthPx - 20, 1, 16, QStringLiteral("x"));
    labClose.SetForeColor(kCloseFore);
    labClose.SetAlignment(platform::AlignCenter);
    // Each cell mark is centred in its column: x = 84 + 46c + 17, which is 101 for column 0.
    const QImage row = MarkPicture(true), cell = MarkPicture(false);
    for (int g = 0; g < reports::kLongScanGroups; ++g) {
        imSG(g).SetPicture(row);
        imSG(g).Move(px(6), py(kFirstRowY + g * kRowH + 1), px(12), py(12));
        imSG(g).SetVisible(false);
        imSG(g).widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
        for (int c = 0; c < reports::kLongScanColumns; ++c) {
            platform::Image& mark = imG(7 * g + c);
            mark.SetPicture(cell);
            mark.Move(px(kColumnX + c * kColumnW + (kColumnW - 12) / 2), py(kFirstRowY + g * kRowH + 1), px(12), py(12));
            mark.SetVisible(false);
            mark.widget()->setAttribute(Qt::WA_TransparentForMouseEvents);
        }
    }
}

// A menu label lights up when the mouse passes over it with no button down, and takes the strip
// colour on press. Moving over the strip or the chart clears every highlight through
// ResetLongScanHover.
void FrmLongScan::wireMenu() {
    labLSMenu.Wire([this](int i, Label& l) {
        l.SetFont(platform::MakeFont(QStringLiteral("Arial"), 9.75, true));
        l.SetForeColor(kMenuFore);
        l.SetAutoSize(true);
        l.SetTop(py(2));
        l.MouseMove = [this, i](int button, int, double, double) {
            if (button == 0) labLSMenu(i).SetBackColor(kMenuHover);
        };
        l.MouseDown = [this, i](int, int, double, double) { labLSMenu(i).SetBackColor(kMenuStripBack); };
        l.Click = [this, i] { labLSMenu_Click(i); };
    });
    auto reset = [this](int, int, double, double) { ResetLongScanHover(); };
    picTopCover.MouseMove = reset;
    // The close button's tiles are read from the art of the skin current at each event, so a skin
    // change shows at the next hover.
    picClose.MouseMove = [this](int, int, double, double) {
        platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), kCloseTileHover);
    };
    picClose.MouseDown = [this](int, int, double, double) {
        platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), kCloseTileRest);
    };
    picClose.Click = [this] { picClose_Click(); };
    picLS.MouseMove = [this](int b, int s, double x, double y) { picLS_MouseMove(b, s, x, y); };
    picLS.MouseUp = [this](int b, int s, double x, double y) { picLS_MouseUp(b, s, x, y); };
}

// A column or row caption lights up on hover and goes back to its colour on press. Releasing the
// mouse over the panel runs the fixing pass of KeepSelectionPanelInside, which pulls it back
// inside the window.
void FrmLongScan::wireSelection() {
    labSel.Wire([this](int i, Label& l) {
        l.MouseMove = [this, i](int, int, double, double) {
            labSel(i).SetForeColor(kSelHover);
            picSelect.SetMousePointer(platform::PointerDefault);
        };
        l.MouseDown = [this, i](int, int, double, double) { labSel(i).SetForeColor(kSelFore); };
        l.Click = [this, i] { labSel_Click(i); };
    });
    labClose.MouseMove = [this](int, int, double, double) { labClose.SetForeColor(kCloseHover); };
    labClose.MouseDown = [this](int, int, double, double) { labClose.SetForeColor(kCloseFore); };
    labClose.Click = [this] { labClose_Click(); };
    picSelect.MouseMove = [this](int b, int, double x, double y) { panelMove(b, x, y); };
    picSelect.MouseUp = [this](int, int, double, double) { KeepSelectionPanelInside(true); };
}

// The handle is copied into each lambda with h = h, because a structured binding cannot be
// captured before C++20.
void FrmLongScan::wireHandles() {
    const std::pair<platform::PictureBox*, Handle> handles[] = {
        {&picTopBar, Handle::TopBar}, {&picRSizer, Handle::Right}, {&picBSizer, Handle::Bottom}, {&picESizer, Handle::Corner}};
    for (auto [box, h] : handles) {
        box->MouseDown = [this](int, int, double, double) { beginFrameDrag(); };
        box->MouseMove = [this, h = h](int b, int, double x, double y) { handleMove(h, b, x, y); };
        box->MouseUp = [this, h = h](int, int, double, double) { endFrameDrag(h); };
    }
}

// The selection starts empty on each load. The window is sized before the timer's first draw runs,
// so that draw uses the new chart size.
void FrmLongScan::Form_Load() {
    SetTopMost(true);
    ClearSeriesSelection();
    picLS.SetScaleMode(platform::ScalePixels);
    SizeLongScanWindow();
    ResetLongScanHover();
    timDrawLS.SetEnabled(true);
    CenterOnScreen();
}

namespace {
// The name of the folder the long scan read ("" before any).
QString LongScanFolderName() {
    // Trailing slashes are dropped, keeping a lone "/", so that "/data/scans/" gives the name
    // "scans".
    std::string_view folder = Session.LoadFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.remove_suffix(1);
    return QString::fromStdString(session::GetFileNameOfPath(folder));
}
}  // namespace

// Built on every draw, so a change of language or skin logo shows at the next drawing.
reports::ChartPictures FrmLongScan::Pictures() const {
    reports::ChartPictures p = basePictures_;
    if (const QImage& logo = look::Art(look::ArtKind::Logo).Picture(); !logo.isNull()) p.logo = reports::ChartLogo(logo);
    p.title = session::CaptionText(session::kTxtLongScanPageTitle);
    p.folderCaption = session::CaptionText(475);
    p.legendCaption = session::CaptionText(476);
    // The start-up keeps the folder in the classic form; the caption shows it
    // as the reads of the folder take it.
    p.folder = QString::fromStdString(session::GetFolderOfPath(Session.LoadFolder));
    return p;
}

// Clears every group's column choices and both header toggles, so the next header click turns its
// columns on.
void FrmLongScan::ClearSeriesSelection() {
    Chart.SeriesSelected = {};
    PhiColumnsToggle = {};
    OctaveColumnsToggle = {};
}

void FrmLongScan::ResetLongScanHover() {
    platform::PaintSpriteTile(picClose, look::Art(look::ArtKind::PanelButtons, Look.SkinIndex), kCloseTileRest);
    for (int i = 0; i <= 2; ++i) labLSMenu(i).SetBackColor(kMenuStripBack);
}

// Width is the panel's base width plus the margin, and height is the width times the page aspect,
// rounded. The panel is centred and set 2 px above the bottom sizer.
void FrmLongScan::SizeLongScanWindow() {
    const double w = px(kPanelBaseWidthPx + kWindowMarginPx);
    SetWidth(w);
    SetHeight(std::nearbyint(w * Session.PageAspect));
    LayoutLongScanWindow(true);
    picSelect.SetLeft((Width() - px(kPanelBaseWidthPx)) / 2);
    picSelect.SetTop(Height() - picSelect.Height() - py(2) - picBSizer.Height());
    timDrawLS.SetEnabled(true);
    KeepSelectionPanelInside(false);
    // Grown back from a narrow window near the screen's edge.
    if (Visible()) BringOnScreen();
}

// Sizers sit centred on the bottom and right edges, and the right one is pushed down by the title
// bar's height. With resizeChart the chart is the window width less 20 px, with its height by the
// page aspect. Without it, ChartWidth keeps its last value.
void FrmLongScan::LayoutLongScanWindow(bool resizeChart) {
    const double w = Width(), h = Height();
    picBSizer.Move((w - picBSizer.Width()) / 2, h - picBSizer.Height());
    picRSizer.Move(w - picRSizer.Width(), (h - picRSizer.Height()) / 2 + picTopBar.Height());
    picESizer.Move(w - picESizer.Width(), h - picESizer.Height());
    shMod.Move(0, 0, w, h);
    imBG.Move(0, 0, w, h);
    if (resizeChart) {
        ChartWidth = static_cast<std::int32_t>(std::nearbyint(w - px(20)));
        ChartHeight = static_cast<std::int32_t>(std::nearbyint(ChartWidth * Session.PageAspect));
        picLS.Move(px(kChartLeftPx), picLS.Top(), ChartWidth, ChartHeight);
    }
    picTopCover.SetWidth(ChartWidth);
    // The arrow is a eighteenth of the chart's scale width, with its height by the designed
    // aspect.
    imArrow.SetWidth(picLS.ScaleWidth() / 18);
    imArrow.SetHeight(imArrow.Width() * kArrowAspect);
    picClose.SetLeft(w - picClose.Width() - px(3));
    // The bar spans the window; its band is painted again at the new width.
    picTopBar.SetWidth(w);
    // Clamping the skin index to 0..4 keeps the lookup within SkinTable's first five entries.
    PaintTitleBar(Look.SkinTable[At(std::clamp<int>(Look.SkinIndex, 0, 4))].Color[look::kSkinTitleBar]);
    // Raised last, so the close button and the sizers stay above the chart and the background
    // after any move.
    picClose.raise();
    picRSizer.raise();
    picBSizer.raise();
    picESizer.raise();
}

// Places the labels left to right, each one kMenuGapPx after the auto-sized width of the one
// before.
void FrmLongScan::PlaceMenuLabels() {
    double x = px(kMenuLeftPx);
    for (int i = 0; i <= 2; ++i) {
        labLSMenu(i).SetLeft(x);
        x += labLSMenu(i).Width() + px(kMenuGapPx);
    }
}

// Cls clears the bar's auto-redraw picture, then a filled box from 1 to 23 px is drawn in the
// colour before the title is printed over it.
void FrmLongScan::PaintTitleBar(std::uint32_t colour) {
    picTopBar.Cls();
    picTopBar.SetForeColor(colour);
    picTopBar.SetFillColor(colour);
    picTopBar.SetFillStyle(platform::FillSolid);
    picTopBar.Line(0, py(1), picTopBar.ScaleWidth(), py(23), std::nullopt, platform::LineShape::FilledBox);
    look::PrintTitle(picTopBar, session::CaptionText(session::kTxtLongScanTitle));
}

// Returns the 1-based position of the session under (x, y), or 0 when there is none. The count is
// capped at kLongScanMaxSessions, the most the chart lays out.
int FrmLongScan::HitTestSession(double x, double y) {
    // A chart left over from an earlier long scan must not hand its
    // documents over a newly loaded recording.
    reports::ChartPoint tip;
    const int count = std::min<int>(Reports.LongScanCount, reports::kLongScanMaxSessions);
    const int position = LongScanIsTheView() ? reports::HitTestSession(Memory.geometry, count, x, y, &tip) : 0;
    if (position == 0) {
        imArrow.SetVisible(false);
    } else {
        imArrow.Move(tip.x - imArrow.Width(), tip.y);
        imArrow.SetVisible(true);
    }
    Chart.HoverPosition = position;
    return position;
}

// r is the room right of the panel less a 10 px margin. If r is short of the base width, the panel
// shrinks to r while r exceeds the minimum. Otherwise, with fix, it takes the minimum width and
// moves so its right edge stays 10 px inside; with a minimum of 74 its left becomes w - 84. With
// fix, its top is also kept at most 50 px above the bottom and its left at least 10 px in.
void FrmLongScan::KeepSelectionPanelInside(bool fix) {
    const double w = Width(), h = Height();
    const double r = w - picSelect.Left() - px(10);
    if (r < px(kPanelBaseWidthPx)) {
        if (r > px(kPanelMinWidthPx)) {
            picSelect.SetWidth(r);
        } else if (fix) {
            picSelect.SetWidth(px(kPanelMinWidthPx));
            picSelect.SetLeft(w - px(10) - px(kPanelMinWidthPx));
        }
    } else {
        picSelect.SetWidth(px(kPanelBaseWidthPx));
    }
    if (fix) {
        if (picSelect.Top() > h - py(kPanelKeepBottomPx)) picSelect.SetTop(h - py(kPanelKeepBottomPx));
        if (picSelect.Left() < px(10)) picSelect.SetLeft(px(10));
    }
}

void FrmLongScan::ResetSelectionHover() {
    for (int i = 0; i <= 13; ++i) labSel(i).SetForeColor(kSelFore);
    labClose.SetForeColor(kCloseFore);
}

void FrmLongScan::HideRowMarks(int g) {
    imSG(g).SetVisible(false);
    for (int c = 0; c < reports::kLongScanColumns; ++c) imG(7 * g + c).SetVisible(false);
}

// The row marker is always shown; each cell mark follows the group's selection.
void FrmLongScan::ShowRowMarks(int g) {
    imSG(g).SetVisible(true);
    for (int c = 0; c < reports::kLongScanColumns; ++c) imG(7 * g + c).SetVisible(Chart.SeriesSelected[At(g)][At(c)]);
}

void FrmLongScan::RedrawChart() {
    // A drawing already due takes the texts as they stand when it runs.
    if (timDrawLS.Enabled()) return;
    // The chart is drawn again in the state it last had: cleared or drawn.
    if (chartCleared_)
        ClearChart();
    else
        DrawLongScan();
}

void FrmLongScan::DrawLongScan() {
    // While printing, the window is hidden and the print draws its own surface. Restore clears
    // printing_ for its one draw.
    if (printing_) return;
    chartCleared_ = false;
    const int w = picLS.widthPx(), h = picLS.heightPx();
    platform::PictureSurface chart(w, h);
    reports::PrepareChartSurface(chart);
    // A chart left from another evaluation mode is drawn as not loaded.
    Chart.Loaded = LongScanIsTheView();
    reports::DrawLongScan(chart, Reports, Pictures(), Chart, Memory);
    picLS.Cls();
    picLS.PaintPicturePx(chart.Image(), 0, 0, w, h, 0, 0, w, h);
}

void FrmLongScan::ClearChart() {
    if (printing_) return;
    chartCleared_ = true;
    const int w = picLS.widthPx(), h = picLS.heightPx();
    platform::PictureSurface chart(w, h);
    reports::PrepareChartSurface(chart);
    reports::ClearLongScanChart(chart, Pictures(), Memory.Backdrop);
    picLS.Cls();
    picLS.PaintPicturePx(chart.Image(), 0, 0, w, h, 0, 0, w, h);
}

// Nothing runs while sampling. A running replay is paused, its position reset to 1 and its button
// painted idle before any menu item acts.
void FrmLongScan::labLSMenu_Click(int index) {
    if (Shell.Sampling) return;
    if (Shell.ReplayRunning) {
        session::Replay().Pause();
        Session.ReplayPos = 1;
        session::Replay().PaintButtonFace(session::kReplayButton, session::kReplayIdleCell);
    }
    switch (index) {
    case 0: {
        // The window is hidden while the folder is picked. An empty result leaves every state as
        // it was.
        Hide();
        const std::string picked = reports::LoadLongScan();
        Show();
        if (picked.empty()) return;
        // A new long scan clears the quick scan and the progress report, then switches the mode to
        // the long scan, which turns on hit testing.
        evaluation::ClearQuickScanResults();
        reports::ResetProgressReport();
        reports::HideProgressReport();
        reports::HideProgressReportWindow();
        Evaluation.QuickScanShown = false;
        Evaluation.QuickScanChannelA = true;
        evaluation::DrawQuickScanPanel();
        evaluation::SetQuickScanMenuCaption(0, session::Txt(session::kTxtQuickScanMenu));
        Evaluation.EvaluationMode = evaluation::kEvaluationLongScan;
        return;
    }
    case 1:
        picSelect.SetVisible(!picSelect.Visible());
        // Showing the panel grows a window too narrow to hold it back to its sized width.
        if (picSelect.Visible() && Width() < px(kPanelBaseWidthPx + kWindowMarginPx)) SizeLongScanWindow();
        return;
    case 2:
        printLongScan();
        return;
    default:
        return;
    }
}

// A row caption picks the active group even when no data is loaded, since that happens before the
// check.
void FrmLongScan::labSel_Click(int i) {
    if (i >= 9 && i <= 13) Chart.ActiveGroup = i - 9;
    if (Reports.LongScanCount == 0) {
        session::ShowMessageText("no data", session::MsgOk);
        return;
    }
    const int g = Chart.ActiveGroup;
    auto& selected = Chart.SeriesSelected[At(g)];
    // Column choices apply only to groups 0, 1 and 4; for groups 2 and 3 the header and column
    // captions change nothing, though the chart is still drawn.
    const bool columnsApply = g == 0 || g == 1 || g == 4;
    if (i == 0 || i == 1) {
        if (columnsApply) {
            // Each header toggle is kept per group. With Phi off for group 0, a click turns it on
            // and sets columns 1, 2 and 3.
            bool& toggle = (i == 0 ? PhiColumnsToggle : OctaveColumnsToggle)[At(g)];
            toggle = !toggle;
            for (int c = i == 0 ? 1 : 4, end = c + 3; c < end; ++c) selected[At(c)] = toggle;
            ShowRowMarks(g);
        }
    } else if (i >= 2 && i <= 8) {
        if (columnsApply) {
            selected[At(i - 2)] = !selected[At(i - 2)];
            ShowRowMarks(g);
        }
    } else if (i == 9 || i == 10 || i == 13) {
        ShowRowMarks(g);
        for (int other = 0; other < reports::kLongScanGroups; ++other)
            if (other != g) HideRowMarks(other);
        SelfBalanceActive = false;
    } else if (i == 11 || i == 12) {
        // Rows 11 and 12 form the self-balance pair. The first click sets columns 1..6 of the
        // active group, and later clicks while self-balance is on invert them. Column 0 is left as
        // it is.
        for (int c = 1; c <= 6; ++c) selected[At(c)] = SelfBalanceActive ? !selected[At(c)] : true;
        ShowRowMarks(2);
        ShowRowMarks(3);
        HideRowMarks(0);
        HideRowMarks(1);
        HideRowMarks(4);
        SelfBalanceActive = true;
    }
    DrawLongScan();
}

// The chart is drawn again only when the session under the mouse changes, not on every move.
void FrmLongScan::picLS_MouseMove(int, int, double x, double y) {
    ResetLongScanHover();
    const int position = HitTestSession(x, y);
    picLS.SetMousePointer(position > 0 ? platform::PointerSizeAll : platform::PointerCross);
    if (Chart.HoverPosition != LastHoverPosition) DrawLongScan();
    LastHoverPosition = Chart.HoverPosition;
}

void FrmLongScan::picLS_MouseUp(int, int, double, double) {
    const int position = Chart.HoverPosition;
    // Checked again at the release, since the mode or the count can change after the hover.
    if (!LongScanIsTheView() || position < 1 || position > std::min<int>(Reports.LongScanCount, reports::kLongScanMaxSessions))
        return;
    // LongScanOrder maps the chart position to a row of the document table; the row is copied item
    // by item into the session document.
    const auto& row = Reports.SessionDocumentTable[At(Reports.LongScanOrder[At(position)])];
    for (std::size_t i = 0; i < row.size(); ++i) Document.SessionDocument[i] = row[i];
    // Marks the document as coming from a file, so ShowSessionDocument takes the lock from the
    // record.
    Document.DocumentLockFromFile = true;
    reports::ShowSessionDocument();
    if (!Reports.SessionReportShown) {
        frmReport().Show();
        Reports.SessionReportShown = true;
        session::TellViewShownChanged();
    }
}

void FrmLongScan::picClose_Click() {
    Hide();
    Reports.LongScanShown = false;
    session::TellViewShownChanged();
}

void FrmLongScan::labClose_Click() { picSelect.SetVisible(false); }

// Disabling first makes each enable give a single drawing.
void FrmLongScan::timDrawLS_Timer() {
    timDrawLS.SetEnabled(false);
    picLS.SetAutoRedraw(true);
    DrawLongScan();
}

void FrmLongScan::beginFrameDrag() {
    FrmFrame& frame = frmFrame();
    frame.SetTopMost(true);
    frame.Move(Left(), Top(), Width(), Height());
    frame.FitBorder();
    frame.Show();
    dragging_ = true;
}

void FrmLongScan::handleMove(Handle h, int button, double x, double y) {
    if (h == Handle::TopBar) ResetLongScanHover();
    // With no button down, the move records the grab point: the bottom sizer ignores x and the
    // right sizer ignores y.
    if (button == 0) {
        if (h != Handle::Bottom) GrabX = static_cast<std::int32_t>(std::nearbyint(x));
        if (h != Handle::Right) GrabY = static_cast<std::int32_t>(std::nearbyint(y));
        return;
    }
    if (!(button & 1) || !dragging_) return;
    FrmFrame& frame = frmFrame();
    if (h == Handle::TopBar) {
        frame.Move(Left() + x - GrabX, Top() + y - GrabY);
        return;
    }
    // The right sizer adds dx, the bottom adds dy / aspect, and the corner adds their mean. With
    // aspect 1.4, a corner drag of (+100, +140) adds (100 + 100) / 2 = 100.
    const double aspect = Session.PageAspect;
    double w = Width();
    if (h == Handle::Right) w += x - GrabX;
    else if (h == Handle::Bottom) w += (y - GrabY) / aspect;
    else w = std::nearbyint(w + ((y - GrabY) / aspect + (x - GrabX)) / 2);
    const double least = picSelect.Visible() ? px(kPanelBaseWidthPx + kWindowMarginPx) : px(kMinWidthWithoutPanelPx);
    // The height follows the width: the width stops where the window would
    // leave the screen on the right or at the bottom. A window too near the
    // edge for its least width is moved back at the release.
    w = std::clamp(w, least, std::max(least, widestOnScreen()));
    frame.Move(Left(), Top(), w, std::nearbyint(w * aspect));
    frame.FitBorder();
    if (h == Handle::Corner) KeepSelectionPanelInside(false);
}

// The real window takes the frame's geometry. After a resize it is also brought on screen and the
// panel is fixed inside; a plain move keeps the panel as placed.
void FrmLongScan::endFrameDrag(Handle h) {
    if (!dragging_) return;
    dragging_ = false;
    FrmFrame& frame = frmFrame();
    frame.Hide();
    Move(frame.Left(), frame.Top(), frame.Width(), frame.Height());
    if (h != Handle::TopBar) BringOnScreen();
    LayoutLongScanWindow(true);
    timDrawLS.SetEnabled(true);
    if (h != Handle::TopBar) KeepSelectionPanelInside(true);
}

// The widest window that fits, from its current top left, both the screen's right edge and its
// bottom at the page aspect, rounded down.
double FrmLongScan::widestOnScreen() const {
    const QRect area = platform::AvailableScreenArea(frameGeometry());
    const double right = platform::PixelsToTwipsX(area.x() + area.width()) - Left();
    const double bottom = platform::PixelsToTwipsY(area.y() + area.height()) - Top();
    return std::floor(std::min(right, bottom / Session.PageAspect));
}

void FrmLongScan::panelMove(int button, double x, double y) {
    ResetSelectionHover();
    // The grab strip stops short of twice the close label's width, so a press near the close label
    // does not start a drag.
    const bool onStrip = y < py(kPanelGrabStripPx) && x < picSelect.Width() - 2 * labClose.Width();
    picSelect.SetMousePointer(onStrip ? platform::PointerSizeAll : platform::PointerDefault);
    if (button == 0) {
        if (onStrip) {
            GrabX = static_cast<std::int32_t>(std::nearbyint(x));
            GrabY = static_cast<std::int32_t>(std::nearbyint(y));
        }
        return;
    }
    if (!(button & 1)) return;
    const double w = Width(), h = Height();
    // A direction is blocked once the panel is past the chart's left or top edge, or past the
    // right or bottom keep limits; moves back inward still pass.
    const bool blockX = (x < GrabX && picSelect.Left() < picLS.Left()) || (x > GrabX && picSelect.Left() > w - px(kPanelKeepRightPx));
    if (!blockX) picSelect.SetLeft(picSelect.Left() + x - GrabX);
    const bool blockY = (y < GrabY && picSelect.Top() < picLS.Top()) || (y > GrabY && picSelect.Top() > h - py(kPanelKeepBottomPx));
    if (!blockY) picSelect.SetTop(picSelect.Top() + y - GrabY);
    KeepSelectionPanelInside(false);
    platform::DoEvents();
}

// The guard sets printing_ and refuses a print inside a print.
void FrmLongScan::printLongScan() {
    platform::ReentryGuard guard(printing_);
    if (!guard) return;
    // The window comes back on every path, printed, cancelled or failed.
    struct Restore {
        FrmLongScan& f;
        // Restore is declared after the guard, so it is destroyed first: it clears printing_ so
        // its own draw runs, then sets it again before the guard resets it.
        ~Restore() {
            f.Show();
            Reports.LongScanShown = true;
            session::TellViewShownChanged();
            f.printing_ = false;
            f.LayoutLongScanWindow(true);
            f.DrawLongScan();
            f.printing_ = true;  // the guard clears it
        }
    } restore{*this};
    try {
        // The window is hidden and the view change told before the printer dialog opens.
        Reports.LongScanShown = false;
        session::TellViewShownChanged();
        Hide();
        platform::ShowPrinterDialog();
        platform::Printer& printer = platform::ThePrinter();
        printer.SetDocName(session::PrintJobName(session::kTxtLongScanPageTitle, LongScanFolderName()));
        printer.SetFontName(QStringLiteral("Terminal"));
        printer.SetFontSize(6);
        // The page width in the window's twips scale: the chart is drawn at
        // the paper's width in screen pixels, then stretched over the page.
        const int w = platform::TwipsToPixelsX(printer.Width());
        // The page chart is drawn at the paper's width in pixels with its height by the page
        // aspect; DoEvents between the steps keeps the program answering.
        const int h = static_cast<int>(std::nearbyint(w * Session.PageAspect));
        platform::PictureSurface page(w, h);
        reports::PrepareChartSurface(page);
        platform::DoEvents();
        Chart.Loaded = LongScanIsTheView();
        reports::DrawLongScan(page, Reports, Pictures(), Chart, Memory);
        platform::DoEvents();
        printer.SetScaleLeft(0);
        printer.SetScaleTop(0);
        printer.SetScaleWidth(w * kPrintStretch);
        printer.SetScaleHeight(h * kPrintStretch);
        printer.PaintPicture(page.Image(), 0, 0, printer.ScaleWidth(), printer.ScaleHeight());
        printer.EndDoc();
    } catch (const platform::Error& e) {
        // An error numbered ErrCancelled or kErrInvalidValue returns quietly. Any other error, or
        // any other std::exception, shows the print-failed message and an error status.
        if (e.number() == platform::ErrCancelled || e.number() == kErrInvalidValue) return;
        session::ShowMessage(session::kMsgPrintFailed, session::MsgOk);
        session::TellStatus(session::kTxtStatusError);
    } catch (const std::exception&) {
        session::ShowMessage(session::kMsgPrintFailed, session::MsgOk);
        session::TellStatus(session::kTxtStatusError);
    }
}
