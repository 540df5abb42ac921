#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

#include "fixtures/file_size_limit.h"
#include "fixtures/recording_maker.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
std::string readBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
std::size_t entriesIn(const std::string& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

}  // namespace

TEST(AtomicReplace, ReplacesWholeAndLeavesNoTemporaryFile) {
    const std::string dir = fixtures::TempDir();
    const std::string path = dir + "/app.zrs";
    WriteFileAtomically(path, "old\r\n");
    WriteFileAtomically(path, "new\r\n");
    EXPECT_EQ(readBytes(path), "new\r\n");
    EXPECT_EQ(entriesIn(dir), 1u);
}

TEST(AtomicReplace, AFailedWriteKeepsTheOldFile) {
    const std::string dir = fixtures::TempDir();
    const std::string path = dir + "/rec.zri";
    WriteFileAtomically(path, "the old recording\r\n");
    int number = 0;
    {
        fixtures::FileSizeLimit limit(4096);
        try {
            ValueWriter w(path);
            for (int i = 0; i < 100000; ++i) w.writeSingle(static_cast<float>(i));
            w.commit();
        } catch (const Error& e) {
            number = e.number();
        }
    }
    EXPECT_NE(number, 0);
    EXPECT_EQ(readBytes(path), "the old recording\r\n");
    EXPECT_EQ(entriesIn(dir), 1u) << "the temporary file must be removed";
}

TEST(AtomicReplace, AnUncommittedWriterLeavesTheTargetAlone) {
    const std::string dir = fixtures::TempDir();
    const std::string path = dir + "/layout.zrc";
    WriteFileAtomically(path, "kept");
    {
        ValueWriter w(path);
        w.writeInt(1);
    }
    EXPECT_EQ(readBytes(path), "kept");
    EXPECT_EQ(entriesIn(dir), 1u);
}

TEST(AtomicReplace, AMissingFolderIsAPathError) {
    try {
        WriteFileAtomically(fixtures::TempDir() + "/gone/x.zri", "x");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrPathFileAccess);
    }
}

TEST(Paths, BothSeparatorsAndTheProgramFolder) {
    EXPECT_EQ(NativePath("C:\\x\\Sessions\\a.zri"), "C:/x/Sessions/a.zri");
    EXPECT_EQ(JoinPath("/opt/prog/", "\\config"), "/opt/prog/config");
    const std::string old = ProgramFolder();
    SetProgramFolder("/tmp/prog\\");
    EXPECT_EQ(ProgramFolder(), "/tmp/prog");
    EXPECT_EQ(ConfigFolder(), "/tmp/prog/config");
    SetProgramFolder(old);
}

TEST(FileSystem, SortedListWithPatternSkipsFoldersAndHiddenFiles) {
    const std::string dir = fixtures::TempDir();
    for (const char* n : {"b.zri", "a.zri", "c.zrd", ".a.zri.Xy12Ab", "noext"}) std::ofstream(dir + "/" + n) << "x";
    fs::create_directory(dir + "/d.zri");
    EXPECT_EQ(ListFiles(dir, "*.zri"), (std::vector<std::string>{"a.zri", "b.zri"}));
    EXPECT_EQ(ListFiles(dir, "*.*"), (std::vector<std::string>{"a.zri", "b.zri", "c.zrd", "noext"}));
    EXPECT_TRUE(FileExists(dir + "\\a.zri"));
    EXPECT_FALSE(FileExists(dir + "/d.zri"));
    EXPECT_TRUE(FolderExists(dir + "/d.zri"));
    try {
        ListFiles(dir + "/missing");
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrFileNotFound);
    }
}

TEST(DateSerial, CalendarAndTimeOfDay) {
    EXPECT_EQ(DateSerial(1899, 12, 30), 0);
    EXPECT_EQ(DateSerial(1900, 3, 1), 61);
    EXPECT_EQ(DateSerial(2000, 1, 1), 36526);
    EXPECT_EQ(DateSerial(2026, 12, 15), 46371);
    EXPECT_EQ(DateSerial(2026, 13, 1), DateSerial(2027, 1, 1));
    EXPECT_DOUBLE_EQ(TimeSerial(12, 0, 0), 0.5);
    const std::tm t = TmFromSerial(DateSerial(2024, 2, 29) + TimeSerial(23, 59, 59));
    EXPECT_EQ(t.tm_year + 1900, 2024);
    EXPECT_EQ(t.tm_mon + 1, 2);
    EXPECT_EQ(t.tm_mday, 29);
    EXPECT_EQ(t.tm_hour, 23);
    EXPECT_EQ(t.tm_min, 59);
    EXPECT_EQ(t.tm_sec, 59);
    EXPECT_EQ(t.tm_wday, 4);  // a Thursday
    EXPECT_DOUBLE_EQ(SerialFromTm(t), DateSerial(2024, 2, 29) + TimeSerial(23, 59, 59));
}

TEST(DateSerial, FileCreationIsAboutNow) {
    const std::string path = fixtures::TempDir() + "/new.zrd";
    std::ofstream(path) << "x";
    EXPECT_NEAR(FileCreationSerial(path), NowSerial(), 5.0 / 86400);
}
