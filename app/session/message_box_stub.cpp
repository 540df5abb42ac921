/*
 * Records the number and buttons of each global ShowMessage call, with an empty text, and answers
 * OK without any window.
 */
#include "app/session/message_box.h"
#include "app/session/message_box_stub.h"

namespace session {

std::vector<RecordedMessage>& RecordedMessages() {
    static std::vector<RecordedMessage> calls;
    return calls;
}

}  // namespace session

int ShowMessage(int textNumber, int buttons) {
    session::RecordedMessages().push_back({textNumber, buttons});
    return session::MsgOk;
}
