#include "app/session/message_box.h"

#include <QApplication>
#include <utility>

#include "app/session/language_pack.h"

namespace session {

namespace {
MessageAnswerer& Answerer() {
    static MessageAnswerer answerer;
    return answerer;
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

int AskMessage(int textNumber, const std::string& text, int buttons) {
    RecordedMessages().push_back({textNumber, buttons, text});
    if ((buttons & (MsgYes | MsgNo | MsgOk | MsgCancel | MsgHelp)) == 0) return -1;
    if (Answerer()) return Answerer()(textNumber, text, buttons);
    // Without a window system to show it on, the box counts as closed unanswered.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return ClosedMessageAnswer(buttons);
    return ClosedMessageAnswer(buttons);
}

}  // namespace session

int ShowMessage(int textNumber, int buttons) {
    return session::AskMessage(textNumber, Txt(textNumber), buttons);
}

int ShowMessageText(const std::string& text, int buttons) { return session::AskMessage(0, text, buttons); }
