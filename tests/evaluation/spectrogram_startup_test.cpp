// The spectrogram window as the program's start-up makes it: loaded hidden
// by the first language pass with its texts on its controls, the stored
// threshold knob pushed in after the settings file was read, and opened by
// the Evaluate menu.
#include <gtest/gtest.h>

#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/commands/settings_table.h"
#include "app/commands/apply_language.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_tools_menu.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

class SpectrogramStartup : public StartupTest {
protected:
    void Start() { frmAbout(); }
};

TEST_F(SpectrogramStartup, LoadsHiddenWithItsTextsAndTheStoredKnob) {
    ShipPack();
    Start();
    ASSERT_TRUE(frmSpectrogramSlot().Loaded());
    FrmSpectrogram& w = frmSpectrogram();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.TopMost());
    struct Caption {
        platform::Label* label;
        int text;
    };
    for (const Caption& c : {Caption{&w.labS(0), 214}, Caption{&w.labS(1), 212}, Caption{&w.labS(3), 202},
                             Caption{&w.labS(5), 213}, Caption{&w.labTr, 215}}) {
        EXPECT_FALSE(c.label->Caption().isEmpty()) << c.text;
        EXPECT_EQ(c.label->Caption(), session::CaptionText(c.text)) << c.text;
    }
    // Two tracks show both channels, and the label names both.
    EXPECT_EQ(w.View.TracksPerPage, 2);
    EXPECT_EQ(w.labLR.Caption(), session::CaptionText(210) + session::CaptionText(211));
    EXPECT_EQ(w.labF.Caption(), session::CaptionText(204) + QStringLiteral(": "));
    EXPECT_FALSE(w.labF.Visible());
    EXPECT_FALSE(w.labFile.Visible());
    // No settings file yet: the knob at 0 is clamped to its track's start.
    EXPECT_EQ(SpectrogramSettings.SpectrogramThresholdKnob, 52);
    EXPECT_EQ(SpectrogramSettings.SpectrogramThreshold, 1);

    // A knob kept at the exit comes back at the next start.
    SpectrogramSettings.SpectrogramThresholdKnob = 772;
    commands::SaveAppSettings();
    ResetProgramState();
    session::RecordedMessages().clear();
    Start();
    EXPECT_EQ(SpectrogramSettings.SpectrogramThresholdKnob, 772);
    EXPECT_EQ(SpectrogramSettings.SpectrogramThreshold, 1251);
    EXPECT_NEAR(frmSpectrogram().picL100Up.Left(), 772, platform::TwipsPerPixelX());

    // The Evaluate menu's item shows it, with its tick, and hides it again.
    shell::EvaluateMenuItem(1, 0);
    EXPECT_TRUE(frmSpectrogram().isVisible());
    EXPECT_TRUE(Evaluation.SpectrogramShown);
    EXPECT_TRUE(shell::EvaluateTickShown(1));
    shell::EvaluateMenuItem(1, 0);
    EXPECT_FALSE(frmSpectrogram().isVisible());
    EXPECT_FALSE(shell::EvaluateTickShown(1));
}

}  // namespace
}  // namespace startup_test
