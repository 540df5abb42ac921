#include "app/session/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <utility>

#include "app/session/frm_message.h"
#include "app/session/hooks.h"
#include "app/session/language_pack.h"
#include "app/session/program_end.h"
#include "app/session/small_routines.h"
#include "app/session/text_numbers.h"
#include "platform/forms/toolkit.h"
#include "platform/paths.h"

namespace session {

namespace {

constexpr int kAllAnswers = MsgYes | MsgNo | MsgOk | MsgCancel | MsgHelp;

MessageAnswerer& Answerer() {
    static MessageAnswerer answerer;
    return answerer;
}

// Notices that can come before the main window shows.
bool CentresOnScreen(int textNumber, const std::string& text) {
    return textNumber == 256 || textNumber == 257 ||
           text == "Error: application settings not found - using default" ||
           text == "Error: configuration not found - using default";
}

// A main window partly beyond the screen's edge must not take its question
// with it: the whole box, answers included, stays on the screen.
void KeepInsideScreen(FrmMessage& form) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QRect r = form.frameGeometry();
    const int x = std::clamp(r.x(), area.left(), std::max(area.left(), area.right() + 1 - r.width()));
    const int y = std::clamp(r.y(), area.top(), std::max(area.top(), area.bottom() + 1 - r.height()));
    if (x != r.x() || y != r.y()) form.move(x, y);
}

int AskInWindow(int textNumber, const std::string& text, int buttons) {
    QPointer<FrmMessage> form = new FrmMessage();
    form->RunLoad();
    form->LayOut(QString::fromStdString(text), buttons);
    const std::optional<WindowRectTwips> main = MainWindowRect();
    if (main && !CentresOnScreen(textNumber, text))
        form->Move(main->left + (main->width - form->Width()) / 2, main->top + (main->height - form->Height()) / 2);
    else
        form->CenterOnScreen();
    KeepInsideScreen(*form);
    form->Show();

    int answer = -1;
    if (buttons & kAllAnswers) {
        platform::NestedWait wait;
        form->AttachWait(&wait, &answer, buttons);
        wait.Wait();
        // The application quits while the box waits.
        if (answer == -1) answer = ClosedMessageAnswer(buttons);
    }
    if (form) {
        form->DetachWait();
        form->Unload();
    }
    return answer;
}

int AskMessage(int textNumber, const std::string& text, int buttons) {
    RecordedMessages().push_back({textNumber, buttons, text});
    if (Answerer()) {
        if ((buttons & kAllAnswers) == 0) return -1;
        // Copied: the answerer may replace itself while it runs.
        MessageAnswerer answerer = Answerer();
        return answerer(textNumber, text, buttons);
    }
    // After the exit's last step no window may appear; nor without a window
    // system.
    if (ProgramEnded() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        // Nothing can be shown: the box counts as closed unanswered.
        return (buttons & kAllAnswers) ? ClosedMessageAnswer(buttons) : -1;
    }
    return AskInWindow(textNumber, text, buttons);
}

}  // namespace

std::vector<RecordedMessage>& RecordedMessages() {
    static std::vector<RecordedMessage> calls;
    return calls;
}

void SetMessageAnswerer(MessageAnswerer answerer) { Answerer() = std::move(answerer); }

int ClosedMessageAnswer(int buttons) {
    if (buttons & MsgCancel) return MsgCancel;
    if (buttons & MsgNo) return MsgNo;
    return MsgOk;
}

int ShowMessage(int textNumber, int buttons) { return session::AskMessage(textNumber, Txt(textNumber), buttons); }

int ShowMessageText(const std::string& text, int buttons) { return session::AskMessage(0, text, buttons); }

int ShowMessageDetail(int textNumber, const std::string& detail, int buttons) {
    if (detail.empty()) return ShowMessage(textNumber, buttons);
    return session::AskMessage(textNumber, Txt(textNumber) + "\n" + detail, buttons);
}

// The reader names the file by its full path; the box names it by its name,
// which is what the user picked, and keeps the line and what was found.
std::string ReasonShown(const std::string& reason, const std::string& path) {
    std::string shown = reason;
    if (path.empty()) return shown;
    for (auto at = shown.find(path); at != std::string::npos; at = shown.find(path, at))
        shown.replace(at, path.size(), GetFileNameOfPath(path));
    return shown;
}

void ReportLoadFailure(const std::string& reason, const std::string& path) {
    ShowMessageDetail(session::kMsgLoadFailed, ReasonShown(reason, path), session::MsgOk);
    session::TellStatus(session::kTxtStatusError);
}

}  // namespace session
