/*
 * Checks the session module's small text routines against tables of inputs and expected outputs:
 * two time formatters that take a count of seconds, two path splitters that cut at the last
 * separator, and a three-character extension reader. Each table row is checked on its own, and the
 * failure output names the input.
 */
#include <gtest/gtest.h>

#include "app/session/small_routines.h"

TEST(FormatMinSec, DropsWholeHoursAndPadsToTwoDigits) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {14, "00:14"}, {59, "00:59"}, {60, "01:00"}, {3565, "59:25"},
                 {3599, "59:59"}, {3600, "00:00"}, {3725, "02:05"}, {32767, "06:07"}};
    // Whole hours are dropped. For example, 3725 leaves 125 seconds, shown as "02:05", and 32767
    // less 9 hours leaves 367 seconds, shown as "06:07".
    for (const auto& c : cases) EXPECT_EQ(session::FormatMinSec(c.seconds), c.text) << c.seconds;
}

TEST(FormatRecordingTime, KeepsTheHoursFromOneHourOn) {
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {7199, "1:59:59"},
                 {7200, "2:00:00"}, {32767, "9:06:07"}};
    // From 3600 seconds on, the hour appears without padding, as in 32767 giving "9:06:07"; below
    // that the output matches FormatMinSec.
    for (const auto& c : cases) EXPECT_EQ(session::FormatRecordingTime(c.seconds), c.text) << c.seconds;
}

TEST(PathRoutines, SplitAtTheLastSeparatorFromTheThirdCharacterOn) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"C:\\Sessions\\a.zri", "C:\\Sessions\\", "a.zri"},
        {"/home/u/Sessions/a.zri", "/home/u/Sessions/", "a.zri"},
        {"C:\\Sessions/sub\\b.zrd", "C:\\Sessions/sub\\", "b.zrd"},
        {"a.zri", "", ""},           // no separator: neither part
        {"\\a.zri", "", ""},         // a separator among the first two characters does not count
        {"/a", "", ""},
        {"ab\\c", "ab\\", "c"},      // the third character is the first that counts
        {"C:\\Sessions\\", "C:\\Sessions\\", ""},
        {"/home/u/a\\b/x.zri", "/home/u/a\\b/", "x.zri"},  // from the root: "\\" belongs to a name
        {"/home/u/x\\y.zri", "/home/u/", "x\\y.zri"},
        {"", "", ""},
    };
    // Both routines cut at the same separator, and the folder keeps the separator. Where no
    // separator counts, both results are empty, never a whole-path name.
    for (const auto& c : cases) {
        EXPECT_EQ(session::GetFolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(session::GetFileNameOfPath(c.path), c.name) << c.path;
    }
}

TEST(GetExtension3, LastThreeCharactersOfNamesLongerThanFour) {
    EXPECT_EQ(session::GetExtension3("a.zri"), "zri");
    EXPECT_EQ(session::GetExtension3("rec.ZRI"), "ZRI");  // case as written; callers compare exactly
    // ".zri" is only four characters long, so it yields nothing even though it ends in an
    // extension.
    EXPECT_EQ(session::GetExtension3(".zri"), "");
    EXPECT_EQ(session::GetExtension3("zri"), "");
    EXPECT_EQ(session::GetExtension3(""), "");
}
