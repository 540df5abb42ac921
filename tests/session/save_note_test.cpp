// The note of the temporary files being written, shared by every running
// copy of the program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/session/save_leftovers.h"
#include "fixtures/recording_maker.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWritesPerCopy = 5;

// Two copies saving at one moment, each making kWritesPerCopy temporary
// files under its note and keeping them: every one of them is in the note
// afterwards, whichever copy wrote the note last, and none was taken out
// by the other as gone while it was about to be made. Several rounds,
// since two unguarded notes lose a path only now and then.
TEST(SaveNote, TwoCopiesSavingAtOneMomentBothFindTheirPathsNoted) {
    const std::string startFolder = platform::ProgramFolder();
    const std::string program = fixtures::TempDir();
    fs::create_directories(program + "/config");
    platform::SetProgramFolder(program);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const std::string dir = fs::canonical(fixtures::TempDir()).string();
        fs::remove(session::SaveNoteFile());
        int go[2], up[2], down[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(up), 0);
        ASSERT_EQ(::pipe(down), 0);
        pid_t copies[2] = {-1, -1};
        for (int copy = 0; copy < 2; ++copy) {
            copies[copy] = ::fork();
            if (copies[copy] == 0) {
                ::close(go[1]);
                ::close(up[0]);
                ::close(down[1]);
                char c = 0;
                // Both wait for the same moment: the parent's end closing.
                (void)::read(go[0], &c, 1);
                {
                    const session::SaveLeftoverNote note;
                    std::vector<std::unique_ptr<platform::AtomicFile>> saving;
                    for (int k = 0; k < kWritesPerCopy; ++k)
                        saving.push_back(std::make_unique<platform::AtomicFile>(
                            dir + "/copy" + std::to_string(copy) + "-" + std::to_string(k) + ".zri"));
                    c = 'r';
                    if (::write(up[1], &c, 1) == 1) (void)::read(down[0], &c, 1);
                }
                ::_exit(0);
            }
        }
        ::close(go[0]);
        ::close(up[1]);
        ::close(down[0]);
        ::close(go[1]);
        char c = 0;
        const bool ready = ::read(up[0], &c, 1) == 1 && ::read(up[0], &c, 1) == 1;
        std::vector<std::string> held;
        for (const auto& e : fs::directory_iterator(dir)) held.push_back(e.path().string());
        std::vector<std::string> noted =
            session::ParseSaveNote(platform::ReadBoundedFile(session::SaveNoteFile(), session::kMaxSaveNoteBytes));
        ::close(down[1]);
        ::close(up[0]);
        for (const pid_t pid : copies) ::waitpid(pid, nullptr, 0);
        ASSERT_TRUE(ready);
        std::sort(held.begin(), held.end());
        std::sort(noted.begin(), noted.end());
        EXPECT_EQ(held.size(), 2u * kWritesPerCopy);
        EXPECT_EQ(noted, held);
    }
    platform::SetProgramFolder(startFolder);
}

std::vector<std::string> NamesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// The temporary files of ours in a folder.
std::vector<std::string> TemporariesIn(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (platform::IsOurTemporary(e.path().filename())) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> Noted() {
    try {
        std::vector<std::string> paths =
            session::ParseSaveNote(platform::ReadBoundedFile(session::SaveNoteFile(), session::kMaxSaveNoteBytes));
        std::sort(paths.begin(), paths.end());
        return paths;
    } catch (const platform::Error&) {
        return {};
    }
}

// Saves into `dir` killed while they write, one after another, then a
// start: `noted` of the files they left are in the note, and the start
// clears every one of them and the note with them.
void KillSavesAndStart(const std::string& dir, std::size_t kills, std::size_t noted) {
    for (std::size_t k = 0; k < kills; ++k) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const session::SaveLeftoverNote note;
            platform::AtomicFile saving(dir + "/take" + std::to_string(k % 3) + ".zri");
            saving.write("half a recording");
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    const std::vector<std::string> left = TemporariesIn(dir);
    EXPECT_EQ(left.size(), noted);
    EXPECT_EQ(Noted(), left);
    EXPECT_EQ(session::ClearKilledSaveLeftovers(), static_cast<int>(left.size()));
    EXPECT_TRUE(TemporariesIn(dir).empty());
    EXPECT_FALSE(fs::exists(session::SaveNoteFile()));
}

// Saves killed while they write, one after another between two starts: the
// note keeps every file they left until the note is full, a write that
// finds it full clears the oldest leftovers first, and the next start
// clears the rest. However many were killed, nothing stays for good.
TEST(SaveNote, EveryKilledWriteIsClearedWhateverTheirNumber) {
    const std::string startFolder = platform::ProgramFolder();
    for (const std::size_t kills : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{40},
                                    session::kMaxNotedTemporaries, session::kMaxNotedTemporaries + 1, std::size_t{150}}) {
        SCOPED_TRACE(std::to_string(kills) + " kills");
        const std::string program = fixtures::TempDir();
        fs::create_directories(program + "/config");
        platform::SetProgramFolder(program);
        const std::string dir = fs::canonical(fixtures::TempDir()).string();
        KillSavesAndStart(dir, kills, std::min(kills, session::kMaxNotedTemporaries));
    }
    platform::SetProgramFolder(startFolder);
}

// Writes still in progress, of several copies at once and past what the
// note holds: a full note clears none of them, and drops none of them.
TEST(SaveNote, AFullNoteKeepsTheWritesStillInProgress) {
    const std::string startFolder = platform::ProgramFolder();
    const std::string program = fixtures::TempDir();
    fs::create_directories(program + "/config");
    platform::SetProgramFolder(program);
    const std::string dir = fs::canonical(fixtures::TempDir()).string();
    const session::SaveLeftoverNote note;
    std::vector<std::unique_ptr<platform::AtomicFile>> saving;
    for (std::size_t k = 0; k < session::kMaxNotedTemporaries + 5; ++k)
        saving.push_back(std::make_unique<platform::AtomicFile>(dir + "/live" + std::to_string(k) + ".zri"));
    const std::vector<std::string> live = TemporariesIn(dir);
    EXPECT_EQ(live.size(), saving.size());
    const std::vector<std::string> noted = Noted();
    EXPECT_EQ(noted.size(), session::kMaxNotedTemporaries);
    for (std::size_t k = 0; k < session::kMaxNotedTemporaries; ++k) {
        const std::string& temp = saving[k]->tempPath();
        EXPECT_TRUE(std::binary_search(noted.begin(), noted.end(), temp)) << temp;
    }
    saving.clear();
    platform::SetProgramFolder(startFolder);
}

// Another account of the machine: nobody, as the unprivileged runs use.
struct OtherAccount {
    uid_t uid = 0;
    gid_t gid = 0;
    bool found = false;
    OtherAccount() {
        if (const passwd* pw = ::getpwnam("nobody")) {
            uid = pw->pw_uid;
            gid = pw->pw_gid;
            found = true;
        }
    }
    // In a child process only: becomes that account for good.
    bool Become() const { return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0; }
};

// A folder every account may enter, of this test's own.
struct OpenFolder {
    std::string path;
    OpenFolder() {
        std::string tmpl = (fs::temp_directory_path() / "cortaviq-lock-XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
        ::chmod(path.c_str(), 0755);
    }
    ~OpenFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// A process that takes locks as `take` does, as `account` when given, and
// holds them until the test ends; returns once they are held.
struct LockHolder {
    pid_t pid = -1;
    int stop[2] = {-1, -1};
    LockHolder(const std::function<bool()>& take, const OtherAccount* account) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(stop) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            char c = (!account || account->Become()) && take() ? 'r' : 'x';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(stop[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        char c = 0;
        held = ::read(ready[0], &c, 1) == 1 && c == 'r';
        ::close(ready[0]);
    }
    // An exclusive lock on every folder and file of the program folder and
    // its config/ that `account` (when given) can open.
    LockHolder(const std::string& program, const OtherAccount* account)
        : LockHolder(
              [program] {
                  std::vector<std::string> paths = {program, program + "/config"};
                  for (const auto& e : fs::directory_iterator(program + "/config")) paths.push_back(e.path().string());
                  for (const std::string& p : paths) {
                      const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                      if (fd >= 0) (void)::flock(fd, LOCK_EX);
                  }
                  return true;
              },
              account) {}
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;
    ~LockHolder() {
        ::close(stop[1]);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
    bool held = false;
};

// How long a case may take before its watchdog ends it: far beyond the
// note lock's bound (2 s) on a busy machine, far below CTest's timeout.
constexpr int kWatchdogSeconds = 20;

// Runs `work` in a process of its own, as `account` when given, under a
// watchdog: "" when it came back in time and said it did all of it, else
// what happened. A wait on a lock that never ends is killed by the watchdog
// and said, so that the case's own trace names it.
std::string RunsWithin(const std::function<bool()>& work, const OtherAccount* account) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(account && !account->Become() ? 2 : work() ? 0 : 1);
    if (pid < 0) return "no process";
    const int watch = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    pollfd ended{watch, POLLIN, 0};
    int status = 0;
    if (watch < 0 || ::poll(&ended, 1, kWatchdogSeconds * 1000) != 1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        if (watch >= 0) ::close(watch);
        return "still waiting after " + std::to_string(kWatchdogSeconds) + " s";
    }
    ::close(watch);
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return "ended by a signal";
    return WEXITSTATUS(status) == 0 ? "" : "failed (" + std::to_string(WEXITSTATUS(status)) + ")";
}

// The owner's copy of the program that hangs holding the note's lock of
// `program`.
bool TakeTheNoteLock(const std::string& program) {
    const int fd = ::open((program + "/config/" + session::kSaveNoteLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    return fd >= 0 && ::flock(fd, LOCK_EX) == 0;
}

// The forms a lock file can be found in, each held by another account where
// it can open it (or by a hung copy of the owner's), met by a save and by a
// start: each goes on within the lock's bound, under a watchdog that names
// the case. A lock file another account could open before the start is made
// anew, the owner's private one; a folder or a pipe there stays. Then, as
// before, another account saving and starting from a program folder whose
// owner holds its own lock: it does not wait and makes nothing in the
// owner's config folder. Root plays the owner against nobody; as nobody the
// test is the second account in a program folder of root's.
TEST(SaveNote, NoSaveOrStartWaitsOnAnotherAccount) {
    const OtherAccount nobody;
    ASSERT_TRUE(nobody.found);
    const bool root = ::geteuid() == 0;
    const std::string startFolder = platform::ProgramFolder();
    // Each account saves a recording of its own name.
    const auto save = [](const std::string& folder) {
        return [folder] {
            const std::string path = folder + "/by" + std::to_string(::geteuid()) + ".zri";
            try {
                {
                    const session::SaveLeftoverNote note;
                    platform::WriteFileAtomically(path, "saved");
                }
                return platform::ReadBoundedFile(path, 16) == "saved";
            } catch (const platform::Error& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return false;
            }
        };
    };
    const auto start = [] {
        session::ClearKilledSaveLeftovers();
        return true;
    };
    const auto saveAndStart = [&](const std::string& folder) {
        return [folder, &save, &start] { return save(folder)() && start(); };
    };
    enum class After { OwnPrivateFile, Stays, AsItWas };
    struct Form {
        const char* name;
        // Makes the lock's place in config/ as the case has it.
        std::function<void(const std::string& config)> make;
        After after;
        bool hungOwnCopy = false;  // the holder is the owner's own, not nobody
    };
    const auto lockIn = [](const std::string& config) { return config + "/" + session::kSaveNoteLockName; };
    const auto fileOf = [](const std::string& path, mode_t mode, uid_t uid, gid_t gid) {
        std::ofstream(path) << "";
        ::chmod(path.c_str(), mode);
        (void)!::chown(path.c_str(), uid, gid);
    };
    const Form forms[] = {
        {"the owner's 0644 lock file, held by nobody",
         [&](const std::string& config) { fileOf(lockIn(config), 0644, 0, 0); }, After::OwnPrivateFile},
        {"the owner's 0600 lock file", [&](const std::string& config) { fileOf(lockIn(config), 0600, 0, 0); },
         After::OwnPrivateFile},
        {"a named pipe", [&](const std::string& config) { ::mkfifo(lockIn(config).c_str(), 0666); }, After::Stays},
        {"a folder", [&](const std::string& config) { fs::create_directory(lockIn(config)); ::chmod(lockIn(config).c_str(), 0777); },
         After::Stays},
        {"a link to nobody's file",
         [&](const std::string& config) {
             fileOf(config + "/../nobodys", 0666, nobody.uid, nobody.gid);
             fs::create_symlink("../nobodys", lockIn(config));
         },
         After::OwnPrivateFile},
        {"nobody's lock file", [&](const std::string& config) { fileOf(lockIn(config), 0644, nobody.uid, nobody.gid); },
         After::OwnPrivateFile},
        {"nobody's config folder",
         [&](const std::string& config) {
             ASSERT_EQ(::chown(config.c_str(), nobody.uid, nobody.gid), 0);
             fileOf(lockIn(config), 0600, nobody.uid, nobody.gid);
         },
         After::AsItWas},
        {"the owner's lock held by a hung copy of its own", [](const std::string&) {}, After::OwnPrivateFile, true},
    };
    struct Step {
        const char* name;
        bool isStart;
    };
    const Step steps[] = {{"a save", false}, {"a start", true}};
    for (const Form& form : root ? std::span<const Form>(forms) : std::span<const Form>()) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.name) + " beside " + form.name);
            const OpenFolder program;
            const OpenFolder saveFolder;
            ASSERT_FALSE(program.path.empty());
            const std::string config = program.path + "/config";
            fs::create_directories(config);
            ::chmod(config.c_str(), 0755);
            form.make(config);
            struct stat before {};
            const bool wasThere = ::lstat(lockIn(config).c_str(), &before) == 0;
            platform::SetProgramFolder(program.path);
            const std::string where = program.path;
            const LockHolder holder = form.hungOwnCopy
                                          ? LockHolder([where] { return TakeTheNoteLock(where); }, nullptr)
                                          : LockHolder(where, &nobody);
            ASSERT_TRUE(holder.held);
            const auto began = std::chrono::steady_clock::now();
            EXPECT_EQ(RunsWithin(step.isStart ? std::function<bool()>(start) : save(saveFolder.path), nullptr), "");
            std::printf("%s beside %s: %.1f s\n", step.name, form.name,
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
            struct stat now {};
            const bool there = ::lstat(lockIn(config).c_str(), &now) == 0;
            switch (form.after) {
            case After::OwnPrivateFile:
                ASSERT_TRUE(there);
                EXPECT_TRUE(S_ISREG(now.st_mode));
                EXPECT_EQ(now.st_uid, 0u);
                EXPECT_EQ(now.st_mode & 07777, 0600u);
                // Made anew, not re-moded: whoever opened the old one holds nothing of it.
                if (wasThere && (before.st_mode & 07777) != 0600) {
                    EXPECT_NE(now.st_ino, before.st_ino);
                }
                break;
            case After::Stays:
                ASSERT_TRUE(there);
                EXPECT_EQ(now.st_mode & S_IFMT, before.st_mode & S_IFMT);
                break;
            case After::AsItWas:
                ASSERT_TRUE(there);
                EXPECT_EQ(now.st_ino, before.st_ino);
                EXPECT_EQ(now.st_uid, before.st_uid);
                break;
            }
        }
    }
    if (root) {
        SCOPED_TRACE("another account saves beside the owner's lock");
        const OpenFolder program;
        const OpenFolder saveFolder;
        ASSERT_FALSE(program.path.empty());
        ASSERT_EQ(::chown(saveFolder.path.c_str(), nobody.uid, nobody.gid), 0);
        fs::create_directories(program.path + "/config");
        ::chmod((program.path + "/config").c_str(), 0755);
        platform::SetProgramFolder(program.path);
        // A save of the owner's made the note and its lock beforehand.
        ASSERT_EQ(RunsWithin(saveAndStart(saveFolder.path), nullptr), "");
        const std::vector<std::string> before = NamesIn(program.path + "/config");
        const LockHolder holder(program.path, nullptr);
        ASSERT_TRUE(holder.held);
        EXPECT_EQ(RunsWithin(saveAndStart(saveFolder.path), &nobody), "");
        EXPECT_EQ(NamesIn(program.path + "/config"), before);
    } else {
        // The second account in a program folder of root's: the build's own,
        // whose config/ it can read and not write.
        const OpenFolder saveFolder;
        platform::SetProgramFolder(startFolder);
        ASSERT_NE(fs::status(platform::ConfigFolder()).permissions() & fs::perms::others_write, fs::perms::others_write);
        EXPECT_EQ(RunsWithin(saveAndStart(saveFolder.path), nullptr), "");
        EXPECT_FALSE(fs::exists(platform::JoinPath(platform::ConfigFolder(), session::kSaveNoteLockName)));
    }
    platform::SetProgramFolder(startFolder);
}

// The program folder of a case of its own, with an empty config/, the
// build's again at its end.
struct OwnProgramFolder {
    const std::string start = platform::ProgramFolder();
    const std::string path = fixtures::TempDir();
    OwnProgramFolder() {
        fs::create_directories(path + "/config");
        platform::SetProgramFolder(path);
    }
    ~OwnProgramFolder() { platform::SetProgramFolder(start); }
};

// The note names the user's saves: it is private however the note before
// it was, as its lock is.
TEST(SaveNote, TheNoteIsPrivate) {
    const OwnProgramFolder program;
    std::ofstream(session::SaveNoteFile()) << "";
    ::chmod(session::SaveNoteFile().c_str(), 0644);
    const std::string dir = fs::canonical(fixtures::TempDir()).string();
    {
        const session::SaveLeftoverNote note;
        platform::AtomicFile saving(dir + "/take.zri");
        struct stat st {};
        ASSERT_EQ(::stat(session::SaveNoteFile().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(Noted(), std::vector<std::string>{saving.tempPath()});
    }
}

// A note full of paths that are no writes of ours (written by hand, or by
// another program): they are dropped as the note is read, so the next
// killed writes are noted and cleared all the same, and the files those
// paths name stay as they are.
TEST(SaveNote, PathsThatAreNoWritesOfOursAreDroppedAsTheNoteIsRead) {
    const OtherAccount nobody;
    struct Junk {
        const char* what;
        // Makes the k-th junk file in `dir`, or names one; its path.
        std::function<std::string(const std::string& dir, std::size_t k)> make;
        bool onlyAsRoot = false;
    };
    const auto tempName = [](std::size_t k) {
        std::string suffix = "Ab" + std::to_string(1000 + k);
        return std::string(".junk.zri") + platform::kTempMarker + suffix.substr(0, platform::kTempRandomLength);
    };
    const Junk junks[] = {
        {"a file of the system's", [](const std::string&, std::size_t) { return std::string("/etc/passwd"); }},
        {"the user's own file of another name",
         [](const std::string& dir, std::size_t k) {
             const std::string path = dir + "/notes" + std::to_string(k) + ".txt";
             std::ofstream(path) << "mine";
             return path;
         }},
        {"a folder of the temporary files' name",
         [&](const std::string& dir, std::size_t k) {
             const std::string path = dir + "/" + tempName(k);
             fs::create_directory(path);
             return path;
         }},
        {"a link of the temporary files' name",
         [&](const std::string& dir, std::size_t k) {
             const std::string path = dir + "/" + tempName(k);
             fs::create_symlink("/etc/passwd", path);
             return path;
         }},
        {"another account's file of the temporary files' name",
         [&](const std::string& dir, std::size_t k) {
             const std::string path = dir + "/" + tempName(k);
             std::ofstream(path) << "theirs";
             (void)!::chown(path.c_str(), nobody.uid, nobody.gid);
             return path;
         },
         true},
    };
    constexpr std::size_t kKills = 8;  // the note's junk would leave each of them for good
    for (const Junk& junk : junks) {
        if (junk.onlyAsRoot && (::geteuid() != 0 || !nobody.found)) {
            std::printf("%s: made only as root\n", junk.what);
            continue;
        }
        SCOPED_TRACE(junk.what);
        const OwnProgramFolder program;
        const std::string dir = fs::canonical(fixtures::TempDir()).string();
        const std::string junkDir = fs::canonical(fixtures::TempDir()).string();
        std::vector<std::string> paths;
        for (std::size_t k = 0; k < session::kMaxNotedTemporaries; ++k) paths.push_back(junk.make(junkDir, k));
        platform::WriteFileAtomically(session::SaveNoteFile(), session::SaveNoteBytes(paths));
        const std::vector<std::string> junkBefore = NamesIn(junkDir);
        KillSavesAndStart(dir, kKills, kKills);
        EXPECT_EQ(NamesIn(junkDir), junkBefore);
    }
}

// A note of nothing but such paths is cleared by the start itself.
TEST(SaveNote, AStartDropsANoteOfNoWritesOfOurs) {
    const OwnProgramFolder program;
    platform::WriteFileAtomically(session::SaveNoteFile(),
                                  session::SaveNoteBytes(std::vector<std::string>(3, "/etc/passwd")));
    EXPECT_EQ(session::ClearKilledSaveLeftovers(), 0);
    EXPECT_FALSE(fs::exists(session::SaveNoteFile()));
    EXPECT_TRUE(fs::exists("/etc/passwd"));
}

}  // namespace
