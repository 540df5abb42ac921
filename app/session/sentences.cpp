/*
 * Gives each compiled-in sentence its key and English, reads the translations file into a table,
 * and picks a sentence's text for a language. Reading fills a staged table, so a throw leaves the
 * caller's table as it was. A lookup falls back to the English.
 */
#include "app/session/sentences.h"

#include "app/session/language_pack.h"
#include "app/session/state.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

namespace session {

namespace {

struct SentenceRow {
    std::string_view name;
    std::string_view english;
};

// Built from the same list as the Sentence enum, so each enumerator's value is its row index.
constexpr SentenceRow kSentences[] = {
#define SENTENCE(name, english) {#name, english},
#include "app/session/sentences.def"
#undef SENTENCE
};

const SentenceRow& Row(Sentence sentence) { return kSentences[static_cast<std::size_t>(sentence)]; }

}  // namespace

std::string_view SentenceName(Sentence sentence) { return Row(sentence).name; }
std::string_view SentenceEnglish(Sentence sentence) { return Row(sentence).english; }

std::string SentencesPath() { return platform::JoinPath(platform::ConfigFolder(), kSentencesFileName); }

void ReadSentences(const std::string& path, SentenceTable& table) {
    platform::ValueReader in(path);
    in.readAny();  // the header, whatever form it has
    SentenceTable staged;
    while (!in.atEnd()) {
        // A name seen twice keeps its later texts; each name is followed by exactly one text per
        // language.
        auto& texts = staged[in.readString()];
        for (std::string& text : texts) text = in.readString();
    }
    table = std::move(staged);
}

std::string SentenceIn(const SentenceTable& table, Sentence sentence, int language) {
    const auto it = table.find(SentenceName(sentence));
    // A language outside the range, an unknown name or an empty text falls through to the English.
    if (it != table.end() && IsLanguageInRange(language)) {
        const std::string& bytes = it->second[static_cast<std::size_t>(language)];
        if (!bytes.empty()) return platform::DecodeCodePage(bytes, LanguageCharset(language));
    }
    return std::string(SentenceEnglish(sentence));
}

std::string SentenceText(session::Sentence sentence) {
    return session::SentenceIn(Session.Sentences, sentence, Session.LanguageIndex);
}

}  // namespace session
