#pragma once
// Set-up shared by the load, save, document and report tests: one
// QApplication for the test program (made only when no other test file of
// the folder made one first), fresh program state, a scripted file dialog and
// a message answerer that records every message and answers from a queue.
#include "fixtures/mouse_events.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include "fixtures/scripted_answers.h"
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/analysis/state.h"
#include "app/evaluation/evaluation.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/evaluation/state.h"
#include "app/reports/frm_long_scan.h"
#include "app/reports/frm_report.h"
#include "app/reports/reports.h"
#include "app/reports/state.h"
#include "app/session/language_pack.h"
#include "app/session/message_box.h"
#include "app/reports/document_window.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "app/shell/evaluate_menu.h"
#include "app/shell/replay.h"
#include "app/shell/state.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/toolkit.h"

namespace loadsave_test {

inline void EnsureApp() { fixtures::EnsureQtApp(); }

// The shipped texts, read once, so that status lines and captions carry
// their real wording; empty texts when the pack is not beside the test.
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

// The message boxes answer OK (or No) once the queued answers are used.
class SessionUiTest : public fixtures::ProgramTest, protected fixtures::ScriptedAnswers {
protected:
    // Before any member of a derived test refers to a window.
    SessionUiTest() { EnsureApp(); }
    void SetUp() override {
        EnsureApp();
        Session.LangText = ShippedTexts();
        // The report window lives as long as the program: made here with an
        // empty, unlocked document, whose clearing leaves the document's own
        // state at its start again.
        reports::ClearSessionDocument();
        Document = SessionDocumentState{};
        Session.SessionUnsaved = false;

        InstallAnswers();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        RemoveAnswers();
    }
};

// Keys typed into an editor widget, one press and release per character.
inline void TypeInto(QWidget* editor, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(editor, &release);
    }
}

// A mouse event at a point of a widget, delivered through its window.
using fixtures::MouseAt;

}  // namespace loadsave_test
