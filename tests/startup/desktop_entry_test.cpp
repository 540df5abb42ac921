// Where the desktop entry goes and how its Exec line names the program.
#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

#include "app/startup.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

// Undoes the string escapes and the one quoted argument of an Exec value, as
// a launcher reads it; fails the test on anything the format does not allow.
std::string LauncherArgument(const std::string& value) {
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        EXPECT_LT(i + 1, value.size());
        const char c = value[++i];
        unescaped += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 's' ? ' ' : c;
    }
    EXPECT_GE(unescaped.size(), 2u);
    EXPECT_EQ(unescaped.front(), '"');
    EXPECT_EQ(unescaped.back(), '"');
    std::string arg;
    for (std::size_t i = 1; i + 1 < unescaped.size(); ++i) {
        char c = unescaped[i];
        if (c == '\\') {
            c = unescaped[++i];
            EXPECT_NE(std::string("\"`$\\").find(c), std::string::npos) << "needless escape of " << c;
        } else {
            EXPECT_EQ(std::string("\"`$\\").find(c), std::string::npos) << "unescaped " << c;
        }
        if (c == '%') {
            EXPECT_EQ(unescaped[i + 1], '%') << "a lone % is a field code";
            ++i;
        }
        arg += c;
    }
    return arg;
}

TEST(DesktopEntryExec, EveryPathComesBackWhole) {
    const std::string paths[] = {
        "/opt/cortaviq/senvora",
        "/home/ann/My Programs/senvora",
        "/home/ann/\"quoted\"/senvora",
        "/home/ann/back\\slash/senvora",
        "/home/ann/100%/senvora",
        "/home/ann/$HOME`id`/senvora",
        "/home/ann/tab\there/line\nbreak/senvora",
        "/home/ann/'single'/senvora",
    };
    for (const std::string& path : paths) EXPECT_EQ(LauncherArgument(session::DesktopEntryExec(path)), path) << path;
    // The format's own example: a backslash inside quotes is four in the file.
    EXPECT_EQ(session::DesktopEntryExec("a\\b"), "\"a\\\\\\\\b\"");
}

class DesktopFolderTest : public StartupTest {};

TEST_F(DesktopFolderTest, UserDirsThenVariableThenDesktopUnderHome) {
    struct Case {
        std::optional<std::string> userDirs;  // none: no file
        std::optional<std::string> variable;  // none: unset
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, home + "/Desktop"},
        {std::nullopt, home + "/desk/", home + "/desk"},
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", "/srv/desk", home + "/Schreibtisch"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\n  XDG_DESKTOP_DIR=\"$HOME/desk/\"\n", std::nullopt, home + "/desk"},
        // Only the home folder or one in it, as xdg-user-dirs writes it:
        // anything else is no place to write into, whoever set it.
        {std::nullopt, "/srv/desk", home + "/Desktop"},
        {std::nullopt, "/dev", home + "/Desktop"},
        {std::nullopt, home + "/../elsewhere", home + "/Desktop"},
        {std::nullopt, home + "-other/desk", home + "/Desktop"},
        {"# comment\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\n  XDG_DESKTOP_DIR=\"/data/desk/\"\n", std::nullopt, home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/../../dev\"\n", std::nullopt, home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"" + home + "/Schreibtisch\"\n", std::nullopt, home + "/Schreibtisch"},
        {"XDG_DESKTOP_DIR=\"$HOME\"\r\n", std::nullopt, home},
        {"XDG_DESKTOP_DIR=relative\n", std::nullopt, home + "/Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", std::nullopt, home + "/b"},
    };
    const std::string file = home + "/.config/user-dirs.dirs";
    for (const Case& c : cases) {
        fs::remove(file);
        if (c.userDirs) std::ofstream(file) << *c.userDirs;
        if (c.variable)
            setenv("XDG_DESKTOP_DIR", c.variable->c_str(), 1);
        else
            unsetenv("XDG_DESKTOP_DIR");
        EXPECT_EQ(session::DesktopFolder(), c.expected)
            << c.userDirs.value_or("(no file)") << ", " << c.variable.value_or("(unset)");
    }
    // A config home elsewhere holds the file that counts.
    fs::create_directories(root + "/cfg");
    std::ofstream(root + "/cfg/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Elsewhere\"\n";
    setenv("XDG_CONFIG_HOME", (root + "/cfg").c_str(), 1);
    EXPECT_EQ(session::DesktopFolder(), home + "/Elsewhere");
}

TEST_F(DesktopFolderTest, EntryIsAStartableApplicationForTheRunningProgram) {
    CreateDesktopShortcut();
    ASSERT_TRUE(Session.ShortcutCreated);
    const std::string text = ReadFile(DesktopEntryPath());
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    for (const char* line : {"Type=Application\n", "Name=Cortaviq\n", "Comment=Cortaviq 1.50\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    const auto exec = text.find("\nExec=");
    ASSERT_NE(exec, std::string::npos);
    const std::string value = text.substr(exec + 6, text.find('\n', exec + 1) - exec - 6);
    EXPECT_EQ(LauncherArgument(value), fs::canonical("/proc/self/exe").string());
    struct stat st {};
    ASSERT_EQ(stat(DesktopEntryPath().c_str(), &st), 0);
    EXPECT_TRUE(st.st_mode & S_IXUSR);
}

// A link planted at the entry's name, to a private file and to a file that
// does not exist yet: the link gives way to the entry, and nothing is
// written or made where it pointed.
TEST_F(DesktopFolderTest, LinkAtTheEntryIsReplacedAndWhereItPointsStaysAsItWas) {
    const std::string secret = root + "/secret.txt";
    std::ofstream(secret, std::ios::binary) << "private text\n";
    fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    const std::string absent = root + "/absent.txt";
    for (const std::string& target : {secret, absent}) {
        SCOPED_TRACE(target);
        Session.ShortcutCreated = false;
        fs::remove(DesktopEntryPath());
        fs::create_symlink(target, DesktopEntryPath());
        CreateDesktopShortcut();
        EXPECT_TRUE(Session.ShortcutCreated);
        EXPECT_FALSE(fs::is_symlink(DesktopEntryPath()));
        EXPECT_EQ(ReadFile(DesktopEntryPath()).rfind("[Desktop Entry]\n", 0), 0u);
        struct stat st {};
        ASSERT_EQ(lstat(DesktopEntryPath().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0755u);
    }
    EXPECT_EQ(ReadFile(secret), "private text\n");
    struct stat st {};
    ASSERT_EQ(stat(secret.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_FALSE(fs::exists(absent));
}

// Tried once: a write that fails is not tried again at every start.
TEST_F(DesktopFolderTest, FailedWriteLeavesTheEntryUnmadeAndIsNotTriedAgain) {
    // A folder in the entry's place makes the replace fail, also for root.
    fs::create_directories(DesktopEntryPath() + "/inside");
    CreateDesktopShortcut();
    EXPECT_TRUE(Session.ShortcutCreated);
    EXPECT_TRUE(fs::is_directory(DesktopEntryPath() + "/inside"));
}

}  // namespace
}  // namespace startup_test
