// The settings drop-down driven with the mouse: the option toggles, the
// display sliders and selectors, the reward strip, the device and
// instrument lists and the language page.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWindow>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/look/state.h"
#include "app/panels/panel_state.h"
#include "app/evaluation/quickscan_panel.h"
#include "app/evaluation/state.h"
#include "app/feedback/frm_language.h"
#include "app/reports/frm_progress_report.h"
#include "app/commands/apply_settings.h"
#include "app/session/app_settings.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/shell/frm_main.h"
#include "app/shell/layout.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "app/shell/state.h"
#include "feedback/feedback_env.h"
#include "feedback/settings_window_env.h"
#include "fixtures/contrast.h"
#include "fixtures/mouse_events.h"
#include "platform/forms/registry.h"
#include "platform/forms/toolkit.h"
#include "platform/numbers.h"
#include "platform/paths.h"

namespace {

using fixtures::RecordingMidiService;

using fixtures::MouseAt;
QPointF Centre(QWidget* w) { return QPointF(w->width() / 2.0, w->height() / 2.0); }
void Hover(QWidget* w, QPointF at) { fixtures::MoveTo(w, at); }
void Hover(QWidget* w) { Hover(w, Centre(w)); }
void Click(QWidget* w, QPointF at, Qt::KeyboardModifiers mods = Qt::NoModifier) { fixtures::ClickAt(w, at, mods); }
void Click(QWidget* w) { Click(w, Centre(w)); }
// A press at `from`, moves with the button held to each x offset (pixels),
// then the release at the last.
void DragX(QWidget* w, QPointF from, const std::vector<double>& dx, Qt::MouseButton button = Qt::LeftButton) {
    MouseAt(QEvent::MouseMove, w, from, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, w, from, button, button);
    QPointF at = from;
    for (double d : dx) {
        at = from + QPointF(d, 0);
        MouseAt(QEvent::MouseMove, w, at, Qt::NoButton, button);
    }
    MouseAt(QEvent::MouseButtonRelease, w, at, button, Qt::NoButton);
}
void DragY(QWidget* w, QPointF from, double dy) {
    MouseAt(QEvent::MouseMove, w, from, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, w, from, Qt::LeftButton, Qt::LeftButton);
    const QPointF to = from + QPointF(0, dy);
    MouseAt(QEvent::MouseMove, w, to, Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, w, to, Qt::LeftButton, Qt::NoButton);
}
double Px(double twips) { return twips / platform::TwipsPerPixelX(); }

class SettingsWindow : public SettingsWindowTest {
protected:
    void ShowPage(int n) { Hover(&window().labM(n)); }
};

TEST_F(SettingsWindow, EveryToggleOfTheTableShowsSetsAndActsAsItsRowSays) {
    commands::ApplyAppSettingsToUI();
    FrmSettings& f = window();
    for (const feedback::ToggleRow& row : feedback::Toggles()) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(f.labToggle(row.n).parentWidget(), &f.picSettings(row.page));
        if (row.n > 7) { EXPECT_EQ(f.labToggle(row.n).Caption(), QString::fromUtf8(row.caption)); }
        if (row.n != 5 && row.n != 11) { EXPECT_EQ(f.labToggle(row.n).Visible(), row.labelShown); }
        if (row.variable) { EXPECT_EQ(f.imToggle(row.n).Visible(), *row.variable); }
        if (!f.labToggle(row.n).Visible()) continue;
        ShowPage(row.page);
        ASSERT_EQ(f.FrontPage, row.page);
        ASSERT_TRUE(f.labToggle(row.n).isVisible());
        const bool before = row.variable ? *row.variable : false;
        Click(&f.labToggle(row.n));
        if (row.variable) {
            EXPECT_EQ(*row.variable, !before);
            EXPECT_EQ(f.imToggle(row.n).Visible(), !before);
        }
        // Under the pointer the label is white and its check the hover one.
        EXPECT_EQ(f.labToggle(row.n).ForeColor(), 0xFFFFFFu);
    }
    // What the clicks did beyond their variables.
    EXPECT_FALSE(Shell.ShowBackground);
    EXPECT_FALSE(frmMain().imBG.Visible());
    EXPECT_TRUE(Shell.AllowMultiSessions);
    EXPECT_TRUE(f.labToggle(5).Visible());
    EXPECT_TRUE(Evaluation.ShowSignedValues);
    EXPECT_FALSE(Feedback.DateFormatMonthFirst);  // 15 then 16 clicked: 16 last
    EXPECT_FALSE(f.imToggle(15).Visible());
    EXPECT_TRUE(f.imToggle(16).Visible());

    // Multi-sessions off hides the separator and its check; on again shows
    // the check only while the separator option is still set.
    ShowPage(2);
    Click(&f.labToggle(4));
    EXPECT_FALSE(f.labToggle(5).Visible());
    EXPECT_FALSE(f.imToggle(5).Visible());
    Shell.InsertSeparator = false;
    Click(&f.labToggle(4));
    EXPECT_TRUE(f.labToggle(5).Visible());
    EXPECT_FALSE(f.imToggle(5).Visible());

    // The date pair keeps the clicked member checked.
    ShowPage(7);
    Click(&f.labToggle(15));
    Click(&f.labToggle(15));
    EXPECT_TRUE(f.imToggle(15).Visible());
    EXPECT_TRUE(Feedback.DateFormatMonthFirst);

    // Moving over the page returns the labels to their rest colours, the
    // setting labels included.
    ShowPage(1);
    Hover(&f.labSetting(2));
    EXPECT_EQ(f.labSetting(2).ForeColor(), 0xFFFFFFu);
    Hover(&f.picSettings(1), QPointF(2, 2));
    EXPECT_EQ(f.labSetting(2).ForeColor(), 0x16376Bu);
    EXPECT_EQ(f.labToggle(0).ForeColor(), 0x16376Bu);

    // The link label puts the default layout back.
    shell::LayoutTable moved = shell::DefaultLayout();
    moved[1].Left += 1500;
    shell::SetCurrentLayout(moved);
    Click(&f.labSetting(0));
    EXPECT_EQ(shell::CurrentLayout()[1].Left, shell::DefaultLayout()[1].Left);
}

TEST_F(SettingsWindow, SignedValuesRedrawTheShownQuickScanForItsChannelAndSlot) {
    struct Case {
        int seconds;
        bool shown;
        bool pageDrawn, reportDrawn;
    // The progress report's page comes from files, whatever is loaded.
    } cases[] = {{10, true, false, true}, {0, false, false, true}, {60, true, true, true}, {60, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Session.SessionSeconds = c.seconds;
        Evaluation.QuickScanShown = c.shown;
        Evaluation.QuickScanChannelA = false;
        Evaluation.ActiveSessionSlot = 2;  // a progress-report pick
        const qint64 pageBefore = frmMain().picQS.Image().cacheKey();
        const qint64 reportBefore = frmProgressReport().picPR.Image().cacheKey();
        const bool before = Evaluation.ShowSignedValues;
        ShowPage(7);
        Click(&window().labToggle(7));
        EXPECT_EQ(Evaluation.ShowSignedValues, !before);
        EXPECT_EQ(frmMain().picQS.Image().cacheKey() != pageBefore, c.pageDrawn);
        EXPECT_EQ(frmProgressReport().picPR.Image().cacheKey() != reportBefore, c.reportDrawn);
        EXPECT_FALSE(Evaluation.QuickScanChannelA);
        EXPECT_EQ(Evaluation.ActiveSessionSlot, 2);
    }
}

TEST_F(SettingsWindow, SliderDragsSetTheirValuesAndAFirstDragOntoZeroIsKept) {
    Analysis.HistoryAveragingKnob = 892;  // 10 seconds
    commands::ApplyAppSettingsToUI();
    FrmSettings& f = window();
    ASSERT_EQ(Analysis.HistoryAveragingSeconds, 10);

    ShowPage(3);
    FrmSettings::Slider& depth = *f.sliders[FrmSettings::SpectrumDepth];
    DragX(&depth.up, Centre(&depth.up), {Px(400), Px(3000)});
    EXPECT_EQ(Analysis.SpectrumWaterfallDepth, 19);
    EXPECT_EQ(Analysis.SpectrumDepthKnob, 1732);
    EXPECT_EQ(depth.value.Caption(), QStringLiteral("20"));
    EXPECT_NEAR(depth.up.Left(), 1732, platform::TwipsPerPixelX());
    EXPECT_FALSE(depth.down.Visible());

    FrmSettings::Slider& spacing = *f.sliders[FrmSettings::SpectrumSpacing];
    DragX(&spacing.up, Centre(&spacing.up), {-Px(3000)});
    EXPECT_EQ(Analysis.SpectrumWaterfallSpacing, 50);

    // From 10 seconds straight onto 0: the knob the exit keeps moves too.
    ShowPage(5);
    FrmSettings::Slider& averaging = *f.sliders[FrmSettings::HistoryAveraging];
    DragX(&averaging.up, Centre(&averaging.up), {-Px(3000)});
    EXPECT_EQ(Analysis.HistoryAveragingSeconds, 0);
    EXPECT_EQ(Analysis.HistoryAveragingKnob, 52);
    EXPECT_TRUE(averaging.value.Caption().endsWith(QStringLiteral(": 0 sec.")));

    ShowPage(4);
    FrmSettings::Slider& gcDepth = *f.sliders[FrmSettings::GcDepth];
    DragX(&gcDepth.up, Centre(&gcDepth.up), {-Px(3000)});
    EXPECT_EQ(Analysis.GcWaterfallDepth, 0);
    EXPECT_EQ(Analysis.GcDepthKnob, 52);
}

TEST_F(SettingsWindow, SelectorsStepEighteenPixelsWrapAndStartFromTheValuesInEffect) {
    commands::ApplyAppSettingsToUI();
    FrmSettings& f = window();
    ShowPage(1);
    const QPointF mid = Centre(&f.picStyle);
    DragX(&f.picStyle, mid, {-18});
    EXPECT_EQ(Look.PendingSkinIndex, 4);
    DragX(&f.picStyle, mid, {-18});
    EXPECT_EQ(Look.PendingSkinIndex, 3);
    EXPECT_EQ(Look.SkinIndex, 0);  // only applied by the button
    Click(&f.picSetStyle);
    EXPECT_EQ(Look.SkinIndex, 3);
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.FrontPage, 1);
    f.Show();

    Analysis.HistoryStyle = 5;
    commands::ApplyAppSettingsToUI();
    ShowPage(5);
    const QPointF style = Centre(&f.picHisStyle);
    DragX(&f.picHisStyle, style, {18});
    EXPECT_EQ(Analysis.HistoryStyle, 6);
    DragX(&f.picHisStyle, style, {18}, Qt::RightButton);
    EXPECT_EQ(Analysis.HistoryStyle, 6);
    DragX(&f.picHisStyle, style, {18, 36, 54, 72});
    EXPECT_EQ(Analysis.HistoryStyle, 1);  // 7, 8, 9, then round to 1
}

TEST_F(SettingsWindow, ThresholdDragStoresTwentyToHundredAndDrawsTheLineInvertingTheFace) {
    FrmSettings& f = window();
    Feedback.RewardScheme = 3;
    struct Case {
        int from;
        double dyTwips;  // downward
        int stored;
    } cases[] = {{95, -2000, 100}, {30, 2000, 20}, {50, -180, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Feedback.SoundThreshold = static_cast<std::int16_t>(c.from);
        ShowPage(1);
        ShowPage(6);
        platform::PictureBox& strip = f.picBFP;
        EXPECT_EQ(strip.DrawMode(), 8);
        const double lineY = feedback::ThresholdLineY(c.from, strip.ScaleHeight());
        DragY(&strip, QPointF(20, Px(lineY)), Px(c.dyTwips));
        EXPECT_EQ(Feedback.SoundThreshold, c.stored);
        EXPECT_EQ(f.labPct.Caption(), QString::number(c.stored));
    }
    // The line is NOT(pen AND face) over the scheme's face.
    const int y = f.picBFP.toPixelY(feedback::ThresholdLineY(60, f.picBFP.ScaleHeight()));
    const QRgb face = f.picBFP.Image().pixel(30, y);
    const QRgb shown = f.picBFP.screenImage().pixel(30, y);
    const QRgb pen = platform::ToQRgb(0x006C6C);
    EXPECT_EQ(shown & 0xFFFFFF, ~(pen & face) & 0xFFFFFF);
    // With the threshold at 92 the label stands at the height of 89 %.
    f.DrawSoundThreshold(3, 92);
    const double at89 = f.picBFP.Top() + feedback::ThresholdLineY(89, f.picBFP.ScaleHeight());
    EXPECT_NEAR(f.labPct.Top() + f.labPct.Height() / 2, at89, platform::TwipsPerPixelY());
}

// Every release on the strip stores the threshold it shows, limited to
// 20..100: a plain click away from the line and the end of a scheme drag as
// much as a threshold drag. A threshold below 20 (a missing settings file's
// 0) lies under the strip, out of reach of a drag, and plays no note.
TEST_F(SettingsWindow, EveryReleaseOnTheStripStoresTheShownThresholdWithinTwentyToHundred) {
    FrmSettings& f = window();
    struct Case {
        const char* name;
        int from;
        bool schemeDrag;
        int stored;
    } cases[] = {
        {"click at 0", 0, false, 20},
        {"click at 12", 12, false, 20},
        {"click at 55", 55, false, 55},
        {"scheme drag at 0", 0, true, 20},
        {"scheme drag at 70", 70, true, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Feedback.RewardScheme = 3;
        Feedback.SoundThreshold = static_cast<std::int16_t>(c.from);
        ShowPage(1);
        ShowPage(6);
        platform::PictureBox& strip = f.picBFP;
        const QPointF away(Px(2000), 4);  // the top rows: far from every line of these cases
        if (c.schemeDrag) {
            DragX(&strip, away, {18});
            EXPECT_EQ(Feedback.RewardScheme, 4);
        } else {
            Click(&strip, away);
            EXPECT_EQ(Feedback.RewardScheme, 3);
        }
        EXPECT_EQ(Feedback.SoundThreshold, c.stored);
        EXPECT_EQ(f.labPct.Caption(), QString::number(c.stored));
        // The stored threshold's line is the one shown.
        const int y = strip.toPixelY(feedback::ThresholdLineY(c.stored, strip.ScaleHeight()));
        const QRgb face = strip.Image().pixel(30, y);
        EXPECT_EQ(strip.screenImage().pixel(30, y) & 0xFFFFFF, ~(platform::ToQRgb(0x006C6C) & face) & 0xFFFFFF);
    }
}

TEST_F(SettingsWindow, SchemeDragWrapsAndTheRewardPageIsPreparedOncePerEntry) {
    FrmSettings& f = window();
    Feedback.RewardScheme = 1;
    Feedback.SoundThreshold = 50;
    Feedback.MidiDeviceIndex = 1;
    ShowPage(1);
    fake->calls.clear();
    ShowPage(6);
    Hover(&f.labM(6));  // a further move over the label prepares nothing
    int opens = 0;
    for (const auto& call : fake->calls) opens += call.kind == RecordingMidiService::Call::Open;
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(fake->OpenId(), 0);
    EXPECT_TRUE(f.labSetting(8).Caption().startsWith(QStringLiteral("1 - ")));

    // 18 pixels left of scheme 1 is scheme 9; the next 18 go on to 8.
    const QPointF from(Px(2000), 4);
    DragX(&f.picBFP, from, {-18, -36});
    EXPECT_EQ(Feedback.RewardScheme, 8);
    EXPECT_EQ(feedback_test::ShownCell(f.picBFP, f.picBFPSrc), 0);  // the threshold line lies over the face
    EXPECT_TRUE(f.labSetting(8).Caption().startsWith(QStringLiteral("8 - ")));

    // The page shows the current scheme each time it comes to the front.
    Feedback.RewardScheme = 4;
    ShowPage(7);
    ShowPage(6);
    EXPECT_TRUE(f.labSetting(8).Caption().startsWith(QStringLiteral("4 - ")));
    opens = 0;
    for (const auto& call : fake->calls) opens += call.kind == RecordingMidiService::Call::Open;
    EXPECT_EQ(opens, 1);  // the open device is not opened again

    // Opening the window again on the reward page shows the scheme in effect.
    f.Hide();
    Feedback.RewardScheme = 6;
    f.Show();
    EXPECT_TRUE(f.labSetting(8).Caption().startsWith(QStringLiteral("6 - ")));
}

// With no scheme chosen the strip shows scheme 0, and a drag starts from it:
// the first pixel to the right wraps round to 9, the next step on to 1.
TEST_F(SettingsWindow, SchemeDragFromNoSchemeStartsAtTheSchemeShown) {
    FrmSettings& f = window();
    Feedback.RewardScheme = 0;
    Feedback.SoundThreshold = 50;
    ShowPage(1);
    ShowPage(6);
    QWidget* strip = &f.picBFP;
    const QPointF from(Px(2000), 4);
    MouseAt(QEvent::MouseMove, strip, from, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, strip, from, Qt::LeftButton, Qt::LeftButton);
    const struct {
        double dx;  // pixels right of the press
        int scheme;
    } steps[] = {{1, 9}, {1 + 18, 1}, {1 + 36, 2}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.dx);
        MouseAt(QEvent::MouseMove, strip, from + QPointF(step.dx, 0), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(Feedback.RewardScheme, step.scheme);
        EXPECT_TRUE(f.labSetting(8).Caption().startsWith(QString::number(step.scheme) + QStringLiteral(" - ")))
            << f.labSetting(8).Caption().toStdString();
    }
    MouseAt(QEvent::MouseButtonRelease, strip, from + QPointF(37, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Feedback.RewardScheme, 2);
}

TEST_F(SettingsWindow, DeviceListOpensThePickedRowWithProgramsAndSilence) {
    FrmSettings& f = window();
    ShowPage(6);
    Click(&f.picSoundSelect);
    ASSERT_EQ(f.FrontPage, 9);
    Feedback.MidiInstrument = 40;
    Feedback.RewardSoundOn = true;
    fake->calls.clear();
    const double row = f.RowHeight;
    Click(&f.picDevList, QPointF(20, Px(3.5 * row)));  // the third row
    EXPECT_EQ(Feedback.MidiDeviceIndex, 2);
    EXPECT_EQ(fake->OpenId(), 1);
    EXPECT_TRUE(Feedback.MidiOpen);
    const Msgs sent = fake->Sent();
    for (const Msg m : {Msg{192, 40, 0}, Msg{193, 40, 0}, Msg{176, 123, 0}, Msg{177, 123, 0}})
        EXPECT_NE(std::find(sent.begin(), sent.end(), m), sent.end()) << m[0] << " " << m[1];

    // A row that does not open leaves the sound without a device.
    fake->devices[1].openFails = true;
    Click(&f.picDevList, QPointF(20, Px(2.5 * row)));
    EXPECT_EQ(Feedback.MidiDeviceIndex, 1);
    EXPECT_FALSE(Feedback.MidiOpen);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(SettingsWindow, WithoutDevicesTheListSaysSoAndIgnoresClicks) {
    // The window and its device list afresh over no devices; the texts the
    // fixture read stay, so not the whole program goes back to its start.
    platform::FormRegistry::UnloadAll();
    fake->devices.clear();
    Feedback = FeedbackState{};
    commands::ApplyLanguage();
    window().Show();
    FrmSettings& f = window();
    ShowPage(6);
    Click(&f.picSoundSelect);
    Click(&f.picDevList, QPointF(20, Px(1.5 * f.RowHeight)));
    EXPECT_TRUE(fake->calls.empty());
    EXPECT_FALSE(f.imDev.Visible());
    EXPECT_EQ(Feedback.MidiDeviceIndex, 2);
}

TEST_F(SettingsWindow, InstrumentDragPlaysFromTheStoredProgramAndStopsAtTheLast) {
    FrmSettings& f = window();
    ASSERT_EQ(f.InstrumentCount(), 128);
    Feedback.MidiInstrument = 126;
    ASSERT_TRUE(feedback::OpenMidiOut(0));
    ShowPage(6);
    Click(&f.picSoundSelect);
    fake->calls.clear();
    QWidget* list = &f.picMidiList;
    MouseAt(QEvent::MouseMove, list, QPointF(10, 10), Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, list, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, list, QPointF(10, 10 + Px(f.RowHeight) / 4), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Feedback.MidiInstrument, 127);
    MouseAt(QEvent::MouseMove, list, QPointF(10, 60), Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, list, QPointF(10, 60), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Feedback.MidiInstrument, 127);  // never a program above 127
    EXPECT_TRUE(feedback::SoundsOffTimer().Enabled());
}

TEST_F(SettingsWindow, ALanguageChosenOnItsPageReachesEveryMenu) {
    for (int n = 1; n <= session::kMaxLangText; ++n)
        if (!session::IsSectionMarker(n)) Session.LangText.set(2, n, "de:" + std::to_string(n));
    FrmSettings& f = window();
    ShowPage(1);
    Click(&f.labSetting(1));
    ASSERT_EQ(f.FrontPage, 8);
    MouseAt(QEvent::MouseButtonPress, &f.labLang(2), Centre(&f.labLang(2)), Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, &f.labLang(2), Centre(&f.labLang(2)), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Session.LanguageIndex, 2);
    EXPECT_EQ(f.labM(1).Caption(), QStringLiteral("de:31"));
    EXPECT_EQ(f.labToggle(0).Caption(), QStringLiteral("de:48"));
    EXPECT_EQ(frmViewMenu().labM(0).Caption(), QStringLiteral("de:151"));
    EXPECT_EQ(frmToolsMenu().labM(0).Caption(), QStringLiteral("de:166"));
    EXPECT_DOUBLE_EQ(f.imOK.Left() + f.imOK.Width(), f.labLang(2).Left());
    EXPECT_EQ(frmLanguage().listEdLang.ListIndex(), 2);

    // A language without a label of its own shows no mark.
    f.MarkLanguage(20);
    EXPECT_FALSE(f.imOK.Visible());
    // Shift alone on the page hands over to the language editor.
    Click(&f.picSettings(8), QPointF(5, 5), Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(frmLanguage().Visible());
    Click(&f.picSettings(8), QPointF(5, 5), Qt::ShiftModifier);
    EXPECT_TRUE(frmLanguage().Visible());
    EXPECT_TRUE(frmLanguage().TopMost());
    EXPECT_FALSE(f.TopMost());
    for (int n = 1; n <= session::kMaxLangText; ++n) Session.LangText.set(2, n, "");
    Session.LanguageIndex = 0;
}

// Item 5 does not widen the drop-down: a longer last item takes a smaller
// face and ends before the edge.
TEST_F(SettingsWindow, EvaluateMenuIsItsWidestFirstFiveItemsPlusFortyPixels) {
    struct Case {
        int text;  // the item given the long caption
        std::string caption;
    };
    const Case cases[] = {{168, "ab"}, {168, std::string(60, 'W')}, {171, std::string(9, 'W')}};
    FrmToolsMenu& menu = frmToolsMenu();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.text) + " " + c.caption);
        for (int n = 166; n <= 171; ++n) Session.LangText.set(0, n, "a");
        Session.LangText.set(0, c.text, c.caption);
        commands::ApplyLanguage();
        double widest = 0;
        for (int i = 0; i <= 4; ++i) widest = std::max(widest, menu.labM(i).Width());
        EXPECT_EQ(platform::TwipsToPixelsX(menu.Width()), std::max(platform::TwipsToPixelsX(widest) + 40, 140));
        EXPECT_LE(menu.labM(5).Left() + menu.labM(5).Width(), menu.Width());
    }
    for (int n = 166; n <= 171; ++n) Session.LangText.set(0, n, "");
}

TEST_F(SettingsWindow, PadDragPlaysTheCurvesScoreOrSaysTheDeviceCannotBeUsed) {
    FrmSettings& f = window();
    Feedback.SoundThreshold = 50;
    ASSERT_TRUE(feedback::OpenMidiOut(0));
    ShowPage(6);
    Click(&f.picSoundSelect);
    fake->calls.clear();
    QWidget* pad = &f.picST;
    const QPointF mid = Centre(pad);
    MouseAt(QEvent::MouseMove, pad, mid, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, pad, mid, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, pad, mid + QPointF(0, 12), Qt::NoButton, Qt::LeftButton);  // lower curve
    MouseAt(QEvent::MouseButtonRelease, pad, mid + QPointF(0, 12), Qt::LeftButton, Qt::NoButton);
    EXPECT_LT(f.Pad.v, 0);
    EXPECT_NEAR(f.PadScore, 2.0 * f.Pad.v + 102, 0.5);  // the last point over the centre, near the top
    bool played = false;
    for (const Msg& m : fake->Sent()) played = played || (m[0] == 144 && m[2] > 0);
    EXPECT_TRUE(played);
    EXPECT_TRUE(feedback::SoundsOffTimer().Enabled());

    fake->devices[1].sendFails = true;
    session::RecordedMessages().clear();
    MouseAt(QEvent::MouseMove, pad, mid, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, pad, mid, Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, pad, mid + QPointF(20, 0), Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, pad, mid + QPointF(20, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"260"});
    EXPECT_FALSE(f.SoundBusy);  // the OK ends it
}

TEST_F(SettingsWindow, TheThresholdLineStandsOutOnEverySchemesFaceAtEveryHeight) {
    // The line is the Part's NOT(pen AND face); the faces are chosen so that
    // it reads on each of them, as a line should (3 : 1 or more).
    FrmSettings& f = window();
    ShowPage(6);
    platform::PictureBox& strip = f.picBFP;
    for (int scheme = 1; scheme <= 9; ++scheme) {
        SCOPED_TRACE("scheme " + std::to_string(scheme));
        strip.SetAutoRedraw(true);
        platform::PaintSpriteTile(strip, f.picBFPSrc, scheme);
        strip.SetAutoRedraw(false);
        double worst = 100;
        int worstAt = 0;
        for (int t = 20; t <= 100; ++t) {
            strip.Cls();
            f.DrawSoundThreshold(scheme, t);
            const int y = std::min(strip.heightPx() - 1, strip.toPixelY(feedback::ThresholdLineY(t, strip.ScaleHeight())));
            const QImage shown = strip.screenImage();
            for (int x : {strip.widthPx() / 3, strip.widthPx() * 2 / 3}) {
                const double c = fixtures::ContrastRatio(shown.pixel(x, y), strip.Image().pixel(x, y));
                if (c < worst) worst = c, worstAt = t;
            }
        }
        EXPECT_GE(worst, 3.0) << "at threshold " << worstAt;
    }
}

TEST_F(SettingsWindow, CaptionsReadOnEveryPageAtRestAndUnderThePointer) {
    // A caption under the pointer turns white, one at rest is dark brown:
    // the page's ground under it keeps both readable.
    FrmSettings& f = window();
    constexpr QRgb kWhite = qRgb(255, 255, 255);
    const QRgb rest = platform::ToQRgb(0x16376B);
    auto groundUnder = [](const platform::Label& l) {
        const QWidget* w = l.widget();
        const auto* page = dynamic_cast<const platform::PictureBox*>(w->parentWidget());
        const QImage& ground = page->Picture();
        return ground.pixel(std::clamp(w->x() + w->width() / 2, 0, ground.width() - 1),
                            std::clamp(w->y() + w->height() / 2, 0, ground.height() - 1));
    };
    struct Caption {
        platform::Label* label;
        int page;
    };
    std::vector<Caption> captions;
    for (int n = 0; n <= 7; ++n) captions.push_back({&f.labToggle(n), feedback::Toggles()[static_cast<std::size_t>(n)].page});
    for (int n = 0; n <= 14; ++n) {
        const auto* page = f.labSetting(n).widget()->parentWidget();
        for (int k = 1; k <= 9; ++k)
            if (page == &f.picSettings(k)) captions.push_back({&f.labSetting(n), k});
    }
    for (const Caption& c : captions) {
        SCOPED_TRACE(c.label->Caption().toStdString());
        f.ShowPage(c.page);
        if (!c.label->widget()->isVisible()) continue;
        Hover(c.label->widget());
        EXPECT_EQ(c.label->ForeColor(), 0xFFFFFFu);
        const QRgb ground = groundUnder(*c.label);
        EXPECT_GE(fixtures::ContrastRatio(kWhite, ground), 3.0);
        EXPECT_GE(fixtures::ContrastRatio(rest, ground), 3.0);
    }
}

TEST_F(SettingsWindow, TheRoundSoundButtonStandsOnItsPagesGround) {
    FrmSettings& f = window();
    ShowPage(6);
    Hover(&f.picBFOnOff);
    const QImage button = f.picBFOnOff.screenImage();
    const QImage& ground = f.picSettings(6).Picture();
    const QWidget* w = f.picBFOnOff.widget();
    // The corners lie outside the round face.
    for (QPoint corner : {QPoint(0, 0), QPoint(button.width() - 1, 0), QPoint(0, button.height() - 1),
                          QPoint(button.width() - 1, button.height() - 1)})
        EXPECT_EQ(button.pixel(corner) & 0xFFFFFF, ground.pixel(w->pos() + corner) & 0xFFFFFF)
            << corner.x() << "," << corner.y();
}

TEST_F(SettingsWindow, APageNameIsLitOnlyWhileThePointerIsOnIt) {
    FrmSettings& f = window();
    const std::uint32_t black = 0x000000, rest = 0x707070;
    // From a name straight onto its page, then onto the next name: the
    // first is not left lit, whichever way the pointer went.
    Hover(&f.labM(3));
    EXPECT_EQ(f.labM(3).ForeColor(), black);
    Hover(&f.picSettings(3), QPointF(10, 10));
    EXPECT_EQ(f.labM(3).ForeColor(), rest);
    Hover(&f.labM(3));
    Hover(&f.labM(4));
    int lit = 0;
    for (int n = 1; n <= 7; ++n) lit += f.labM(n).ForeColor() == black;
    EXPECT_EQ(lit, 1);
    EXPECT_EQ(f.labM(4).ForeColor(), black);
    // The window closed under the pointer opens with no name lit.
    f.Hide();
    f.Show();
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(f.labM(n).ForeColor(), rest) << n;
}

// A machine whose only device is the built-in synthesizer, with the row the
// staged settings choose (0) or a row the list does not have (an older
// file's 2): entering the reward page opens the synthesizer, the check
// marks it, and the first drag over the pad or the instrument window plays
// with no message.
TEST_F(SettingsWindow, WithOnlyTheSynthesizerTheSoundPagesFirstDragPlays) {
    for (const int stored : {0, 2}) {
        for (const bool pad : {true, false}) {
            SCOPED_TRACE("row " + std::to_string(stored) + (pad ? ", pad" : ", instruments"));
            // The window and its device list afresh for each case; the texts
            // the fixture read stay.
            feedback::CloseMidiOut();
            platform::FormRegistry::UnloadAll();
            Feedback = FeedbackState{};
            fake->devices = {{-1, "Built-in synthesizer"}};
            fake->calls.clear();
            session::RecordedMessages().clear();
            Feedback.MidiDeviceIndex = static_cast<std::int16_t>(stored);
            Feedback.SoundThreshold = 50;
            commands::ApplyLanguage();
            window().Show();
            FrmSettings& f = window();
            ShowPage(6);
            Click(&f.picSoundSelect);
            ASSERT_EQ(f.FrontPage, 9);
            EXPECT_EQ(Feedback.MidiDeviceIndex, stored);  // kept for the machine that has the row
            EXPECT_TRUE(f.imDev.Visible());
            EXPECT_NEAR(f.imDev.Top(), f.RowHeight + 2 * platform::TwipsPerPixelY(), 1);
            QWidget* target = pad ? static_cast<QWidget*>(&f.picST) : &f.picMidiList;
            const QPointF mid = Centre(target);
            MouseAt(QEvent::MouseMove, target, mid, Qt::NoButton, Qt::NoButton);
            MouseAt(QEvent::MouseButtonPress, target, mid, Qt::LeftButton, Qt::LeftButton);
            for (int step = 1; step <= 3; ++step)
                MouseAt(QEvent::MouseMove, target, mid + QPointF(0, 8 * step), Qt::NoButton, Qt::LeftButton);
            MouseAt(QEvent::MouseButtonRelease, target, mid + QPointF(0, 24), Qt::LeftButton, Qt::NoButton);
            bool played = false;
            for (const Msg& m : fake->Sent()) played = played || (m[0] == 144 && m[2] > 0);
            EXPECT_TRUE(played);
            EXPECT_EQ(Boxes(), std::vector<std::string>{});
        }
    }
}

TEST_F(SettingsWindow, ADeviceThatRefusesTheTestNoteIsToldOncePerDrag) {
    FrmSettings& f = window();
    ShowPage(6);
    Click(&f.picSoundSelect);
    ASSERT_NE(Feedback.hMidiOut, 0);
    for (auto& d : fake->devices) d.sendFails = true;
    for (QWidget* target : {static_cast<QWidget*>(&f.picST), static_cast<QWidget*>(&f.picMidiList)}) {
        session::RecordedMessages().clear();
        const QPointF mid = Centre(target);
        MouseAt(QEvent::MouseMove, target, mid, Qt::NoButton, Qt::NoButton);
        MouseAt(QEvent::MouseButtonPress, target, mid, Qt::LeftButton, Qt::LeftButton);
        // The moves that queue behind the message belong to the same drag.
        for (int step = 1; step <= 4; ++step)
            MouseAt(QEvent::MouseMove, target, mid + QPointF(12 * step, 8 * step), Qt::NoButton, Qt::LeftButton);
        MouseAt(QEvent::MouseButtonRelease, target, mid, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"260"});
        // The next drag tries again.
        MouseAt(QEvent::MouseMove, target, mid, Qt::NoButton, Qt::NoButton);
        MouseAt(QEvent::MouseButtonPress, target, mid, Qt::LeftButton, Qt::LeftButton);
        MouseAt(QEvent::MouseMove, target, mid + QPointF(24, 16), Qt::NoButton, Qt::LeftButton);
        MouseAt(QEvent::MouseButtonRelease, target, mid, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(Boxes(), (std::vector<std::string>{"260", "260"}));
    }
}

}  // namespace
