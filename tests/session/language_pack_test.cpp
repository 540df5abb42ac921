// The language pack: layout of the file, the forced title lines and markers,
// failed reads and writes, and the display decoding of 8-bit texts.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/shell/shell.h"
#include "fixtures/program_test.h"
#include "fixtures/file_size_limit.h"
#include "fixtures/recording_maker.h"
#include "fixtures/watchdog.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace {

// Far above what a pack's read takes in the sanitizer build.
constexpr std::chrono::seconds kReadLimit{30};

using session::LanguageTable;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Line n (1-based) of a CR LF file, without its line end.
std::string LineOf(const std::string& path, int n) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    for (int i = 0; i < n && std::getline(in, line); ++i) {
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A table in which every text names its own place, with a few bytes above
// 127 so that 8-bit texts are seen to pass unchanged.
LanguageTable NumberedTable() {
    LanguageTable t;
    for (int l = 0; l < session::kLanguageCount; ++l)
        for (int n = 0; n < session::kLanguageTexts; ++n)
            t.set(l, n, "L" + std::to_string(l) + " T" + std::to_string(n) + (n % 7 == 0 ? " \xE9\xF0\xFF" : ""));
    return t;
}

class LanguagePackFile : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        dir_ = fixtures::TempDir();
        path_ = dir_ + "/langpack.zrl";
    }
    std::string dir_;
    std::string path_;
};

TEST_F(LanguagePackFile, SavingAndReadingBackKeepsEveryTextButTheForcedOnes) {
    const LanguageTable original = NumberedTable();
    LanguageTable saved = original;
    session::WriteLanguagePack(path_, saved);

    EXPECT_EQ(fixtures::CountLines(path_), session::kLanguagePackLines);
    for (int i = 1; i <= session::kLanguagePackHeaderLines; ++i) EXPECT_EQ(LineOf(path_, i), "\"Cortaviq Language pack\"");

    LanguageTable back;
    session::ReadLanguagePack(path_, back);
    EXPECT_EQ(back, saved);  // the forced texts were put into the table itself

    for (int l = 0; l < session::kLanguageCount; ++l)
        for (int n = 0; n < session::kLanguageTexts; ++n) {
            if (n == 0)
                EXPECT_EQ(back(l, 0), session::LanguageTitleLine(l));
            else if (const char* marker = session::SectionMarker(n))
                EXPECT_EQ(back(l, n), marker) << l << "," << n;
            else
                ASSERT_EQ(back(l, n), original(l, n)) << l << "," << n;
        }
}

TEST_F(LanguagePackFile, TitleLinesAndMarkersAreForced) {
    LanguageTable t;
    session::WriteLanguagePack(path_, t);
    EXPECT_EQ(t(0, 0), "LANGUAGE #0 - english");
    EXPECT_EQ(t(3, 0), "LANGUAGE #3 - french");
    EXPECT_EQ(t(5, 0), "LANGUAGE #5 - portugese");
    EXPECT_EQ(t(16, 0), "LANGUAGE #16 - swedish");
    EXPECT_EQ(t(17, 0), "LANGUAGE #17 - not used");
    EXPECT_EQ(t(30, 0), "LANGUAGE #30 - not used");
    EXPECT_EQ(LineOf(path_, session::LanguagePackLine(3, 0)), "\"LANGUAGE #3 - french\"");

    const std::vector<std::pair<int, std::string>> markers = {
        {1, "--- MAIN MENU ---"},        {15, "--- FILE MENU ---"},
        {30, "--- SETTINGS MENU ---"},   {150, "--- VIEW MENU ---"},
        {165, "--- EVALUATE MENU ---"},  {180, "--- ABOUT, HELP ---"},
        {190, "--- MODULES AND EVALUATION ---"}, {250, "--- MESSAGES ---"},
        {400, "--- QUICK SCAN INFO (BLOCKS OF 6) ---"}, {450, "--- NOTIFICATIONS AND OTHER ---"},
    };
    for (int l : {0, 12, 30})
        for (const auto& [n, marker] : markers) EXPECT_EQ(t(l, n), marker);
    EXPECT_EQ(session::QuickScanInfoTextNumber(7, 6), 442);
    EXPECT_EQ(session::QuickScanInfoTextNumber(3, 2), 414);
}

TEST_F(LanguagePackFile, EachTextStandsOnItsOwnLine) {
    LanguageTable t;
    t.set(2, 5, "edited text");
    t.set(30, 500, "last text");
    session::WriteLanguagePack(path_, t);
    EXPECT_EQ(session::LanguagePackLine(2, 5), 1018);
    EXPECT_EQ(LineOf(path_, 1018), "\"edited text\"");
    EXPECT_EQ(LineOf(path_, 15541), "\"last text\"");
    EXPECT_EQ(fixtures::CountLines(path_), 15541);
}

// A quote would end the string early and a line break would move every later
// text to another line; both are stored so that the layout holds.
TEST_F(LanguagePackFile, QuotesAndLineBreaksCannotBreakTheLayout) {
    LanguageTable t;
    t.set(0, 256, "say \"yes\"");
    t.set(0, 257, "two\r\nlines");
    t.set(0, 258, "unix\nline");
    session::WriteLanguagePack(path_, t);
    EXPECT_EQ(fixtures::CountLines(path_), 15541);
    EXPECT_EQ(t(0, 256), "say 'yes'");
    EXPECT_EQ(t(0, 257), "two  lines");

    LanguageTable back;
    session::ReadLanguagePack(path_, back);
    EXPECT_EQ(back, t);
    EXPECT_EQ(back(0, 259), "");
}

TEST_F(LanguagePackFile, AShortPackKeepsTheTextsReadSoFar) {
    LanguageTable full = NumberedTable();
    session::WriteLanguagePack(path_, full);
    // Keep the header and language 0 up to text 9.
    fixtures::TruncateToLines(path_, session::LanguagePackLine(0, 9));

    LanguageTable t;
    t.set(0, 10, "old 10");
    t.set(5, 5, "old 5/5");
    try {
        session::ReadLanguagePack(path_, t);
        FAIL() << "a short pack must fail";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::ErrPastEndOfFile);
    }
    EXPECT_EQ(t(0, 0), "LANGUAGE #0 - english");
    EXPECT_EQ(t(0, 9), full(0, 9));
    EXPECT_EQ(t(0, 10), "old 10");
    EXPECT_EQ(t(5, 5), "old 5/5");
}

TEST_F(LanguagePackFile, AValueThatIsNoStringFailsTheRead) {
    LanguageTable full;
    session::WriteLanguagePack(path_, full);
    fixtures::ReplaceLine(path_, session::LanguagePackLine(1, 3), "12");
    LanguageTable t;
    try {
        session::ReadLanguagePack(path_, t);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::ErrTypeMismatch);
    }
    EXPECT_EQ(t(1, 2), full(1, 2));
    EXPECT_EQ(t(1, 4), "");
}

// The ten header values are dropped unexamined; only the texts must be strings.
TEST_F(LanguagePackFile, HeaderLinesOfAnyFormAreDropped) {
    LanguageTable full = NumberedTable();
    session::WriteLanguagePack(path_, full);
    fixtures::ReplaceLine(path_, 1, "Cortaviq Language pack");
    fixtures::ReplaceLine(path_, 4, "7");
    fixtures::ReplaceLine(path_, 10, "#TRUE#");
    LanguageTable t;
    ASSERT_NO_THROW(session::ReadLanguagePack(path_, t));
    EXPECT_EQ(t, full);
}

TEST_F(LanguagePackFile, AMissingPackFailsWithFileNotFound) {
    LanguageTable t;
    try {
        session::ReadLanguagePack(dir_ + "/none.zrl", t);
        FAIL();
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), platform::ErrFileNotFound);
    }
    EXPECT_EQ(t, LanguageTable());
}


TEST_F(LanguagePackFile, AFailedWriteLeavesTheOldPackWhole) {
    LanguageTable old;
    session::WriteLanguagePack(path_, old);
    const std::string before = ReadBytes(path_);
    ASSERT_LT(before.size(), 128u * 1024u);

    LanguageTable big = NumberedTable();
    for (int n = 2; n < 500; ++n) big.set(0, n, std::string(200, 'x'));
    {
        fixtures::FileSizeLimit limit(128 * 1024);
        EXPECT_THROW(session::WriteLanguagePack(path_, big), platform::Error);
    }
    EXPECT_EQ(ReadBytes(path_), before);
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir_)) ++files;
    EXPECT_EQ(files, 1) << "no temporary file may stay behind";
}

// The program's own routines on the session's table: the config folder of
// the program folder, message 288 / 289 on failure.
class LanguagePackRoutines : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        savedFolder_ = platform::ProgramFolder();
        folder_ = fixtures::TempDir();
        std::filesystem::create_directories(folder_ + "/config");
        platform::SetProgramFolder(folder_);
        session::RecordedMessages().clear();
        // Recorded and closed unanswered, as without a window system: an
        // earlier test of the process may have made the application, and a
        // box shown there would wait for a click.
        session::SetMessageAnswerer([](int, const std::string&, int buttons) { return session::ClosedMessageAnswer(buttons); });
    }
    void TearDown() override {
        session::SetMessageAnswerer({});
        ProgramTest::TearDown();
        platform::SetProgramFolder(savedFolder_);
    }
    std::string savedFolder_;
    std::string folder_;
};

TEST_F(LanguagePackRoutines, SaveThenLoadUsesTheConfigFolder) {
    Session.LangText.set(4, 20, "uscita");
    ASSERT_TRUE(session::SaveLanguagePack());
    EXPECT_TRUE(std::filesystem::exists(folder_ + "/config/langpack.zrl"));
    EXPECT_EQ(session::LanguagePackPath(), folder_ + "/config/langpack.zrl");

    ResetProgramState();
    ASSERT_TRUE(session::LoadLanguagePack());
    EXPECT_EQ(Session.LangText(4, 20), "uscita");
    EXPECT_EQ(Session.LangText(4, 0), "LANGUAGE #4 - italian");
    EXPECT_TRUE(session::RecordedMessages().empty());
}

TEST_F(LanguagePackRoutines, AMissingOrShortPackShowsMessage288AndKeepsWhatWasRead) {
    EXPECT_FALSE(session::LoadLanguagePack());
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].textNumber, 288);
    EXPECT_EQ(session::RecordedMessages()[0].buttons, session::MsgOk);
    EXPECT_EQ(Session.LangText, LanguageTable());

    Session.LangText.set(0, 256, "settings gone");
    ASSERT_TRUE(session::SaveLanguagePack());
    fixtures::TruncateToLines(session::LanguagePackPath(), session::LanguagePackLine(1, 0));
    ResetProgramState();
    Session.LangText.set(1, 1, "kept");
    session::RecordedMessages().clear();

    EXPECT_FALSE(session::LoadLanguagePack());
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].textNumber, 288);
    EXPECT_EQ(Session.LangText(0, 256), "settings gone");
    EXPECT_EQ(Session.LangText(1, 0), "LANGUAGE #1 - dutch");
    EXPECT_EQ(Session.LangText(1, 1), "kept");
}

TEST_F(LanguagePackRoutines, AFailedSaveShowsMessage289) {
    std::filesystem::remove_all(folder_ + "/config");
    Session.LangText.set(0, 467, "Error");
    EXPECT_FALSE(session::SaveLanguagePack());
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].textNumber, 289);
    EXPECT_EQ(session::RecordedMessages()[0].buttons, session::MsgOk);
    EXPECT_EQ(shell::LastStatusText(), "Error");
}

// Texts are stored as 8-bit bytes and decoded with their language's code page
// only for display.
TEST_F(LanguagePackRoutines, TextsDecodeWithTheCodePageOfTheirLanguage) {
    const std::string cyrillic = "\xCF\xF0\xE8\xE2\xE5\xF2";  // CP1251
    const std::string greek = "\xE3\xE5\xE9\xDC";              // CP1253
    const std::string western = "caf\xE9";                     // CP1252
    Session.LangText.set(10, 16, cyrillic);
    Session.LangText.set(14, 16, greek);
    Session.LangText.set(0, 16, western);
    Session.LangText.set(9, 16, western);
    ASSERT_TRUE(session::SaveLanguagePack());
    ResetProgramState();
    ASSERT_TRUE(session::LoadLanguagePack());

    EXPECT_EQ(Session.LangText(10, 16), cyrillic);  // bytes unchanged in the table
    EXPECT_EQ(session::LangTextUtf8(10, 16), "Привет");
    EXPECT_EQ(session::LangTextUtf8(14, 16), "γειά");
    EXPECT_EQ(session::LangTextUtf8(0, 16), "café");
    EXPECT_EQ(session::LangTextUtf8(9, 16), "café");

    Session.LanguageIndex = 10;
    EXPECT_EQ(session::Txt(16), "Привет");
    Session.LanguageIndex = 31;  // outside the table: the English text, not a crash
    EXPECT_EQ(session::Txt(16), "café");
    EXPECT_EQ(session::LangTextUtf8(0, 501), "");
    EXPECT_EQ(session::LangTextUtf8(-1, 16), "café");
}

// Whatever is wrong with the pack, the program has texts to show: message
// 288 in English with the reader's reason below it, and English where the
// pack gave nothing; the table itself holds only what the pack gave.
TEST_F(LanguagePackRoutines, ADamagedPackLeavesEnglishTextsAndSaysWhy) {
    const std::string pack = folder_ + "/config/langpack.zrl";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* reason;  // in the detail line
    } cases[] = {
        {"missing", [] {}, "langpack.zrl: No such file"},
        {"garbage",
         [&] {
             std::ofstream out(pack, std::ios::binary);
             out << "\xEF\xBB\xBF";
             for (int i = 0; i < 12; ++i) out << "\x01\x02 noise\r\n";
         },
         "langpack.zrl, line 11: expected a string, found \"\\x01\\x02 noise\""},
        {"cut to 41 lines",
         [&] {
             ASSERT_TRUE(session::SaveLanguagePack());
             fixtures::TruncateToLines(pack, 41);
         },
         "langpack.zrl, line 42: expected a string, found the end of the file"},
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(pack.c_str(), 0600), 0); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(pack);
        ResetProgramState();
        c.make();
        ResetProgramState();
        session::RecordedMessages().clear();
        {
            // A named pipe opened to be read would wait for a writer for ever.
            const fixtures::Watchdog watchdog(std::string("the read of a pack ") + c.name, kReadLimit);
            EXPECT_FALSE(session::LoadLanguagePack());
        }
        ASSERT_EQ(session::RecordedMessages().size(), 1u);
        const std::string& shown = session::RecordedMessages()[0].text;
        EXPECT_EQ(shown.rfind("The language pack could not be read.\n", 0), 0u) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        EXPECT_EQ(shell::LastStatusText(), "error");
        // English for the menus, the titles and the messages, in any language.
        for (int language : {0, 3, 10, 20}) {
            Session.LanguageIndex = static_cast<std::int16_t>(language);
            EXPECT_EQ(session::Txt(16), "load session");
            EXPECT_EQ(session::Txt(193), "input");
            EXPECT_FALSE(session::Txt(257).empty());
        }
        // Nothing of the stand-ins went into the table a save would write.
        EXPECT_EQ(Session.LangText(0, 288), "");
        EXPECT_EQ(Session.LangText(3, 16), "");
    }
}

TEST(LanguageTableType, CharacterSetsOfTheLanguages) {
    for (int l = 0; l < session::kLanguageCount; ++l) {
        const int expected = l == 10 ? 204 : l == 11 ? 178 : l == 12 ? 177 : l == 14 ? 161 : 0;
        EXPECT_EQ(session::LanguageCharset(l), expected) << l;
    }
    LanguageTable t;
    EXPECT_THROW(t.set(31, 0, "x"), std::out_of_range);
    EXPECT_THROW(t.set(0, 501, "x"), std::out_of_range);
}

}  // namespace
