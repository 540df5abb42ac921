#pragma once
// The session document's state: the document of the current session, the
// report window's copy of its texts and the flags of its lock and its last
// edit. Plain data; the routines are in app/session/session_document.h.
#include "app/session/recording_file.h"

namespace session {

// Items 0..20; 12..18 are kept as read and never shown.
using DocumentRecord = session::DocumentItems;

}  // namespace session

struct SessionDocumentState {
    // The document of the current session.
    session::DocumentRecord SessionDocument;
    // The report window's own copy of the texts of items 0..11 as typed
    // (UTF-8, not the file's code page); the system clipboard is not used.
    session::DocumentRecord DocumentClipboard;

    bool DocumentLocked = false;        // edits are put back while set
    bool DocumentCleared = false;       // empty since the last clear
    bool DocumentJustPasted = false;    // the last action was a paste
    bool DocumentClipboardFull = false; // DocumentClipboard holds a copy
    // The document came with a file: showing it applies item 20 as the lock,
    // and unlocking it asks first.
    bool DocumentLockFromFile = false;
    bool operator==(const SessionDocumentState&) const = default;
};

inline SessionDocumentState Document;
