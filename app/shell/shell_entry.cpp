/*
 * Keeps the last status text in a function-local static and prints it on the canvas top bar once
 * the canvas is loaded. It also reports the main window's rectangle while the window is loaded and
 * visible.
 */
#include "app/shell/shell_entry.h"

#include <QCoreApplication>
#include <QString>

#include "app/shell/frm_canvas.h"
#include "app/shell/frm_main.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {
std::string& StatusText() {
    static std::string text;
    return text;
}
}  // namespace

void SetStatusText(const std::string& text) {
    // The canvas exists once the start-up has arranged it; before that the
    // text is only kept, and the arrangement prints it.
    if (frmCanvasSlot().Loaded()) {
        platform::PictureBox& bar = frmCanvas().picTopBarCanvas;
        const QString t = QString::fromStdString(text);
        bar.Cls();
        // The white copy, one pixel (TwipsPerPixelX twips) left of the dark copy, forms the
        // shadow. x right-aligns the text 150 twips from the edge.
        const double x = bar.ScaleWidth() - bar.TextWidth(t) - 150;
        const double y = bar.ScaleHeight() - bar.TextHeight(t);
        bar.SetCurrentX(x - platform::TwipsPerPixelX());
        bar.SetCurrentY(y);
        bar.SetForeColor(0xFFFFFF);
        bar.Print(t);
        bar.SetCurrentX(x);
        bar.SetCurrentY(y);
        bar.SetForeColor(0x404040);
        bar.Print(t);
    }
    // The text is kept even when it is not printed, so LastStatusText answers before the canvas
    // exists.
    StatusText() = text;
    if (QCoreApplication::instance()) platform::DoEvents();
}

const std::string& LastStatusText() { return StatusText(); }

std::optional<WindowRectTwips> VisibleMainWindowRect() {
    if (!frmMainSlot().Loaded()) return std::nullopt;
    FrmMain& f = frmMain();
    if (!f.Visible()) return std::nullopt;
    return WindowRectTwips{f.Left(), f.Top(), f.Width(), f.Height()};
}
