/*
 * The View drop-down window. Its constructor builds the item labels, tick images, H/V sprite
 * buttons, browser button and preview box, and draws its own artwork. Hover and press handlers
 * recolour the items and switch sprite tiles. Clicks toggle panels, grid snapping and the layout
 * lock through shell calls. Opening the browser grows the window from kClosedHeight to
 * kOpenHeight. A drag in the preview box then steps the 1-based CurrentEntry through the
 * configuration list, wrapping at both ends, and draws that layout in miniature; BrowserState,
 * CurrentEntry and the drag anchors are shared by the toggle, drag and set handlers.
 */
#include "app/shell/frm_view_menu.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "app/session/message_box.h"
#include "app/session/text_numbers.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/layout.h"
#include "app/shell/shell.h"
#include "app/shell/module_manager.h"
#include "app/shell/replay.h"
#include "app/shell/state.h"
#include "platform/forms/caption_fit.h"
#include "platform/forms/sprite.h"
#include "platform/forms/pointer_leave.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

// Indexed like labM, 0..6: items 0..3 are the panels, 4 the grid, 5 the lock and 6 the browser
// toggle.
const char* const kItemCaptions[7] = {"input", "spectrum", "geom. coherence", "history",
                                      "align to grid", "lock config.", "set config."};
const char* const kPanelShortNames[4] = {"INP.", "SPEC.", "G.C.", "HIS."};
// In twips. Item i sits at kItemTop + kItemStep * i, so item 6 is at 150 + 480 * 6 = 3030, just
// inside kClosedHeight 3900.
constexpr double kItemTop = 150, kItemStep = 480, kItemLeft = 480;
constexpr double kMenuWidth = 3600;
constexpr double kItemPoints = 12;
// Kept free between an item and what follows it, in pixels.
constexpr int kItemGapPx = 4;
// The box starts below kClosedHeight, so it shows only once the window is grown to kOpenHeight.
// Its labels at 4050 + 1050 + 90 = 5190 still fit inside 5550.
constexpr double kPreviewTop = 4050, kPreviewHeight = 1050;

// Colours here are held as 0xBBGGRR. For example, 0x8468AB gives red 0xAB, green 0x68 and blue
// 0x84.
QColor Bgr(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// ---- artwork, drawn here so that nothing is taken from elsewhere ----

QImage MakeCell(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// A 16 by 16 green check on a transparent ground, so it lies over the white menu. It is shared
// with the other menus through MenuTickImage.
QImage TickImage() {
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x20, 0x80, 0x30), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(3, 8.5);
    path.lineTo(6.5, 12);
    path.lineTo(13, 4);
    p.drawPath(path);
    return img;
}

// Landscape and portrait rectangles, one stressed per cell; cells 3 and 4
// darker for the hover.
QImage HVStrip() {
    // The four 24 by 20 cells are stacked into one strip. Tile numbers 1 and 2 are the ModuleHV
    // values, and adding 2 gives the darker hover faces.
    std::vector<QImage> cells;
    for (int c = 1; c <= 4; ++c) {
        QImage img = MakeCell(24, 20);
        QPainter p(&img);
        const bool dark = c > 2, portrait = c % 2 == 0;
        const QColor strong = dark ? QColor(0x30, 0x30, 0x50) : QColor(0x60, 0x60, 0x80);
        const QColor faint = QColor(0xD0, 0xD0, 0xD8);
        const QRect land(3, 5, 18, 10), port(7, 1, 10, 18);
        p.setPen(QPen(portrait ? strong : faint, 1));
        p.setBrush(Qt::NoBrush);
        // The faint rectangle is drawn first so the stressed one lies over it where they cross.
        p.drawRect(portrait ? land : port);
        p.setPen(QPen(portrait ? faint : strong, 2));
        p.drawRect(portrait ? port : land);
        cells.push_back(img);
    }
    return platform::MakePictureStrip(cells);
}

// Down arrows (cells 1, 2) and up arrows (3, 4), the even cells darker.
QImage OpenSubStrip() {
    // PaintBrowserButton picks tile BrowserState + hover. Closed (1) shows down arrows and open
    // (3) shows up arrows, with the darker cell under the pointer.
    std::vector<QImage> cells;
    for (int c = 1; c <= 4; ++c) {
        QImage img = MakeCell(20, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(c % 2 == 0 ? QColor(0x40, 0x40, 0x60) : QColor(0xA0, 0xA0, 0xB0));
        QPolygonF tri;
        if (c <= 2)
            tri << QPointF(4, 7) << QPointF(16, 7) << QPointF(10, 14);
        else
            tri << QPointF(4, 13) << QPointF(16, 13) << QPointF(10, 6);
        p.drawPolygon(tri);
        cells.push_back(img);
    }
    return platform::MakePictureStrip(cells);
}

// A rounded button with a check arrow; cell 2 is the hover face.
QImage SetStrip() {
    std::vector<QImage> cells;
    for (int c = 1; c <= 2; ++c) {
        QImage img = MakeCell(40, 20);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x84, 0x68, 0xAB), 1));
        p.setBrush(c == 2 ? QColor(0xE4, 0xDC, 0xF0) : QColor(0xF6, 0xF4, 0xFA));
        p.drawRoundedRect(QRectF(0.5, 0.5, 39, 19), 5, 5);
        p.setPen(QPen(QColor(0x50, 0x30, 0x80), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF() << QPointF(14, 10) << QPointF(18, 14) << QPointF(26, 6));
        cells.push_back(img);
    }
    return platform::MakePictureStrip(cells);
}

// Four rows of eight pixels, row d the short name of panel d.
QImage PanelNameStrip() {
    // Each row is eight pixels high. DrawConfigPreview cuts out row d as the title band of panel
    // d's miniature.
    QImage img(80, 32, QImage::Format_RGB32);
    img.fill(Bgr(0xD4D4A3));
    QPainter p(&img);
    QFont f = platform::MakeFont("Arial", 5, true);
    f.setPixelSize(7);
    p.setFont(f);
    p.setPen(QColor(0x15, 0x77, 0x77));
    for (int d = 0; d < 4; ++d) p.drawText(QRect(1, 8 * d, 79, 8), Qt::AlignLeft | Qt::AlignVCenter, kPanelShortNames[d]);
    return img;
}

// Miniature minimise, maximise and close buttons of the canvas.
QImage MiniControls() {
    QImage img(15, 5, QImage::Format_RGB32);
    img.fill(Bgr(0x8468AB));
    QPainter p(&img);
    p.setPen(Qt::white);
    p.drawLine(1, 3, 3, 3);
    p.drawRect(6, 1, 2, 2);
    p.drawLine(11, 1, 13, 3);
    p.drawLine(11, 3, 13, 1);
    return img;
}

void StyleItem(platform::Label& l) {
    l.SetFont(platform::MakeFont("Arial", kItemPoints, true));
    l.SetBackStyle(0);
    l.SetForeColor(FrmViewMenu::kItemIdle);
    l.SetAutoSize(true);
}

}  // namespace

// imCk starts at index 4, so its members share the item numbers 4 and 5 that labM_Click and
// Form_Load use.
FrmViewMenu::FrmViewMenu() : labM(this, 0, 7), imOK(this, 0, 4), imCk(this, 4, 2), picHV(this, 0, 4) {
    SetShowInTaskbar(false);
    // Closing this window closes every pop-up.
    SetCloseRule([] { shell::ClearPopUps(session::kCloseAll); });
    SetBackColor(0xFFFFFF);
    // The window starts closed, with the browser and preview below its lower edge.
    Move(0, 0, kMenuWidth, kClosedHeight);
    const QImage tick = TickImage();
    labM.Wire([this](int i, platform::Label& l) {
        StyleItem(l);
        l.SetCaption(QString::fromLatin1(kItemCaptions[i]));
        l.Move(kItemLeft, kItemTop + kItemStep * i);
        l.MouseMove = [this, i](int, int, double, double) { labM_MouseMove(i); };
        l.MouseDown = [this, i](int, int, double, double) { labM_MouseDown(i); };
        l.Click = [this, i] { labM_Click(i); };
        // "set config." is lit again while the pointer is on the browser's
        // button beside it.
        platform::OnPointerLeave(l.widget(), [&l] { l.SetForeColor(kItemIdle); });
    });
    // The tick is captured by value, so each image gets the same picture. The 45-twip offset
    // lowers it to the caption's middle.
    auto placeTick = [tick](int i, platform::Image& im) {
        im.SetPicture(tick);
        im.Move(150, kItemTop + kItemStep * i + 45);
        im.SetVisible(false);
    };
    imOK.Wire(placeTick);
    imCk.Wire(placeTick);
    picHVSrc.SetPicture(HVStrip());
    // The source strip only supplies tiles and is never shown.
    picHVSrc.Move(0, 0, platform::PixelsToTwipsX(24), platform::PixelsToTwipsY(80));
    picHVSrc.SetVisible(false);
    picHV.Wire([this](int i, platform::PictureBox& b) {
        b.Move(kMenuWidth - 600, kItemTop + kItemStep * i + 15, platform::PixelsToTwipsX(24),
               platform::PixelsToTwipsY(20));
        b.MouseMove = [this, i](int, int, double, double) { picHV_MouseMove(i); };
        b.MouseDown = [this, i](int, int, double, double) { picHV_MouseDown(i); };
        // The H/V switch itself happens on the press; the click only shows the not-available
        // message.
        b.Click = [] { session::ShowMessage(session::kMsgNotAvailable, session::MsgOk); };
    });
    picOpenSubSrc.SetPicture(OpenSubStrip());
    picOpenSubSrc.Move(0, 0, platform::PixelsToTwipsX(20), platform::PixelsToTwipsY(80));
    picOpenSubSrc.SetVisible(false);
    picOpenSub.Move(kMenuWidth - 570, kItemTop + kItemStep * 6 + 15, platform::PixelsToTwipsX(20),
                    platform::PixelsToTwipsY(20));
    // While the pointer is on the browser button, item 6's caption is lit as if the pointer were
    // on it.
    picOpenSub.MouseMove = [this](int, int, double, double) {
        PaintBrowserButton(true);
        labM(6).SetForeColor(0x000000);
    };
    picOpenSub.MouseDown = [this](int, int, double, double) {
        PaintBrowserButton(false);
        labM(6).SetForeColor(kItemIdle);
    };
    // The browser toggles on release, after MouseDown has restored the idle faces.
    picOpenSub.MouseUp = [this](int, int, double, double) { ToggleConfigBrowser(); };

    picConfig.Move(150, kPreviewTop, kMenuWidth - 300, kPreviewHeight);
    picConfig.SetBackColor(0xF4F4F4);
    picConfig.SetAutoRedraw(true);
    // The sizing pointer signals the horizontal drag that steps through the list.
    picConfig.SetMousePointer(platform::PointerSizeWE);
    picConfig.MouseMove = [this](int button, int, double x, double) { picConfig_MouseMove(button, x); };
    picConfig.DblClick = [this] { SetLayout(); };
    shConfig.SetBorderColor(0xA0A0A0);
    // The border shape lies 15 twips outside the box on each side. DrawConfigPreview keeps this
    // margin when it resizes the box.
    shConfig.Move(picConfig.Left() - 15, picConfig.Top() - 15, picConfig.Width() + 30, picConfig.Height() + 30);
    picTxtSrc.SetPicture(PanelNameStrip());
    picTxtSrc.Move(0, 0, platform::PixelsToTwipsX(80), platform::PixelsToTwipsY(32));
    picTxtSrc.SetVisible(false);
    imMiniCtrl.SetPicture(MiniControls());
    imMiniCtrl.SetVisible(false);  // shown with the first preview
    for (platform::Label* l : {&labConfig, &labConfigCnt}) {
        l->SetFont(platform::MakeFont("Arial", 9, true));
        l->SetBackStyle(0);
        l->SetForeColor(0x404040);
    }
    labConfig.SetAlignment(platform::AlignCenter);
    labConfig.Move(150, kPreviewTop + kPreviewHeight + 90, kMenuWidth - 300, 300);
    labConfigCnt.Move(150, kPreviewTop + kPreviewHeight + 90, 600, 300);
    picSetSrc.SetPicture(SetStrip());
    // The source is 40 by 40 pixels: two 40 by 20 faces, tile 1 idle and tile 2 hover.
    picSetSrc.Move(0, 0, 40 * platform::TwipsPerPixelX(), 40 * platform::TwipsPerPixelY());
    picSetSrc.SetVisible(false);
    // Right-aligned 150 twips in from the edge, on the same row as the entry labels.
    picConfigSet.Move(kMenuWidth - 150 - 40 * platform::TwipsPerPixelX(), kPreviewTop + kPreviewHeight + 90,
                      40 * platform::TwipsPerPixelX(), 20 * platform::TwipsPerPixelY());
    picConfigSet.MouseMove = [this](int, int, double, double) { platform::PaintSpriteTile(picConfigSet, picSetSrc, 2); };
    picConfigSet.MouseDown = [this](int, int, double, double) { SetLayout(); };
}

void FrmViewMenu::Form_Load() {
    // With an alpha of 205 the menu is slightly see-through.
    SetAlpha(205);
    PaintHVButtons();
    // The browser always starts closed, and so does the window height set below.
    BrowserState = 1;
    PaintBrowserButton(false);
    platform::PaintSpriteTile(picConfigSet, picSetSrc, 1);
    SetHeight(kClosedHeight);
    // The list is refreshed before any browsing. CurrentEntry is 1-based, so 1 is the first entry.
    shell::Panels().RefreshConfigurationList();
    CurrentEntry = 1;
    imCk(4).SetVisible(Shell.AlignToGrid);
    imCk(5).SetVisible(Shell.LockConfig);
}

void FrmViewMenu::Form_Activate() { PaintHVButtons(); }

// A move over the bare background undoes every hover face the item and button handlers set.
void FrmViewMenu::Form_MouseMove(int, int, double, double) {
    ResetItemColors();
    PaintHVButtons();
    PaintBrowserButton(false);
    platform::PaintSpriteTile(picConfigSet, picSetSrc, 1);
}

void FrmViewMenu::ResetItemColors() {
    labM.ForEach([](int, platform::Label& l) { l.SetForeColor(kItemIdle); });
}

// Items 0..3 stop at their H/V button, item 6 at the browser button, and items 4 and 5 at the
// window's width, each less a 4-pixel gap.
void FrmViewMenu::FitItemCaptions() {
    const double gap = platform::PixelsToTwipsX(kItemGapPx);
    labM.ForEach([this, gap](int i, platform::Label& l) {
        double right = Width();
        if (i <= picHV.UBound()) right = picHV(i).Left();
        if (i == 6) right = picOpenSub.Left();
        platform::FitLabel(l, kItemPoints, right - gap - l.Left());
    });
}

void FrmViewMenu::PaintHVButtons() {
    // Draws each panel's non-hover face, tile 1 or 2 from its stored orientation.
    for (int i = 0; i < 4; ++i) platform::PaintSpriteTile(picHV(i), picHVSrc, Layout.ModuleHV[static_cast<std::size_t>(i)]);
}

void FrmViewMenu::PaintBrowserButton(bool hover) {
    // For example, the open browser (3) under the pointer gets tile 4, an up arrow in the darker
    // cell.
    platform::PaintSpriteTile(picOpenSub, picOpenSubSrc, BrowserState + (hover ? 1 : 0));
}

void FrmViewMenu::labM_MouseMove(int i) {
    PaintHVButtons();
    labM(i).SetForeColor(0x000000);
    if (i == 6) PaintBrowserButton(true);
}

void FrmViewMenu::labM_MouseDown(int i) {
    labM(i).SetForeColor(kItemIdle);
    PaintBrowserButton(false);
}

// For panels, the tick's visibility is the state that is toggled and then passed on to the host.
void FrmViewMenu::labM_Click(int i) {
    shell::PanelHost& host = shell::Panels();
    switch (i) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const bool on = !imOK(i).Visible();
        imOK(i).SetVisible(on);
        host.SetPanelVisible(i, on);
        // Shown where it stood in the stack, it could come back under the
        // panels it was hidden behind, its title bar out of reach.
        if (on) host.BringPanelToFront(i);
        break;
    }
    case 4:
        imCk(4).SetVisible(!imCk(4).Visible());
        Shell.AlignToGrid = imCk(4).Visible();
        // Snapping and relayout happen only when the grid is switched on; switching it off leaves
        // the modules where they are.
        if (Shell.AlignToGrid) {
            shell::SnapModulesToGrid();
            shell::LayoutAllModules(false);
            // The new sizes wiped the panels' pictures and the frequency
            // scale, which no replay tick draws: all are drawn again from
            // state, as they stood.
            shell::RedrawAllModules();
        }
        break;
    case 5:
        imCk(5).SetVisible(!imCk(5).Visible());
        Shell.LockConfig = imCk(5).Visible();
        break;
    case 6: ToggleConfigBrowser(); break;
    default: break;
    }
}

// A panel without its tick keeps its plain H/V face, and a press on it does nothing.
void FrmViewMenu::picHV_MouseMove(int i) {
    ResetItemColors();
    if (imOK(i).Visible()) platform::PaintSpriteTile(picHV(i), picHVSrc, Layout.ModuleHV[static_cast<std::size_t>(i)] + 2);
}

void FrmViewMenu::picHV_MouseDown(int i) {
    if (!imOK(i).Visible()) return;
    int& hv = Layout.ModuleHV[static_cast<std::size_t>(i)];
    // Flips between 1 and 2. The new value is painted with its hover face because the pointer is
    // still on the button.
    hv = hv == 1 ? 2 : 1;
    platform::PaintSpriteTile(picHV(i), picHVSrc, hv + 2);
}

// Opening draws the current entry at once; CurrentEntry is 1-based while the preview takes a
// 0-based index.
void FrmViewMenu::ToggleConfigBrowser() {
    if (BrowserState == 1) {
        BrowserState = 3;
        SetHeight(kOpenHeight);
        DrawConfigPreview(CurrentEntry - 1);
    } else {
        BrowserState = 1;
        SetHeight(kClosedHeight);
    }
}

int FrmViewMenu::ListCount() { return static_cast<int>(shell::Panels().ConfigurationList().size()); }

void FrmViewMenu::picConfig_MouseMove(int button, double x) {
    const int count = ListCount();
    // Nothing to browse: no entry to show, preview or set.
    if (count == 0) return;
    // With no button held, each move re-anchors the drag, so a drag counts from where the press
    // happened.
    if (button == 0) {
        BrowsePressX = std::nearbyint(x);
        EntryAtPress = CurrentEntry;
        ShownEntry = CurrentEntry;
        return;
    }
    if (button != 1) return;
    // One entry for each 18 pixels of drag from the anchor. Example: count 5, EntryAtPress 2,
    // dragged 40 pixels left gives round(-2.22) = -2, so n = 0, which wraps to 5 and re-anchors at
    // x.
    int n = EntryAtPress + static_cast<int>(std::nearbyint((x - BrowsePressX) / platform::PixelsToTwipsX(18)));
    // At a wrap, ShownEntry takes the out-of-range n, so it can never equal the new entry and the
    // preview is always redrawn. The anchor moves so that further drag counts from the wrapped
    // entry.
    if (n <= 0) {
        ShownEntry = n;
        n = count;
        BrowsePressX = x;
        EntryAtPress = n;
    } else if (n > count) {
        ShownEntry = n;
        n = 1;
        BrowsePressX = x;
        EntryAtPress = 1;
    }
    CurrentEntry = n;
    const std::string name = shell::Panels().ConfigurationList()[static_cast<std::size_t>(n - 1)];
    // The last four characters are dropped. A name of four or fewer leaves both captions as they
    // were.
    if (name.size() > 4) {
        labConfig.SetCaption(QString::fromStdString(name.substr(0, name.size() - 4)));
        labConfigCnt.SetCaption(QString::number(n) + ".");
    }
    // The preview is drawn again only when the entry changes, not on every pixel of drag.
    if (n != ShownEntry) DrawConfigPreview(n - 1);
    ShownEntry = n;
}

void FrmViewMenu::SetLayout() {
    // The button's idle face is restored first, even when the list is empty and nothing loads.
    platform::PaintSpriteTile(picConfigSet, picSetSrc, 1);
    if (ListCount() == 0) return;
    // Only a layout that loaded becomes the previous layout.
    if (shell::LoadConfiguration(CurrentEntry - 1, true)) shell::SaveConfiguration(shell::kLayoutPrevious);
}

// Takes a 0-based index. ReadConfigPreview fills Layout.ConfigPreview, which the drawing below
// reads.
void FrmViewMenu::DrawConfigPreview(int index) {
    if (index < 0 || index >= ListCount()) return;
    ++PreviewDrawCount;
    shell::ReadConfigPreview(index);
    picConfig.Cls();
    const double tpx = platform::PixelsToTwipsX(1), tpy = platform::PixelsToTwipsY(1);
    const double screenW = platform::ScreenWidthTwips(), screenH = platform::ScreenHeightTwips();
    if (screenW <= 0 || screenH <= 0) return;
    // The box takes the screen's aspect, centred in the window.
    picConfig.SetWidth((picConfig.Height() - 7 * tpy) * screenW / screenH);
    picConfig.SetLeft((Width() - picConfig.Width()) / 2);
    labConfig.Move(picConfig.Left(), labConfig.Top(), picConfig.Width(), labConfig.Height());
    shConfig.Move(picConfig.Left() - 15, shConfig.Top(), picConfig.Width() + 30, shConfig.Height());
    labConfigCnt.SetLeft(picConfig.Left());
    // Twips of preview per twip of screen; every stored position and size is multiplied by it.
    const double s = picConfig.Width() / screenW;
    const shell::StoredRecord& c = Layout.ConfigPreview[shell::kCanvasIndex];
    // Sums in double: a canvas far right on a wide screen passes 16 bits.
    const double cL = c.Left, cT = c.Top, cW = c.Width, cH = c.Height;
    // A canvas narrower than its own buttons was never read (an unreadable
    // first entry): its box, bar and buttons would only leave marks outside
    // where the panels are drawn.
    const bool canvasDrawn = cW * s >= imMiniCtrl.Width();
    picConfig.SetFillColor(0xFFFFFF);
    picConfig.SetFillStyle(platform::FillSolid);
    if (canvasDrawn) {
        picConfig.Line(cL * s, cT * s, (cL + cW) * s, (cT + cH) * s + 7 * tpy, 0x019375, platform::LineShape::Box);
        picConfig.Line(cL * s + 2 * tpx, cT * s + 5 * tpy, (cL + cW) * s - 2 * tpx, cT * s + 6 * tpy, 0x8468AB,
                       platform::LineShape::FilledBox);
    }
    // The miniature buttons go at the canvas's top right. They are moved even when hidden, so the
    // next shown preview finds them in place.
    imMiniCtrl.Move(picConfig.Left() + (cL + cW) * s - imMiniCtrl.Width(), picConfig.Top() + cT * s + tpx);
    imMiniCtrl.SetVisible(canvasDrawn);
    // Brought in front of the preview box it lies over.
    imMiniCtrl.ZOrder(0);
    picConfig.SetFillColor(0xD4D4A3);
    // Panels are drawn from 3 down to 0, so a lower-numbered panel is drawn over the higher ones.
    for (int d = 3; d >= 0; --d) {
        const shell::StoredRecord& p = Layout.ConfigPreview[static_cast<std::size_t>(d)];
        if (p.Visible) {
            const double x = (cL + p.Left) * s, y = (cT + p.Top) * s + 7 * tpy;
            picConfig.Line(x, y + 5, x + p.Width * s, y + p.Height * s, 0x777715, platform::LineShape::Box);
            const double bandW = p.Width * s - 2 * tpx;
            // A panel narrower than two pixels after scaling gets its box but no name band.
            if (bandW > 0)
                picConfig.PaintPicture(picTxtSrc.Picture(), x + tpx, y + 2 * tpy, std::nullopt, std::nullopt,
                                       platform::PictureSurface::Area{0, 120.0 * d, bandW, 120.0});
        }
        // A maximised panel covers the lower-numbered ones.
        if (p.State == shell::StateMaximised) break;
    }
}

// The same check the View menu's ticks use.
QImage shell::MenuTickImage() { return TickImage(); }

// A value of m outside 0..4 changes no tick.
void shell::SetPanelMenuTick(int m, bool on) {
    if (m >= 0 && m <= 3)
        frmViewMenu().imOK(m).SetVisible(on);
    else if (m == 4)
        shell::SetQuickScanPanelTick(on);
}
