#include "app/session/state.h"

#include "app/session/session_document.h"

void ResetSessionState() {
    Session = SessionState();
    Document = SessionDocumentState();
}
