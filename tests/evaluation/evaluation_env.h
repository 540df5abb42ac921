#pragma once
// Set-up of the quick-scan page and suite overlay tests: one QApplication,
// the program at its start with the shipped texts, the main window shown with the
// quick-scan panel in view, a scripted file dialog for loading fixture
// recordings and a message answerer that records every message.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/evaluation/evaluation.h"
#include "app/feedback/state.h"
#include "app/reports/state.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/commands/recording_io.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/shell/frm_main.h"
#include "app/shell/help_viewer.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "app/look/skin_table.h"
#include "app/shell/state.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "fixtures/scripted_answers.h"
#include "fixtures/wait.h"
#include "replay/replay_env.h"
#include "session_ui/load_save_env.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"

namespace evaluation_test {

// The shipped texts and the mouse events of the other window tests.
using loadsave_test::ShippedTexts;
using replay_test::MouseAt;

using fixtures::WaitFor;

using fixtures::ClickAt;
using fixtures::ClickOn;
using fixtures::MoveTo;

// The main window shown with the quick-scan panel in view at a known size.
inline void ShowQuickScanDesk() {
    look::FillSkinTable();
    FrmMain& f = frmMain();
    commands::ApplyLanguage();
    f.Move(0, 0, 1024 * 15, 768 * 15);
    f.Show();
    f.picModule(4).Move(15 * 20, 15 * 40, 15 * 380, 15 * 700);
    f.picModule(4).SetVisible(true);
    f.picModule(4).ZOrder(0);
    Session.PageAspect = std::sqrt(2.0);
    evaluation::LayoutQuickScanPanel(true);
    platform::DoEvents();
}

class EvaluationEnv : public fixtures::ProgramTest, protected fixtures::ScriptedAnswers {
protected:
    EvaluationEnv() { fixtures::EnsureQtApp(); }
    void SetUp() override {
        Session.LangText = ShippedTexts();
        InstallAnswers();
        ShowQuickScanDesk();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        RemoveAnswers();
    }

    // Writes a demo recording of n seconds whose vectors are a smooth pattern
    // and loads it through the File load with the scripted dialog.
    void LoadDemo(int seconds) {
        fixtures::RecordingSpec spec;
        spec.seconds = seconds;
        spec.demo = true;
        spec.document[3] = "12 Mar 2026";
        spec.document[4] = "10:15";
        const std::string path = fixtures::TempDir() + "/demo" + std::to_string(seconds) + ".zrd";
        fixtures::WriteRecording(path, spec);
        dialogs->Answer(path);
        commands::LoadRecording();
        shell::StopReplayTimer();
    }
};

}  // namespace evaluation_test
