// The project's own sentences: the shipped file speaks every language the
// pack translates, English stands in wherever a language has no text, and a
// missing or damaged file leaves every sentence readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session/message_box.h"
#include "app/session/sentences.h"
#include "app/session/state.h"
#include "app/startup.h"
#include "fixtures/program_test.h"
#include "fixtures/recording_maker.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace {

using session::Sentence;

// The sentences the shipped-file test walks through; each one is checked in language 0 and in
// every later slot up to kLanguageCount.
const Sentence kEverySentence[] = {Sentence::NoSessionLoaded, Sentence::MarkerNotWritten, Sentence::UnsavedLanguagePack,
                                   Sentence::InstrumentListCutShort};
// The languages the pack translates; chinese, japanese and hindi (7, 8, 13)
// and the free slots keep English.
const std::vector<int> kSentenceLanguages = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 14, 15, 16};

// The shipped file is staged in a config folder beside the test binary, which is found through the
// Linux /proc/self/exe link.
std::string StagedSentencesPath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path() / "config" / session::kSentencesFileName).string();
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file of one sentence: its name, then `texts` for the first languages and
// empty lines for the rest.
std::string OneSentence(const char* name, const std::vector<std::string>& texts) {
    // Every file starts with one quoted header line; each sentence is then a quoted name line
    // followed by one quoted line per language, ending in CRLF.
    std::string out = "\"Cortaviq language sentences\"\r\n\"" + std::string(name) + "\"\r\n";
    for (int language = 0; language < session::kLanguageCount; ++language) {
        const std::size_t i = static_cast<std::size_t>(language);
        out += "\"" + (i < texts.size() ? texts[i] : std::string()) + "\"\r\n";
    }
    return out;
}

TEST(ShippedSentences, EveryTranslatedLanguageSaysEachSentenceInItsOwnWords) {
    session::SentenceTable table;
    // ReadSentences reports a bad file by throwing, so a damaged shipped file stops the test here.
    ASSERT_NO_THROW(session::ReadSentences(StagedSentencesPath(), table));
    for (Sentence s : kEverySentence) {
        const std::string english(session::SentenceEnglish(s));
        SCOPED_TRACE(std::string(session::SentenceName(s)));
        // Language 0 must match the built-in English byte for byte.
        EXPECT_EQ(session::SentenceIn(table, s, 0), english);
        for (int language = 1; language < session::kLanguageCount; ++language) {
            SCOPED_TRACE(language);
            const std::string shown = session::SentenceIn(table, s, language);
            const bool translated =
                std::find(kSentenceLanguages.begin(), kSentenceLanguages.end(), language) != kSentenceLanguages.end();
            if (translated) {
                EXPECT_NE(shown, english);
                // Any translated text containing this byte sequence fails, and the shown text is
                // printed with the failure.
                EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos) << "a byte its code page lacks: " << shown;
            } else {
                EXPECT_EQ(shown, english);
            }
        }
    }
    // Decoded with each language's own code page.
    EXPECT_EQ(session::SentenceIn(table, Sentence::NoSessionLoaded, 10),
              "\xD1\x81\xD0\xB5\xD0\xB0\xD0\xBD\xD1\x81 \xD0\xBD\xD0\xB5 \xD0\xB7\xD0\xB0\xD0\xB3\xD1\x80\xD1\x83\xD0\xB6"
              "\xD0\xB5\xD0\xBD");
    // Language 2 is read as plain ASCII, so the expected text is readable as written.
    EXPECT_EQ(session::SentenceIn(table, Sentence::NoSessionLoaded, 2), "keine Sitzung geladen");
}

class SentencesFile : public fixtures::ProgramTest {
protected:
    // Points the program folder at a fresh temporary directory, so LoadSentences reads
    // folder_/config. Message boxes are answered by ClosedMessageAnswer for their buttons, so a
    // failed load never waits for input.
    void SetUp() override {
        savedFolder_ = platform::ProgramFolder();
        folder_ = fixtures::TempDir();
        std::filesystem::create_directories(folder_ + "/config");
        platform::SetProgramFolder(folder_);
        session::RecordedMessages().clear();
        session::SetMessageAnswerer([](int, const std::string&, int buttons) { return session::ClosedMessageAnswer(buttons); });
    }
    // The answerer is cleared and the base fixture torn down before the saved program folder is
    // restored for later tests.
    void TearDown() override {
        session::SetMessageAnswerer({});
        ProgramTest::TearDown();
        platform::SetProgramFolder(savedFolder_);
    }
    // The file name is written out here because the expected error texts name it.
    std::string path() const { return folder_ + "/config/langsentences.zrl"; }
    std::string savedFolder_, folder_;
};

TEST_F(SentencesFile, WhereALanguageHasNoTextTheEnglishStandsIn) {
    // Language 0 is English, language 1 is empty and language 2 is German. substr(31) removes the
    // second sentence's 31-byte header line (two quotes, 27 characters and CRLF), so the file
    // holds one header followed by two sentences.
    WriteBytes(path(), OneSentence("NoSessionLoaded", {"no session loaded", "", "keine Sitzung"}) +
                           OneSentence("ALaterSentence", {"later", "later nl"}).substr(31));
    ASSERT_TRUE(LoadSentences());
    EXPECT_TRUE(session::RecordedMessages().empty());
    struct Case {
        int language;
        Sentence sentence;
        const char* shown;
    };
    const Case cases[] = {
        {2, Sentence::NoSessionLoaded, "keine Sitzung"},
        {1, Sentence::NoSessionLoaded, "no session loaded"},      // an empty text
        {30, Sentence::NoSessionLoaded, "no session loaded"},     // a free slot
        {-1, Sentence::NoSessionLoaded, "no session loaded"},     // outside the table
        {31, Sentence::NoSessionLoaded, "no session loaded"},
        {2, Sentence::MarkerNotWritten, session::SentenceEnglish(Sentence::MarkerNotWritten).data()},  // not in the file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // SentenceText picks its language from Session.LanguageIndex, so each case sets that field
        // and does not pass a language.
        Session.LanguageIndex = static_cast<std::int16_t>(c.language);
        EXPECT_EQ(session::SentenceText(c.sentence), c.shown);
    }
    // A name the program does not know is kept, never shown.
    EXPECT_EQ(Session.Sentences.count("ALaterSentence"), 1u);
}

// Each case deletes and rewrites the file and empties the sentence table and the message log
// before loading, so no case sees what an earlier case left behind.
TEST_F(SentencesFile, AMissingFileLeavesEnglishSilentlyAndADamagedOneSays288) {
    // Language 2 makes a successful load visible, because only then does the German text replace
    // the English.
    Session.LanguageIndex = 2;
    struct Case {
        const char* name;
        std::string bytes;  // nothing written when empty
        bool read;
        const char* reason;  // the start of the line below message 288; none when empty
    };
    const std::string whole = OneSentence("NoSessionLoaded", {"no session loaded", "", "keine Sitzung"});
    const Case cases[] = {
        {"missing", "", false, ""},
        {"cut short in a sentence", whole.substr(0, whole.size() - 20), false,
         "langsentences.zrl, line 29: expected a string, found the end of the file"},
        {"a number where a text stands", "\"Cortaviq language sentences\"\r\n12\r\n", false,
         "langsentences.zrl, line 2: expected a string"},
        {"whole", whole, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(path());
        if (!c.bytes.empty()) WriteBytes(path(), c.bytes);
        Session.Sentences.clear();
        session::RecordedMessages().clear();
        EXPECT_EQ(LoadSentences(), c.read);
        // An empty reason means no message may be recorded. Otherwise exactly one message 288 must
        // be recorded, and the reason must begin a line of it.
        if (*c.reason) {
            ASSERT_EQ(session::RecordedMessages().size(), 1u);
            EXPECT_EQ(session::RecordedMessages()[0].textNumber, 288);
            const std::string& text = session::RecordedMessages()[0].text;
            EXPECT_NE(text.find(std::string("\n") + c.reason), std::string::npos) << text;
        } else {
            EXPECT_TRUE(session::RecordedMessages().empty());
        }
        // Nothing of a file read in part is taken.
        EXPECT_EQ(session::SentenceText(Sentence::NoSessionLoaded), c.read ? "keine Sitzung" : "no session loaded");
    }
}

}  // namespace
