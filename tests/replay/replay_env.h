#pragma once
// The program at its start for the replay, panel and layout tests: a program
// folder of its own with an empty config folder, the value-keeping panel
// host, scripted dialogs and a message answerer that records every message.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>
#include <QWidget>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/reports/state.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/layout.h"
#include "app/shell/module_manager.h"
#include "app/shell/replay.h"
#include "app/shell/sampling.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "fixtures/mouse_events.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_answers.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/registry.h"
#include "platform/forms/timer.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace replay_test {

// The value-keeping host, with the panels it was asked to lay out again.
class CountingHost : public shell::RecordHost {
public:
    void RelayoutPanel(int m) override { relaidOut.push_back(m); }
    std::vector<int> relaidOut;
};

// The message boxes answer OK (or No) once the queued answers are used.
class ReplayEnv : public fixtures::ProgramTest, protected fixtures::ScriptedAnswers {
protected:
    ReplayEnv() { fixtures::EnsureQtApp(); }
    void SetUp() override {
        program = fixtures::TempDir();
        std::filesystem::create_directories(std::filesystem::path(program) / "config");
        savedFolder = platform::ProgramFolder();
        platform::SetProgramFolder(program);
        Shell.MinModuleWidth = 160 * platform::TwipsPerPixelX();
        Shell.MinModuleHeight = 80 * platform::TwipsPerPixelY();
        host = std::make_unique<CountingHost>();
        shell::InstallPanelHost(host.get());
        InstallAnswers();
    }
    void TearDown() override {
        // The main window installs its panels as the host only when it is
        // created, whichever test created it: every test starts without
        // windows, as the program does.
        ProgramTest::TearDown();
        RemoveAnswers();
        platform::SetProgramFolder(savedFolder);
    }
    std::string Config(const std::string& name) const { return platform::JoinPath(platform::ConfigFolder(), name); }

    std::string program, savedFolder;
    std::unique_ptr<CountingHost> host;
};

using fixtures::ClickOn;
using fixtures::MouseAt;

inline void MoveOver(QWidget* w, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    MouseAt(QEvent::MouseMove, w, QPoint(w->width() / 2, w->height() / 2), Qt::NoButton, Qt::NoButton, mods);
}

}  // namespace replay_test
