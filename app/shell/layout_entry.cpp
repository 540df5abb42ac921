/*
 * Keeps the layout in effect as a table of 42 values and moves it to and from layout files.
 * ChooseLayoutFile turns a `which` into a path. WriteLayoutFile and ReadLayoutFile stream the five
 * panel records and then the canvas record in one fixed order. SaveConfiguration and
 * LoadConfiguration wrap them, return quietly on a cancel and report every other error. After a
 * load, or after the default that replaces a failed load, the outline window is moved to the
 * canvas record, because the canvas takes that rectangle when it is arranged. The second part
 * keeps panel states and the rectangles stored for maximise and restore, read from the live
 * picture boxes and canvas form.
 */
#include "app/shell/layout_entry.h"

#include <cmath>
#include <vector>

#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/shell/shell_entry.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/forms/dialogs.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

namespace shell {

namespace {

constexpr int kCanvas = 10;
constexpr int kMsgLayoutUnreadable = 257;
constexpr int kMsgLayoutNotSaved = 259;

// Initialised on the first call, so the table holds the default layout until a load or
// SetCurrentLayout replaces it.
LayoutTable& Current() {
    static LayoutTable layout = DefaultLayout();
    return layout;
}

// The file chosen in the dialog, or a bare name in the config folder.
std::string ChooseLayoutFile(int which, bool save) {
    // -2 names the previous-exit file for both loading and saving; -1 and list indexes are taken
    // only when loading, so a save with them falls through to the dialog.
    if (which == -2) return platform::JoinPath(platform::ConfigFolder(), kPreviousLayoutName);
    if (!save && which == -1) return platform::JoinPath(platform::ConfigFolder(), kDefaultLayoutName);
    if (!save && which >= 0) {
        // The list is read afresh at every call; an index past its end throws ErrInvalidValue,
        // e.g. which = 3 with three files, which LoadConfiguration reports like an unreadable
        // file.
        const std::vector<std::string> list = platform::ListFiles(platform::ConfigFolder(), "*.zrc");
        if (which >= static_cast<int>(list.size()))
            throw platform::Error(platform::ErrInvalidValue, "No layout of that index in the list");
        return platform::JoinPath(platform::ConfigFolder(), list[which]);
    }
    // When loading, -3 is the only value left that reaches the dialog; any other negative value
    // throws.
    if (!save && which != -3) throw platform::Error(platform::ErrInvalidValue, "No layout file named");
    platform::CommonDialog dialog;
    dialog.Filter = kLayoutDialogFilter;
    dialog.InitDir = platform::ConfigFolder();
    dialog.FileName = "";
    if (save)
        dialog.ShowSave();
    else
        dialog.ShowOpen();
    // Pop-ups are cleared after the dialog has returned, before its file name is handed back.
    ClearPopUps(0);
    return dialog.FileName;
}

// Five panel records of seven values each, then the canvas's seven, make the 42 values, in the
// same order ReadLayoutFile reads them; commit() runs only after all of them were written.
void WriteLayoutFile(const std::string& path, const LayoutTable& t) {
    platform::ValueWriter out(path);
    for (int m = 0; m <= 4; ++m) {
        const LayoutRecord& r = t[m];
        out.writeSingle(r.Left);
        out.writeSingle(r.Top);
        out.writeSingle(r.Width);
        out.writeSingle(r.Height);
        out.writeBool(r.Visible);
        out.writeInt(r.HV);
        out.writeInt(r.State);
    }
    const LayoutRecord& c = t[kCanvas];
    out.writeSingle(c.Left);
    out.writeSingle(c.Top);
    out.writeSingle(c.Width);
    out.writeSingle(c.Height);
    // The canvas is always written as visible; the reader discards this value and sets Visible to
    // true.
    out.writeBool(true);
    out.writeInt(c.HV);
    out.writeInt(1);  // a maximised canvas is written with its rectangle and the normal state
    out.commit();
}

}  // namespace

namespace {
// The negated comparisons also reject NaN widths and heights, because every comparison with NaN is
// false; zero sizes pass.
void CheckGeometry(const LayoutRecord& r) {
    if (!std::isfinite(r.Left) || !std::isfinite(r.Top) || !(r.Width >= 0) || !(r.Height >= 0))
        throw platform::Error(platform::ErrInvalidValue, "Layout geometry out of range");
}
}  // namespace

// Starts from DefaultLayout(), so records 5..9 keep their default values; any error from the value
// reader propagates and the partly filled table is dropped.
LayoutTable ReadLayoutFile(const std::string& path) {
    platform::ValueReader in(path);
    LayoutTable t = DefaultLayout();
    for (int m = 0; m <= 4; ++m) {
        LayoutRecord& r = t[m];
        r.Left = in.readSingle();
        r.Top = in.readSingle();
        r.Width = in.readSingle();
        r.Height = in.readSingle();
        r.Visible = in.readBool();
        const int hv = in.readInt16();
        const int state = in.readInt16();
        // An out-of-range option or state takes its default.
        r.HV = (hv == 1 || hv == 2) ? hv : 1;
        // e.g. an H/V option of 0 or 3 becomes 1, and a panel state of -1 or 7 becomes 1 (normal).
        r.State = (state >= 0 && state <= 3) ? state : 1;
        // A panel with bad geometry fails the whole read, not only its own record.
        CheckGeometry(r);
    }
    LayoutRecord& c = t[kCanvas];
    c.Left = in.readSingle();
    c.Top = in.readSingle();
    c.Width = in.readSingle();
    c.Height = in.readSingle();
    in.readBool();  // visibility at the time of writing; the canvas always shows
    const int hv = in.readInt16();
    const int state = in.readInt16();
    c.HV = (hv == 1 || hv == 2) ? hv : 1;
    // The canvas accepts only 0..2, so a stored 3 (closed) becomes 1.
    c.State = (state >= 0 && state <= 2) ? state : 1;
    c.Visible = true;
    CheckGeometry(c);
    return t;
}

// Each record is {Left, Top, Width, Height, Visible, HV, State}, with the rectangles in twips; the
// default canvas sits at the screen's top-left corner.
LayoutTable DefaultLayout() {
    LayoutTable t{};
    t[0] = {150, 600, 5100, 2250, true, 1, 1};
    t[1] = {150, 3000, 5100, 5850, true, 1, 1};
    t[2] = {5400, 600, 9450, 4050, true, 1, 1};
    t[3] = {5400, 4800, 9450, 4050, true, 1, 1};
    t[4] = {5700, 900, 4500, 6600, true, 1, 1};
    t[kCanvas] = {0, 0, 15360, 11070, true, 1, 1};
    return t;
}

const LayoutTable& CurrentLayout() { return Current(); }
// Replaces the table as a whole and moves no window, so a caller that needs the canvas placed
// moves the outline window itself.
void SetCurrentLayout(const LayoutTable& layout) { Current() = layout; }

}  // namespace shell

void SaveConfiguration(int which) {
    try {
        shell::WriteLayoutFile(shell::ChooseLayoutFile(which, true), shell::CurrentLayout());
    } catch (const platform::Error& e) {
        // Callers treat an error numbered ErrCancelled as a cancel; on any other error the layout
        // in effect is left unchanged.
        if (e.number() == platform::ErrCancelled) return;
        ShowMessage(shell::kMsgLayoutNotSaved, session::MsgOk);
        SetStatusText(Txt(session::kTxtStatusError));
    }
}

namespace {
// The canvas goes where the outline window stands when it is next arranged.
void PutOutlineAtCanvasRecord();
}  // namespace

void LoadConfiguration(int which, bool /*redraw*/) {
    try {
        shell::SetCurrentLayout(shell::ReadLayoutFile(shell::ChooseLayoutFile(which, false)));
    } catch (const platform::Error& e) {
        // A cancelled dialog keeps the layout in effect.
        if (e.number() == platform::ErrCancelled) return;
        ShowMessage(shell::kMsgLayoutUnreadable, session::MsgOk);
        SetStatusText(Txt(session::kTxtStatusError));
        // This runs only for failures other than a cancel; the outline move below then follows the
        // default canvas as well.
        shell::SetCurrentLayout(shell::DefaultLayout());
    }
    // Reached after a successful load or after the fallback to the default, never after a cancel,
    // which returned above.
    PutOutlineAtCanvasRecord();
}

// ---- panel and canvas states, until the panel manager keeps them ----------

#include "app/shell/frm_canvas.h"
#include "app/shell/frm_frame.h"
#include "app/shell/frm_main.h"
#include "platform/forms/toolkit.h"

namespace {
// State starts at normal (1) for panels 0..4 and the canvas, and at 0 for the unused 5..9; Kept
// marks which Stored records hold a rectangle.
struct KeptLayout {
    std::array<int, 11> State{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1};
    std::array<shell::LayoutRecord, 11> Stored{};
    std::array<bool, 11> Kept{};
};
KeptLayout& Kept() {
    static KeptLayout kept;
    return kept;
}
bool IsLayoutIndex(int m) { return (m >= 0 && m <= 4) || m == 10; }
}  // namespace

namespace shell {

int ModuleState(int m) { return IsLayoutIndex(m) ? Kept().State[static_cast<std::size_t>(m)] : 0; }

void SetModuleState(int m, int state) {
    if (!IsLayoutIndex(m)) return;
    Kept().State[static_cast<std::size_t>(m)] = state;
    Kept().Stored[static_cast<std::size_t>(m)].State = state;
}

// Reads the layout in effect, not the live panel; it is false for the canvas and for any index
// outside 0..4.
bool ModuleVisible(int m) { return m >= 0 && m <= 4 && CurrentLayout()[static_cast<std::size_t>(m)].Visible; }

}  // namespace shell

// Reads the live window: the canvas form for 10, the main window's picture box for a panel. The
// values narrow to float, and the stored record's visibility and state are left as they were.
void StoreModuleLayout(int m) {
    if (!IsLayoutIndex(m)) return;
    shell::LayoutRecord& r = Kept().Stored[static_cast<std::size_t>(m)];
    if (m == 10) {
        FrmCanvas& c = frmCanvas();
        r.Left = static_cast<float>(c.Left());
        r.Top = static_cast<float>(c.Top());
        r.Width = static_cast<float>(c.Width());
        r.Height = static_cast<float>(c.Height());
    } else {
        platform::PictureBox& p = frmMain().picModule(m);
        r.Left = static_cast<float>(p.Left());
        r.Top = static_cast<float>(p.Top());
        r.Width = static_cast<float>(p.Width());
        r.Height = static_cast<float>(p.Height());
    }
    Kept().Kept[static_cast<std::size_t>(m)] = true;
}

// Only the flags are cleared; Stored keeps its rectangles, but RestoreModuleLayout ignores them
// until they are stored again.
void ClearStoredLayouts() { Kept().Kept.fill(false); }

// Leaves the state fields untouched; callers set the state afterwards.
void RestoreModuleLayout(int m) {
    if (!IsLayoutIndex(m)) return;
    const bool kept = Kept().Kept[static_cast<std::size_t>(m)];
    const shell::LayoutRecord& r = Kept().Stored[static_cast<std::size_t>(m)];
    if (m == 10) {
        // With nothing kept, the outline goes 1/6 in from the screen's left and top at 2/3 of its
        // size, e.g. a 28800 x 16200 screen gives 4800, 2700, 19200 x 10800. ArrangeCanvas then
        // lets the canvas take that rectangle.
        const double sw = platform::ScreenWidthTwips(), sh = platform::ScreenHeightTwips();
        if (kept)
            frmFrame().Move(r.Left, r.Top, r.Width, r.Height);
        else
            frmFrame().Move(sw / 6, sh / 6, sw * 2 / 3, sh * 2 / 3);
        ArrangeCanvas();
        return;
    }
    // A panel with nothing kept takes half the main window's scale size, centred, with its left
    // and top at a quarter.
    FrmMain& f = frmMain();
    if (kept)
        f.picModule(m).Move(r.Left, r.Top, r.Width, r.Height);
    else
        f.picModule(m).Move(f.ScaleWidth() / 4, f.ScaleHeight() / 4, f.ScaleWidth() / 2, f.ScaleHeight() / 2);
    // The panel's frame is laid out again for the new size, and ZOrder(0) brings the panel to the
    // front.
    f.LayoutModuleFrame(m);
    f.picModule(m).ZOrder(0);
}

namespace {
void PutOutlineAtCanvasRecord() {
    const shell::LayoutRecord& r = shell::CurrentLayout()[10];
    frmFrame().Move(r.Left, r.Top, r.Width, r.Height);
}
}  // namespace
