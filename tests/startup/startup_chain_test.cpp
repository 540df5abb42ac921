// The start-up from the splash window's load on a program folder of its own:
// the first start's messages and defaults, the desktop entry made once, the
// stored language in every caption and message, and the layout choice.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <csignal>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "app/look/state.h"
#include "app/panels/coherence_panel.h"
#include "app/panels/panel_artwork.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panels.h"
#include "app/evaluation/suite_overlay.h"
#include "app/feedback/frm_settings.h"
#include "app/shell/frm_tools_menu.h"
#include "app/commands/apply_settings.h"
#include "app/commands/settings_table.h"
#include "app/commands/apply_language.h"
#include "app/session/save_leftovers.h"
#include "app/startup.h"
#include "app/shell/replay.h"
#include "app/look/skin_table.h"
#include "app/shell/tooltip_window.h"
#include "fixtures/stepped_time.h"
#include "fixtures/watchdog.h"
#include "fixtures/wait.h"
#include "platform/atomicfile.h"
#include "platform/valuefile.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

// Far above what a start and an exit take in the sanitizer build.
constexpr std::chrono::seconds kStartLimit{60};

long ResidentKiB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}
long PeakResidentKiB() {
    rusage usage {};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class Chain : public StartupTest {
protected:
    // What a timer that runs during a start-up message would find.
    struct Seen {
        int message;
        bool skinsFilled;
        bool startingUp;
        bool startUpTimerArmed;
        bool splashShown;
    };
    void OnMessage(int number) override {
        const bool splashShown = frmAboutSlot().Loaded() && frmAbout().Visible();
        seen.push_back({number, Look.SkinTable[4].Color[9] != 0, Shell.StartingUp,
                        frmMainSlot().Loaded() && frmMain().timStartUp.Enabled(), splashShown});
    }
    void Start() { frmAbout(); }
    // What the exit keeps for the next start.
    void Exit() {
        commands::SaveAppSettings();
        shell::SaveConfiguration(shell::kLayoutPrevious);
    }
    static bool FrameCentred() {
        if (!frmFrameSlot().Loaded()) return false;
        const FrmFrame& f = frmFrame();
        return std::abs(f.Left() - (platform::ScreenWidthTwips() - f.Width()) / 2) < 1 &&
               std::abs(f.Top() - (platform::ScreenHeightTwips() - f.Height()) / 2) < 1;
    }
    // The settings window's check mark stands beside the language's label.
    static bool LanguageMarkedBeside(int language) {
        const FrmSettings& f = frmSettings();
        return f.imOK.Visible() && f.imOK.Left() + f.imOK.Width() == f.labLang(language).Left() &&
               f.imOK.Top() < f.labLang(language).Top();
    }
    std::vector<Seen> seen;
};

TEST_F(Chain, FirstStartShowsEachMissingFileAndRunsOnTheDefaults) {
    Start();
    EXPECT_EQ(Messages(), (std::vector<int>{288, 256, 257}));

    // Defaults, the previous layout replaced by the default one, the folders.
    EXPECT_TRUE(Shell.ShowAboutAtStartup);
    EXPECT_TRUE(Shell.AutoLoadPreviousConfig);
    EXPECT_EQ(Session.LanguageIndex, 0);
    EXPECT_EQ(Feedback.MidiDeviceIndex, 2);
    EXPECT_EQ(shell::CurrentLayout()[10].Width, shell::DefaultLayout()[10].Width);
    const std::string sessions = program + "/Sessions/";
    for (const std::string* folder : {&Session.LoadFolder, &Session.SaveFolder, &Session.ReportBrowseFolder,
                                      &Session.SessionFolder})
        EXPECT_EQ(*folder, sessions);
    EXPECT_EQ(fs::current_path(), fs::path(program));

    // The tuning sliders set their values without redrawing the quick scan.
    EXPECT_EQ(frmMain().hsGCEM.Value(), 50);
    EXPECT_EQ(frmMain().hsHB.Value(), 4110);
    EXPECT_EQ(Analysis.AmplitudeNorm, 50);
    EXPECT_DOUBLE_EQ(Evaluation.ScoreBaseline, 4.11);
    EXPECT_TRUE(frmMain().hsHB.Change);
    EXPECT_TRUE(frmMain().hsGCEM.Change);

    EXPECT_EQ(Shell.MinModuleWidth, 160 * platform::TwipsPerPixelX());
    EXPECT_EQ(Shell.MinCanvasHeight, 240 * platform::TwipsPerPixelY());
    EXPECT_TRUE(Shell.StartingUp);
    for (int m = 0; m <= 4; ++m) EXPECT_FALSE(frmMain().picModule(m).Visible()) << m;
    EXPECT_FALSE(frmMain().Visible());
    EXPECT_FALSE(frmCanvasSlot().Loaded() && frmCanvas().Visible());
    EXPECT_EQ(frmCanvas().Caption(), QStringLiteral("Cortaviq"));
    EXPECT_EQ(ReplayEntry.ReplayButtonCell, 4);
    EXPECT_EQ(frmMain().fileList.Pattern(), "*.zrc");
    EXPECT_EQ(fs::path(frmMain().fileList.Path()), fs::path(program + "/config"));
    EXPECT_EQ(frmCanvas().picTopBarCanvas.Picture().cacheKey(), frmCanvas().picTopBarQuomSrc.Picture().cacheKey());
    EXPECT_TRUE(frmSettingsSlot().Loaded());
    EXPECT_TRUE(LanguageMarkedBeside(0));
    // The coherence panels' ratio axis spans their picture, mirrored: vector
    // column 44 at its right edge, column 184 at its left.
    const double gcWidth = panels::Panels().picGCA->widthPx();
    ASSERT_GT(gcWidth, 0);
    EXPECT_NEAR(panels::CoherenceColumnX(44), gcWidth, gcWidth / 100);
    EXPECT_NEAR(panels::CoherenceColumnX(184), 0, gcWidth / 100);
    // The suite panels got their static backgrounds, the page its handlers.
    ASSERT_TRUE(evaluation::SuiteControlsMade());
    EXPECT_FALSE(evaluation::SuiteControls().picES(0).Picture().isNull());
    EXPECT_TRUE(frmMain().picQS.MouseMove);
    // Nothing is kept for maximise and restore: a restore starts from the
    // defaults.
    for (const shell::StoredRecord& kept : Layout.StoredLayout) EXPECT_EQ(kept.Width, 0);
    EXPECT_FALSE(frmReport().ActionActive(frmReport().labPasteDoc));

    // The first start makes the desktop entry and centres the outline window.
    EXPECT_TRUE(Session.ShortcutCreated);
    EXPECT_TRUE(FrameCentred());
    const std::string entry = ReadFile(DesktopEntryPath());
    EXPECT_NE(entry.find("Exec=" + session::DesktopEntryExec(session::RunningExecutablePath()) + "\n"),
              std::string::npos)
        << entry;

    // The input-trace and history pictures carry their tips.
    const auto input = panels::ModuleDisplayBoxes(0);
    const auto history = panels::ModuleDisplayBoxes(3);
    ASSERT_GE(input.size(), 3u);
    ASSERT_GE(history.size(), 2u);
    const std::pair<QWidget*, const char*> tips[] = {
        {input[0].box, "picIA"}, {input[2].box, "picIB"}, {history[0].box, "picHisA"}, {history[1].box, "picHisB"}};
    for (const auto& [picture, name] : tips) {
        EXPECT_TRUE(shell::MainToolTip().HasToolTip(picture)) << name;
        EXPECT_EQ(shell::MainToolTip().ToolText(picture), shell::PanelTipText(name)) << name;
    }
    EXPECT_EQ(shell::MainToolTip().DelayTime(2), 5000);
    EXPECT_EQ(shell::MainToolTip().MaxTipWidth(), 250);

    // The splash shows and fades in; the main window waits for its end.
    EXPECT_TRUE(frmAbout().Visible());
    EXPECT_TRUE(frmAbout().timUp.Enabled());
    EXPECT_FALSE(frmMain().timStartUp.Enabled());
}

TEST_F(Chain, MessagesDuringTheStartFindTheSkinsReadyAndNothingShown) {
    Start();
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.skinsFilled) << s.message;
        EXPECT_TRUE(s.startingUp) << s.message;
        EXPECT_FALSE(s.startUpTimerArmed) << s.message;
        EXPECT_FALSE(s.splashShown) << s.message;
    }
}

TEST_F(Chain, SecondStartReadsWhatTheExitKeptAndMakesNoDesktopEntry) {
    ShipPack();
    Start();
    ASSERT_EQ(Messages(), (std::vector<int>{256, 257}));
    Exit();
    platform::FormRegistry::UnloadAll();
    fixtures::FlushDeletes();
    fs::remove(DesktopEntryPath());

    ResetProgramState();
    session::RecordedMessages().clear();
    Start();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Session.ShortcutCreated);
    EXPECT_FALSE(fs::exists(DesktopEntryPath()));
    EXPECT_FALSE(FrameCentred());
    // The layout kept at the exit is in the main window's list.
    ASSERT_EQ(frmMain().fileList.ListCount(), 1);
    EXPECT_EQ(frmMain().fileList.List(0), QStringLiteral("prevConfig.zrc"));
}

// A machine without a desktop folder is asked once, as one with one is.
TEST_F(Chain, WithoutADesktopFolderTheEntryIsTriedOnceAndNoFolderMade) {
    ShipPack();
    fs::remove(home + "/Desktop");
    Start();
    EXPECT_TRUE(Session.ShortcutCreated);
    EXPECT_FALSE(fs::exists(home + "/Desktop"));
}

// The shipped program folder holds its settings, with no shortcut made yet:
// its first start centres the outline window, as every start does while no
// shortcut was tried, and marks the shortcut tried so the next one does not.
TEST_F(Chain, ShippedSettingsWithoutAShortcutCentreTheCanvasOnce) {
    ShipPack();
    shell::LayoutTable placed = shell::DefaultLayout();
    placed[10].Left = 600;
    placed[10].Top = 450;
    shell::SetCurrentLayout(placed);
    shell::SaveConfiguration(shell::kLayoutPrevious);
    ResetProgramState();
    ASSERT_FALSE(Session.ShortcutCreated);
    commands::WriteAppSettings(session::AppSettingsFile());
    for (const bool desktop : {true, false}) {
        SCOPED_TRACE(desktop ? "with a desktop folder" : "without one");
        if (!desktop) fs::remove_all(home + "/Desktop");
        ResetProgramState();
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
        session::RecordedMessages().clear();
        Start();
        EXPECT_TRUE(Messages().empty());
        EXPECT_TRUE(FrameCentred());
        EXPECT_TRUE(Session.ShortcutCreated);
        EXPECT_EQ(fs::exists(DesktopEntryPath()), desktop);
        // The user moves the canvas; the exit keeps it and the mark.
        frmFrame().Move(600, 450, frmFrame().Width(), frmFrame().Height());
        shell::ArrangeCanvas();
        Exit();
        ResetProgramState();
        fs::remove(DesktopEntryPath());
        Start();
        EXPECT_TRUE(Messages().empty());
        EXPECT_FALSE(FrameCentred());
        EXPECT_DOUBLE_EQ(frmFrame().Left(), 600);
        EXPECT_FALSE(fs::exists(DesktopEntryPath()));
    }
}

TEST_F(Chain, TheWaterfallsTakeEverySkinsColoursThoughThePanelsCameFirst) {
    ShipPack();
    Start();  // the main window and its panels are made before the skin table is filled
    for (int skin = 0; skin < 5; ++skin) {
        SCOPED_TRACE(skin);
        const QImage& strip = panels::Panels().picWGradient[static_cast<std::size_t>(skin)];
        ASSERT_FALSE(strip.isNull());
        EXPECT_EQ(strip, panels::MakeWaterfallGradient(skin));
        // The oldest and the newest layer, not the empty table's near-black.
        for (int x : {0, panels::kGradientWidth - 1})
            EXPECT_NE(strip.pixel(x, 0) & 0xFFFFFFu, 0x040915u) << x;
    }
}

TEST_F(Chain, WithoutADesktopFolderTheCanvasKeepsItsPlaceAfterTheFirstStart) {
    ShipPack();
    fs::remove(home + "/Desktop");
    Start();
    ASSERT_TRUE(Session.ShortcutCreated);  // tried, though there was nowhere to put it
    EXPECT_TRUE(FrameCentred());  // the first start
    // The user puts the canvas somewhere; the exit keeps it.
    frmFrame().Move(600, 450, 9000, 6750);
    shell::ArrangeCanvas();
    Exit();
    ResetProgramState();

    Start();
    EXPECT_TRUE(Session.ShortcutCreated);
    EXPECT_FALSE(FrameCentred());
    EXPECT_DOUBLE_EQ(frmFrame().Left(), 600);
    EXPECT_DOUBLE_EQ(frmFrame().Top(), 450);
    EXPECT_EQ(shell::CurrentLayout()[10].Left, 600);
}

TEST_F(Chain, StoredLanguageGivesMenusCaptionsAndMessagesInThatLanguage) {
    // Language 2 of the pack reads "de:" and the English text.
    session::LanguageTable pack;
    session::ReadLanguagePack(BuildFolder() + "/config/langpack.zrl", pack);
    for (int n = 1; n <= session::kMaxLangText; ++n)
        if (!pack(0, n).empty() && !session::IsSectionMarker(n)) pack.set(2, n, "de:" + pack(0, n));
    session::WriteLanguagePack(program + "/config/langpack.zrl", pack);
    Session.LanguageIndex = 2;
    commands::WriteAppSettings(session::AppSettingsFile());
    Session.LanguageIndex = 0;

    Start();
    ASSERT_EQ(Messages(), (std::vector<int>{257}));
    EXPECT_EQ(session::RecordedMessages()[0].text.rfind("de:", 0), 0u) << session::RecordedMessages()[0].text;
    EXPECT_EQ(Session.LanguageIndex, 2);
    EXPECT_TRUE(LanguageMarkedBeside(2));
    EXPECT_EQ(frmFileMenu().labM(1).Caption(), QString::fromStdString("de:" + pack(0, 16)));
    EXPECT_EQ(frmReport().labSD(0).Caption(), QString::fromStdString("de:" + pack(0, 220)));
    EXPECT_EQ(frmMain().labMainMenu(1).Caption(), QStringLiteral("de:File"));
    EXPECT_EQ(frmToolsMenu().labM(0).Caption(), QString::fromStdString("de:" + pack(0, 166)));
    EXPECT_EQ(frmSettings().labM(1).Caption(), QString::fromStdString("de:" + pack(0, 31)));
}

// A garbage pack, settings and previous layout: each refusal names its file
// and what was wrong there, every text is English, and none of the three
// files is touched by the start.
TEST_F(Chain, DamagedFilesAreNamedWithTheirReasonAndTheProgramSpeaksEnglish) {
    const std::string pack = program + "/config/langpack.zrl";
    const std::string settings = program + "/config/app.zrs";
    const std::string layout = program + "/config/prevConfig.zrc";
    {
        std::ofstream(pack, std::ios::binary) << "\xEF\xBB\xBF\"Cortaviq\"\r\n\x01\x02\x03\r\n";
        std::ofstream(settings, std::ios::binary) << "\"tag\"\r\n\"not a number\"\r\n";
        std::ofstream(layout, std::ios::binary) << "\xEF\xBB\xBF" "150\r\n600\r\n";
    }
    const std::string packBytes = ReadFile(pack), settingsBytes = ReadFile(settings), layoutBytes = ReadFile(layout);
    Start();
    ASSERT_EQ(Messages(), (std::vector<int>{288, 256, 257}));
    const std::string expected[] = {
        "The language pack could not be read.\nlangpack.zrl, line 3: expected a value, found the end of the file",
        "The application settings could not be read. The default settings are used.\napp.zrs, line 2:",
        "The layout could not be read. The default layout is used.\nprevConfig.zrc, line 1: expected a "
        "single-precision value, found \"(BOM)150\"",
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(session::RecordedMessages()[i].text.rfind(expected[i], 0), 0u) << session::RecordedMessages()[i].text;
    EXPECT_EQ(frmMain().labMainMenu(1).Caption(), QStringLiteral("File"));
    EXPECT_EQ(frmFileMenu().labM(1).Caption(), QStringLiteral("load session"));
    EXPECT_EQ(frmReport().labSD(0).Caption(), QString::fromStdString(session::Txt(220)));
    EXPECT_FALSE(session::Txt(220).empty());
    EXPECT_EQ(session::CaptionText(193), QStringLiteral("input"));
    EXPECT_EQ(ReadFile(pack), packBytes);
    EXPECT_EQ(ReadFile(settings), settingsBytes);
    EXPECT_EQ(ReadFile(layout), layoutBytes);
}

// Each file the start reads, as 1 GiB without a line end (sparse, so the
// disk holds none of it): the start takes about the time and memory of a
// normal one, refuses or cuts the file with one message, and goes on. The
// times are printed, not checked: a busy machine may take any time.
TEST_F(Chain, HugeFilesCostAStartNoMoreThanNormalOnesAndSaySoOnce) {
    ShipPack();
    fs::copy_file(BuildFolder() + "/config/genmidi.txt", program + "/config/genmidi.txt");
    Start();
    Exit();
    struct Measured {
        qint64 ms;
        long residentKiB, peakGrowthKiB;
    };
    const auto restart = [this]() {
        ResetProgramState();
        session::RecordedMessages().clear();
        const long peakBefore = PeakResidentKiB();
        QElapsedTimer clock;
        clock.start();
        Start();
        return Measured{clock.elapsed(), ResidentKiB(), PeakResidentKiB() - peakBefore};
    };
    const Measured normal = restart();
    ASSERT_EQ(Messages(), std::vector<int>{});
    ASSERT_EQ(frmSettings().InstrumentCount(), 128);

    struct Case {
        const char* file;
        int message;
        const char* text;  // the start of the message's text
    };
    const Case cases[] = {
        {"genmidi.txt", 0, "The instrument list was cut short; it shows the names that fit.\ngenmidi.txt: the file is "
                           "longer than 1024 KiB"},
        {"langpack.zrl", 288, "The language pack could not be read.\nlangpack.zrl, line 1"},
        {"app.zrs", 256, "The application settings could not be read. The default settings are used.\napp.zrs, line 1"},
        {"prevConfig.zrc", 257, "The layout could not be read. The default layout is used.\nprevConfig.zrc, line 1"},
    };
    constexpr long kSlackKiB = 256 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = program + "/config/" + c.file;
        const std::string kept = ReadFile(path);
        { std::ofstream(path, std::ios::binary | std::ios::trunc); }
        fs::resize_file(path, std::uintmax_t{1} << 30);
        const Measured huge = restart();
        std::printf("%s of 1 GiB: start %lld ms (normal %lld), resident %ld MiB (normal %ld), peak grew %ld MiB\n",
                    c.file, static_cast<long long>(huge.ms), static_cast<long long>(normal.ms), huge.residentKiB / 1024,
                    normal.residentKiB / 1024, huge.peakGrowthKiB / 1024);
        EXPECT_LE(huge.residentKiB, normal.residentKiB + kSlackKiB) << "a normal start kept " << normal.residentKiB;
        EXPECT_LE(huge.peakGrowthKiB, kSlackKiB);
        ASSERT_EQ(Messages(), std::vector<int>{c.message});
        const std::string& text = session::RecordedMessages()[0].text;
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        if (c.message == 0) {
            EXPECT_EQ(frmSettings().InstrumentCount(), 1);
        }
        EXPECT_TRUE(frmAbout().Visible());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << kept;
    }
}

// Whatever stands in the place of the config folder or of the desktop's
// user-dirs file, the start goes on in its real order to the desk, within
// the memory of a normal start, says what it could not use once, naming the
// file and the reason, and the exit keeps the settings wherever it can.
TEST_F(Chain, HostileProgramFolderAndDesktopFilesCostAStartNothing) {
    const std::string config = program + "/config";
    const std::string userDirs = home + "/.config/user-dirs.dirs";
    // A kept program folder whose shortcut is still to be tried, so that
    // the start reads the desktop's files; no message at a normal start.
    const auto prepare = [&] {
        std::error_code ec;
        fs::permissions(config, fs::perms::owner_all, ec);
        fs::remove_all(config, ec);
        fs::remove(config, ec);
        fs::remove_all(userDirs, ec);
        fs::remove(DesktopEntryPath(), ec);
        fs::create_directories(config);
        ShipPack();
        ResetProgramState();
        commands::WriteAppSettings(session::AppSettingsFile());
        shell::WriteLayoutFile(config + "/prevConfig.zrc", shell::DefaultLayout());
    };
    struct Measured {
        long residentKiB, peakGrowthKiB;
    };
    const auto restart = [this] {
        ResetProgramState();
        session::RecordedMessages().clear();
        const long peakBefore = PeakResidentKiB();
        Start();
        return Measured{ResidentKiB(), PeakResidentKiB() - peakBefore};
    };
    // The sanitizer build's allocator keeps what the restarts free (its
    // quarantine, up to 256 MiB), so resident memory climbs over the first
    // few restarts whatever they read: the normal start is measured once it
    // has, as every case after it is.
    for (int warm = 0; warm < 3; ++warm) {
        prepare();
        restart();
    }
    prepare();
    const Measured normal = restart();
    ASSERT_EQ(Messages(), std::vector<int>{});
    ASSERT_TRUE(fs::exists(DesktopEntryPath()));

    const std::string notMade = "The program's config folder is missing and could not be made";
    const std::string unreadable = "The desktop's folder list could not be read: no desktop entry is made.\n";
    struct Case {
        const char* name;
        std::function<void()> make;
        std::vector<int> atStart;  // 0: the start's own sentence
        std::string text;          // the sentence's start
        std::string reason;        // its line below
        std::vector<int> atExit;
        int layoutsListed;  // the previous layout, where the folder can be listed
        bool asRootToo = true;
    };
    const auto pipeAt = [](const std::string& path) {
        fs::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    };
    const auto zeroAt = [](const std::string& path) {
        fs::remove(path);
        fs::create_symlink("/dev/zero", path);
    };
    const std::vector<int> nothingRead = {288, 256, 257};
    const std::vector<int> notKept = {290, 259};
    const Case cases[] = {
        {"config/ missing", [&] { fs::remove_all(config); }, nothingRead, "", "", {}, 0},
        {"config/ a file",
         [&] {
             fs::remove_all(config);
             std::ofstream(config) << "x";
         },
         {288, 256, 257, 0}, notMade, config + ": not a folder", notKept, 0},
        {"config/ a dangling link",
         [&] {
             fs::remove_all(config);
             fs::create_symlink(root + "/gone", config);
         },
         {288, 256, 257, 0}, notMade, config + ": a link to nothing", notKept, 0},
        {"config/ a named pipe",
         [&] {
             fs::remove_all(config);
             ASSERT_EQ(::mkfifo(config.c_str(), 0600), 0);
         },
         {288, 256, 257, 0}, notMade, config + ": not a folder", notKept, 0},
        {"config/ to be entered, not listed",
         [&] { fs::permissions(config, fs::perms::owner_write | fs::perms::owner_exec, fs::perm_options::replace); },
         {}, "", "", {}, 0, false},
        {"user-dirs.dirs a named pipe", [&] { ASSERT_EQ(::mkfifo(userDirs.c_str(), 0600), 0); }, {0}, unreadable,
         "Cannot open " + userDirs + ": not a regular file", {}, 1},
        {"user-dirs.dirs a link to /dev/zero", [&] { fs::create_symlink("/dev/zero", userDirs); }, {0}, unreadable,
         "Cannot open " + userDirs + ": not a regular file", {}, 1},
        {"user-dirs.dirs 1 GiB without a line end",
         [&] {
             std::ofstream(userDirs) << "XDG_DESKTOP_DIR=\"$HOME/Desktop";
             fs::resize_file(userDirs, std::uintmax_t{1} << 30);
         },
         {0}, unreadable, "Cannot read " + userDirs + ": the file is longer than 64 KiB", {}, 1},
        {"user-dirs.dirs a folder", [&] { fs::create_directories(userDirs); }, {0}, unreadable,
         "Cannot open " + userDirs + ": a folder, not a file", {}, 1},
        // The other files the start reads, as a pipe or a device.
        {"langpack.zrl a named pipe", [&] { pipeAt(config + "/langpack.zrl"); }, {288}, "", "", {}, 1},
        // Nor does the exit replace what is no file, or what a link names.
        {"app.zrs a link to /dev/zero", [&] { zeroAt(config + "/app.zrs"); }, {256}, "", "", {290}, 1},
        {"prevConfig.zrc a named pipe", [&] { pipeAt(config + "/prevConfig.zrc"); }, {257}, "", "", {259}, 0},
        {"genmidi.txt a link to /dev/zero", [&] { zeroAt(config + "/genmidi.txt"); }, {}, "", "", {}, 1},
        {"the save note a named pipe", [&] { pipeAt(session::SaveNoteFile()); }, {}, "", "", {}, 1},
        {"the save note a link to /dev/zero", [&] { zeroAt(session::SaveNoteFile()); }, {}, "", "", {}, 1},
        {"the save note 1 GiB",
         [&] {
             std::ofstream(session::SaveNoteFile()) << "/";
             fs::resize_file(session::SaveNoteFile(), std::uintmax_t{1} << 30);
         },
         {}, "", "", {}, 1},
    };
    constexpr long kSlackKiB = 256 * 1024;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.asRootToo && ::geteuid() == 0) {
            std::printf("%s: permissions do not bind root, runs as an ordinary user\n", c.name);
            continue;
        }
        prepare();
        c.make();
        // A pipe opened to be read waits for a writer for ever, a device
        // gives bytes without end: the start and the exit fail by name.
        std::optional<fixtures::Watchdog> watchdog;
        watchdog.emplace(std::string("the start and exit with ") + c.name, kStartLimit);
        const Measured m = restart();
        std::printf("%s: resident %ld MiB (normal %ld), peak grew %ld MiB\n", c.name, m.residentKiB / 1024,
                    normal.residentKiB / 1024, m.peakGrowthKiB / 1024);
        EXPECT_LE(m.residentKiB, normal.residentKiB + kSlackKiB);
        EXPECT_LE(m.peakGrowthKiB, kSlackKiB);
        // The desk comes: the splash shows and the main window waits for it.
        EXPECT_TRUE(frmAbout().Visible());
        EXPECT_TRUE(frmMainSlot().Loaded());
        EXPECT_EQ(frmMain().fileList.ListCount(), c.layoutsListed);
        ASSERT_EQ(Messages(), c.atStart);
        if (!c.text.empty()) {
            const std::string& text = session::RecordedMessages().back().text;
            EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
            EXPECT_EQ(text.substr(text.find('\n') + 1), c.reason) << text;
        } else if (c.atStart.size() == 1) {
            // The file by its name, and why.
            const std::string& text = session::RecordedMessages().back().text;
            EXPECT_NE(text.find(std::string(c.name).substr(0, std::string(c.name).find(' ')) + ": not a regular file"),
                      std::string::npos)
                << text;
        }
        EXPECT_TRUE(Session.ShortcutCreated);
        EXPECT_EQ(fs::exists(DesktopEntryPath()), c.text != unreadable);

        session::RecordedMessages().clear();
        Exit();
        watchdog.reset();
        EXPECT_EQ(Messages(), c.atExit);
        struct stat zero {};
        ASSERT_EQ(::stat("/dev/zero", &zero), 0);
        ASSERT_TRUE(S_ISCHR(zero.st_mode));
        if (!c.atExit.empty()) continue;
        // What the exit kept: the shortcut tried, so the next start says
        // nothing of the desktop again.
        ResetProgramState();
        session::RecordedMessages().clear();
        commands::LoadAppSettings();
        EXPECT_EQ(Messages(), std::vector<int>{});
        EXPECT_TRUE(Session.ShortcutCreated);
        EXPECT_TRUE(fs::exists(config + "/prevConfig.zrc"));
    }
    std::error_code ec;
    fs::permissions(config, fs::perms::owner_all, ec);
}

// Another running copy of the program saving into `target`: it notes its
// temporary file as a save does, writes part of the recording and waits;
// told 'c' it commits, told anything else (or killed) it stops there. Its
// exit status is 0 when the commit went through.
class OtherCopy {
public:
    explicit OtherCopy(const std::string& target) {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            int status = 1;
            try {
                const session::SaveLeftoverNote note;
                platform::ValueWriter w(target);
                w.writeString("the other copy's recording");
                char c = 'r';
                if (::write(up[1], &c, 1) == 1 && ::read(down[0], &c, 1) == 1 && c == 'c') {
                    w.commit();
                    status = 0;
                }
            } catch (...) {
            }
            ::_exit(status);
        }
        ::close(up[1]);
        ::close(down[0]);
        fromChild_ = up[0];
        toChild_ = down[1];
        char c = 0;
        ready_ = pid_ > 0 && ::read(fromChild_, &c, 1) == 1;
    }
    ~OtherCopy() {
        if (pid_ > 0 && !reaped_) Kill();
        ::close(fromChild_);
        ::close(toChild_);
    }
    bool Ready() const { return ready_; }
    // True when its commit went through.
    bool Commit() {
        const char c = 'c';
        if (::write(toChild_, &c, 1) != 1) return false;
        return Reap() == 0;
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Reap();
    }

private:
    int Reap() {
        int status = -1;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid_ = -1;
    int fromChild_ = -1, toChild_ = -1;
    bool ready_ = false, reaped_ = false;
};

std::vector<std::string> HiddenNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().front() == '.') names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The start removes what a killed save of the program left, found by the
// path the save noted, in a folder whose name holds a quote and a
// backslash; nothing that only looks like it, wherever a note says it is,
// and never the file another running copy is saving, which then commits
// while this copy saves into the same folder.
TEST_F(Chain, StartRemovesOnlyWhatAKilledSaveOfTheProgramLeft) {
    ShipPack();
    // The program reads a backslash in a path it is given as a separator:
    // the folder with a quote and a backslash is saved into through a link,
    // and the note holds the real path.
    const std::string saves = root + "/my \"best\" \\ sessions";
    const std::string via = root + "/sessions link";
    const std::string elsewhere = root + "/elsewhere";
    fs::create_directories(saves);
    fs::create_directory_symlink(fs::path(saves).filename(), via);
    fs::create_directories(elsewhere);
    const std::string marker = platform::kTempMarker;
    const auto lookAlike = [&](const std::string& folder, const std::string& name) {
        const std::string path = folder + "/." + name + ".zri" + marker + "AbC123";
        std::ofstream(path) << "the user's " << name;
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2));
        return path;
    };

    // A save of another copy that is still going on, and a killed one.
    OtherCopy held(via + "/held.zri");
    ASSERT_TRUE(held.Ready());
    OtherCopy killed(via + "/killed.zri");
    ASSERT_TRUE(killed.Ready());
    killed.Kill();
    const std::vector<std::string> noted = session::ParseSaveNote(ReadFile(session::SaveNoteFile()));
    ASSERT_EQ(noted.size(), 2u);
    // Noted by their real paths, quote and backslash as they are.
    const std::string real = fs::canonical(saves).string();
    EXPECT_EQ(noted[0].rfind(real + "/.held.zri" + marker, 0), 0u) << noted[0];
    EXPECT_EQ(noted[1].rfind(real + "/.killed.zri" + marker, 0), 0u) << noted[1];
    ASSERT_TRUE(fs::exists(noted[0]));
    ASSERT_TRUE(fs::exists(noted[1]));

    // What must stay, named by the note a program of older days kept (a
    // folder) and by paths added to the new one.
    std::vector<std::string> kept = {lookAlike(elsewhere, "plain")};
    {
        platform::ValueWriter old(program + "/config/lastSaveFolder.zrs");
        old.writeString(elsewhere + "/");
        old.commit();
    }
    std::vector<std::string> hostile;
    const std::string readOnly = lookAlike(elsewhere, "readonly");
    fs::permissions(readOnly, fs::perms::owner_read, fs::perm_options::replace);
    const std::string linkedName = lookAlike(elsewhere, "hardlinked");
    fs::create_hard_link(linkedName, elsewhere + "/recording.zri");
    const std::string target = lookAlike(elsewhere, "target");
    const std::string link = saves + "/.link.zri" + marker + "Lnk123";
    fs::create_symlink(target, link);
    fs::create_directory_symlink(elsewhere, root + "/linked folder");
    const std::string folderNamed = elsewhere + "/.dir.zri" + marker + "Dir123";
    fs::create_directory(folderNamed);
    hostile = {readOnly, linkedName, link, root + "/linked folder/.plain.zri" + marker + "AbC123", folderNamed};
    if (::geteuid() == 0) {
        const std::string others = lookAlike(elsewhere, "nobody's");
        ASSERT_EQ(::chown(others.c_str(), 65534, 65534), 0);
        hostile.push_back(others);
    } else {
        std::printf("another user's file: made only as root\n");
    }
    kept.insert(kept.end(), hostile.begin(), hostile.end());
    kept.insert(kept.end(), {elsewhere + "/recording.zri", target});
    std::vector<std::string> note = noted;
    note.insert(note.end(), hostile.begin(), hostile.end());
    platform::WriteFileAtomically(session::SaveNoteFile(), session::SaveNoteBytes(note));
    std::map<std::string, std::string> bytes;
    for (const std::string& path : kept)
        if (fs::is_regular_file(path)) bytes[path] = ReadFile(path);

    Start();
    EXPECT_EQ(Messages(), (std::vector<int>{256, 257}));
    EXPECT_FALSE(fs::exists(noted[1]));
    EXPECT_TRUE(fs::exists(noted[0]));
    for (const std::string& path : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
    for (const auto& [path, was] : bytes) EXPECT_EQ(ReadFile(path), was) << path;
    EXPECT_TRUE(fs::is_symlink(link));

    // This copy saves into the folder while the other still writes there.
    {
        const session::SaveLeftoverNote saving;
        platform::ValueWriter w(via + "/mine.zri");
        w.writeString("this copy's recording");
        w.commit();
    }
    EXPECT_TRUE(held.Commit());
    EXPECT_EQ(ReadFile(saves + "/held.zri"), "\"the other copy's recording\"\r\n");
    EXPECT_EQ(ReadFile(saves + "/mine.zri"), "\"this copy's recording\"\r\n");
    // Nothing else of the saves is left there; the link stays as it was.
    EXPECT_EQ(HiddenNamesIn(saves), std::vector<std::string>{fs::path(link).filename().string()});
    for (const auto& [path, was] : bytes) EXPECT_EQ(ReadFile(path), was) << path;
}

TEST_F(Chain, DefaultLayoutWhenThePreviousOneIsNotToBeLoaded) {
    ShipPack();
    shell::LayoutTable moved = shell::DefaultLayout();
    moved[10].Left += 1500;
    moved[2].Visible = false;
    shell::SetCurrentLayout(moved);
    shell::SaveConfiguration(shell::kLayoutPrevious);
    shell::SetCurrentLayout(shell::DefaultLayout());

    struct Case {
        bool autoLoad;
        float canvasLeft;
    };
    for (const Case c : {Case{true, moved[10].Left}, Case{false, shell::DefaultLayout()[10].Left}}) {
        ResetProgramState();
        Shell.AutoLoadPreviousConfig = c.autoLoad;
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
        session::RecordedMessages().clear();
        platform::FormRegistry::UnloadAll();
        fixtures::FlushDeletes();
        Start();
        EXPECT_TRUE(Messages().empty()) << c.autoLoad;
        EXPECT_EQ(shell::CurrentLayout()[10].Left, c.canvasLeft) << c.autoLoad;
    }
}

TEST_F(Chain, SplashSwitchedOffHandsOverAtOnce) {
    ShipPack();
    Shell.ShowAboutAtStartup = false;
    commands::WriteAppSettings(session::AppSettingsFile());
    ResetProgramState();
    Start();
    EXPECT_FALSE(frmAbout().Visible());
    EXPECT_FALSE(frmAbout().timUp.Enabled());
    EXPECT_TRUE(frmMain().timStartUp.Enabled());
}

TEST_F(Chain, MainWindowPanelsAndFirstPaintFollowTheSplashOnTime) {
    // The timers run on a clock the test steps, so each stage's moment is
    // the one its timer was due at, whatever the machine's load.
    platform::SteppedClock clock;
    ShipPack();
    Start();
    FrmAbout& splash = frmAbout();
    // The fades and the hold as the timers run them, quickly.
    for (int i = 0; i < 25; ++i) splash.timUp.Tick();
    splash.timWait.Tick();
    for (int i = 0; i < 24; ++i) splash.timDown.Tick();
    ASSERT_FALSE(frmMain().timStartUp.Enabled());
    // Each stage's moment is taken inside its own timer's handler.
    FrmMain& mainWindow = frmMain();
    qint64 shown = -1, panels = -1, painted = -1;
    bool windowsShownForThePanels = false;
    auto stamp = [&clock](platform::Timer& timer, qint64& at, std::function<void()> also = {}) {
        timer.Tick = [&clock, &at, also, tick = timer.Tick] {
            at = clock.NowMs();
            if (also) also();
            tick();
        };
    };
    stamp(mainWindow.timStartUp, shown);
    stamp(mainWindow.timShowModules, panels,
          [&] { windowsShownForThePanels = frmMain().Visible() && frmCanvas().Visible(); });
    stamp(mainWindow.timPrintFirst, painted);
    const qint64 handedOver = clock.NowMs();
    splash.timDown.Tick();  // the last step unloads the splash and arms the main window
    ASSERT_FALSE(frmAboutSlot().Loaded());

    ASSERT_TRUE(fixtures::StepUntil(clock, [&] { return painted >= 0 && !mainWindow.timLoadingProgress.Enabled(); }));
    EXPECT_FALSE(Shell.StartingUp);
    EXPECT_TRUE(windowsShownForThePanels);
    // Each stage comes when its timer is due and waits its own interval
    // after the one before.
    EXPECT_EQ(shown - handedOver, 100);
    EXPECT_EQ(panels - shown, 2000);
    EXPECT_EQ(painted - panels, 618);
    for (int m = 0; m <= 4; ++m) EXPECT_EQ(frmMain().picModule(m).Visible(), shell::ModuleVisible(m)) << m;
}

}  // namespace
}  // namespace startup_test
