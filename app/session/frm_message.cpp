/*
 * Builds and runs the message windows, one per message-box call. The constructor sets the fixed
 * colours, fonts and the five answer labels. LayOut sizes the window to its text and the chosen
 * answers. AttachWait ties the window to the caller's NestedWait and answer slot and lists it in
 * Waiting(). Releasing a label, or unloading the window, calls Answer, which records only the
 * first answer and finishes the wait.
 */
#include "app/session/frm_message.h"

#include <QPointer>

#include <algorithm>

#include "app/session/message_box.h"
#include "app/session/hooks.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace {

constexpr std::uint32_t kBack = 0x400000;
constexpr std::uint32_t kTitleBack = 0x602020;
constexpr std::uint32_t kAnswerText = 0xFFC0C0;
constexpr std::uint32_t kHoverText = 0xFFFFFF;
const char* const kAnswerCaptions[5] = {"Yes", "No", "OK", "Cancel", "Help"};

// QPointer entries become null once a window is destroyed, so stale entries are skipped instead of
// dereferenced.
std::vector<QPointer<FrmMessage>>& Waiting() {
    static std::vector<QPointer<FrmMessage>> windows;
    return windows;
}

}  // namespace

FrmMessage::FrmMessage() : labTop(this), labMessage(this), labA(this, 0, 5), timClearPopUps(this) {
    SetShowInTaskbar(false);
    // The question stands in front of every window of the program, its
    // top-most report windows included, and keeps the menu bar shut.
    SetBand(platform::FormBand::Question);
    // Closed without an answer, its call gets the closed-window answer.
    SetCloseRule([this] { Unload(); });
    SetBackColor(kBack);
    Move(0, 0, 5640, 2505);

    labTop.SetCaption(QStringLiteral("Message"));
    labTop.SetFont(platform::MakeFont("Arial", 15.75, true));
    labTop.SetBackColor(kTitleBack);
    labTop.SetForeColor(kAnswerText);
    labTop.Move(0, 0, 5640, 360);

    labMessage.SetFont(platform::MakeFont("Arial", 12, true));
    labMessage.SetForeColor(0xFFFFFF);
    labMessage.SetBackStyle(0);
    labMessage.Move(120, 480);
    labMessage.SetAutoSize(true);

    labA.Wire([this](int i, platform::Label& l) {
        l.SetFont(platform::MakeFont("Arial", 12, true));
        l.SetAlignment(platform::AlignCenter);
        l.SetBackColor(kBack);
        l.SetForeColor(kAnswerText);
        l.SetAutoSize(true);
        l.SetCaption(QString::fromLatin1(kAnswerCaptions[i]));
        l.MouseMove = [this, i](int, int, double, double) { labA_MouseMove(i); };
        l.MouseDown = [this, i](int, int, double, double) { labA_MouseDown(i); };
        l.MouseUp = [this, i](int, int, double, double) { labA_MouseUp(i); };
    });

    // The tick closes all drop-downs and then disables the timer, so it fires once for each
    // Form_Load.
    timClearPopUps.SetInterval(20);
    timClearPopUps.SetEnabled(false);
    timClearPopUps.Tick = [this] {
        session::CloseDropDowns(session::kCloseAll);
        timClearPopUps.SetEnabled(false);
    };
}

void FrmMessage::Form_Load() {
    SetAlpha(220);
    SetTopMost(true);
    // The drop-down menus close shortly after a message opens.
    timClearPopUps.SetEnabled(true);
}

void FrmMessage::LayOut(const QString& text, int buttons) {
    const double px = platform::PixelsToTwipsX(1);  // vertical amounts too
    std::int16_t x = 0;
    for (int i = 0; i <= 4; ++i) {
        const bool shown = (buttons >> i) & 1;
        labA(i).SetVisible(shown);
        // Sums the widths of the shown labels, each followed by a 16 px gap, and the trailing gap
        // is removed below. If 16 px is 240 twips, Yes and No at 500 each give 500+240+500 = 1240.
        if (shown) x = platform::CInt(x + labA(i).Width() + 16 * px);
    }
    x = platform::CInt(x - 16 * px);
    rowWidth_ = x;

    labMessage.SetWordWrap(false);
    labMessage.SetAutoSize(true);
    labMessage.SetCaption(text);
    // Text wider than 400 px wraps at 400 px, and text narrower than 150 px is widened to 150 px,
    // which gives the window a minimum width.
    if (labMessage.Width() > 400 * px) {
        labMessage.SetWordWrap(true);
        labMessage.SetWidth(400 * px);
    } else if (labMessage.Width() < 150 * px) {
        labMessage.SetWidth(150 * px);
    }

    // The window takes the wider of the text and the answer row, plus 16 px of margin.
    const double width = 16 * px + (labMessage.Width() > x ? labMessage.Width() : x);
    const double rowTop = labMessage.Top() + labMessage.Height() + 32 * px;
    const double height = rowTop + labA(0).Height() + 16 * px;
    SetWidth(width);
    SetHeight(height);
    labTop.SetWidth(width);

    // The row is centred by starting half the spare width in; hidden labels still get the row's
    // top but no left.
    double left = (width - x) / 2;
    for (int i = 0; i <= 4; ++i) {
        labA(i).SetTop(rowTop);
        if ((buttons >> i) & 1) {
            labA(i).SetLeft(left);
            left += labA(i).Width() + 16 * px;
        }
    }
}

void FrmMessage::AttachWait(platform::NestedWait* wait, int* answer, int buttons) {
    wait_ = wait;
    answerOut_ = answer;
    buttons_ = buttons;
    Waiting().push_back(this);
}

void FrmMessage::Answer(int value) {
    // Only the first answer counts; later releases, and the unload's closed-window answer, are
    // ignored.
    if (MessageAnswer != -1) return;
    MessageAnswer = value;
    if (answerOut_) *answerOut_ = value;
    if (wait_) wait_->Finish();
}

void FrmMessage::Form_Unload() {
    // A window closed without an answer still ends its call.
    if (wait_ && MessageAnswer == -1) Answer(session::ClosedMessageAnswer(buttons_));
    auto& w = Waiting();
    w.erase(std::remove(w.begin(), w.end(), QPointer<FrmMessage>(this)), w.end());
}

void FrmMessage::Form_MouseMove(int, int, double, double) {
    labA.ForEach([](int, platform::Label& l) { l.SetForeColor(kAnswerText); });
}

void FrmMessage::labA_MouseMove(int index) { labA(index).SetForeColor(kHoverText); }

void FrmMessage::labA_MouseDown(int index) { labA(index).SetForeColor(kAnswerText); }

void FrmMessage::labA_MouseUp(int index) {
    // The window is hidden before the wait is finished, but it stays loaded.
    Hide();
    Answer(1 << index);
}

namespace session {

std::vector<FrmMessage*> OpenMessageWindows() {
    std::vector<FrmMessage*> out;
    for (const auto& w : Waiting())
        if (w && !w->IsUnloading()) out.push_back(w.data());
    return out;
}

void UnloadMessageWindows() {
    // Works on a copied list, because each Unload removes its own window from Waiting().
    for (FrmMessage* w : OpenMessageWindows()) w->Unload();
}

}  // namespace session
