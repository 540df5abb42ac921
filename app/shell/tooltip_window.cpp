/*
 * Wraps a platform::ToolTip, held through a unique_ptr, so the program has one tip window bound to
 * an owner form. Members that need the window check exists() first and otherwise return zero,
 * empty or false, and Forget swaps in a fresh object. MainToolTip hands out a single instance.
 * CreateMainToolTip binds that instance to the main window, sets the auto-pop delay and wrap
 * width, and registers the input-trace and history pictures found through
 * panels::ModuleDisplayBoxes. Their texts come from PanelTipText.
 */
#include "app/shell/tooltip_window.h"

#include <QWidget>

#include <cstring>

#include "app/panels/panels.h"
#include "app/shell/frm_main.h"
#include "platform/forms/tooltip.h"

namespace shell {

clsToolTip::clsToolTip() : tip_(std::make_unique<platform::ToolTip>()) {}
clsToolTip::~clsToolTip() = default;

bool clsToolTip::exists() const { return tip_->Exists(); }

// An existing window is kept, so a later call with another owner changes nothing and still returns
// true.
bool clsToolTip::Create(QWidget* owner) {
    if (exists()) return true;
    if (!owner) return false;
    return tip_->Create(owner);
}

// Without a window no setting took and no tool was added.
void clsToolTip::Forget() {
    // The old object and its window are destroyed when the unique_ptr takes the fresh one.
    if (exists()) tip_ = std::make_unique<platform::ToolTip>();
}

// Checks only that the pointer is non-null.
bool clsToolTip::fIsWindow(QWidget* control) const { return control != nullptr; }

bool clsToolTip::AddTool(QWidget* control, const QString& text) {
    if (!fIsWindow(control) || !exists()) return false;
    return tip_->AddTool(control, text);
}

bool clsToolTip::RemoveTool(QWidget* control) { return exists() && control && tip_->RemoveTool(control); }
bool clsToolTip::HasToolTip(QWidget* control) const { return exists() && control && tip_->HasToolTip(control); }
int clsToolTip::ToolCount() const { return exists() ? tip_->ToolCount() : 0; }

QString clsToolTip::ToolText(QWidget* control) const {
    if (!exists() || !control) return {};
    return tip_->ToolText(control);
}

void clsToolTip::SetToolText(QWidget* control, const QString& text) {
    if (!exists() || !control) return;
    tip_->SetToolText(control, text);
}

std::uint32_t clsToolTip::BackColor() const { return exists() ? tip_->BackColor() : 0; }
void clsToolTip::SetBackColor(std::uint32_t colour) {
    if (exists()) tip_->SetBackColor(colour);
}
std::uint32_t clsToolTip::ForeColor() const { return exists() ? tip_->ForeColor() : 0; }
void clsToolTip::SetForeColor(std::uint32_t colour) {
    if (exists()) tip_->SetForeColor(colour);
}
// Kind & 3 folds any kind into 0 to 3; for example, kind 6 reads the auto-pop delay (2).
int clsToolTip::DelayTime(int kind) const { return exists() ? tip_->DelayTime(kind & 3) : 0; }
void clsToolTip::SetDelayTime(int kind, int ms) {
    if (exists()) tip_->SetDelayTime(kind & 3, ms);
}
int clsToolTip::Margin(int side) const { return exists() ? tip_->Margin(side) : 0; }
void clsToolTip::SetMargin(int side, int px) {
    if (exists()) tip_->SetMargin(side, px);
}
int clsToolTip::MaxTipWidth() const { return exists() ? tip_->MaxTipWidth() : 0; }
void clsToolTip::SetMaxTipWidth(int px) {
    if (exists()) tip_->SetMaxTipWidth(px);
}
// The header members reach tip_ directly, with no exists() check.
QString clsToolTip::ToolTipHeader() const { return tip_->ToolTipHeader(); }
void clsToolTip::SetToolTipHeader(const QString& header) { tip_->SetToolTipHeader(header); }
bool clsToolTip::ToolTipHeaderShow() const { return tip_->ToolTipHeaderShow(); }
void clsToolTip::SetToolTipHeaderShow(bool on) { tip_->SetToolTipHeaderShow(on); }
QWidget* clsToolTip::hWnd() const { return exists() ? tip_->TipWindow() : nullptr; }

clsToolTip& MainToolTip() {
    // Built on the first call and kept until the program ends, so every caller shares one window.
    static clsToolTip tip;
    return tip;
}

// Names are matched exactly. The channel letter is at index 4 of "picIA"/"picIB" and at index 6 of
// "picHisA"/"picHisB" (for example, "picHisB"[6] is 'B'). Any other name gives an empty text.
QString PanelTipText(const char* picture) {
    const QString crlf = QStringLiteral("\r\n");
    if (std::strcmp(picture, "picIA") == 0 || std::strcmp(picture, "picIB") == 0) {
        const QString channel = picture[4] == 'A' ? QStringLiteral("A") : QStringLiteral("B");
        return QStringLiteral("Channel ") + channel + QStringLiteral(" - sample data") + crlf +
               QStringLiteral("mouse u/d to select scrolling speed") + crlf + QStringLiteral("mouse l/r to scroll");
    }
    if (std::strcmp(picture, "picHisA") == 0 || std::strcmp(picture, "picHisB") == 0) {
        const QString channel = picture[6] == 'A' ? QStringLiteral("A") : QStringLiteral("B");
        // No line for the right button: a right click on a history panel
        // does nothing more than a left one, and the averaging is set on
        // the settings window's history page.
        return QStringLiteral("Channel ") + channel + QStringLiteral(" - History") + crlf +
               QStringLiteral("click-left to set gain and time scale");
    }
    return {};
}

namespace {

// The input-trace and history pictures of both channels, once the panels
// have made them.
QWidget* PanelPicture(const char* name) {
    // Index 3 is 'I' for picIA and picIB and 'H' for the history names, so input names look in
    // module 0 and history names in module 3.
    const bool input = name[3] == 'I';
    const auto boxes = panels::ModuleDisplayBoxes(input ? 0 : 3);
    const bool channelB = name[std::strlen(name) - 1] == 'B';
    // Input: picIA, picIAP, picIB, picIBP; history: picHisA, picHisB.
    const std::size_t index = input ? (channelB ? 2 : 0) : (channelB ? 1 : 0);
    // Returns nullptr when the panel has not made the box yet.
    if (index >= boxes.size() || !boxes[index].box) return nullptr;
    return boxes[index].box;
}

}  // namespace

// If Create fails, or a picture is nullptr, AddTool and SetToolText do nothing, so that picture is
// left without a tip.
void CreateMainToolTip() {
    clsToolTip& tip = MainToolTip();
    tip.Create(&frmMain());
    tip.SetDelayTime(platform::TipDelayAutoPop, 5000);
    tip.SetMaxTipWidth(250);
    // Setting a text changes registered controls only, so the four pictures
    // are registered first: their tips would never show otherwise.
    for (const char* name : {"picIA", "picIB", "picHisA", "picHisB"}) {
        QWidget* picture = PanelPicture(name);
        if (!tip.HasToolTip(picture)) tip.AddTool(picture, shell::PanelTipText(name));
        tip.SetToolText(picture, shell::PanelTipText(name));
    }
}

}  // namespace shell
