// The note of the temporary files being written, shared by every running
// copy of the program.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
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
        EXPECT_EQ(left.size(), std::min(kills, session::kMaxNotedTemporaries));
        EXPECT_EQ(Noted(), left);
        EXPECT_EQ(session::ClearKilledSaveLeftovers(), static_cast<int>(left.size()));
        EXPECT_TRUE(TemporariesIn(dir).empty());
        EXPECT_FALSE(fs::exists(session::SaveNoteFile()));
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

// A process that holds, until the test ends, an exclusive lock on every
// folder and file of the program folder and its config/ that `account`
// (when given) can open; returns once they are held.
struct LockHolder {
    pid_t pid = -1;
    int stop[2] = {-1, -1};
    LockHolder(const std::string& program, const OtherAccount* account) {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(stop) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            ::close(stop[1]);
            if (account && !account->Become()) ::_exit(1);
            std::vector<std::string> paths = {program, program + "/config"};
            for (const auto& e : fs::directory_iterator(program + "/config")) paths.push_back(e.path().string());
            for (const std::string& p : paths) {
                const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) (void)::flock(fd, LOCK_EX);
            }
            char c = 'r';
            (void)!::write(ready[1], &c, 1);
            (void)!::read(stop[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(stop[0]);
        char c = 0;
        held = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
    }
    ~LockHolder() {
        ::close(stop[1]);
        if (pid > 0) ::waitpid(pid, nullptr, 0);
    }
    bool held = false;
};

// Runs `work` in a process of its own, as `account` when given; whether it
// came back and said it did all of it. A wait on another account's lock
// never comes back: CTest's timeout names the test.
bool RunsThrough(const std::function<bool()>& work, const OtherAccount* account) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(account && !account->Become() ? 2 : work() ? 0 : 1);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A save and a start of the program, beside locks of another account on
// whatever of its program folder that account can open, and the same for
// another account saving and starting from a program folder whose owner
// holds its own lock: neither waits, and the second account makes nothing
// in the owner's config folder. Root plays the owner against nobody; as
// nobody the test is the second account in a program folder of root's.
TEST(SaveNote, NoSaveOrStartWaitsOnAnotherAccount) {
    const OtherAccount nobody;
    ASSERT_TRUE(nobody.found);
    const bool root = ::geteuid() == 0;
    const std::string startFolder = platform::ProgramFolder();
    // Each account saves a recording of its own name.
    const auto saveAndStart = [](const std::string& folder) {
        return [folder] {
            const std::string path = folder + "/by" + std::to_string(::geteuid()) + ".zri";
            try {
                {
                    const session::SaveLeftoverNote note;
                    platform::WriteFileAtomically(path, "saved");
                }
                session::ClearKilledSaveLeftovers();
                return platform::ReadBoundedFile(path, 16) == "saved";
            } catch (const platform::Error& e) {
                std::fprintf(stderr, "%s\n", e.what());
                return false;
            }
        };
    };
    struct Row {
        const char* name;
        bool holderIsOther;  // the locks are the other account's, the save the owner's
    };
    const Row rows[] = {
        {"the owner saves beside another account's locks", true},
        {"another account saves beside the owner's lock", false},
    };
    for (const Row& row : root ? std::span<const Row>(rows) : std::span<const Row>()) {
        SCOPED_TRACE(row.name);
        const OpenFolder program;
        const OpenFolder saveFolder;
        ASSERT_FALSE(program.path.empty());
        ASSERT_EQ(::chown(saveFolder.path.c_str(), nobody.uid, nobody.gid), 0);
        fs::create_directories(program.path + "/config");
        ::chmod((program.path + "/config").c_str(), 0755);
        platform::SetProgramFolder(program.path);
        // A save of the owner's made the note and its lock beforehand.
        ASSERT_TRUE(RunsThrough(saveAndStart(saveFolder.path), nullptr));
        const std::vector<std::string> before = [&] {
            std::vector<std::string> names;
            for (const auto& e : fs::directory_iterator(program.path + "/config")) names.push_back(e.path().filename());
            std::sort(names.begin(), names.end());
            return names;
        }();
        const LockHolder holder(program.path, row.holderIsOther ? &nobody : nullptr);
        ASSERT_TRUE(holder.held);
        EXPECT_TRUE(RunsThrough(saveAndStart(saveFolder.path), row.holderIsOther ? nullptr : &nobody));
        if (!row.holderIsOther) {
            std::vector<std::string> after;
            for (const auto& e : fs::directory_iterator(program.path + "/config")) after.push_back(e.path().filename());
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, before);
        }
    }
    if (!root) {
        // The second account in a program folder of root's: the build's own,
        // whose config/ it can read and not write.
        const OpenFolder saveFolder;
        platform::SetProgramFolder(startFolder);
        ASSERT_NE(fs::status(platform::ConfigFolder()).permissions() & fs::perms::others_write, fs::perms::others_write);
        EXPECT_TRUE(RunsThrough(saveAndStart(saveFolder.path), nullptr));
        EXPECT_FALSE(fs::exists(platform::JoinPath(platform::ConfigFolder(), session::kSaveNoteLockName)));
    }
    platform::SetProgramFolder(startFolder);
}

}  // namespace
