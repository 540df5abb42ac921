#pragma once
// The session document (app/session/session_document.h) between its record
// and the session report window frmReport, which edits it.

namespace reports {

// Window to record: items 0..11 from tbSD(0..11), item 20 from the lock,
// item 19 from the sex marks. Items 12..18 are not touched.
void StoreSessionDocument();
// Record to window: tbSD(0..11) from items 0..11; with DocumentLockFromFile
// item 20 sets or clears the lock; item 19 picks the male or female mark.
void ShowSessionDocument();
// A fresh empty document: unlocked, all boxes empty, male, clear and copy
// dimmed, the file label without a path; then StoreSessionDocument.
void ClearSessionDocument();

}  // namespace reports
