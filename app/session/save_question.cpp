/*
 * Asks whether to save an unsaved session and turns the answer into go on or stop.
 */
#include "app/session/save_question.h"

#include "app/session/hooks.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/session/text_numbers.h"

namespace session {

bool OfferToSaveSession() {
    if (!Session.SessionUnsaved) return true;
    const int answer = ShowMessage(kMsgSessionNotSaved, MsgYes + MsgNo + MsgCancel);
    if (answer == MsgCancel) return false;
    // Any answer but Yes or Cancel lets the caller go on unsaved.
    if (answer != MsgYes) return true;
    RunSaveRecording(false);
    return Session.SaveResult == kSaved;
}

}  // namespace session
