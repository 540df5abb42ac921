// A program folder is one value, taken as it is: a "\" in its name is an
// ordinary character on Linux, so a copy of the program there never reaches
// the folder that "\" would name if it were a separator.
#include <gtest/gtest.h>

#include "app/commands/settings_table.h"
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

}  // namespace
}  // namespace startup_test
