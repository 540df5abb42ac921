// The note of the temporary files being written, shared by every running
// copy of the program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/session/save_leftovers.h"
#include "fixtures/recording_maker.h"
#include "platform/atomicfile.h"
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

}  // namespace
