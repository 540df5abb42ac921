#pragma once
// The session document: 21 texts that every recording file carries (title,
// supervisor, location, date and time texts, the subject's data, remarks,
// summary, conclusion, report subject; item 19 the sex, item 20 the lock).
// The session report window frmReport edits it (app/reports/document_window.h).
#include <string>
#include <string_view>
#include <vector>

#include "app/session/state/document.h"

namespace session {

// The items by what they hold; the report window's text box tbSD(i) holds
// item i.
inline constexpr int kDocumentTitle = 0;
inline constexpr int kDocumentSupervisor = 1;
inline constexpr int kDocumentLocation = 2;
inline constexpr int kDocumentDate = 3;  // the date and time texts of the recording
inline constexpr int kDocumentTime = 4;
inline constexpr int kDocumentName = 5;  // the subject's name, age and occupation
inline constexpr int kDocumentAge = 6;
inline constexpr int kDocumentOccupation = 7;
inline constexpr int kDocumentRemarks = 8;
inline constexpr int kDocumentSummary = 9;
inline constexpr int kDocumentConclusion = 10;
inline constexpr int kDocumentReportSubject = 11;

inline constexpr int kDocumentSexItem = 19;   // "1" male, anything else female
inline constexpr int kDocumentLockItem = 20;  // "1" locked
inline constexpr int kDocumentBoxes = 12;     // items 0..11 have a text box

// A document text as it may be stored: the file format has no escape for a
// double quote, so every one becomes an apostrophe.
std::string DocumentSafeText(std::string text);

// Document texts are 8-bit in the file and in the record, in the code page
// of the machine's locale (platform::LocaleCharset); boxes and pages show
// them decoded.
std::string DocumentTextShown(std::string_view item);
// A box's text (UTF-8) as an item. A character the code page cannot hold
// would become '?': whatever writes the item checks it first with
// UnwritableDocumentCharacters.
std::string DocumentItemOf(std::string_view text);
std::vector<std::string> UnwritableDocumentCharacters(std::string_view text);

}  // namespace session
