// The settings file's reader and writer over a table of the test's own, so
// that what they do is seen apart from the program's 51 lines: only the
// lines given are read and written, and only up to the count given.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session/app_settings.h"
#include "fixtures/recording_maker.h"
#include "platform/errors.h"

namespace {

using session::AppSettingLine;
using F = session::SettingForm;

// Each field starts at a value no case expects a successful read to produce, so a field still at
// its start shows the reader never assigned that setting.
struct Values {
    std::string tag = "unset";
    std::int16_t count = -1;
    bool on = false;
    double gain = -1;
};

// Six lines, of which the reader takes five: a tag read and ignored, a count
// in 0..9 (default 3), a flag, a gain whose file range 1..100 is taken into
// 2..50, a reserved line, and a count past the read lines.
std::vector<AppSettingLine> tableFor(Values& v, std::int16_t& unread) {
    return {
        {1, F::String, "Tag", &v.tag, true, false, 0, 0, 0},
        {2, F::Int16, "Count", &v.count, false, true, 3, 0, 9},
        {3, F::Bool, "On", &v.on, false, true, 1, 0, 1},
        {4, F::Double, "Gain", &v.gain, false, false, 10, 1, 100, 2, 50},
        {5, F::Int32, "reserved", std::monostate{}, true, false, 0, -2147483648.0, 2147483647.0},
        {6, F::Int16, "Unread", &unread, false, false, 0, -32768, 32767},
    };
}
constexpr int kReadLines = 5;

// Binary mode keeps the CR LF exactly as written. Returning the path lets a call write the file
// and pass its name to the reader in one expression.
std::string writeText(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream f(path, std::ios::binary);
    for (const auto& l : lines) f << l << "\r\n";
    return path;
}

// getline splits only at LF, so each line keeps its trailing CR; that is why the write test
// expects every line to end in "\r".
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
}

class SettingsFileTest : public testing::Test {
protected:
    void SetUp() override { path_ = fixtures::TempDir() + "/settings.zrs"; }
    // The file is removed after each test, so the next test never reads what an earlier one wrote.
    void TearDown() override { std::filesystem::remove(path_); }
    std::string path_;
};

}  // namespace

TEST_F(SettingsFileTest, ReadsTheGivenLinesAndReportsWhereItStopped) {
    const struct {
        const char* what;
        std::vector<std::string> lines;
        int number, line;
        std::vector<int> replaced;
        Values expected;  // what the table's settings hold after the read
        const char* named;  // the setting the message names, when it fails
    } cases[] = {
        {"a good file, the line past the read lines absent",
         {"\"x\"", "7", "#FALSE#", "25.5", "99"}, 0, 0, {}, {"unset", 7, false, 25.5}, nullptr},
        {"a tag of another form, the reserved line of any number",
         {"12", "0", "#TRUE#", "1", "-5"}, 0, 0, {}, {"unset", 0, true, 2}, nullptr},
        {"out of range: the default alone, the gain taken into its range",
         {"\"x\"", "10", "#FALSE#", "100", "0"}, 0, 0, {2}, {"unset", 3, false, 50}, nullptr},
        {"a gain out of range takes its default unclamped",
         {"\"x\"", "4", "#TRUE#", "0.5", "0"}, 0, 0, {4}, {"unset", 4, true, 10}, nullptr},
        {"a short file keeps the lines before its end",
         {"\"x\"", "7", "#FALSE#"}, platform::ErrPastEndOfFile, 4, {}, {"unset", 7, false, -1}, "Gain"},
        {"a garbled line keeps the lines before it",
         {"\"x\"", "7", "yes", "25.5", "0"}, platform::ErrTypeMismatch, 3, {}, {"unset", 7, false, -1}, "On"},
        {"a number beyond its form fails rather than taking the default",
         {"\"x\"", "40000", "#TRUE#", "25.5", "0"}, platform::ErrOverflow, 2, {}, {"unset", -1, false, -1}, "Count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Values v;
        std::int16_t unread = -7;
        const auto st = session::ReadSettingsFile(writeText(path_, c.lines), tableFor(v, unread), kReadLines);
        EXPECT_EQ(st.number, c.number) << st.message;
        EXPECT_EQ(st.ok(), c.number == 0);
        EXPECT_EQ(st.line, c.line);
        EXPECT_EQ(st.replacedLines, c.replaced);
        // A failing read must name the setting in parentheses, such as "(Gain)" when the file ends
        // after three lines.
        if (c.named) { EXPECT_NE(st.message.find(std::string("(") + c.named + ")"), std::string::npos) << st.message; }
        EXPECT_EQ(v.tag, c.expected.tag);
        EXPECT_EQ(v.count, c.expected.count);
        EXPECT_EQ(v.on, c.expected.on);
        EXPECT_EQ(v.gain, c.expected.gain);
        EXPECT_EQ(unread, -7);
    }
}

TEST_F(SettingsFileTest, AMissingFileFailsBeforeAnyLine) {
    Values v;
    std::int16_t unread = 0;
    const auto st = session::ReadSettingsFile(path_ + ".absent", tableFor(v, unread), kReadLines);
    EXPECT_EQ(st.number, platform::ErrFileNotFound);
    EXPECT_EQ(st.line, 0);
    EXPECT_EQ(v.count, -1);
}

TEST_F(SettingsFileTest, WritesEveryGivenLineAndReadsItBack) {
    Values v{"Tagged", 8, true, 12.25};
    std::int16_t unread = -300;
    // All six lines are written, even the one the reader skips: the tag in quotes, the flag as
    // #TRUE#, the reserved line as 0 and -300 from the unread variable.
    session::WriteSettingsFile(path_, tableFor(v, unread));
    EXPECT_EQ(linesOf(path_),
              (std::vector<std::string>{"\"Tagged\"\r", "8\r", "#TRUE#\r", "12.25\r", "0\r", "-300\r"}));

    Values back;
    std::int16_t unreadBack = 0;
    const auto st = session::ReadSettingsFile(path_, tableFor(back, unreadBack), kReadLines);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(back.count, 8);
    EXPECT_EQ(back.on, true);
    EXPECT_EQ(back.gain, 12.25);
    // The tag line is read but not stored, so the tag stays at its starting value even though the
    // file holds "Tagged".
    EXPECT_EQ(back.tag, "unset");  // read and ignored
}

TEST_F(SettingsFileTest, TheDefaultsSetOnlyTheLinesMarkedForThem) {
    Values v{"Tagged", 8, false, 12.25};
    std::int16_t unread = -300;
    // Only Count and On, whose sixth field is true, take their defaults (3, and 1 as true). Gain,
    // Tag and Unread keep what they held.
    session::SetSettingDefaults(tableFor(v, unread));
    EXPECT_EQ(v.count, 3);
    EXPECT_EQ(v.on, true);
    EXPECT_EQ(v.gain, 12.25);
    EXPECT_EQ(v.tag, "Tagged");
    EXPECT_EQ(unread, -300);
}
