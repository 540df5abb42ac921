// A program folder is one value, taken as it is: a "\" in its name is an
// ordinary character on Linux, so a copy of the program there never reaches
// the folder that "\" would name if it were a separator. The same holds for
// every folder the user picks for a load or a save.
#include <gtest/gtest.h>

#include "app/commands/recording_io.h"
#include "app/commands/settings_table.h"
#include "app/reports/longscan_anchor.h"
#include "app/session/recording_file.h"
#include "fixtures/scripted_dialogs.h"
#include "platform/forms/dialogs.h"
#include "app/feedback/state.h"
#include "app/session/app_settings.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

class ProgramFolderName : public StartupTest {
protected:
    // A folder's settings file with its own reward scheme, written by the
    // program's writer as an exit would.
    static void WriteSettingsWithScheme(int scheme) {
        ResetProgramState();
        commands::SetDefaultAppSettings();
        Session.ShortcutCreated = true;
        Feedback.RewardScheme = scheme;
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
    }
};

TEST_F(ProgramFolderName, ACopyInAFolderNamedWithABackslashReadsAndWritesOnlyItsOwnFiles) {
    const std::string own = root + "/a\\b", other = root + "/a/b";
    for (const std::string& folder : {own, other}) {
        fs::create_directories(folder + "/config");
        fs::create_directories(folder + "/Sessions");
    }
    // The neighbour: settings, a previous layout and one more layout of its own.
    platform::SetProgramFolder(other);
    WriteSettingsWithScheme(7);
    std::ofstream(other + "/config/prevConfig.zrc", std::ios::binary) << "not this copy's layout\r\n";
    std::ofstream(other + "/config/theirs.zrc", std::ios::binary) << "not this copy's layout\r\n";
    const std::string otherSettings = ReadFile(other + "/config/app.zrs");

    program = own;
    platform::SetProgramFolder(program);
    ASSERT_EQ(platform::ProgramFolder(), own);
    ShipPack();
    WriteSettingsWithScheme(3);
    const std::string ownSettings = ReadFile(own + "/config/app.zrs");
    ASSERT_NE(ownSettings, otherSettings);

    frmAbout();
    EXPECT_EQ(Feedback.RewardScheme, 3);
    EXPECT_EQ(frmMain().fileList.ListCount(), 0);
    EXPECT_EQ(platform::NativePath(Session.SaveFolder), own + "/Sessions/");
    EXPECT_EQ(platform::NativePath(Session.LoadFolder), own + "/Sessions/");

    // What the exit keeps goes into this copy's folder.
    Feedback.RewardScheme = 5;
    commands::SaveAppSettings();
    shell::SaveConfiguration(shell::kLayoutPrevious);
    EXPECT_NE(ReadFile(own + "/config/app.zrs"), ownSettings);
    EXPECT_TRUE(fs::is_regular_file(own + "/config/prevConfig.zrc"));
    EXPECT_EQ(ReadFile(other + "/config/app.zrs"), otherSettings);
    EXPECT_EQ(ReadFile(other + "/config/prevConfig.zrc"), "not this copy's layout\r\n");
    EXPECT_FALSE(fs::exists(other + "/config/langpack.zrl"));
}


// A path the file dialog returns reaches the file system byte for byte: a
// load and a save in a folder whose name holds "\" read and write that
// folder, never the one the "\" would name as a separator, which holds a
// recording of the same name.
TEST_F(ProgramFolderName, ALoadAndASaveInAFolderNamedWithABackslashReachThatFolder) {
    StartToDesk();
    auto dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
    platform::SetFileDialogProvider(dialogs);
    const struct {
        const char* folder;     // under the test's folder
        const char* neighbour;  // the folder "\" as a separator would name
    } cases[] = {{"a\\b", "a/b"}, {"c\\", "c"}, {"\\d", "d"}, {"e\\\\f", "e/f"}, {"g\\h\\i", "g/h/i"}};
    fixtures::RecordingSpec neighbours;
    neighbours.seconds = 7;
    neighbours.demo = true;
    int seconds = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folder = root + "/" + c.folder, neighbour = root + "/" + c.neighbour;
        fs::create_directories(folder);
        fs::create_directories(neighbour);
        fixtures::WriteRecording(neighbour + "/x.zrd", neighbours);
        std::ofstream(neighbour + "/x.zri", std::ios::binary) << "the neighbour's recording\r\n";
        fixtures::RecordingSpec own;
        own.seconds = ++seconds;
        own.demo = true;
        fixtures::WriteRecording(folder + "/x.zrd", own);
        session::RecordedMessages().clear();

        // The load.
        dialogs->Answer(folder + "/x.zrd");
        commands::LoadRecording();
        EXPECT_EQ(Messages(), std::vector<int>{});
        EXPECT_EQ(Session.SessionSeconds, own.seconds);
        EXPECT_EQ(Session.LoadFolder, folder + "/");

        // The save, as a channel-data recording beside it.
        dialogs->Answer(folder + "/x.zri");
        commands::SaveRecording(false);
        EXPECT_EQ(Messages(), std::vector<int>{});
        EXPECT_EQ(Session.SaveResult, session::kSaved);
        EXPECT_EQ(Session.SaveFolder, folder + "/");
        session::RecordingData back;
        EXPECT_TRUE(session::ReadRecording(folder + "/x.zri", session::RecordingKind::ChannelData, back));
        EXPECT_EQ(back.seconds, own.seconds);
        EXPECT_TRUE(fs::is_regular_file(folder + "/" + reports::kLongScanAnchorName));
        EXPECT_TRUE(ReadFile(neighbour + "/x.zri") == "the neighbour's recording\r\n") << "the neighbour's file was replaced";
        EXPECT_FALSE(fs::exists(neighbour + "/" + reports::kLongScanAnchorName));
    }
    platform::SetFileDialogProvider(nullptr);
}

}  // namespace
}  // namespace startup_test
