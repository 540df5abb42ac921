#pragma once
// The language pack config/langpack.zrl: ten header lines, then the texts of
// languages 0..30, texts 0..500 each, one quoted string a line, so that text
// (L, T) stands on line 11 + 501·L + T of 15541. Texts stay 8-bit in the file
// and in the table; display code decodes them with their language's code
// page (LangTextUtf8 / Txt).
#include <string>

#include "app/session/language_table.h"

namespace session {

inline constexpr const char* kLanguagePackFileName = "langpack.zrl";
inline constexpr const char* kLanguagePackHeader = "Cortaviq Language pack";
inline constexpr int kLanguagePackHeaderLines = 10;
inline constexpr int kLanguagePackLines = kLanguagePackHeaderLines + kLanguageCount * kLanguageTexts;

// The line (1-based) that holds text (language, textNumber).
inline constexpr int LanguagePackLine(int language, int textNumber) {
    return kLanguagePackHeaderLines + 1 + kLanguageTexts * language + textNumber;
}

// config/langpack.zrl under the program folder.
std::string LanguagePackPath();

// Reads the whole pack into `table`, language by language. Throws
// platform::Error on a missing file, a short file or a value that is not a
// string; the texts read before the failure keep their new values and the
// rest keep what they held.
void ReadLanguagePack(const std::string& path, LanguageTable& table);

// Sets every language's title line and the ten section markers, in the table
// itself.
void ForceLanguagePackFixedTexts(LanguageTable& table);

// Makes a text storable as one quoted line: a double quote would end the
// string early and a line break would shift every later text to another
// line, so they become an apostrophe and a blank.
std::string StorableLangText(std::string text);

// Forces the fixed texts, makes every text storable (in the table too, so
// that the table equals what a later read gives back) and writes the pack.
// The file is replaced only once it is complete: on failure (throws
// platform::Error) the old pack stays whole.
void WriteLanguagePack(const std::string& path, LanguageTable& table);

// Text n of a language decoded for display (UTF-8); "" outside the table.
std::string DecodeLangText(const LanguageTable& table, int language, int textNumber);

// The program's pack routines on Session.LangText. A failure shows message 288
// (reading) or 289 (writing) with an OK button and the reason (file, line,
// what was found) on a line below, and puts status text 467 on the status
// line; the program goes on. They return whether the pack was read or
// written whole.
bool LoadLanguagePack();
bool SaveLanguagePack();

// Text n of a language / of the current language (Session.LanguageIndex),
// decoded for display. Where the table holds no text there, the text of
// language 0 stands in, and where that is empty too the built-in English
// (builtin_texts.h), so a damaged pack leaves readable texts. Code that
// edits or stores texts reads the table itself (DecodeLangText on
// Session.LangText), never these, so the stand-ins never reach the pack.
std::string LangTextUtf8(int language, int textNumber);
std::string Txt(int textNumber);

}  // namespace session
