#pragma once
// Set-up of the panel tests: the four module frames at their design sizes on
// a test window, the program at its start, a small recording of sines held in
// memory with bell-shaped vectors around the golden-mean and octave
// columns, and pixel reads and real mouse input on the panels' pictures.
#include "fixtures/mouse_events.h"
#include "fixtures/program_test.h"
#include "fixtures/qt_app.h"
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>
#include <memory>

#include "app/analysis/recording_analysis.h"
#include "app/analysis/state.h"
#include "app/evaluation/state.h"
#include "app/feedback/state.h"
#include "app/panels/panel_controls.h"
#include "app/panels/panel_state.h"
#include "app/panels/panels.h"
#include "app/panels/second_chain.h"
#include "app/session/state.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/shell/replay.h"
#include "app/look/skin_table.h"
#include "app/look/state.h"
#include "app/shell/state.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"
#include "platform/numbers.h"

namespace panels_test {

using platform::PictureBox;

// The values the start-up and the applied settings give the panels.
inline void SetPanelValues() {
    look::FillSkinTable();
    Shell.MinModuleWidth = 160 * platform::TwipsPerPixelX();
    Shell.MinModuleHeight = 80 * platform::TwipsPerPixelY();
    // The applied settings' knob positions.
    Analysis.SpectrumWaterfallDepth = 5;
    Analysis.SpectrumWaterfallSpacing = 272;
    Analysis.GcWaterfallDepth = 5;
    Analysis.GcWaterfallSpacing = 272;
    Analysis.HistoryStyle = 3;
    Feedback.RewardScheme = 2;
}

// What the panels' drawings read put back at its start while the windows
// and their panels stay: for a test that draws the same pictures a second
// time from fresh state. (The whole program's reset would unload the windows
// the pictures are compared on.)
inline void ResetDrawnState() {
    Session = SessionState();
    Analysis = AnalysisState();
    Panel = PanelState();
    Shell = ShellState();
    Look = LookState();
    Feedback = FeedbackState();
    Evaluation = EvaluationState();
    ReplayEntry = ReplayEntryState();
    SetPanelValues();
}

inline std::int16_t BellVector(int channel, int second, int column) {
    const double phi = 300 * std::exp(-std::pow((column - 83) / 6.0, 2));
    const double oct = 250 * std::exp(-std::pow((column - 59) / 5.0, 2));
    return static_cast<std::int16_t>(150 + phi + oct + 20 * channel + (second % 7) * 5);
}

// A recording of `seconds` seconds held in memory: sines of hzA and hzB with
// 20 µV amplitude, the bell vectors, and every second's measures computed.
inline void LoadSines(int seconds, double hzA = 10, double hzB = 20) {
    Session.SessionSeconds = seconds;
    for (int i = 1; i <= seconds * session::kSamplesPerSecond; ++i) {
        Session.SampleA[static_cast<std::size_t>(i)] = static_cast<float>(20 * std::sin(2 * M_PI * hzA * (i - 1) / 128));
        Session.SampleB[static_cast<std::size_t>(i)] = static_cast<float>(20 * std::sin(2 * M_PI * hzB * (i - 1) / 128));
    }
    for (int s = 1; s <= seconds; ++s)
        for (int c = 1; c <= session::kVectorColumns; ++c) {
            Session.BlockSpectraA(s, c) = BellVector(1, s, c);
            Session.BlockSpectraB(s, c) = BellVector(2, s, c);
        }
    analysis::ResetAnalysisForLoad();
    ASSERT_TRUE(analysis::AnalyseLoadedRecording().ok);
    Session.SessionFilePath = "/tmp/sines.zrd";
    Session.ReplayPos = 1;
    Session.SampledSeconds = 2;
}

// The replay's sequence for seconds from..to, as its ticks run it.
inline void Replay(int from, int to) {
    for (int s = from; s <= to; ++s) {
        Session.ReplayPos = s;
        Session.CurrentSecond = s;
        panels::RunSecondChain(false, s);
    }
    Session.ReplayPos = to + 1;
}

// The panels inside the main window's module frames at the default layout,
// the window shown.
class PanelsTest : public fixtures::ProgramTest {
protected:
    void SetUp() override {
        fixtures::EnsureQtApp();
        SetPanelValues();
        FrmMain& f = frmMain();
        window = &f;
        const shell::LayoutTable layout = shell::DefaultLayout();
        f.Move(0, 0, layout[10].Width - 360, layout[10].Height - 900);
        for (int m = 0; m < 4; ++m) {
            const auto& r = layout[static_cast<std::size_t>(m)];
            f.picModule(m).Move(r.Left, r.Top, r.Width, r.Height);
            f.LayoutModuleFrame(m);
            f.picModule(m).SetVisible(true);
        }
        f.Show();
        for (int m = 0; m < 4; ++m) panels::LayoutModuleContents(m, false);
        for (PictureBox* pic : {P().picIA.data(), P().picIB.data(), P().picSA.data(), P().picSB.data(),
                                P().picGCA.data(), P().picGCB.data(), P().picHisA.data(), P().picHisB.data()})
            pic->SetMousePointer(platform::PointerDefault);
    }

    panels::PanelControls& P() { return panels::Panels(); }

    platform::Form* window = nullptr;
};

// The colour shown at a device pixel of a picture, &HBBGGRR.
inline std::uint32_t Px(const PictureBox* pic, int x, int y) {
    return platform::FromQRgb(pic->screenImage().pixel(x, y));
}

inline std::uint32_t ImageHash(const QImage& img) {
    std::uint32_t h = 2166136261u;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) h = (h ^ (img.pixel(x, y) & 0xFFFFFF)) * 16777619u;
    return h;
}

// Mouse input through the window, at a device pixel of a control.
inline void Mouse(QEvent::Type type, QWidget* target, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // A form that was never shown has no native window yet.
    target->window()->winId();
    fixtures::MouseAt(type, target, at, button, buttons);
}
inline void Hover(QWidget* w, QPoint at) { Mouse(QEvent::MouseMove, w, at, Qt::NoButton, Qt::NoButton); }
inline void Press(QWidget* w, QPoint at) { Mouse(QEvent::MouseButtonPress, w, at, Qt::LeftButton, Qt::LeftButton); }
inline void DragTo(QWidget* w, QPoint at) { Mouse(QEvent::MouseMove, w, at, Qt::NoButton, Qt::LeftButton); }
inline void Release(QWidget* w, QPoint at) { Mouse(QEvent::MouseButtonRelease, w, at, Qt::LeftButton, Qt::NoButton); }

}  // namespace panels_test
