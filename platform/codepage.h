#pragma once
// 8-bit texts (language pack, recordings) stay 8-bit in the program's tables
// and files; they are decoded for display with the code page of their
// character set.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The classic character-set codes: 0 (Western, CP1252), 204 (Cyrillic,
// CP1251), 161 (Greek, CP1253), 177 (Hebrew, CP1255), 178 (Arabic, CP1256).
// Any other code uses CP1252.
const char* CodePageName(int charset);
// 8-bit bytes to UTF-8; a byte the code page leaves undefined becomes U+FFFD.
std::string DecodeCodePage(std::string_view bytes, int charset = 0);
// UTF-8 to 8-bit bytes; a character the code page cannot show becomes '?'.
std::string EncodeCodePage(std::string_view utf8, int charset = 0);
// UTF-8 to 8-bit bytes, refusing what the code page cannot write: nullopt,
// with the first such character (UTF-8) in `refused` when given. Text that
// is not valid UTF-8 is refused the same way.
std::optional<std::string> EncodeCodePageChecked(std::string_view utf8, int charset = 0,
                                                 std::string* refused = nullptr);
// The characters (UTF-8, each once, in the order they first appear) of
// `utf8` that the code page cannot write; empty when all of it can.
std::vector<std::string> UnwritableCharacters(std::string_view utf8, int charset);

// The files' "ANSI" text (the session document) is written in the code page
// a desktop of the user's locale uses for it, as the system code page of
// such a desktop would be: one code page for every save and every read on
// the machine, whatever language the program shows.
// The character set of a locale name ("ru_RU.UTF-8", "sr_RS@latin"):
// Cyrillic, Greek, Hebrew and Arabic script locales have theirs, every
// other locale (and "C", "POSIX", "") the Western one, 0.
int CharsetOfLocale(std::string_view localeName);
// The machine's: the locale that LC_ALL, else LC_CTYPE, else LANG names,
// taken at the first call and kept.
int LocaleCharset();
// Tests stand the machine in another locale; "" takes the environment's
// again at the next call.
void SetLocaleForCharset(std::string_view localeName);

}  // namespace platform
