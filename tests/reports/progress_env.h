#pragma once
// Set-up of the progress-report tests: the shipped texts, fresh program
// state, a scripted file dialog, recorded messages answered from a queue
// (then OK), and recordings written by the fixtures with known scores.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/state.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/state.h"
#include "app/shell/evaluate_menu_entry.h"
#include "app/shell/state.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/registry.h"

namespace progresstest {

inline const session::LanguageTable& ShippedTexts() {
    static const session::LanguageTable table = [] {
        session::LanguageTable t;
        try {
            session::ReadLanguagePack(QCoreApplication::applicationDirPath().toStdString() + "/config/langpack.zrl", t);
        } catch (const std::exception&) {
        }
        return t;
    }();
    return table;
}

// Scores of a recording: A measures 1..7, then B measures 1..7.
using Scores = std::array<double, 14>;

class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() { fixtures::EnsureQtApp(); }
    void SetUp() override {
        Session = SessionState{};
        Session.LangText = ShippedTexts();
        Evaluation = EvaluationState{};
        Shell = ShellState{};
        Reports = ReportsState{};
        Analysis = AnalysisState{};
        EvaluateMenuEntry = EvaluateMenuEntryState{};
        folder = fixtures::TempDir() + "/";
        Session.ReportBrowseFolder = folder;
        dialogs = std::make_shared<platform::ScriptedFileDialogs>();
        platform::SetFileDialogProvider(dialogs);
        session::RecordedMessages().clear();
        session::SetMessageAnswerer([this](int, const std::string&, int) {
            if (answers.empty()) return int(session::MsgOk);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    void TearDown() override {
        frmProgressReportSlot().Unload();
        fixtures::FlushDeletes();
        session::SetMessageAnswerer({});
        platform::SetFileDialogProvider(nullptr);
    }

    std::string Write(const std::string& name, const Scores& scores, const std::string& date = "12.03.2026",
                      const std::string& time = "10:15", bool oldLayout = false) {
        fixtures::RecordingSpec spec;
        spec.scores = scores;
        spec.oldLayout = oldLayout;
        spec.document[3] = date;
        spec.document[4] = time;
        const std::string path = folder + name;
        fixtures::WriteRecording(path, spec);
        return path;
    }

    static std::vector<int> Messages() {
        std::vector<int> n;
        for (const auto& m : session::RecordedMessages()) n.push_back(m.textNumber);
        return n;
    }

    std::string folder;
    std::shared_ptr<platform::ScriptedFileDialogs> dialogs;
    std::deque<int> answers;
};

// Scores that tell every measure of both channels apart, with halves that
// round to even and signs that differ.
inline Scores FirstScores() { return {10.5, -21.5, 32, 43.5, -54, 65, 76, -11, 22.5, -33, 44, 55.5, 66, -77}; }
inline Scores SecondScores() { return {12, 25, -30, 40, 50, -60, 70, 15, -25, 35, 45, 55, 65, 75}; }

}  // namespace progresstest
