// Saves into a folder of a shared place while another account exchanges a
// folder on the way for its link to a folder of the saver's: every save
// lands in the folder picked or is refused with its reason, and the saver's
// other folder is never written.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/commands/recording_io.h"
#include "app/commands/settings_table.h"
#include "app/session/state.h"
#include "app/shell/layout.h"
#include "load_save_env.h"

namespace {

namespace fs = std::filesystem;
using loadsave_test::SessionUiTest;

constexpr int kRaceSaves = 30;

std::string RaceBytesOf(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<std::string> RaceNamesIn(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// What the kernel's own guard says: with 1 it refuses to follow nobody's
// link in the sticky folder by itself, and the program's walk is not what
// is tested alone.
std::string ProtectedSymlinks() {
    std::string v = RaceBytesOf("/proc/sys/fs/protected_symlinks");
    while (!v.empty() && (v.back() == '\n' || v.back() == ' ')) v.pop_back();
    return v.empty() ? "unknown" : v;
}

class SaveFolderRace : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        UseOwnProgramFolder();
    }
    void TearDown() override {
        StopExchanging();
        SessionUiTest::TearDown();
        std::error_code ec;
        if (!place_.empty()) fs::remove_all(place_, ec);
    }

    // A process of `uid` that exchanges the two names of `folder` without
    // pause until the test ends (or dies).
    void StartExchanging(uid_t uid, gid_t gid, const std::string& folder, const char* a, const char* b) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        exchanger_ = ::fork();
        ASSERT_GE(exchanger_, 0);
        if (exchanger_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ready[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
            const int dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY);
            bool told = false;
            for (long n = 0;; ++n) {
                if (::renameat2(dir, a, dir, b, RENAME_EXCHANGE) != 0) ::_exit(3);
                if (!told && n > 1000) {
                    char c = 'r';
                    told = ::write(ready[1], &c, 1) == 1;
                }
            }
        }
        ::close(ready[1]);
        char c = 0;
        const bool going = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ASSERT_TRUE(going) << "the exchanging process did not start";
    }
    // Whether it was still exchanging them.
    bool StopExchanging() {
        if (exchanger_ <= 0) return false;
        ::kill(exchanger_, SIGKILL);
        int status = 0;
        const bool going = ::waitpid(exchanger_, &status, 0) == exchanger_ && WIFSIGNALED(status);
        exchanger_ = -1;
        return going;
    }

    std::string place_;
    pid_t exchanger_ = -1;
};

// Root's sticky folder every account may write holds nobody's folder `sub`
// (the program folder and the folder saved into) and nobody's link `lnk` to
// root's own folder, whose files only root may read; nobody exchanges the
// two names as fast as it can while root saves a recording through the
// save command, its settings and its layout, 30 times each, always by the
// name `sub`. Today's check of the names before the write by their path
// lets some writes through the link.
TEST_F(SaveFolderRace, ALinkExchangedForAFolderOnTheWayRedirectsNoSave) {
    const passwd* pw = ::getpwnam("nobody");
    if (::geteuid() != 0 || !pw) GTEST_SKIP() << "made only as root, with the account nobody to exchange the names";
    std::printf("fs.protected_symlinks = %s (the program's own walk is the guard either way)\n",
                ProtectedSymlinks().c_str());
    std::string tmpl = (fs::temp_directory_path() / "cortaviq-race-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    place_ = tmpl;
    ::chmod(place_.c_str(), 0755);
    const std::string shared = place_ + "/shared", rootdir = place_ + "/rootdir";
    const std::string sub = shared + "/sub";
    fs::create_directories(rootdir + "/config");
    fs::create_directories(sub + "/config");
    fs::create_directories(sub + "/Sessions");
    ::chmod(shared.c_str(), 01777);
    for (const std::string& d : {sub, sub + "/config", sub + "/Sessions"})
        ASSERT_EQ(::chown(d.c_str(), pw->pw_uid, pw->pw_gid), 0);
    ASSERT_EQ(::symlink(rootdir.c_str(), (shared + "/lnk").c_str()), 0);
    ASSERT_EQ(::lchown((shared + "/lnk").c_str(), pw->pw_uid, pw->pw_gid), 0);
    struct Victim {
        std::string path;
        std::string bytes;
    };
    const std::vector<Victim> victims = {
        {rootdir + "/x.zri", "root's own recording\r\n"},
        {rootdir + "/config/app.zrs", "root's own settings\r\n"},
        {rootdir + "/config/prevConfig.zrc", "root's own layout\r\n"},
    };
    for (const Victim& v : victims) {
        std::ofstream(v.path, std::ios::binary) << v.bytes;
        ::chmod(v.path.c_str(), 0600);
    }
    const std::vector<std::string> rootNames = RaceNamesIn(rootdir), rootConfigNames = RaceNamesIn(rootdir + "/config");
    // The folder picked, whatever it is named when the save ends.
    const int picked = ::open(sub.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const int pickedConfig = ::open((sub + "/config").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(picked, 0);
    ASSERT_GE(pickedConfig, 0);
    platform::SetProgramFolder(sub);
    Session.SessionSeconds = 5;

    struct Writer {
        const char* what;
        int folder;
        const char* name;
        std::function<void()> save;
        std::function<bool()> saved;
    };
    const std::vector<Writer> writers = {
        {"the recording", picked, "x.zri",
         [&] {
             dialogs->Answer(sub + "/x.zri");
             commands::SaveRecording(false);
         },
         [] { return Session.SaveResult == session::kSaved; }},
        {"the settings", pickedConfig, "app.zrs", [] { commands::SaveAppSettings(); },
         [] { return session::RecordedMessages().empty(); }},
        {"the layout", pickedConfig, "prevConfig.zrc", [] { shell::SaveConfiguration(shell::kLayoutPrevious); },
         [] { return session::RecordedMessages().empty(); }},
    };
    StartExchanging(pw->pw_uid, pw->pw_gid, shared, "sub", "lnk");
    for (const Writer& w : writers) {
        int written = 0, refused = 0;
        for (int k = 0; k < kRaceSaves; ++k) {
            SCOPED_TRACE(std::string(w.what) + ", save " + std::to_string(k));
            ::unlinkat(w.folder, w.name, 0);
            session::RecordedMessages().clear();
            Session.SaveResult = 0;
            w.save();
            struct stat st {};
            const bool there = ::fstatat(w.folder, w.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
            if (w.saved()) {
                ++written;
                EXPECT_TRUE(there) << "said saved, and not in the folder picked";
                EXPECT_TRUE(session::RecordedMessages().empty());
            } else {
                ++refused;
                EXPECT_FALSE(there);
                ASSERT_EQ(session::RecordedMessages().size(), 1u);
                const std::string& text = session::RecordedMessages()[0].text;
                EXPECT_NE(text.find("another user's link"), std::string::npos) << text;
            }
        }
        std::printf("%s: %d written where picked, %d refused for the link\n", w.what, written, refused);
    }
    EXPECT_TRUE(StopExchanging()) << "the names stopped being exchanged";
    for (const Victim& v : victims) {
        const std::string now = RaceBytesOf(v.path);
        EXPECT_TRUE(now == v.bytes) << v.path << " was replaced: " << now.substr(0, 40);
    }
    EXPECT_EQ(RaceNamesIn(rootdir), rootNames);
    EXPECT_EQ(RaceNamesIn(rootdir + "/config"), rootConfigNames);
    ::close(picked);
    ::close(pickedConfig);
}

}  // namespace
