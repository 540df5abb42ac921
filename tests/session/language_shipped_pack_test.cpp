// The language pack that ships in the program folder: its layout, and a real
// English text at every number the program shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/session/language_pack.h"
#include "fixtures/recording_maker.h"

namespace {

using session::LanguageTable;

// Text numbers the windows, menus, messages and status line read, by feature.
struct Feature {
    const char* name;
    std::vector<std::pair<int, int>> ranges;  // inclusive
};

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

std::string ShippedPackPath() {
    // The build stages the program folder beside the test executables.
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto staged = exe.parent_path() / "config" / session::kLanguagePackFileName;
    if (!ec && std::filesystem::exists(staged)) return staged.string();
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "resources" /
                        "config" / session::kLanguagePackFileName;
    return source.string();
}

class ShippedLanguagePack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        path_ = new std::string(ShippedPackPath());
        table_ = new LanguageTable();
        session::ReadLanguagePack(*path_, *table_);
    }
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
    EXPECT_EQ(fixtures::CountLines(*path_), 15541) << *path_;
    std::ifstream in(*path_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t lf = 0, crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++lf;
            if (i > 0 && bytes[i - 1] == '\r') ++crlf;
        }
    EXPECT_EQ(lf, 15541u);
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
    EXPECT_TRUE(shipped == written);
}

TEST_F(ShippedLanguagePack, EveryUsedTextIsThereInTheNamedLanguages) {
    for (const auto& feature : UsedTexts())
        for (const auto& [first, last] : feature.ranges)
            for (int n = first; n <= last; ++n) {
                ASSERT_FALSE(session::IsSectionMarker(n)) << n;
                EXPECT_FALSE((*table_)(0, n).empty()) << feature.name << ": text " << n << " is empty";
                for (int l = 1; l < session::kNamedLanguages; ++l)
                    EXPECT_EQ((*table_)(l, n), (*table_)(0, n)) << "language " << l << ", text " << n;
            }
}

TEST_F(ShippedLanguagePack, FreeSlotsHoldOnlyTheirTitleAndMarkers) {
    for (int l = session::kNamedLanguages; l < session::kLanguageCount; ++l) {
        EXPECT_EQ((*table_)(l, 0), session::LanguageTitleLine(l));
        for (int n = 1; n < session::kLanguageTexts; ++n) {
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
    for (const auto& [n, text] : quoted) EXPECT_EQ((*table_)(0, n), text) << n;
    EXPECT_EQ(session::DecodeLangText(*table_, 0, 0), "LANGUAGE #0 - english");
    EXPECT_EQ((*table_)(3, 0), "LANGUAGE #3 - french");
}

}  // namespace
