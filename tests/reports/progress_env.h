#pragma once
// Set-up of the progress-report tests: that of the session tests, and
// recordings written by the fixtures with known scores.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/state.h"
#include "app/session/state.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/state.h"
#include "fixtures/recording_maker.h"
#include "platform/forms/registry.h"
#include "session_ui/load_save_env.h"

namespace progresstest {

// Scores of a recording: A measures 1..7, then B measures 1..7.
using Scores = std::array<double, 14>;

// The session tests' set-up (fresh state, the shipped texts, scripted
// dialogs, recorded messages answered from `answers`), with a folder for
// the recordings, which is also where the session dialog opens.
class ProgressTest : public loadsave_test::SessionUiTest {
protected:
    void SetUp() override {
        loadsave_test::SessionUiTest::SetUp();
        folder = fixtures::TempDir() + "/";
        Session.ReportBrowseFolder = folder;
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

    std::string folder;
};

// Scores that tell every measure of both channels apart, with halves that
// round to even and signs that differ.
inline Scores FirstScores() { return {10.5, -21.5, 32, 43.5, -54, 65, 76, -11, 22.5, -33, 44, 55.5, 66, -77}; }
inline Scores SecondScores() { return {12, 25, -30, 40, 50, -60, 70, 15, -25, 35, 45, 55, 65, 75}; }

}  // namespace progresstest
