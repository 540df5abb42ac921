/*
 * Puts the session and its document back to their default-constructed states.
 */
#include "app/session/state.h"

#include "app/session/session_document.h"

namespace session {

void ResetSessionState() {
    Session = SessionState();
    Document = SessionDocumentState();
}

}  // namespace session
