// Every file the program writes, against what other users and programs may
// have put at its name or beside it: links of every kind, and files whose
// names only look like the program's temporary files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <map>

#include "app/commands/settings_table.h"
#include "app/reports/longscan_anchor.h"
#include "app/session/app_settings.h"
#include "app/session/language_pack.h"
#include "app/session/recording_file.h"
#include "app/session/save_leftovers.h"
#include "app/startup.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/valuefile.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// One file the program writes: the folder of the program's layout it goes
// into, its name there, and the write. A file the program alone names (the
// folder marker, the note, the desktop entry) is no user's to link; the
// others are named by the user or may be linked on purpose.
struct Writer {
    const char* what;
    const char* folder;  // under the program folder, which is also the home folder
    const char* name;
    bool ownName;
    // False when the write was refused (a message, or a quiet failure).
    std::function<bool(const std::string& path)> write;
};

bool Refused(const std::function<void()>& write) {
    try {
        write();
        return false;
    } catch (const platform::Error&) {
        return true;
    }
}

const std::vector<Writer>& Writers() {
    static const std::vector<Writer> writers = {
        {"a session's recording", "Sessions", "take.zri", false,
         [](const std::string& path) {
             return !Refused([&] {
                 session::WriteRecording(path, Session, session::StoredScores{}, Document.SessionDocument, false);
             });
         }},
        {"the settings", "config", "settings.zrs", false,
         [](const std::string& path) { return !Refused([&] { commands::WriteAppSettings(path); }); }},
        {"a layout", "config", "mine.zrc", false,
         [](const std::string& path) {
             return !Refused([&] { shell::WriteLayoutFile(path, shell::DefaultLayout()); });
         }},
        {"the language pack", "config", "langpack.zrl", false,
         [](const std::string& path) {
             return !Refused([&] {
                 session::LanguageTable table = Session.LangText;
                 session::WriteLanguagePack(path, table);
             });
         }},
        {"the folder marker", "Sessions", reports::kLongScanAnchorName, true,
         [](const std::string& path) {
             return reports::WriteLongScanAnchor(2, "take.zri", path.substr(0, path.find_last_of('/') + 1));
         }},
        {"the note of a save's temporary files", "config", session::kSaveNoteName, true,
         [](const std::string& path) {
             const session::SaveLeftoverNote note;
             platform::AtomicFile saving(path.substr(0, path.find_last_of('/')) + "/../Sessions/noted.zri");
             return true;
         }},
        {"the desktop entry", "Desktop", session::kDesktopEntryName, true,
         [](const std::string&) {
             Session.ShortcutCreated = false;
             CreateDesktopShortcut();
             return true;
         }},
    };
    return writers;
}

class WrittenFiles : public StartupTest {
protected:
    // A program folder of its own for each write, which is the home folder
    // too, so that every writer finds its folder there.
    std::string FreshPlace() {
        const std::string base = fixtures::TempDir();
        for (const char* sub : {"Sessions", "config", "Desktop", "elsewhere"}) fs::create_directories(base + "/" + sub);
        platform::SetProgramFolder(base);
        setenv("HOME", base.c_str(), 1);
        return base;
    }
    static std::vector<std::string> TemporariesIn(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().find(platform::kTempMarker) != std::string::npos)
                names.push_back(e.path().filename().string());
        return names;
    }
};

// What is found at the file's name, and where it points. Expected: a link
// the program alone names gives way to the file, and nothing is written or
// made where it pointed; a link the user may have made is followed, unless
// it is another user's in a folder every user may write (the kernel's
// protected_symlinks rule); a hard link's name gets the new file, and its
// other name keeps the old bytes.
TEST_F(WrittenFiles, ALinkAtTheNameIsReplacedFollowedOrRefusedAsItsOwnerAndFolderSay) {
    enum class Outcome { Replaced, Followed, Refused };
    struct Case {
        const char* what;
        bool dangling;
        bool sharedFolder;
        bool othersLink;
        bool othersFolder;  // the folder is the link owner's
        Outcome userNamed;  // the program's own names are always Replaced
    };
    const Case cases[] = {
        {"a link to a private file", false, false, false, false, Outcome::Followed},
        {"a link to nothing", true, false, false, false, Outcome::Followed},
        {"the user's own link in a folder every user may write", false, true, false, false, Outcome::Followed},
        {"another user's link in a folder every user may write", false, true, true, false, Outcome::Refused},
        {"another user's link to nothing in a folder every user may write", true, true, true, false,
         Outcome::Refused},
        {"the link of the user whose folder every user may write", false, true, true, true, Outcome::Followed},
    };
    const std::string secretText = "private text\n";
    for (const Writer& w : Writers()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(w.what) + ", " + c.what);
            if (c.othersLink && ::geteuid() != 0) {
                std::printf("another user's link: made only as root\n");
                continue;
            }
            const std::string base = FreshPlace();
            const std::string folder = base + "/" + w.folder;
            const std::string path = folder + "/" + w.name;
            const std::string secret = base + "/elsewhere/secret.txt";
            const std::string absent = base + "/elsewhere/absent.txt";
            std::ofstream(secret, std::ios::binary) << secretText;
            fs::permissions(secret, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
            fs::create_symlink(c.dangling ? absent : secret, path);
            if (c.sharedFolder) fs::permissions(folder, static_cast<fs::perms>(01777), fs::perm_options::replace);
            if (c.othersLink) { ASSERT_EQ(::lchown(path.c_str(), kNobody, kNoGroup), 0); }
            if (c.othersFolder) { ASSERT_EQ(::chown(folder.c_str(), kNobody, kNoGroup), 0); }

            const bool written = w.write(path);
            const Outcome outcome = w.ownName ? Outcome::Replaced : c.userNamed;
            EXPECT_EQ(written, outcome != Outcome::Refused);
            EXPECT_EQ(fs::is_symlink(path), outcome != Outcome::Replaced);
            if (outcome == Outcome::Replaced) { EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))); }
            if (c.dangling)
                EXPECT_EQ(fs::exists(absent), outcome == Outcome::Followed);
            else if (outcome == Outcome::Followed)
                EXPECT_NE(ReadFile(secret), secretText);
            else
                EXPECT_EQ(ReadFile(secret), secretText);
            struct stat st {};
            ASSERT_EQ(::stat(secret.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0600u);
            EXPECT_EQ(TemporariesIn(folder), std::vector<std::string>{});
            EXPECT_EQ(TemporariesIn(base + "/elsewhere"), std::vector<std::string>{});
        }
    }
}

// A link of the account `uid`, true when made.
bool LinkOf(uid_t uid, const std::string& target, const std::string& link) {
    return ::symlink(target.c_str(), link.c_str()) == 0 &&
           (uid == ::geteuid() || ::lchown(link.c_str(), uid, kNoGroup) == 0);
}

// The same rule for a link at a folder on the way: the program folder and
// the home folder are reached through `sub` (and, for two steps, a link in
// a second shared folder), and every write goes through it or is refused
// with the private file it would replace untouched.
TEST_F(WrittenFiles, ALinkAtAFolderOnTheWayIsFollowedOrRefusedAsItsOwnerAndFolderSay) {
    struct Case {
        const char* what;
        bool sharedFolder;   // `sub` stands in a sticky folder every user may write
        bool othersLink;     // `sub` is nobody's
        bool othersFolder;   // that folder is nobody's
        bool secondStep;     // `sub` leads to a shared folder, where nobody's link `deeper` goes on
        bool followed;
    };
    const Case cases[] = {
        {"the user's own link in a folder every user may write", true, false, false, false, true},
        {"another user's link in a folder of the user's own", false, true, false, false, true},
        {"another user's link in a folder every user may write", true, true, false, false, false},
        {"the link of the user whose folder every user may write", true, true, true, false, true},
        {"the user's own link on to another user's link in a second such folder", true, false, false, true, false},
    };
    const std::string secretText = "private text\n";
    for (const Case& c : cases) {
        if ((c.othersLink || c.secondStep) && ::geteuid() != 0) {
            std::printf("%s: made only as root\n", c.what);
            continue;
        }
        for (const Writer& w : Writers()) {
            SCOPED_TRACE(std::string(w.what) + ", " + c.what);
            const std::string base = FreshPlace();  // the real program folder, root's own
            const std::string shared = fixtures::TempDir(), second = fixtures::TempDir();
            fs::permissions(shared, static_cast<fs::perms>(c.sharedFolder ? 01777 : 0755), fs::perm_options::replace);
            fs::permissions(second, static_cast<fs::perms>(01777), fs::perm_options::replace);
            if (c.othersFolder) { ASSERT_EQ(::chown(shared.c_str(), kNobody, kNoGroup), 0); }
            std::string via = shared + "/sub";
            if (c.secondStep) {
                ASSERT_TRUE(LinkOf(::geteuid(), second, via));
                ASSERT_TRUE(LinkOf(kNobody, base, second + "/deeper"));
                via += "/deeper";
            } else {
                ASSERT_TRUE(LinkOf(c.othersLink ? kNobody : ::geteuid(), base, via));
            }
            platform::SetProgramFolder(via);
            setenv("HOME", via.c_str(), 1);
            const std::string victim = base + "/" + w.folder + "/" + w.name;
            std::ofstream(victim, std::ios::binary) << secretText;
            fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);

            bool written = false;
            try {
                written = w.write(via + "/" + w.folder + "/" + w.name);
            } catch (const platform::Error&) {
            }
            if (c.followed) {
                EXPECT_TRUE(written);
                EXPECT_NE(ReadFile(victim), secretText);
            } else {
                if (!w.ownName) { EXPECT_FALSE(written); }
                EXPECT_EQ(ReadFile(victim), secretText);
            }
            for (const char* folder : {"Sessions", "config", "Desktop"})
                EXPECT_EQ(TemporariesIn(base + "/" + folder), std::vector<std::string>{}) << folder;
        }
    }
}

// A name of the longest length the file system takes is saved by every
// writer of a name the user picks: the temporary file beside it has a
// bounded name, and nothing of the write stays behind.
TEST_F(WrittenFiles, EveryWriterSavesANameOfTheLongestLengthTheFileSystemTakes) {
    for (const Writer& w : Writers()) {
        if (w.ownName) continue;
        SCOPED_TRACE(w.what);
        const std::string base = FreshPlace();
        const std::string name = std::string(255 - 4, 'n') + std::string(w.name).substr(std::string(w.name).size() - 4);
        const std::string path = base + "/" + w.folder + "/" + name;
        EXPECT_TRUE(w.write(path));
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(TemporariesIn(base + "/" + w.folder), std::vector<std::string>{});
    }
}

// A hard link is no link to the writer: the name is given the new file,
// and the other name keeps its bytes, as it always did.
TEST_F(WrittenFiles, AHardLinkedNameGetsTheNewFileAndTheOtherNameKeepsItsBytes) {
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.what);
        const std::string base = FreshPlace();
        const std::string path = base + "/" + w.folder + "/" + w.name;
        const std::string other = base + "/elsewhere/other.txt";
        std::ofstream(other, std::ios::binary) << "the other name's text\n";
        fs::create_hard_link(other, path);
        EXPECT_TRUE(w.write(path));
        EXPECT_NE(ReadFile(path), "the other name's text\n");
        EXPECT_EQ(ReadFile(other), "the other name's text\n");
        EXPECT_EQ(fs::hard_link_count(other), 1u);
    }
}

// Files whose names only look like the program's temporary files, the
// user's own: no write removes any of them, in its own folder or another,
// whatever their age. A file the user names so is refused with a reason:
// the next start's clean-up would take such a file for a leftover.
TEST_F(WrittenFiles, LookAlikesOfTheTemporaryFilesStayAndSuchANameIsRefused) {
    const auto lookAlikes = [](const Writer& w) {
        return std::vector<std::string>{".mine.cvq-partial-abcdef", ".notes.txt.cvq-partial-Qx12ab",
                                        ".thesis.odt.cvq-partial-abcdef", ".mybackup.cvq-partial-zzzzzz",
                                        std::string(".") + w.name + platform::kTempMarker + "AbC123"};
    };
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const Writer& w : Writers()) {
        SCOPED_TRACE(w.what);
        const std::string base = FreshPlace();
        std::vector<std::string> kept;
        for (const char* sub : {"Sessions", "config", "Desktop"})
            for (const std::string& name : lookAlikes(w)) {
                const std::string path = base + "/" + sub + "/" + name;
                std::ofstream(path, std::ios::binary) << "the user's " << name;
                fs::last_write_time(path, old);
                kept.push_back(path);
            }
        const std::string path = base + "/" + w.folder + "/" + w.name;
        EXPECT_TRUE(w.write(path));
        EXPECT_TRUE(fs::is_regular_file(path));
        for (const std::string& p : kept) EXPECT_EQ(ReadFile(p), "the user's " + fs::path(p).filename().string()) << p;
        if (w.ownName) continue;
        const std::string lookAlike = base + "/" + w.folder + "/.mine" + platform::kTempMarker + "Ab12Cd";
        const std::string linkToOne = base + "/" + w.folder + "/linked";
        fs::create_symlink(fs::path(lookAlike).filename(), linkToOne);
        for (const std::string& named : {lookAlike, linkToOne}) {
            SCOPED_TRACE(named);
            EXPECT_FALSE(w.write(named));
            EXPECT_FALSE(fs::exists(lookAlike));
            EXPECT_EQ(TemporariesIn(base + "/" + w.folder).size(), lookAlikes(w).size());
        }
    }
}

// A start and an exit write the desktop entry, the settings and the layout:
// the user's look-alikes beside them stay.
TEST_F(WrittenFiles, AStartAndAnExitLeaveLookAlikesWhereTheyWrite) {
    const std::string base = FreshPlace();
    for (const char* name : {"langpack.zrl", "langsentences.zrl"})
        fs::copy_file(BuildFolder() + "/config/" + name, base + "/config/" + name);
    std::vector<std::string> kept;
    for (const char* sub : {"Sessions", "config", "Desktop"})
        for (const char* name : {".thesis.odt.cvq-partial-abcdef", ".mybackup.cvq-partial-zzzzzz",
                                 ".prevConfig.zrc.cvq-partial-AbC123"}) {
            const std::string path = base + "/" + sub + "/" + name;
            std::ofstream(path, std::ios::binary) << "the user's " << name;
            kept.push_back(path);
        }
    frmAbout();
    ASSERT_TRUE(fs::exists(base + "/Desktop/" + session::kDesktopEntryName));
    commands::SaveAppSettings();
    shell::SaveConfiguration(shell::kLayoutPrevious);
    ASSERT_TRUE(fs::exists(base + "/config/prevConfig.zrc"));
    for (const std::string& p : kept) EXPECT_EQ(ReadFile(p), "the user's " + fs::path(p).filename().string()) << p;
}

// A write of each of the program's own files, killed after its temporary
// file was made, in a program started as the user starts it: the next start
// clears what it left, and the file it was to replace is as it was.
TEST_F(WrittenFiles, AKilledWriteOfAnyOfTheProgramsFilesIsClearedAtTheNextStart) {
    const std::string base = FreshPlace();
    for (const char* name : {"langpack.zrl", "langsentences.zrl"})
        fs::copy_file(BuildFolder() + "/config/" + name, base + "/config/" + name);
    frmAbout();
    const std::string entry = base + "/Desktop/" + session::kDesktopEntryName;
    ASSERT_TRUE(fs::exists(entry));
    commands::SaveAppSettings();
    shell::SaveConfiguration(shell::kLayoutPrevious);
    ASSERT_TRUE(reports::WriteLongScanAnchor(1, "take.zri", base + "/Sessions/"));
    const std::vector<std::string> targets = {session::AppSettingsFile(), base + "/config/prevConfig.zrc",
                                              base + "/config/langpack.zrl",
                                              base + "/Sessions/" + reports::kLongScanAnchorName, entry};
    std::map<std::string, std::string> before;
    for (const std::string& t : targets) before[t] = ReadFile(t);
    std::vector<std::string> left;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        // The child writes part of the file, says so, and waits for a word
        // that never comes: the kill finds it between its write and rename.
        int up[2], down[2];
        ASSERT_EQ(::pipe(up), 0);
        ASSERT_EQ(::pipe(down), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            char c = 'r';
            try {
                platform::ValueWriter w(target);
                w.writeString("half of it");
                w.writeString(std::string(100000, 'x'));
                if (::write(up[1], &c, 1) == 1 && ::read(down[0], &c, 1) == 1) w.commit();
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(up[1]);
        ::close(down[0]);
        char c = 0;
        ASSERT_EQ(::read(up[0], &c, 1), 1);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(up[0]);
        ::close(down[1]);
        const std::string folder = fs::path(target).parent_path().string();
        const std::string own = "." + fs::path(target).filename().string() + platform::kTempMarker;
        std::vector<std::string> temporaries;
        for (const std::string& name : TemporariesIn(folder))
            if (name.rfind(own, 0) == 0) temporaries.push_back(name);
        ASSERT_EQ(temporaries.size(), 1u);
        left.push_back(folder + "/" + temporaries[0]);
    }
    ResetProgramState();
    platform::SetProgramFolder(base);
    frmAbout();
    for (const std::string& p : left) EXPECT_FALSE(fs::exists(p)) << p;
    for (const auto& [t, bytes] : before) EXPECT_EQ(ReadFile(t), bytes) << t;
}

}  // namespace
}  // namespace startup_test
