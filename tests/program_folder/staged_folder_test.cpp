// A first start on the program folder as the build stages it: the settings
// and the previous layout are there, so nothing warns, the defaults apply
// and an exit without changes writes back what was staged, but for what
// every first start changes.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/commands/settings_table.h"
#include "app/shell/layout.h"
#include "startup/startup_env.h"
#include "tools/settings/first_start_settings.h"

namespace startup_test {
namespace {

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

class StagedFolder : public StartupTest {
protected:
    void StageAsTheBuildDoes() {
        for (const char* name : {"langpack.zrl", "langsentences.zrl", "defConfig.zrc", "prevConfig.zrc", "app.zrs"})
            fs::copy_file(BuildFolder() + "/config/" + name, program + "/config/" + name);
        fs::copy_file(BuildFolder() + "/Sessions/demo.zrd", program + "/Sessions/demo.zrd");
    }
};

}  // namespace

TEST_F(StagedFolder, TheStagedSettingsAreWhatTheProgramsWriterMakesOfItsDefaultsReadyToReward) {
    const std::string made = root + "/defaults.zrs";
    commands::SetDefaultAppSettings();
    first_start::StageRewardSettings();
    commands::WriteAppSettings(made);
    EXPECT_EQ(ReadFile(made), ReadFile(BuildFolder() + "/config/app.zrs"));
    // A scheme that plays against its stored threshold (4 and 5 play against
    // 100), a threshold the strip's drag can set, and the device row every
    // machine has.
    const std::vector<std::string> staged = Lines(BuildFolder() + "/config/app.zrs");
    ASSERT_GE(staged.size(), 31u);
    EXPECT_EQ(staged[27], "0\r");
    EXPECT_EQ(staged[29], std::to_string(first_start::kRewardScheme) + "\r");
    EXPECT_EQ(staged[30], std::to_string(first_start::kSoundThreshold) + "\r");
    EXPECT_TRUE((first_start::kRewardScheme >= 1 && first_start::kRewardScheme <= 3) ||
                (first_start::kRewardScheme >= 6 && first_start::kRewardScheme <= 9));
    EXPECT_GE(first_start::kSoundThreshold, 20);
    EXPECT_LE(first_start::kSoundThreshold, 100);
    EXPECT_EQ(ReadFile(BuildFolder() + "/config/prevConfig.zrc"), ReadFile(BuildFolder() + "/config/defConfig.zrc"));
}

TEST_F(StagedFolder, FirstStartShowsNoMessageAppliesTheDefaultsAndExitKeepsThem) {
    StageAsTheBuildDoes();
    frmAbout();
    EXPECT_EQ(Messages(), std::vector<int>{});
    EXPECT_TRUE(Shell.ShowAboutAtStartup);
    EXPECT_TRUE(Shell.AutoLoadPreviousConfig);
    EXPECT_EQ(Feedback.MidiDeviceIndex, 0);
    EXPECT_EQ(Feedback.RewardScheme, first_start::kRewardScheme);
    EXPECT_EQ(Feedback.SoundThreshold, first_start::kSoundThreshold);
    EXPECT_EQ(Analysis.HistoryStyle, 1);
    EXPECT_FALSE(Feedback.RewardSoundOn);
    // The waterfalls get their depth and spacing from the staged knobs.
    EXPECT_EQ(Analysis.SpectrumWaterfallDepth, 5);
    EXPECT_EQ(Analysis.GcWaterfallDepth, 5);
    EXPECT_EQ(Analysis.SpectrumWaterfallSpacing, 272);
    EXPECT_EQ(Analysis.GcWaterfallSpacing, 272);
    const shell::LayoutTable defaults = shell::DefaultLayout();
    for (int m : {0, 1, 2, 3, 4, 10}) {
        EXPECT_EQ(shell::CurrentLayout()[m].Left, defaults[m].Left) << m;
        EXPECT_EQ(shell::CurrentLayout()[m].Width, defaults[m].Width) << m;
    }
    // The first start still makes its desktop entry.
    EXPECT_TRUE(fs::exists(DesktopEntryPath()));

    commands::SaveAppSettings();
    const std::vector<std::string> staged = Lines(BuildFolder() + "/config/app.zrs");
    const std::vector<std::string> kept = Lines(program + "/config/app.zrs");
    ASSERT_EQ(kept.size(), staged.size());
    // Line 24: the desktop entry has been made now. Lines 27 and 39: the
    // spectrogram and averaging knobs start at 0, left of their tracks, and
    // every start moves them onto the track's end, as it does without a file.
    const std::set<std::size_t> movedByTheStart{24, 27, 39};
    for (std::size_t i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        if (i + 1 == 24) EXPECT_EQ(kept[i], "#TRUE#\r");
        else if (movedByTheStart.count(i + 1)) EXPECT_NE(kept[i], "0\r");
        else EXPECT_EQ(kept[i], staged[i]);
    }
}

}  // namespace startup_test
