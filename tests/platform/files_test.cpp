#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "fixtures/file_size_limit.h"
#include "fixtures/recording_maker.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/paths.h"
#include "platform/valuefile.h"
#include "fixtures/file_bytes.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {
using filetest::readBytes;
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
    // A folder's own "\" at its end is part of its name.
    EXPECT_EQ(JoinPath("/home/c\\", ".config"), "/home/c\\/.config");
    EXPECT_EQ(JoinPath("/home/d\\\\//", "x"), "/home/d\\\\/x");
    const std::string old = ProgramFolder();
    SetProgramFolder("/tmp/prog/");
    EXPECT_EQ(ProgramFolder(), "/tmp/prog");
    EXPECT_EQ(ConfigFolder(), "/tmp/prog/config");
    SetProgramFolder(old);
}

// A "\" in the program folder's name is a character of that name; what is
// joined to the folder is converted as in any other path.
TEST(Paths, TheProgramFolderKeepsItsOwnBackslashes) {
    const std::string old = ProgramFolder();
    struct Case {
        const char* folder;
        const char* path;
        const char* native;
    } cases[] = {
        {"/tmp/a\\b", "/tmp/a\\b", "/tmp/a\\b"},
        {"/tmp/a\\b", "/tmp/a\\b\\Sessions\\", "/tmp/a\\b/Sessions/"},
        {"/tmp/a\\b", "/tmp/a\\b/config/app.zrs", "/tmp/a\\b/config/app.zrs"},
        {"/tmp/a\\b", "/tmp/a\\bc\\x.zri", "/tmp/a/bc/x.zri"},
        {"/tmp/a\\b", "/tmp/a/b\\x.zri", "/tmp/a/b/x.zri"},
        {"/tmp/a\\b", "rel\\x.zri", "rel/x.zri"},
        {"/tmp/prog\\", "/tmp/prog\\\\Sessions\\", "/tmp/prog\\/Sessions/"},
        {"/tmp/a/b", "/tmp/a/b\\Sessions\\", "/tmp/a/b/Sessions/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.path);
        SetProgramFolder(c.folder);
        EXPECT_EQ(ProgramFolder(), c.folder);
        EXPECT_EQ(NativePath(c.path), c.native);
    }
    SetProgramFolder("/tmp/a\\b");
    EXPECT_EQ(ConfigFolder(), "/tmp/a\\b/config");
    SetProgramFolder(old);
}

TEST(FileSystem, SortedListWithPatternSkipsFoldersAndHiddenFiles) {
    const std::string dir = fixtures::TempDir();
    for (const char* n : {"b.zri", "a.zri", "c.zrd", ".a.zri.Xy12Ab", "noext"}) std::ofstream(dir + "/" + n) << "x";
    fs::create_directory(dir + "/d.zri");
    EXPECT_EQ(ListFiles(dir, "*.zri"), (std::vector<std::string>{"a.zri", "b.zri"}));
    EXPECT_EQ(ListFiles(dir, "*.*"), (std::vector<std::string>{"a.zri", "b.zri", "c.zrd", "noext"}));
    EXPECT_TRUE(FileExists(dir + "/a.zri"));
    EXPECT_FALSE(FileExists(dir + "\\a.zri"));  // a name of its own, byte for byte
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

// Targets a save meets in a user's folders. Each case prepares the folder,
// saves "new" over the target through the value writer, and checks what the
// save did and what the folder holds afterwards.
TEST(AtomicReplace, HostileTargetsAndLeftovers) {
    struct Case {
        const char* name;
        std::function<void(const std::string& dir, const std::string& target)> prepare;
        std::string text;  // the string value saved
        int number;        // 0 saved, else the refusal
        std::function<void(const std::string& dir, const std::string& target)> check;
    };
    const std::string atCap(kMaxValueBytes, 'a');
    const std::string overCap(kMaxValueBytes + 1, 'a');
    std::unique_ptr<AtomicFile> live;  // a write of the same program still going on
    const auto old = [](const std::string&, const std::string& t) { WriteFileAtomically(t, "old\r\n"); };
    const auto oldKept = [](const std::string& dir, const std::string& t) {
        EXPECT_EQ(readBytes(t), "old\r\n");
        EXPECT_EQ(entriesIn(dir), 1u) << "no temporary file left";
    };
    const Case cases[] = {
        {"a value over the reader's cap is refused before anything is replaced", old, overCap, ErrOverflow, oldKept},
        {"a value at the cap is written and reads back", old, atCap, 0,
         [&](const std::string&, const std::string& t) {
             ValueReader r(t);
             EXPECT_EQ(r.readString(), atCap);
         }},
        {"a read-only target is refused and left as it was",
         [](const std::string& dir, const std::string& t) {
             WriteFileAtomically(t, "old\r\n");
             fs::permissions(t, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             (void)dir;
         },
         "new", ErrPathFileAccess, oldKept},
        {"a linked target stays a link and the linked file is replaced in its own folder",
         [](const std::string& dir, const std::string& t) {
             fs::create_directory(dir + "/real");
             WriteFileAtomically(dir + "/real/file.zrs", "old\r\n");
             fs::create_symlink("real/file.zrs", t);
         },
         "new", 0,
         [](const std::string& dir, const std::string& t) {
             EXPECT_TRUE(fs::is_symlink(t));
             EXPECT_EQ(readBytes(dir + "/real/file.zrs"), "\"new\"\r\n");
             EXPECT_EQ(entriesIn(dir + "/real"), 1u);
         }},
        {"files of the temporary pattern stay, a killed save's and a live write's alike: only the start's "
         "clean-up of the paths noted removes any",
         [&live](const std::string& dir, const std::string& t) {
             WriteFileAtomically(t, "old\r\n");
             live = std::make_unique<AtomicFile>(dir + "/other.zri");
             live->write("running, slowly");
             const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
             for (const char* name : {".rec.zri.cvq-partial-AbC123", ".notes.txt.cvq-partial-Qx12ab", ".hidden"}) {
                 std::ofstream(dir + "/" + name) << "the user's " << name;
                 fs::last_write_time(dir + "/" + name, old);
             }
             fs::last_write_time(live->tempPath(), old);
         },
         "new", 0,
         [&live](const std::string& dir, const std::string& t) {
             EXPECT_EQ(readBytes(t), "\"new\"\r\n");
             for (const char* name : {".rec.zri.cvq-partial-AbC123", ".notes.txt.cvq-partial-Qx12ab", ".hidden"})
                 EXPECT_EQ(readBytes(dir + "/" + name), std::string("the user's ") + name);
             EXPECT_TRUE(fs::exists(live->tempPath()));
             EXPECT_NO_THROW(live->commit());
             EXPECT_EQ(readBytes(dir + "/other.zri"), "running, slowly");
             live.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = fixtures::TempDir();
        const std::string target = dir + "/file.zrs";
        c.prepare(dir, target);
        int number = 0;
        try {
            ValueWriter w(target);
            w.writeString(c.text);
            w.commit();
        } catch (const Error& e) {
            number = e.number();
        }
        EXPECT_EQ(number, c.number);
        c.check(dir, target);
    }
}

// The mode asked for is the temporary file's before it takes the target's
// place; a link to be replaced gives way, whatever it names.
TEST(AtomicReplace, ModeComesWithTheFileAndALinkIsReplacedWhenAsked) {
    const std::string dir = fixtures::TempDir();
    const std::string kept = dir + "/kept.txt";
    std::ofstream(kept, std::ios::binary) << "kept\n";
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const std::string entry = dir + "/entry";
    fs::create_symlink("kept.txt", entry);
    AtomicWriteOptions options;
    options.replaceLink = true;
    options.mode = 0755;
    {
        AtomicFile f(entry, options);
        EXPECT_EQ(f.targetPath(), entry);
        struct stat st {};
        ASSERT_EQ(::stat(f.tempPath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0755u);
        f.write("new\n");
        f.commit();
    }
    EXPECT_FALSE(fs::is_symlink(entry));
    EXPECT_EQ(readBytes(entry), "new\n");
    EXPECT_EQ(fs::status(entry).permissions(), static_cast<fs::perms>(0755));
    EXPECT_EQ(readBytes(kept), "kept\n");
    EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // A read-only file in the place of the link is still refused.
    fs::permissions(entry, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_THROW(WriteFileAtomically(entry, "again\n", options), Error);
    EXPECT_EQ(readBytes(entry), "new\n");
}

// The new file takes the old one's permission bits only: never a set-ID
// or sticky bit, and no group or world write from another user's file,
// which a writer with the right to replace it (root, in a shared folder)
// would otherwise make its own world-writable, set-ID file.
TEST(AtomicReplace, TheNewFileKeepsOnlyThePermissionBitsItsWriterMayGive) {
    struct Owner {
        const char* name;
        uid_t uid;
    };
    std::vector<Owner> owners = {{"the writer's", ::geteuid()}};
    if (::geteuid() == 0)
        owners.push_back({"another user's", 65534});
    else
        std::printf("another user's file: made only as root\n");
    const mode_t modes[] = {06777, 04755, 02775, 01777, 0777, 0666, 0644, 0600};
    for (const Owner& owner : owners) {
        for (const mode_t old : modes) {
            SCOPED_TRACE(std::string(owner.name) + " file of mode " + std::to_string(old));
            const std::string dir = fixtures::TempDir();
            const std::string target = dir + "/x.zri";
            std::ofstream(target) << "old";
            ASSERT_EQ(::chown(target.c_str(), owner.uid, static_cast<gid_t>(-1)), 0);
            ASSERT_EQ(::chmod(target.c_str(), old), 0);
            WriteFileAtomically(target, "new");
            struct stat st {};
            ASSERT_EQ(::stat(target.c_str(), &st), 0);
            mode_t expected = old & 0777;
            if (owner.uid != ::geteuid()) expected &= ~static_cast<mode_t>(022);
            EXPECT_EQ(st.st_mode & 07777, expected);
            EXPECT_EQ(st.st_uid, ::geteuid());
        }
    }
}

// Every name the file system takes can be saved: the temporary file's name
// has a bounded length (a cut of the target's name, never inside a
// character), and the leftovers of such a target are still found by it.
TEST(AtomicReplace, ANameOfAnyLengthTheFileSystemTakesIsSaved) {
    const auto zhe = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "\xD0\x96";  // two bytes each
        return s;
    };
    const struct {
        const char* what;
        std::string name;
        std::string prefix;
    } cases[] = {
        {"a short name", "x.zri", ".x.zri" + std::string(kTempMarker)},
        {"a name of the cut's length", std::string(kTempNameCut, 'a'), "." + std::string(kTempNameCut, 'a') + kTempMarker},
        {"the longest name", std::string(251, 'a') + ".zri", "." + std::string(kTempNameCut, 'a') + kTempMarker},
        {"a cut that would fall inside a character", "a" + zhe(127), ".a" + zhe(31) + kTempMarker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = fixtures::TempDir();
        const std::string target = dir + "/" + c.name;
        ASSERT_LE(c.name.size(), 255u);
        EXPECT_EQ(TemporaryNamePrefix(c.name), c.prefix);
        std::string temp;
        {
            ValueWriter w(target);
            w.writeString("new");
            w.commit();
        }
        EXPECT_EQ(readBytes(target), "\"new\"\r\n");
        EXPECT_EQ(entriesIn(dir), 1u);
        {
            AtomicFile f(target);
            temp = fs::path(f.tempPath()).filename().string();
            EXPECT_EQ(temp.rfind(c.prefix, 0), 0u) << temp;
            EXPECT_EQ(temp.size(), c.prefix.size() + kTempRandomLength);
            EXPECT_TRUE(IsOurTemporary(temp));
        }
        std::ofstream(dir + "/" + temp) << "a killed write's";
        EXPECT_EQ(RemoveLeftoversOfTarget(target), 1);
        EXPECT_EQ(entriesIn(dir), 1u);
    }
}

// The announcement for the whole run hears of every write's temporary file
// before it exists, but not of the writes the announcement makes itself, nor
// of one that asks not to be told; a scoped announcer takes its place while
// it lives.
TEST(AtomicReplace, EveryWriteIsAnnouncedBeforeItsTemporaryFileExists) {
    const std::string dir = fs::canonical(fixtures::TempDir()).string();
    std::vector<std::string> told;
    std::vector<bool> existed;
    AnnounceEveryTemporary([&](const std::string& temp) {
        told.push_back(temp);
        existed.push_back(fs::exists(temp));
        WriteFileAtomically(dir + "/note", "the announcement's own write");
    });
    WriteFileAtomically(dir + "/a.zrs", "a");
    AtomicWriteOptions untold;
    untold.announce = false;
    WriteFileAtomically(dir + "/b.zrs", "b", untold);
    std::vector<std::string> scoped;
    {
        AnnounceTemporaries inner([&](const std::string& temp) { scoped.push_back(temp); });
        WriteFileAtomically(dir + "/c.zrs", "c");
    }
    AnnounceEveryTemporary({});
    WriteFileAtomically(dir + "/d.zrs", "d");
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].rfind(dir + "/.a.zrs" + kTempMarker, 0), 0u) << told[0];
    EXPECT_FALSE(existed[0]);
    ASSERT_EQ(scoped.size(), 1u);
    EXPECT_EQ(scoped[0].rfind(dir + "/.c.zrs" + kTempMarker, 0), 0u) << scoped[0];
    EXPECT_EQ(readBytes(dir + "/note"), "the announcement's own write");
}

// The leftovers of one target's writes, by that target's name: a live
// write's stays, and every other name of the pattern is no business of it.
TEST(AtomicReplace, TheLeftoversOfOneTargetAreItsOwnTemporariesNoOneHolds) {
    const std::string dir = fs::canonical(fixtures::TempDir()).string();
    const std::string target = dir + "/pendingSaves.lst";
    for (const std::string name : {".pendingSaves.lst.cvq-partial-AbC123", ".other.lst.cvq-partial-AbC123",
                                   ".pendingSaves.lst.cvq-partial-AbC1234", "pendingSaves.lst.cvq-partial-AbC123"})
        std::ofstream(dir + "/" + name) << "x";
    AtomicFile live(target);
    EXPECT_EQ(RemoveLeftoversOfTarget(target), 1);
    EXPECT_FALSE(fs::exists(dir + "/.pendingSaves.lst.cvq-partial-AbC123"));
    EXPECT_TRUE(fs::exists(live.tempPath()));
    EXPECT_EQ(entriesIn(dir), 4u);
}

// A folder on the way that may be searched but not read, as a 0711 home is
// to every other account: a write passes through it, and so does the
// clean-up of a killed write's leftovers below it. As root the test runs as
// nobody below a folder of root's; otherwise below a folder of its own that
// nobody, the test included, may read.
TEST(AtomicReplace, AWriteAndItsCleanUpPassAFolderThatMayOnlyBeSearched) {
    std::string place = (fs::temp_directory_path() / "cortaviq-search-XXXXXX").string();
    ASSERT_NE(::mkdtemp(place.data()), nullptr);
    ::chmod(place.c_str(), 0755);
    const std::string home = place + "/home", mine = home + "/mine";
    fs::create_directories(mine);
    const bool root = ::geteuid() == 0;
    const passwd* nobody = ::getpwnam("nobody");
    if (root) {
        ASSERT_NE(nobody, nullptr);
        ASSERT_EQ(::chown(mine.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    }
    ::chmod(home.c_str(), root ? 0711 : 0111);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (root && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0))
            ::_exit(100);
        int failed = 0;
        try {
            WriteFileAtomically(mine + "/a.zri", "whole");
            if (readBytes(mine + "/a.zri") != "whole") failed |= 1;
        } catch (const Error&) {
            failed |= 1;
        }
        // Two writes killed before their rename, then cleared by path and by
        // their target's name.
        std::string temps[2];
        for (std::string& temp : temps) {
            int up[2];
            if (::pipe(up) != 0) ::_exit(101);
            const pid_t writer = ::fork();
            if (writer == 0) {
                AtomicFile f(mine + "/b.zri");
                f.write("half");
                (void)!::write(up[1], f.tempPath().data(), f.tempPath().size());
                ::raise(SIGKILL);
            }
            ::close(up[1]);
            char buf[4096];
            const ssize_t n = ::read(up[0], buf, sizeof buf);
            ::close(up[0]);
            ::waitpid(writer, nullptr, 0);
            if (n > 0) temp.assign(buf, static_cast<std::size_t>(n));
        }
        if (temps[0].empty() || !RemoveLeftoverTemporary(temps[0])) failed |= 2;
        if (RemoveLeftoversOfTarget(mine + "/b.zri") != 1) failed |= 4;
        ::_exit(failed);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::chmod(home.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "the write did not pass the folder";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "a leftover named by its path stayed";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "a leftover of the target's name stayed";
    EXPECT_LT(WEXITSTATUS(status), 100);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(mine)) left.push_back(e.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"a.zri"});
    fs::remove_all(place);
}
