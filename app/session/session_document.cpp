/*
 * Converts document texts between the UTF-8 shown in boxes and the locale code page stored in
 * items, and swaps out double quotes the file cannot escape.
 */
#include "app/session/session_document.h"

#include <algorithm>

#include "platform/codepage.h"

namespace session {

std::string DocumentSafeText(std::string text) {
    // He said "no" becomes He said 'no'.
    std::replace(text.begin(), text.end(), '"', '\'');
    return text;
}

std::string DocumentTextShown(std::string_view item) { return platform::DecodeCodePage(item, platform::LocaleCharset()); }

std::string DocumentItemOf(std::string_view text) { return platform::EncodeCodePage(text, platform::LocaleCharset()); }

std::vector<std::string> UnwritableDocumentCharacters(std::string_view text) {
    return platform::UnwritableCharacters(text, platform::LocaleCharset());
}

}  // namespace session
