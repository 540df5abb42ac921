/*
 * Builds and drives the borderless help window, plus the shell functions that open, place and
 * close it. The shell functions write the page address and rectangle into the shared Help record,
 * unload any old window and show a new one. Form_Load then navigates to Help.HelpUrl and takes its
 * rectangle from Help. Dragging the top bar or a sizer changes the window, and the new rectangle
 * is written back to Help, so reopening the same base page keeps it. Help.LastHelpBase decides
 * whether PlaceHelpWindow resets size and position before a page is shown.
 */
#include "app/shell/help_viewer.h"

#include <QPainter>

#include <algorithm>

#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace {

using platform::PixelsToTwipsX;
using platform::PixelsToTwipsY;

// Rounds with platform::RoundHalfEven, then converts to 32 bits, so Help's rectangle holds whole
// twips.
std::int32_t WholeTwips(double v) { return static_cast<std::int32_t>(platform::RoundHalfEven(v)); }

// Both paths go through platform::NativePath before comparing, so pages built with different
// separators still match.
bool SamePage(const std::string& a, const std::string& b) { return platform::NativePath(a) == platform::NativePath(b); }

// The close mark: a light cross on the window's colour.
QImage CloseGlyph() {
    // 16 by 16 pixels, the same size as the imClose box set in the constructor; the transparent
    // fill lets the bar's colour show around the cross.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xE0, 0xE0, 0xE0), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    return img;
}

// A sizer's face: grip dots across the picture.
void PaintGrip(platform::PictureBox& sizer) {
    sizer.SetBackColor(FrmHelp::kBackColour);
    sizer.Cls();
    // Dots sit every 3 pixels with a 1-pixel border, e.g. the 48x7 bottom sizer gets x = 1, 4,
    // ..., 46 and y = 1, 4: 16 by 2 dots.
    const int w = sizer.widthPx(), h = sizer.heightPx();
    for (int y = 1; y < h - 1; y += 3)
        for (int x = 1; x < w - 1; x += 3) {
            sizer.PSet(PixelsToTwipsX(x), PixelsToTwipsY(y), 0xC8B4B4);
        }
}

}  // namespace

namespace shell {
// Both pages are built from ProgramFolder with backslashes; SamePage compares them only after
// NativePath.
std::string UserGuidePage() { return platform::ProgramFolder() + "\\UserGuide\\index.htm"; }
std::string SessionRefPage() { return platform::ProgramFolder() + "\\SessionRef\\index.htm"; }
}  // namespace shell

// The default 760x480-pixel size here is replaced in Form_Load by the rectangle stored in Help.
FrmHelp::FrmHelp() {
    SetShowInTaskbar(false);
    // Closing the window by any route runs imClose_Click, so the Help flags are reset just as with
    // the close mark.
    SetCloseRule([this] { imClose_Click(); });
    SetBackColor(kBackColour);
    Move(0, 0, PixelsToTwipsX(760), PixelsToTwipsY(480));

    picTopBar.SetBackColor(kBackColour);
    picTopBar.SetForeColor(kTitleColour);
    picTopBar.SetFont(platform::MakeFont(QStringLiteral("Arial"), 12, true));
    picTopBar.SetAutoRedraw(true);
    // The bar starts at the constructor's width; Form_Resize keeps it spanning the window after
    // each resize.
    picTopBar.Move(0, 0, Width(), PixelsToTwipsY(26));
    picTopBar.MouseMove = [this](int b, int, double x, double y) { picTopBar_MouseMove(b, x, y); };

    imClose.SetPicture(CloseGlyph());
    // 18 pixels in from the right leaves a 2-pixel margin for the 16-pixel mark, the same margin
    // Form_Resize keeps.
    imClose.Move(Width() - PixelsToTwipsX(18), PixelsToTwipsY(5), PixelsToTwipsX(16), PixelsToTwipsY(16));
    imClose.MouseMove = [this](int, int, double, double) { imClose_MouseMove(); };
    imClose.Click = [this] { imClose_Click(); };

    // Only the sizers' sizes matter here; Form_Resize sets their positions against the window
    // edges.
    picBSizer.Move(0, 0, PixelsToTwipsX(48), PixelsToTwipsY(7));
    picBSizer.SetMousePointer(platform::PointerSizeNS);
    picBSizer.MouseMove = [this](int b, int, double, double y) { picBSizer_MouseMove(b, y); };
    // A drag hides the browser on each move; releasing the sizer shows it again and fits it to the
    // new size.
    picBSizer.MouseUp = [this](int, int, double, double) { LayoutBrowser(); };
    picRSizer.Move(0, 0, PixelsToTwipsX(7), PixelsToTwipsY(48));
    picRSizer.SetMousePointer(platform::PointerSizeWE);
    picRSizer.MouseMove = [this](int b, int, double x, double) { picRSizer_MouseMove(b, x); };
    picRSizer.MouseUp = [this](int, int, double, double) { LayoutBrowser(); };
    picESizer.Move(0, 0, PixelsToTwipsX(10), PixelsToTwipsY(10));
    picESizer.SetMousePointer(platform::PointerSizeNWSE);
    picESizer.MouseMove = [this](int b, int, double x, double y) { picESizer_MouseMove(b, x, y); };
    picESizer.MouseUp = [this](int, int, double, double) { LayoutBrowser(); };
    for (platform::PictureBox* s : {&picBSizer, &picRSizer, &picESizer}) PaintGrip(*s);

    // Roots the viewer at the program folder, where both base pages lie.
    wbUserGuide.SetHelpRoot(platform::ProgramFolder());
}

// Reads the page and the rectangle from Help, so the caller must set Help.HelpUrl and the Help
// rectangle before Show.
void FrmHelp::Form_Load() {
    SetTopMost(true);
    wbUserGuide.Navigate(Help.HelpUrl);
    Move(Help.HelpLeft, Help.HelpTop, Help.HelpWidth, Help.HelpHeight);
    LayoutBrowser();
}

// Also undoes the hiding done by the sizer drags.
void FrmHelp::LayoutBrowser() {
    wbUserGuide.SetVisible(true);
    // The browser leaves a 2-pixel gap under the top bar and 12-pixel margins left, right and
    // below. For example, a 760x480-pixel window with the 26-pixel bar gets a browser 736 by 440
    // pixels, clamped at zero for tiny windows.
    const double top = picTopBar.Height() + PixelsToTwipsY(2);
    wbUserGuide.Move(PixelsToTwipsX(12), top, std::max(0.0, Width() - PixelsToTwipsX(24)),
                     std::max(0.0, Height() - picTopBar.Height() - PixelsToTwipsY(2) - PixelsToTwipsY(12)));
}

// Bottom sizer centred on the bottom edge, right sizer centred in the height below the top bar,
// corner sizer in the bottom-right corner, each 1 pixel from its edge.
void FrmHelp::Form_Resize() {
    const double w = Width(), h = Height();
    picTopBar.SetWidth(w);
    imClose.SetLeft(w - imClose.Width() - PixelsToTwipsX(2));
    picBSizer.Move((w - picBSizer.Width()) / 2, h - picBSizer.Height() - PixelsToTwipsY(1));
    picRSizer.Move(w - picRSizer.Width() - PixelsToTwipsX(1), (h - picRSizer.Height() + picTopBar.Height()) / 2);
    picESizer.Move(w - picESizer.Width() - PixelsToTwipsX(1), h - picESizer.Height() - PixelsToTwipsY(1));
    // Every resize, including those from the sizers, ends up in Help, so a reopened window comes
    // back at this size.
    rememberRect();
}

// Copies the window's rectangle into Help as whole twips.
void FrmHelp::rememberRect() {
    Help.HelpLeft = WholeTwips(Left());
    Help.HelpTop = WholeTwips(Top());
    Help.HelpWidth = WholeTwips(Width());
    Help.HelpHeight = WholeTwips(Height());
}

void FrmHelp::picTopBar_MouseMove(int button, double x, double y) {
    // Button 0 means the pointer moves over the bar with no button down; the position is kept as
    // the grab point.
    if (button == 0) {
        grabX_ = x;
        grabY_ = y;
        picTopBar.SetMousePointer(platform::PointerSizeAll);
        return;
    }
    // Only the left button (1) drags; other buttons are ignored.
    if (button != 1) return;
    // The bar moves with the window, so moving by the pointer's offset from the grab point keeps
    // the grabbed spot under the pointer.
    Move(Left() + x - grabX_, Top() + y - grabY_);
    Help.HelpLeft = WholeTwips(Left());
    Help.HelpTop = WholeTwips(Top());
}

// The grab point is taken on hover in the sizer's own coordinates. The sizer moves with the bottom
// edge, so each move adds only the change since then: height 7200, grab 45, pointer at 105 gives
// 7260.
void FrmHelp::picBSizer_MouseMove(int button, double y) {
    if (button == 0) {
        grabY_ = y;
        return;
    }
    if (button != 1) return;
    wbUserGuide.SetVisible(false);
    const double height = platform::RoundHalfEven(Height() + y - grabY_);
    // A height at or below Shell.MinModuleHeight is dropped, not clamped, so the window stays at
    // its last larger height.
    if (height > Shell.MinModuleHeight) SetHeight(height);
}

void FrmHelp::picRSizer_MouseMove(int button, double x) {
    if (button == 0) {
        grabX_ = x;
        return;
    }
    if (button != 1) return;
    wbUserGuide.SetVisible(false);
    const double width = platform::RoundHalfEven(Width() + x - grabX_);
    if (width > Shell.MinModuleWidth) SetWidth(width);
}

void FrmHelp::picESizer_MouseMove(int button, double x, double y) {
    if (button == 0) {
        grabX_ = x;
        grabY_ = y;
        return;
    }
    if (button != 1) return;
    wbUserGuide.SetVisible(false);
    // Unlike the edge sizers, the corner clamps each dimension to its minimum with std::max rather
    // than refusing the move.
    const double width = std::max<double>(platform::RoundHalfEven(Width() + x - grabX_), Shell.MinModuleWidth);
    const double height = std::max<double>(platform::RoundHalfEven(Height() + y - grabY_), Shell.MinModuleHeight);
    Move(Left(), Top(), width, height);
}

// Puts back the default pointer, which picTopBar_MouseMove changed to the size-all one.
void FrmHelp::imClose_MouseMove() { picTopBar.SetMousePointer(platform::PointerDefault); }

// Calls the shell function, not the global counting CloseHelp.
void FrmHelp::imClose_Click() { shell::CloseHelp(); }

void shell::PlaceHelpWindow() {
    // Only the two known base pages reset the size; any other address keeps the size already in
    // Help.
    if (SamePage(Help.HelpUrl, shell::UserGuidePage())) {
        Help.HelpWidth = PixelsToTwipsX(760);
        Help.HelpHeight = PixelsToTwipsY(480);
    } else if (SamePage(Help.HelpUrl, shell::SessionRefPage())) {
        Help.HelpWidth = PixelsToTwipsX(864);
        Help.HelpHeight = PixelsToTwipsY(610);
    }
    // When no main window is visible, only the width and height are taken from the screen.
    session::WindowRectTwips main;
    if (auto shown = shell::VisibleMainWindowRect()) {
        main = *shown;
    } else {
        main.width = platform::ScreenWidthTwips();
        main.height = platform::ScreenHeightTwips();
    }
    // Centres on the main rectangle. At 15 twips per pixel, a main window at (600, 300) sized
    // 28800x16200 and the 11400x7200 user guide give left 600 + 8700 = 9300 and top 300 + 4500 =
    // 4800.
    Help.HelpLeft = WholeTwips(main.left + (main.width - Help.HelpWidth) / 2.0);
    Help.HelpTop = WholeTwips(main.top + (main.height - Help.HelpHeight) / 2.0);
    // Both shown flags are cleared, so the next OpenUserGuide opens the guide instead of closing
    // it.
    Help.UserGuideShown = false;
    Help.SessionRefHelpShown = false;
}

// Help.HelpUrl must be a bare base page here; OpenSessionReference takes the anchor off again
// before calling.
void shell::PrintHelpTitle() {
    const char* title = nullptr;
    if (SamePage(Help.HelpUrl, shell::UserGuidePage()))
        title = "UserGuide";
    else if (SamePage(Help.HelpUrl, shell::SessionRefPage()))
        title = "Session Reference";
    // Nothing is printed for an unknown page or while the window is not loaded.
    if (!title || !frmHelpSlot().Loaded()) return;
    FrmHelp& f = frmHelp();
    // Printed 2 pixels in and 4 down into the auto-redrawn bar, so the title survives repaints.
    f.picTopBar.SetCurrentX(PixelsToTwipsX(2));
    f.picTopBar.SetCurrentY(PixelsToTwipsY(4));
    f.picTopBar.Print(QString::fromLatin1(title));
}

// Resets the user-guide flag and the anchor, then unloads the window.
void shell::CloseHelp() {
    Help.UserGuideShown = false;
    Help.ShownHelpAnchor = "nothing";
    frmHelpSlot().Unload();
}

void shell::OpenUserGuide() {
    // A second menu call while the guide is shown closes it instead.
    if (Help.UserGuideShown) {
        frmHelpSlot().Unload();
        Help.UserGuideShown = false;
        return;
    }
    Help.HelpUrl = shell::UserGuidePage();
    // The window is re-placed only when a different base page was shown last, so a guide that was
    // moved or resized reopens where the user left it.
    if (!SamePage(Help.HelpUrl, Help.LastHelpBase)) shell::PlaceHelpWindow();
    // Unloading first makes Show start with a fresh Form_Load, which navigates to the address set
    // above.
    frmHelpSlot().Unload();
    frmHelp().Show();
    shell::PrintHelpTitle();
    Help.UserGuideShown = true;
    // Recorded only after showing; this is what the next call compares against.
    Help.LastHelpBase = Help.HelpUrl;
    Help.ShownHelpAnchor = "nothing";
}

// LastHelpBase is set before Show, unlike OpenUserGuide, but the comparison with the old base
// happens first.
void shell::OpenSessionReference(const std::string& anchor) {
    Help.ShownHelpAnchor = anchor;
    Help.HelpUrl = shell::SessionRefPage();
    if (!SamePage(Help.HelpUrl, Help.LastHelpBase)) shell::PlaceHelpWindow();
    Help.LastHelpBase = Help.HelpUrl;
    frmHelpSlot().Unload();
    // The anchor is appended only for the duration of Show, so Form_Load navigates to it, e.g.
    // ".../SessionRef/index.htm#intro".
    Help.HelpUrl += anchor;
    frmHelp().Show();
    // Back to the bare base page, so PrintHelpTitle and later SamePage checks recognise it.
    Help.HelpUrl = shell::SessionRefPage();
    shell::PrintHelpTitle();
    Help.SessionRefHelpShown = true;
}
