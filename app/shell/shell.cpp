/*
 * Runs the status line. It keeps the text together with how it was made (plain text, a language
 * text number plus the rest, or a project sentence), so a language change can rebuild it. The text
 * is printed with a shadow on the canvas top bar. The file also reports the main window's
 * rectangle and its on-screen view, both only while the window is loaded and visible.
 */
#include "app/shell/shell.h"

#include <QCoreApplication>
#include <QString>

#include "app/shell/frm_canvas.h"
#include "app/shell/frm_main.h"
#include "app/session/language_pack.h"
#include "app/session/sentences.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace shell {

namespace {

// The setters fill at most one of textNumber and sentence; a plain text has neither.
struct StatusLine {
    std::string text;
    int textNumber = 0;  // the language text it begins with; 0 for a text of its own
    std::string rest;
    std::optional<session::Sentence> sentence;  // or the project's sentence it is
};

StatusLine& Status() {
    static StatusLine line;
    return line;
}

// The white copy is printed one pixel left of the dark copy, giving a highlight on the left edge.
// x right-aligns the text 150 twips from the bar's edge, and y puts it at the bottom. For example,
// ScaleWidth 6000 and text width 1200 give x 4650.
void PrintStatusText(const std::string& text) {
    // The canvas exists once the start-up has arranged it; before that the
    // text is only kept, and the arrangement prints it.
    if (frmCanvasSlot().Loaded()) {
        platform::PictureBox& bar = frmCanvas().picTopBarCanvas;
        const QString t = QString::fromStdString(text);
        bar.Cls();
        const double x = bar.ScaleWidth() - bar.TextWidth(t) - 150;
        const double y = bar.ScaleHeight() - bar.TextHeight(t);
        bar.SetCurrentX(x - platform::PixelsToTwipsX(1));
        bar.SetCurrentY(y);
        bar.SetForeColor(0xFFFFFF);
        bar.Print(t);
        bar.SetCurrentX(x);
        bar.SetCurrentY(y);
        bar.SetForeColor(0x404040);
        bar.Print(t);
    }
}

}  // namespace

void SetStatusText(const std::string& text) {
    StatusLine& s = Status();
    // Printing the shown text again keeps what it is made of.
    if (text != s.text) s = StatusLine{text, 0, {}, std::nullopt};
    PrintStatusText(text);
    // With no application object, as in tests, no events are processed.
    if (QCoreApplication::instance()) platform::DoEvents();
}

void SetStatusText(int textNumber, const std::string& rest) {
    const std::string text = session::Txt(textNumber) + rest;
    Status() = StatusLine{text, textNumber, rest, std::nullopt};
    PrintStatusText(text);
    if (QCoreApplication::instance()) platform::DoEvents();
}

const std::string& LastStatusText() { return Status().text; }

// The sentence takes precedence over the text number. Plain text is neither rebuilt nor printed
// again.
void ShowStatusTextInCurrentLanguage() {
    StatusLine& s = Status();
    if (s.sentence) {
        s.text = session::SentenceText(*s.sentence);
    } else if (s.textNumber != 0) {
        s.text = session::Txt(s.textNumber) + s.rest;
    } else {
        return;
    }
    PrintStatusText(s.text);
}

void ResetStatusText() { Status() = StatusLine(); }

void SetStatusText(session::Sentence sentence) {
    const std::string text = session::SentenceText(sentence);
    Status() = StatusLine{text, 0, {}, sentence};
    PrintStatusText(text);
    if (QCoreApplication::instance()) platform::DoEvents();
}

std::optional<session::WindowRectTwips> VisibleMainWindowRect() {
    if (!frmMainSlot().Loaded()) return std::nullopt;
    FrmMain& f = frmMain();
    if (!f.Visible()) return std::nullopt;
    return session::WindowRectTwips{f.Left(), f.Top(), f.Width(), f.Height()};
}

namespace {
constexpr int kInputTracePanel = 0;  // the module panel of the input traces
session::ScreenRectPx ScreenRect(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }
session::ScreenRectPx ScreenRectOf(const QWidget& w) { return ScreenRect({w.mapToGlobal(QPoint(0, 0)), w.size()}); }
}  // namespace

// Rectangles are in screen pixels. The frame includes the window border, and the traces rectangle
// is empty while that panel is hidden.
std::optional<session::MainWindowView> VisibleMainWindowView() {
    if (!frmMainSlot().Loaded()) return std::nullopt;
    FrmMain& f = frmMain();
    if (!f.Visible()) return std::nullopt;
    const QWidget& traces = f.picModule(kInputTracePanel);
    return session::MainWindowView{ScreenRect(f.frameGeometry()), ScreenRectOf(f.picTopBarMain),
                                   traces.isVisible() ? ScreenRectOf(traces) : session::ScreenRectPx{}};
}

}  // namespace shell
