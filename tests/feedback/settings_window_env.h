#pragma once
// The settings window as the start-up leaves it, over the recording device
// service of the feedback tests: the program at its start, the shipped texts
// applied, the window shown, loaded afresh over the test's devices.
#include <QCoreApplication>

#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/feedback/frm_settings.h"
#include "app/panels/panel_state.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/shell/state.h"
#include "feedback/feedback_env.h"
#include "platform/forms/registry.h"

class SettingsWindowTest : public FeedbackTest {
protected:
    void SetUp() override {
        FeedbackTest::SetUp();
        Analysis.HistoryStyle = 1;
        // The captions as the start-up gives them, so every label has its size.
        session::ReadLanguagePack(QCoreApplication::applicationDirPath().toStdString() + "/config/langpack.zrl",
                                  Session.LangText);
        commands::ApplyLanguage();
        window().Show();
    }
    static FrmSettings& window() { return frmSettings(); }
};
