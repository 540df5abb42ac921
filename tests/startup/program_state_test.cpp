// The reset of the whole program: whatever a start-up, a load, a replay and
// the user's clicks left behind, ResetProgramState puts every program-wide
// state back as it is first made, with no window loaded, and a start-up
// after it ends where the first one ended.
#include <gtest/gtest.h>

#include <QPoint>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/evaluation/state.h"
#include "app/feedback/calibration.h"
#include "app/feedback/feedback.h"
#include "app/feedback/state.h"
#include "app/look/state.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panel_state.h"
#include "app/program_state.h"
#include "app/reports/state.h"
#include "app/commands/app_exit.h"
#include "app/commands/settings_table.h"
#include "app/session/app_settings.h"
#include "app/commands/apply_language.h"
#include "app/commands/recording_io.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/frm_canvas.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_splash.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/help_and_about.h"
#include "app/shell/help_viewer.h"
#include "app/shell/layout.h"
#include "app/shell/module_manager.h"
#include "app/shell/replay.h"
#include "app/shell/sampling.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "app/shell/tooltip_window.h"
#include "fixtures/desk_ready.h"
#include "fixtures/mouse_events.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_dialogs.h"
#include "fixtures/stepped_time.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

// Everything the program keeps between two events: each state object
// whole, and what the files' own state shows through their routines.
struct ProgramPicture {
    // The first eighteen fields hold the program-wide state objects, each compared later through
    // its own equality. A default-constructed picture holds every object as its type first makes
    // it, and the test uses that as the state of a program nothing has touched yet.
    SessionState session;
    SessionDocumentState document;
    AnalysisState analysis;
    PanelState panel;
    FeedbackState feedback;
    feedback::CalibrationState calibration;
    EvaluationState evaluation;
    SpectrogramSettingsState spectrogram;
    ReportsState reports;
    LookState look;
    ShellState shell;
    shell::LayoutState layout;
    shell::ModuleDragState moduleDrag;
    ReplayEntryState replay;
    SamplingEntryState sampling;
    EvaluateMenuEntryState evaluateMenu;
    HelpState help;
    bool aboutFromMenu = false;

    // What cannot be held whole is reduced to what its routines report: the names of the loaded
    // forms, the last status text, and flags for controls, the tip window, kept captions, the
    // program's end and the two timers.
    std::vector<std::string> forms;
    std::string statusText;
    bool panelControls = false;
    bool tipWindow = false;
    bool pendingCaptions = false;
    int menuCharset = 0;
    bool ended = false;
    bool replayTimer = false;
    bool processTimer = false;
    bool standInHost = true;
    bool canvasArranged = false;

    // Reads every global at the moment of the call, so two pictures taken at different points can
    // be compared field by field.
    static ProgramPicture Now() {
        ProgramPicture p;
        p.session = Session;
        p.document = Document;
        p.analysis = Analysis;
        p.panel = Panel;
        p.feedback = Feedback;
        p.calibration = feedback::Calibration;
        p.evaluation = Evaluation;
        p.spectrogram = SpectrogramSettings;
        p.reports = Reports;
        p.look = Look;
        p.shell = Shell;
        p.layout = Layout;
        p.moduleDrag = ModuleDrag;
        p.replay = ReplayEntry;
        p.sampling = SamplingEntry;
        p.evaluateMenu = EvaluateMenuEntry;
        p.help = Help;
        p.aboutFromMenu = AboutFromMenu;
        p.forms = platform::FormRegistry::LoadedForms();
        p.statusText = shell::LastStatusText();
        p.panelControls = panels::PanelsCreated();
        // The tip window counts as present only while its handle is non-null.
        p.tipWindow = shell::MainToolTip().hWnd() != nullptr;
        p.pendingCaptions = !commands::PendingCaptions().empty();
        p.menuCharset = commands::MainMenuCharset();
        p.ended = session::ProgramEnded();
        p.replayTimer = shell::ReplayTimer().Enabled();
        p.processTimer = shell::ProcessTimer().Enabled();
        // dynamic_cast gives null when the panel host is not a RecordHost; then standInHost is
        // false and canvasArranged stays false without being read.
        const auto* standIn = dynamic_cast<const shell::RecordHost*>(&shell::Panels());
        p.standInHost = standIn != nullptr;
        p.canvasArranged = standIn && standIn->canvasArranged;
        return p;
    }

    // The names of what differs from `other`.
    std::vector<std::string> Differences(const ProgramPicture& other) const {
        // Returns one name per part that differs, in the fixed order below, and an empty vector
        // when every part matches. The test compares the result with an empty vector, so a failure
        // prints exactly which parts were left changed.
        std::vector<std::string> d;
        const auto differ = [&d](bool same, const char* name) {
            if (!same) d.push_back(name);
        };
        differ(session == other.session, "Session");
        differ(document == other.document, "Document");
        differ(analysis == other.analysis, "Analysis");
        differ(panel == other.panel, "Panel");
        differ(feedback == other.feedback, "Feedback");
        differ(calibration == other.calibration, "Calibration");
        differ(evaluation == other.evaluation, "Evaluation");
        differ(spectrogram == other.spectrogram, "SpectrogramSettings");
        differ(reports == other.reports, "Reports");
        differ(look == other.look, "Look");
        differ(shell == other.shell, "Shell");
        differ(layout == other.layout, "Layout");
        differ(moduleDrag == other.moduleDrag, "ModuleDrag");
        differ(replay == other.replay, "ReplayEntry");
        differ(sampling == other.sampling, "SamplingEntry");
        differ(evaluateMenu == other.evaluateMenu, "EvaluateMenuEntry");
        differ(help == other.help, "Help");
        differ(aboutFromMenu == other.aboutFromMenu, "AboutFromMenu");
        differ(forms == other.forms, "the loaded forms");
        differ(statusText == other.statusText, "the status line");
        differ(panelControls == other.panelControls, "the panels' controls");
        differ(tipWindow == other.tipWindow, "the tip window");
        differ(pendingCaptions == other.pendingCaptions, "the kept captions");
        differ(menuCharset == other.menuCharset, "the main menu's character set");
        differ(ended == other.ended, "the program's end");
        differ(replayTimer == other.replayTimer, "the replay timer");
        differ(processTimer == other.processTimer, "the processing timer");
        // The host's type and its arranged flag share one entry, so a change in either one shows
        // as "the panel host".
        differ(standInHost == other.standInHost && canvasArranged == other.canvasArranged, "the panel host");
        return d;
    }
};

// Each test starts from a reset program whose saved settings skip the About box. File dialogs are
// answered from a script instead of the user.
class ProgramReset : public StartupTest {
protected:
    // The scripted provider is installed before any load can ask for a file. The settings are
    // written with ShowAboutAtStartup off so that a start reads them and goes straight to the
    // desk. The reset comes last so that this setup leaves no state behind.
    void SetUp() override {
        StartupTest::SetUp();
        dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
        ShipPack();
        // The start goes straight to the desk, as the user's settings say.
        Shell.ShowAboutAtStartup = false;
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
    }
    void TearDown() override {
        StartupTest::TearDown();
        // The provider is removed only after the base teardown has run.
        platform::SetFileDialogProvider(nullptr);
    }
    // From the splash's load to the desk with its panels drawn, the
    // start-up's timers on a stepped clock.
    static void StartToTheDesk() {
        // Clearing the recorded messages first means that only this start's messages are seen
        // afterwards. frmAbout loads the splash, and the clock is stepped until the desk reports
        // ready.
        session::RecordedMessages().clear();
        platform::SteppedClock clock;
        frmAbout();
        ASSERT_TRUE(fixtures::StepUntil(clock, fixtures::DeskReady));
    }
    std::shared_ptr<fixtures::ScriptedFileDialogs> dialogs;
};

TEST_F(ProgramReset, PutsBackAllThatAStartALoadAReplayAndClicksLeftAndTheNextStartEndsAsTheFirst) {
    // This is default-constructed rather than taken with Now(): the baseline is each state's
    // initial value, not whatever earlier tests left.
    const ProgramPicture fresh;
    StartToTheDesk();
    // This is kept for the last check, which requires the start after a reset to match it.
    const ProgramPicture started = ProgramPicture::Now();

    // A demo recording loaded from the File menu's load, which starts its
    // replay, and a few seconds replayed, the pointer over the replay button.
    fixtures::RecordingSpec spec;
    // A 20-second demo recording is loaded through the scripted dialog answer. The load itself
    // starts the replay, which is why the replay timer is checked before the ticks.
    spec.seconds = 20;
    spec.demo = true;
    const std::string path = root + "/demo.zrd";
    fixtures::WriteRecording(path, spec);
    dialogs->Answer(path);
    commands::LoadRecording();
    ASSERT_EQ(Session.SessionSeconds, 20);
    FrmMain& m = frmMain();
    ASSERT_TRUE(shell::ReplayTimer().Enabled());
    // Five ticks replay five steps of the recording, so the replay state differs from its start.
    for (int s = 0; s < 5; ++s) shell::ReplayTick();
    fixtures::MoveTo(m.picReplay.widget(), QPoint(5, 5));
    // The pointer over a panel's title bar; from the Evaluate menu the
    // report, the calibration and the empirical suite; the About box from
    // the menu; another language chosen.
    fixtures::MoveTo(m.picTopBar(1).widget(), QPoint(40, 6));
    shell::EvaluateMenuItem(0, 0);
    shell::EvaluateMenuItem(0, 1);
    shell::EvaluateMenuItem(5, 0);
    shell::ShowAboutFromMenu();
    feedback::ChooseSettingsLanguage(10);  // Russian, of a character set of its own
    // Every name listed must be among the differences from fresh. This proves that the steps above
    // really changed those parts; otherwise the reset check would pass for a part that was never
    // touched. Parts not listed, such as Feedback or the processing timer, may or may not have
    // changed.
    const std::vector<std::string> used = ProgramPicture::Now().Differences(fresh);
    for (const char* reached :
         {"Session", "Document", "Analysis", "Panel", "Calibration", "Evaluation", "Look", "Shell", "Layout", "ModuleDrag",
          "ReplayEntry", "EvaluateMenuEntry", "AboutFromMenu", "the loaded forms", "the status line",
          "the panels' controls", "the tip window", "the main menu's character set", "the replay timer",
          "the panel host"})
        EXPECT_NE(std::find(used.begin(), used.end(), reached), used.end()) << reached << " was left as it starts";

    ResetProgramState();
    // After the reset, no part may differ from the default-constructed picture.
    EXPECT_EQ(ProgramPicture::Now().Differences(fresh), std::vector<std::string>{});

    // A second start must end exactly where the first did, so the reset leaves nothing behind that
    // alters start-up.
    StartToTheDesk();
    EXPECT_EQ(ProgramPicture::Now().Differences(started), std::vector<std::string>{});
}

}  // namespace
}  // namespace startup_test
