#pragma once
// The project's own sentences in every language (sentences.def lists them
// and says how to add one). Their translations come from
// config/langsentences.zrl, read at start-up with the language pack: a
// header line, then for each sentence its name and 31 texts, language 0 to
// 30, each in its language's code page as the pack holds its texts, empty
// where the language has none. A language without a text shows the English
// compiled in here, so a missing or damaged file leaves every sentence
// readable.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include "app/session/language_table.h"

namespace session {

enum class Sentence {
#define SENTENCE(name, english) name,
#include "app/session/sentences.def"
#undef SENTENCE
};

inline constexpr const char* kSentencesFileName = "langsentences.zrl";
inline constexpr const char* kSentencesHeader = "Cortaviq language sentences";

// The sentence's key in the file, and its English.
std::string_view SentenceName(Sentence sentence);
std::string_view SentenceEnglish(Sentence sentence);

// The texts the file gave, raw bytes per language, by sentence name. Names
// the program does not know are kept and never shown.
using SentenceTable = std::map<std::string, std::array<std::string, kLanguageCount>, std::less<>>;

// config/langsentences.zrl under the program folder.
std::string SentencesPath();

// Reads the whole file into `table`, which changes only when the file was
// read whole. Throws platform::Error naming the file and line on a missing
// file, a value that is not a string or a sentence cut short.
void ReadSentences(const std::string& path, SentenceTable& table);

// The sentence in `language`, UTF-8: the file's text decoded with the
// language's code page, or the English where the table holds none.
std::string SentenceIn(const SentenceTable& table, Sentence sentence, int language);

// The sentence in the current language (Session.LanguageIndex).
std::string SentenceText(session::Sentence sentence);

}  // namespace session
