// The language pack that ships in the program folder: its layout, a real
// English text at every number the program shows, and those texts in every
// named language whose script its 8-bit character set can hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "app/session/builtin_texts.h"
#include "app/session/language_pack.h"
#include "fixtures/program_test.h"
#include "fixtures/recording_maker.h"
#include "platform/codepage.h"

namespace {

using session::LanguageTable;

// Text numbers the windows, menus, messages and status line read, by feature.
struct Feature {
    // Used only to label a failure message in the test that checks each used text is present, so
    // it can be any readable phrase.
    const char* name;
    std::vector<std::pair<int, int>> ranges;  // inclusive
};

// Built once, on the first call, as a function-local static. A feature may list several ranges,
// which lets it skip numbers it does not read (the quick-scan entry takes 201–205, 207 and 249).
// Summed over all entries, the ranges hold 210 text numbers.
const std::vector<Feature>& UsedTexts() {
    static const std::vector<Feature> used = {
        {"main menu bar", {{2, 7}}},
        {"File drop-down", {{16, 20}}},
        {"settings window: page names, title, page titles", {{31, 38}, {40, 47}}},
        {"settings window: option captions", {{48, 55}}},
        {"settings window: setting labels, averaging label", {{56, 71}}},
        {"View drop-down", {{151, 157}}},
        {"Evaluate drop-down", {{166, 171}}},
        {"page titles: spectrogram, quick scan, progress report, long scan", {{173, 176}}},
        {"hemisphere captions of the panels and traces", {{191, 192}}},
        {"module panel title bars", {{193, 197}}},
        {"window title bars: spectrogram, progress report, long scan", {{198, 200}}},
        {"quick-scan panel commands and page header", {{201, 205}, {207, 207}, {249, 249}}},
        {"spectrogram window and page", {{208, 215}, {217, 219}}},
        {"session report window", {{220, 238}}},
        {"progress report", {{239, 245}, {247, 248}}},
        {"file and settings messages", {{256, 259}, {263, 263}, {284, 286}, {288, 290}}},
        {"sound messages", {{260, 261}}},
        {"function notices and sampling", {{268, 268}, {271, 271}}},
        {"session document messages", {{280, 281}, {291, 291}}},
        {"printing message", {{283, 283}}},
        {"quick-scan info lines of the seven rows", {{401, 442}}},
        {"measure and ratio names: reward schemes, history, quick scan, progress report", {{451, 462}, {479, 479}}},
        {"status line texts", {{463, 464}, {467, 470}, {472, 472}, {474, 474}}},
        {"long-scan window and chart", {{475, 478}}},
    };
    return used;
}

// Prefers the pack staged beside the running test executable. Otherwise it falls back to
// resources/config in the source tree, three directories above this file. The fallback is not
// checked for existence, so a missing pack shows up as failures in the individual tests.
std::string ShippedPackPath() {
    // The build stages the program folder beside the test executables.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto staged = exe.parent_path() / "config" / session::kLanguagePackFileName;
    // When read_symlink fails, exe is empty and staged would be a path relative to the working
    // directory, so ec is tested before staged is trusted.
    if (!ec && std::filesystem::exists(staged)) return staged.string();
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources" /
                        "config" / session::kLanguagePackFileName;
    return source.string();
}

class ShippedLanguagePack : public fixtures::ProgramTest {
protected:
    // Runs once, before the suite's first test, so every test shares one parsed table. Tests that
    // need to change it work on a copy (as at 107 and 254) so the others still see the shipped
    // contents. ReadLanguagePack's outcome is not checked here.
    static void SetUpTestSuite() {
        path_ = new std::string(ShippedPackPath());
        table_ = new LanguageTable();
        session::ReadLanguagePack(*path_, *table_);
    }
    // Frees the two objects SetUpTestSuite allocated, after the suite's last test.
    static void TearDownTestSuite() {
        delete table_;
        delete path_;
    }
    static std::string* path_;
    static LanguageTable* table_;
};
std::string* ShippedLanguagePack::path_ = nullptr;
LanguageTable* ShippedLanguagePack::table_ = nullptr;

TEST_F(ShippedLanguagePack, HasTheFullLayout) {
    // CountLines is one count of the lines, and the byte loop below is an independent second
    // count, so both must give 15541.
    EXPECT_EQ(fixtures::CountLines(*path_), 15541) << *path_;
    std::ifstream in(*path_, std::ios::binary);
    // Opened in binary mode so the CR bytes reach the string untranslated; in text mode a platform
    // could strip them and hide the line endings.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++lf;
            // The i > 0 guard stops a LF in the very first byte from looking one byte before the
            // buffer.
            if (i > 0 && bytes[i - 1] == '\r') ++crlf;
        }
    EXPECT_EQ(lf, 15541u);
    // Every LF being preceded by CR means the file holds no bare LF line end.
    EXPECT_EQ(crlf, lf) << "every line ends in CR LF";
}

// The shipped pack is exactly what the program itself would write back.
TEST_F(ShippedLanguagePack, IsWhatSavingItGivesBack) {
    LanguageTable copy = *table_;
    const std::string out = fixtures::TempDir() + "/langpack.zrl";
    session::WriteLanguagePack(out, copy);
    EXPECT_EQ(copy, *table_);
    std::ifstream a(*path_, std::ios::binary), b(out, std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(a), std::istreambuf_iterator<char>()};
    const std::string written{std::istreambuf_iterator<char>(b), std::istreambuf_iterator<char>()};
    // EXPECT_TRUE rather than EXPECT_EQ, so a mismatch does not print two files of over fifteen
    // thousand lines each.
    EXPECT_TRUE(shipped == written);
}

// The English the program carries in itself for a damaged pack is the
// shipped English, text by text.
TEST_F(ShippedLanguagePack, TheBuiltInEnglishIsTheShippedEnglish) {
    // Covers every text number from 0 up to kLanguageTexts − 1, including the title line and the
    // section markers, against language 0 of the shipped pack.
    for (int n = 0; n < session::kLanguageTexts; ++n)
        EXPECT_EQ(std::string(session::BuiltInEnglishText(n)), (*table_)(0, n)) << "text " << n;
    // Both neighbours of the valid range, −1 and kLanguageTexts, must give an empty string rather
    // than a neighbouring text.
    EXPECT_EQ(session::BuiltInEnglishText(-1), "");
    EXPECT_EQ(session::BuiltInEnglishText(session::kLanguageTexts), "");
}

// Flattens UsedTexts in its own order, giving 210 numbers and no duplicates, since the ranges do
// not overlap.
std::vector<int> UsedTextNumbers() {
    std::vector<int> numbers;
    for (const auto& feature : UsedTexts())
        for (const auto& [first, last] : feature.ranges)
            for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
}

// The languages whose texts are translated; chinese (7), japanese (8) and
// hindi (13) have the default character set, which cannot write their
// scripts, so they keep the English texts.
const std::vector<int> kTranslated = {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 14, 15, 16};
const std::vector<int> kEnglishOnly = {7, 8, 13};

// The used texts of a language still carrying the English wording. A few
// may rightly stay (a channel letter, "MIDI"); a language where more than a
// tenth do was left untranslated.
std::vector<int> TextsLeftInEnglish(const LanguageTable& table, int language) {
    std::vector<int> same;
    for (int n : UsedTextNumbers())
        if (table(language, n) == table(0, n)) same.push_back(n);
    return same;
}
bool LeftMostlyInEnglish(const LanguageTable& table, int language) {
    // Multiplies instead of dividing, which avoids rounding. With 210 used texts, 21 left in
    // English gives 210 > 210, false; 22 gives 220 > 210, true.
    return TextsLeftInEnglish(table, language).size() * 10 > UsedTextNumbers().size();
}

// Returns the padding, not the trimmed text: the run of leading spaces when leading is true,
// otherwise the run of trailing spaces. For "  ab " that is "  " or " ". An empty or all-space
// string comes back whole.
std::string Trim(const std::string& s, bool leading) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return s;
    return leading ? s.substr(0, first) : s.substr(s.find_last_not_of(' ') + 1);
}
// Sorting makes the check ignore order, so a translation may move its numbers around. The sort is
// lexicographic, so "12 of 3" gives {"12", "3"}. Bytes of 0x80 and above in an 8-bit code page
// never match [0-9].
std::vector<std::string> Numbers(const std::string& s) {
    static const std::regex digits("[0-9]+");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), digits); it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

// The letters of the script each language's own character set exists for.
struct Script {
    // Slot index in the pack; first and last bound the script's letters inclusively.
    int language;
    char32_t first, last;
};
const std::vector<Script> kScripts = {
    {10, 0x0400, 0x04FF},  // russian, Cyrillic
    {11, 0x0600, 0x06FF},  // arabic
    {12, 0x0590, 0x05FF},  // hebrew
    {14, 0x0370, 0x03FF},  // greek
};

// The lead byte gives the length (below 0x80: 1, below 0xE0: 2, below 0xF0: 3, else 4), and 0x7F
// >> len masks its payload bits. For U+0424, bytes D0 A4: 0xD0 & 0x1F = 0x10, then (0x10 << 6) |
// (0xA4 & 0x3F) = 0x424. Continuation bytes are not validated.
std::u32string Utf32(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        // The i + k bound stops a sequence cut short at the end from reading past the string; the
        // partial value is still pushed.
        for (int k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

TEST_F(ShippedLanguagePack, EveryUsedTextIsThereInEnglishAndTheLanguagesThatKeepIt) {
    for (const auto& feature : UsedTexts())
        for (const auto& [first, last] : feature.ranges)
            for (int n = first; n <= last; ++n) {
                // ASSERT rather than EXPECT: a used number landing on a section marker ends the
                // test, since the checks below would then test a marker.
                ASSERT_FALSE(session::IsSectionMarker(n)) << n;
                EXPECT_FALSE((*table_)(0, n).empty()) << feature.name << ": text " << n << " is empty";
                // Chinese, Japanese and Hindi must match the English byte for byte at every used
                // number.
                for (int l : kEnglishOnly) EXPECT_EQ((*table_)(l, n), (*table_)(0, n)) << "language " << l << ", text " << n;
            }
}

TEST_F(ShippedLanguagePack, EveryTranslatedLanguageHasAllUsedTextsInItsCodePage) {
    // SCOPED_TRACE attaches the language name to every failure raised inside this iteration.
    for (int l : kTranslated) {
        SCOPED_TRACE(session::LanguageName(l));
        const int charset = session::LanguageCharset(l);
        EXPECT_FALSE(LeftMostlyInEnglish(*table_, l)) << TextsLeftInEnglish(*table_, l).size() << " texts";
        for (int n : UsedTextNumbers()) {
            const std::string& bytes = (*table_)(l, n);
            const std::string& english = (*table_)(0, n);
            const std::string shown = session::DecodeLangText(*table_, l, n);
            if (bytes.find_first_not_of(' ') == std::string::npos) {
                ADD_FAILURE() << "text " << n << " is empty";
                continue;
            }
            // "\xEF\xBF\xBD" is the UTF-8 form of U+FFFD, the replacement character a decoder
            // emits for a byte it cannot map.
            EXPECT_EQ(shown.find("\xEF\xBF\xBD"), std::string::npos) << "text " << n << " has a byte "
                                                                       << platform::CodePageName(charset)
                                                                       << " leaves undefined";
            // Re-encoding the decoded text must give back the stored bytes exactly, so decoding
            // loses nothing.
            EXPECT_EQ(platform::EncodeCodePage(shown, charset), bytes) << "text " << n;
            // A translation must carry the same digits as the English, e.g. a limit or a sample
            // count quoted in the text.
            EXPECT_EQ(Numbers(bytes), Numbers(english)) << "text " << n << ": " << shown;
            EXPECT_EQ(Trim(bytes, true), Trim(english, true)) << "text " << n;
            EXPECT_EQ(Trim(bytes, false), Trim(english, false)) << "text " << n;
            EXPECT_EQ(bytes.back() == ':', english.back() == ':') << "text " << n << ": " << shown;
        }
    }
}

// A text left in English, or written in a Latin code page, would show no
// letter of the language's own script.
TEST_F(ShippedLanguagePack, ScriptLanguagesShowTheirOwnLetters) {
    for (const auto& script : kScripts) {
        // Only translated languages are checked. All four script languages are in kTranslated now,
        // so this is a guard for a script language that is moved to kEnglishOnly.
        if (std::find(kTranslated.begin(), kTranslated.end(), script.language) == kTranslated.end()) continue;
        for (int n : UsedTextNumbers()) {
            // Every used text, however short, must hold at least one code point inside the
            // script's range.
            const auto shown = Utf32(session::DecodeLangText(*table_, script.language, n));
            EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                    [&](char32_t c) { return c >= script.first && c <= script.last; }))
                << session::LanguageName(script.language) << ", text " << n << ": "
                << session::DecodeLangText(*table_, script.language, n);
        }
    }
}

// Another language's code page would still decode, to other letters of the
// same range: the main menu's first label reads as each language writes it.
TEST_F(ShippedLanguagePack, FileMenuReadsInEachLanguagesOwnLetters) {
    // One expected label per language. Slot 7 is English-only, so its label is the English "File".
    const std::vector<std::pair<int, std::string>> file = {
        {2, "Datei"}, {3, "Fichier"}, {10, "\u0424\u0430\u0439\u043B"},
        {11, "\u0645\u0644\u0641"}, {12, "\u05E7\u05D5\u05D1\u05E5"},
        {14, "\u0391\u03C1\u03C7\u03B5\u03AF\u03BF"}, {16, "Arkiv"}, {7, "File"},
    };
    for (const auto& [l, text] : file) EXPECT_EQ(session::DecodeLangText(*table_, l, 2), text) << session::LanguageName(l);
}

TEST_F(ShippedLanguagePack, LanguageLeftInEnglishIsCaught) {
    // The shipped German (slot 2) is copied so the edits below stay out of the shared table.
    LanguageTable table = *table_;
    // Precondition: shipped German passes, so the change at 258 can only come from the edits.
    ASSERT_FALSE(LeftMostlyInEnglish(table, 2));
    const auto numbers = UsedTextNumbers();
    // Resets the first 210 × 2 / 10 = 42 used texts to English, giving at least 42 × 10 = 420 >
    // 210.
    for (std::size_t i = 0; i < numbers.size() * 2 / 10; ++i) table.set(2, numbers[i], table(0, numbers[i]));
    EXPECT_TRUE(LeftMostlyInEnglish(table, 2));
}

TEST_F(ShippedLanguagePack, NamedLanguagesKeepTheirTitleAndMarkers) {
    // Named slots run from 0 to kNamedLanguages − 1; text 0 of each is its title line, as at 292.
    for (int l = 0; l < session::kNamedLanguages; ++l) {
        EXPECT_EQ((*table_)(l, 0), session::LanguageTitleLine(l));
        // Each section entry pairs a text number (first) with the exact marker string every named
        // language must hold there.
        for (const auto& section : session::kLanguageSections)
            EXPECT_EQ((*table_)(l, section.first), section.marker) << l << "," << section.first;
    }
}

TEST_F(ShippedLanguagePack, FreeSlotsHoldOnlyTheirTitleAndMarkers) {
    // Slots from kNamedLanguages up to kLanguageCount − 1 hold no language, only the pack's
    // skeleton.
    for (int l = session::kNamedLanguages; l < session::kLanguageCount; ++l) {
        EXPECT_EQ((*table_)(l, 0), session::LanguageTitleLine(l));
        for (int n = 1; n < session::kLanguageTexts; ++n) {
            // SectionMarker gives non-null only at marker numbers; every other text of a free slot
            // must be empty.
            if (const char* marker = session::SectionMarker(n))
                EXPECT_EQ((*table_)(l, n), marker);
            else
                EXPECT_EQ((*table_)(l, n), "") << l << "," << n;
        }
    }
}

TEST_F(ShippedLanguagePack, NamedTextsAreThoseTheWindowsQuote) {
    const std::vector<std::pair<int, std::string>> quoted = {
        {2, "File"},          {7, "About"},          {16, "load session"},
        {20, "exit"},         {48, "show about screen at startup"},
        {56, "set default configuration"},           {57, "select language"},
        {151, "input"},       {157, "set config."},  {166, "session report"},
        {171, "empirical suite"}, {220, "Session"},  {233, "Report subject"},
        {477, "file"},        {478, "menu"},         {202, "print"},
    };
    // These are exact English strings, so rewording one of them in the pack fails here.
    for (const auto& [n, text] : quoted) EXPECT_EQ((*table_)(0, n), text) << n;
    // Decoding through language 0 must leave the title line unchanged.
    EXPECT_EQ(session::DecodeLangText(*table_, 0, 0), "LANGUAGE #0 - english");
    EXPECT_EQ((*table_)(3, 0), "LANGUAGE #3 - french");
}

}  // namespace
