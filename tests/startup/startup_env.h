#pragma once
// A program folder and a home folder of their own for each start-up test:
// HOME and the XDG folders point into a temporary folder, the program's
// state starts fresh, and every message is recorded and answered with OK.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/panels/panels.h"
#include "app/analysis/state.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/evaluation/state.h"
#include "app/feedback/feedback.h"
#include "app/feedback/state.h"
#include "app/reports/frm_report.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/state.h"
#include "app/commands/file_menu.h"
#include "app/commands/settings_table.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/shell/frm_canvas.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_splash.h"
#include "app/shell/help_viewer.h"
#include "app/shell/layout.h"
#include "app/shell/state.h"
#include "fixtures/desk_ready.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "fixtures/wait.h"
#include "platform/forms/registry.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace startup_test {

namespace fs = std::filesystem;

// The folder the test executable runs from, with the shipped pack and help
// pages staged beside it.
inline const std::string& BuildFolder() {
    static const std::string folder = QCoreApplication::applicationDirPath().toStdString();
    return folder;
}

class StartupTest : public fixtures::ProgramTest {
protected:
    StartupTest() { fixtures::EnsureQtApp(); }

    void SetUp() override {
        root = fixtures::TempDir();
        program = root + "/Cortaviq";
        home = root + "/home";
        fs::create_directories(program + "/config");
        fs::create_directories(program + "/Sessions");
        fs::create_directories(home + "/.config");
        fs::create_directories(home + "/Desktop");
        saveEnv("HOME", home);
        saveEnv("XDG_CONFIG_HOME", home + "/.config");
        saveEnv("XDG_DESKTOP_DIR", "");
        // The program starts with no window loaded, as the base fixture
        // leaves it. A splash an earlier test left (the About box a click
        // opened) would be returned as it is, its load and so the whole
        // start-up never run, and the start-up timer would wait for the skin
        // colours forever.
        platform::SetProgramFolder(program);
        session::RecordedMessages().clear();
        session::SetMessageAnswerer([this](int number, const std::string&, int) {
            OnMessage(number);
            return int(session::MsgOk);
        });
    }

    void TearDown() override {
        session::SetMessageAnswerer({});
        ProgramTest::TearDown();
        platform::SetProgramFolder(BuildFolder());
        fs::current_path(BuildFolder());
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->had)
                setenv(it->name.c_str(), it->value.c_str(), 1);
            else
                unsetenv(it->name.c_str());
        }
    }

    // Called for every message, while the start-up waits for its answer.
    virtual void OnMessage(int) {}

    static std::vector<int> Messages() {
        std::vector<int> numbers;
        for (const auto& m : session::RecordedMessages()) numbers.push_back(m.textNumber);
        return numbers;
    }

    // The pack and the project's sentences beside it, as the program folder has them.
    void ShipPack() {
        for (const char* name : {"langpack.zrl", "langsentences.zrl"})
            fs::copy_file(BuildFolder() + "/config/" + name, program + "/config/" + name);
    }
    // A long-scan folder `dir` (made here) with its marker and `sessions`
    // recordings r1.zri … of 2 s, dated one day apart.
    static void WriteLongScanFolder(const std::string& dir, int sessions) {
        fs::create_directories(dir);
        for (int i = 1; i <= sessions; ++i) {
            fixtures::RecordingSpec s;
            s.seconds = 2;
            s.date = 45000 + i;
            fixtures::WriteRecording(dir + "r" + std::to_string(i) + ".zri", s);
        }
        reports::WriteLongScanAnchor(sessions, "r" + std::to_string(sessions) + ".zri", dir);
    }
    std::string DesktopEntryPath() const { return home + "/Desktop/cortaviq-1.50.desktop"; }
    // Starts the program from the splash's load, with the shipped pack and
    // the splash turned off in the stored settings, and waits for the panels
    // and their first paint (the start-up's own timers take about 2.7 s).
    void StartToDesk() {
        ShipPack();
        Shell.ShowAboutAtStartup = false;
        commands::WriteAppSettings(session::AppSettingsFile());
        ResetProgramState();
        session::RecordedMessages().clear();
        frmAbout();
        ASSERT_TRUE(fixtures::WaitFor(fixtures::DeskReady));
    }

    std::string root, program, home;

private:
    struct SavedEnv {
        std::string name, value;
        bool had;
    };
    void saveEnv(const char* name, const std::string& value) {
        const char* old = std::getenv(name);
        saved.push_back({name, old ? old : "", old != nullptr});
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    std::vector<SavedEnv> saved;
};

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace startup_test
