#pragma once
// Set-up of the long-scan window tests: the session window tests' fresh
// state, a fresh long-scan window, and folders of generated recordings.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_report.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/reports.h"
#include "app/reports/state.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/state.h"
#include "fixtures/qt_app.h"
#include "fixtures/recording_maker.h"
#include "fixtures/wait.h"
#include "forms/forms_env.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/screen_area.h"
#include "platform/forms/toolkit.h"
#include "session_ui/load_save_env.h"

namespace longscan_test {

using fixtures::WaitFor;

inline fixtures::RecordingSpec RecordingOf(double date, const std::string& title, double scoreA1 = 0) {
    fixtures::RecordingSpec s;
    s.seconds = 2;
    s.date = date;
    s.time = 0.5;
    s.scores[0] = scoreA1;
    s.document[0] = title;
    return s;
}

// The session window tests' set-up (fresh state, shipped texts, scripted
// dialogs, recorded messages answered from `answers`), with a fresh
// long-scan window per test.
class LongScanWindowTest : public loadsave_test::SessionUiTest {
protected:
    // A screen the window can grow on (the offscreen one is only 800 x 600,
    // less than the window's standard height).
    static constexpr QRect kScreen{0, 0, 1600, 1000};

    void SetUp() override {
        SessionUiTest::SetUp();
        platform::SetAvailableScreenAreaOverride(kScreen);
    }
    void TearDown() override {
        SessionUiTest::TearDown();
        platform::SetAvailableScreenAreaOverride(std::nullopt);
    }

    // A folder with its marker and n recordings dated in reverse name order.
    std::string Folder(int n, bool marker = true) {
        const std::string dir = fixtures::TempDir() + "/";
        for (int i = 1; i <= n; ++i)
            fixtures::WriteRecording(dir + "s" + std::to_string(i) + ".zri",
                                     RecordingOf(45100 - i, "session " + std::to_string(i), 10.0 * i));
        if (marker) reports::WriteLongScanAnchor(n, "s1.zri", dir);
        return dir;
    }

    FrmLongScan& Shown() {
        FrmLongScan& f = frmLongScan();
        f.Show();
        return f;
    }
    static void Click(QWidget* w) {
        const QPoint mid = w->rect().center();
        formstest::Move(w, mid);
        formstest::Press(w, mid);
        formstest::Release(w, mid);
    }
    // Loads the folder through the window's "file" label.
    void LoadThroughMenu(FrmLongScan& f, const std::string& dir) {
        dialogs->Answer(dir + reports::kLongScanAnchorName);
        Click(f.labLSMenu(0).widget());
    }
    static std::vector<std::string> MessageTexts() {
        std::vector<std::string> t;
        for (const auto& m : session::RecordedMessages()) t.push_back(m.text);
        return t;
    }
};

}  // namespace longscan_test
