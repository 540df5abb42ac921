#pragma once
// The session document (app/session/session_document.h) between its record
// and the session report window frmReport, which edits it.

#include <string>

namespace reports {

// Window to record: items 0..11 from tbSD(0..11), item 20 from the lock,
// item 19 from the sex marks. Items 12..18 are not touched.
void StoreSessionDocument();
// Record to window: tbSD(0..11) from items 0..11; with DocumentLockFromFile
// item 20 sets or clears the lock; item 19 picks the male or female mark.
void ShowSessionDocument();
// What refuses a save while a box holds characters that the machine's code
// page (platform::LocaleCharset) cannot write: the sentence, then a line for
// each such box with its caption and those characters, then the code page.
// Empty when every text can be written. The boxes are left as they are.
std::string UnwritableDocumentTexts();
// A fresh empty document: unlocked, all boxes empty, male, clear and copy
// dimmed, the file label without a path; then StoreSessionDocument.
void ClearSessionDocument();

}  // namespace reports
