#pragma once
// The English texts the program carries in itself, so that a language pack
// that is missing, cut short or garbled still leaves readable messages,
// menus and titles. They are never part of the language table: the table
// holds what the pack gave, and only the look-up for display
// (LangTextUtf8 / Txt) falls back to these.
#include <string_view>

namespace session {

// Text n (0..500) of the built-in English, "" where English has none or n
// lies outside the table. Plain ASCII, so the same bytes in every code page.
std::string_view BuiltInEnglishText(int textNumber);

}  // namespace session
