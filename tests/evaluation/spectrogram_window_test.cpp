// The spectrogram window driven with mouse events through its window: the
// panel commands, the tools and their drags, the threshold knob, paging,
// the channel switch, moving and sizing, and printing to a PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>

#include <functional>

#include "app/evaluation/evaluation.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/evaluation/spectrogram_drawing.h"
#include "app/evaluation/state/spectrogram.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/session/session_document.h"
#include "app/shell/evaluate_menu.h"
#include "app/look/frm_frame.h"
#include "app/shell/frm_main.h"
#include "app/shell/shell.h"
#include "app/shell/state.h"
#include "fixtures/pdf_images.h"
#include "fixtures/wait.h"
#include "platform/forms/printer.h"
#include "platform/numbers.h"
#include "replay/replay_env.h"
#include "fixtures/stepped_time.h"

namespace {

using replay_test::ClickOn;
using replay_test::MouseAt;
using replay_test::MoveOver;

int Px(double twips) { return static_cast<int>(twips / platform::TwipsPerPixelX()); }

using fixtures::WaitFor;

const session::LanguageTable& ShippedTexts() {
    static const session::LanguageTable table = [] {
        session::LanguageTable t;
        session::ReadLanguagePack(QCoreApplication::applicationDirPath().toStdString() + "/config/langpack.zrl", t);
        return t;
    }();
    return table;
}

class SpectrogramWindow : public replay_test::ReplayEnv {
protected:
    void SetUp() override {
        // The window stands alone, as in a program of its own: no main
        // window and no skins filled (from which a main window created later
        // draws its logo) lend the page a banner.
        ReplayEnv::SetUp();
        // Seconds 1..N peak at column 90 in A and 70 in B.
        Session.SessionSeconds = kSeconds;
        Session.SessionFilePath = "/data/rec.zrd";
        for (int s = 1; s <= kSeconds; ++s) {
            Session.BlockSpectraA(s, 90) = kPeak;
            Session.BlockSpectraB(s, 70) = kPeak;
        }
        Session.LangText = ShippedTexts();
        commands::ApplySpectrogramTexts();
        evaluation::ApplySpectrogramKnobSetting();
        f().timDrawSG_Timer();
    }
    void TearDown() override {
        platform::SetPrinterDialogHandler({});
        frmSpectrogramSlot().Unload();
        fixtures::FlushDeletes();
        ReplayEnv::TearDown();
    }
    static FrmSpectrogram& f() { return frmSpectrogram(); }

    // Press at `from`, move with the button to each point, release at the last;
    // points in the target's pixels.
    static void Drag(QWidget* target, QPoint from, std::initializer_list<QPoint> path, QWidget* moveTarget = nullptr) {
        QWidget* over = moveTarget ? moveTarget : target;
        MouseAt(QEvent::MouseMove, target, from, Qt::NoButton, Qt::NoButton);
        MouseAt(QEvent::MouseButtonPress, target, from, Qt::LeftButton, Qt::LeftButton);
        QPoint last = from;
        for (QPoint p : path) {
            MouseAt(QEvent::MouseMove, over, p, Qt::NoButton, Qt::LeftButton);
            last = p;
        }
        MouseAt(QEvent::MouseButtonRelease, over, last, Qt::LeftButton, Qt::NoButton);
    }

    // Shows the window and waits for its activation, which draws the page.
    static FrmSpectrogram& Shown() {
        FrmSpectrogram& w = f();
        w.Show();
        EXPECT_TRUE(WaitFor([&] { return w.isActiveWindow(); }));
        return w;
    }

    static constexpr int kSeconds = 3000;
    static constexpr int kPeak = 100;
};

TEST_F(SpectrogramWindow, KnobSetsTheThresholdAndRedrawsOnReleaseOnly) {
    FrmSpectrogram& w = Shown();
    // The knob stands at its track's start, to the pixel.
    EXPECT_EQ(SpectrogramSettings.SpectrogramThresholdKnob, 52);
    EXPECT_NEAR(w.picL100Up.Left(), 52, platform::TwipsPerPixelX());
    EXPECT_EQ(SpectrogramSettings.SpectrogramThreshold, 1);
    const QImage before = w.picSG.Image();
    QWidget* track = &w.picL100;
    const QPoint knob(Px(w.picL100Up.Left()) + 4, track->height() / 2);
    MouseAt(QEvent::MouseMove, track, knob, Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, &w.picL100Up, QPoint(4, w.picL100Up.height() / 2), Qt::LeftButton,
            Qt::LeftButton);
    EXPECT_TRUE(w.picL100Down.Visible());
    EXPECT_FALSE(w.picL100Up.Visible());
    MouseAt(QEvent::MouseMove, track, QPoint(track->width() - 2, knob.y()), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(SpectrogramSettings.SpectrogramThreshold, 2501);
    EXPECT_EQ(SpectrogramSettings.SpectrogramThresholdKnob, 1492);
    EXPECT_NEAR(w.picL100Down.Left(), 1492, platform::TwipsPerPixelX());
    EXPECT_EQ(w.picSG.Image(), before);  // not redrawn during the drag
    MouseAt(QEvent::MouseButtonRelease, track, QPoint(track->width() - 2, knob.y()), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(w.picL100Up.Visible());
    EXPECT_FALSE(w.picL100Down.Visible());
    EXPECT_NEAR(w.picL100Up.Left(), 1492, platform::TwipsPerPixelX());
    EXPECT_NE(w.picSG.Image(), before);

    // All the way left again: threshold 1, the knob at the track's start.
    Drag(&w.picL100Up, QPoint(4, 5), {QPoint(-Px(1492) - 30, 5)}, track);
    EXPECT_EQ(SpectrogramSettings.SpectrogramThreshold, 1);
    EXPECT_EQ(SpectrogramSettings.SpectrogramThresholdKnob, 52);
    EXPECT_NEAR(w.picL100Up.Left(), 52, platform::TwipsPerPixelX());
    EXPECT_EQ(w.picSG.Image(), before);
}

TEST_F(SpectrogramWindow, TracksCycleAndKeepThePageInRange) {
    FrmSpectrogram& w = Shown();
    EXPECT_EQ(w.PageCount(), 21);  // 3000 s in 144 rows
    w.View.PageNumber = 21;
    ClickOn(&w.labS(1));
    EXPECT_EQ(w.View.TracksPerPage, 3);
    EXPECT_EQ(w.labS(1).Caption(), session::CaptionText(212) + QStringLiteral(": 3"));
    EXPECT_EQ(w.View.PageNumber, 5);  // 3 x 216 rows a page
    EXPECT_EQ(w.labPage.Caption(), session::CaptionText(208) + QStringLiteral(" 5 ") + session::CaptionText(209) +
                                       QStringLiteral(" 5"));
    ClickOn(&w.labS(1));
    EXPECT_EQ(w.View.TracksPerPage, 1);
    EXPECT_EQ(w.labLR.Caption(), session::CaptionText(210));
    ClickOn(&w.labS(1));
    EXPECT_EQ(w.View.TracksPerPage, 2);
    EXPECT_EQ(w.labLR.Caption(), session::CaptionText(210) + session::CaptionText(211));
}

TEST_F(SpectrogramWindow, PageButtonsStopAtTheEndsAndTheChannelLabelSwitchesOneTrack) {
    FrmSpectrogram& w = Shown();
    ClickOn(&w.picPg(1));
    EXPECT_EQ(w.View.PageNumber, 1);
    for (int i = 0; i < 3; ++i) ClickOn(&w.picPg(0));
    EXPECT_EQ(w.View.PageNumber, 4);
    ClickOn(&w.picPg(1));
    EXPECT_EQ(w.View.PageNumber, 3);
    w.View.PageNumber = w.PageCount();
    ClickOn(&w.picPg(0));
    EXPECT_EQ(w.View.PageNumber, w.PageCount());

    // Two tracks: the label shows both channels and a click changes nothing.
    ClickOn(&w.labLR);
    EXPECT_EQ(w.View.ChannelShown, 1);
    ClickOn(&w.labS(1));
    ClickOn(&w.labS(1));  // one track
    ClickOn(&w.labLR);
    EXPECT_EQ(w.View.ChannelShown, 2);
    EXPECT_EQ(w.labLR.Caption(), session::CaptionText(211));
    // Channel B's peak column is drawn, A's is not.
    const evaluation::SpectrogramPage page = w.Page();
    const double rowY = page.TopLine() + evaluation::RowScale(w.View, page) *
                                             (5 * w.View.RowSpacing - w.View.RowDepth * kPeak / 50.0);
    w.View.PageNumber = 1;
    w.timDrawSG_Timer();
    EXPECT_EQ(w.picSG.Point(evaluation::ColumnX(w.View, page, 1, 70), rowY), 0);
    EXPECT_EQ(w.picSG.Point(evaluation::ColumnX(w.View, page, 1, 90), rowY), 0xFFFFFF);
}

// Through clicks and loads of shorter recordings the window keeps its page
// within the recording, its rows following the page's height in twips (at
// design size 9504, so three tracks of 216 rows, the second starting at
// second 217), and its channel label naming both channels with two tracks.
TEST_F(SpectrogramWindow, PageTracksAndChannelLabelFollowEveryRedraw) {
    FrmSpectrogram& w = Shown();
    auto load = [&w](int seconds) {
        Session.SessionSeconds = seconds;
        evaluation::ArmSpectrogramDrawing();  // what a load does while the window shows
        ASSERT_TRUE(fixtures::StepTimersUntil([&w] { return !w.timDrawSG.Enabled(); }));
    };
    auto next = [&w](int times) {
        for (int i = 0; i < times; ++i) ClickOn(&w.picPg(0));
    };
    const struct {
        const char* step;
        std::function<void()> act;
        int tracks, page, pages;
    } steps[] = {
        {"shown", [] {}, 2, 1, 21},
        {"four pages on", [&] { next(4); }, 2, 5, 21},
        {"a recording of 300 s loaded", [&] { load(300); }, 2, 3, 3},
        {"one page back", [&] { ClickOn(&w.picPg(1)); }, 2, 2, 3},
        {"three tracks", [&] { ClickOn(&w.labS(1)); }, 3, 1, 1},
        {"one track", [&] { ClickOn(&w.labS(1)); }, 1, 1, 5},
        {"three pages on, then one second loaded", [&] { next(3); load(1); }, 1, 1, 1},
        {"two tracks", [&] { ClickOn(&w.labS(1)); }, 2, 1, 1},
    };
    EXPECT_EQ(w.PageHeight, 9504);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        EXPECT_EQ(w.View.TracksPerPage, s.tracks);
        EXPECT_EQ(w.View.PageNumber, s.page);
        EXPECT_EQ(w.PageCount(), s.pages);
        EXPECT_EQ(w.labPage.Caption(), session::CaptionText(208) + QStringLiteral(" %1 ").arg(s.page) +
                                           session::CaptionText(209) + QStringLiteral(" %1").arg(s.pages));
        EXPECT_EQ(w.labLR.Caption(), s.tracks == 2 ? session::CaptionText(210) + session::CaptionText(211)
                                                   : session::CaptionText(210));
        EXPECT_EQ(w.View.TrackHeight, 8078);
        if (s.tracks == 3) {
            EXPECT_EQ(evaluation::RowsPerTrack(w.View, w.Page()), 216);
            EXPECT_EQ(evaluation::TrackStartSecond(w.View, w.Page(), 2), 217);
        }
    }
}

TEST_F(SpectrogramWindow, ColourModeTogglesItsCaption) {
    FrmSpectrogram& w = Shown();
    ClickOn(&w.labS(5));
    EXPECT_EQ(w.View.ColourMode, 2);
    EXPECT_EQ(w.labS(5).Caption(), QStringLiteral("color mode"));
    ClickOn(&w.labS(5));
    EXPECT_EQ(w.View.ColourMode, 1);
    EXPECT_EQ(w.labS(5).Caption(), QStringLiteral("b-w mode"));
    // A command under the pointer is white until the pointer leaves it.
    MoveOver(&w.labS(3));
    EXPECT_EQ(w.labS(3).ForeColor(), 0xFFFFFFu);
    MoveOver(&w.picPanel);
    EXPECT_EQ(w.labS(3).ForeColor(), platform::RGB(107, 55, 22));
}

TEST_F(SpectrogramWindow, SpacingDragPreviewsPageOneAndReleaseDrawsItKept) {
    FrmSpectrogram& w = Shown();
    w.View.PageNumber = 5;
    ClickOn(&w.imCursor(1));
    EXPECT_TRUE(w.SpacingToolOn);
    EXPECT_FALSE(w.HandToolOn);
    EXPECT_EQ(w.View.PageNumber, 1);
    EXPECT_FALSE(w.picSG.AutoRedraw());
    // 14 px = 210 twips down: 2^(210/350) times the spacing.
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 200), Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, &w.picSG, QPoint(100, 200), Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 214), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(w.View.RowSpacing, 5000 * std::pow(2.0, 210.0 / 350), 1e-6);
    EXPECT_FALSE(w.picSG.AutoRedraw());
    // Far up: clamped at 3000 and anchored there, so moving down grows it at once.
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w.View.RowSpacing, 3000);
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 114), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(w.View.RowSpacing, 3000 * std::pow(2.0, 210.0 / 350), 1e-6);
    MouseAt(QEvent::MouseButtonRelease, &w.picSG, QPoint(100, 114), Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(w.picSG.AutoRedraw());
    EXPECT_EQ(w.picSG.screenImage(), w.picSG.Image());
}

TEST_F(SpectrogramWindow, DepthDragClampsWithoutANewAnchor) {
    FrmSpectrogram& w = Shown();
    ClickOn(&w.imCursor(2));
    EXPECT_TRUE(w.DepthToolOn);
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 300), Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, &w.picSG, QPoint(100, 300), Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 200), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w.View.RowDepth, 2500);
    // The clamp began 474 twips above the anchor: 750 twips is still past it,
    // 450 twips is not.
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 250), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(w.View.RowDepth, 2500);
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 270), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(w.View.RowDepth, 1800 * std::pow(2.0, 0.45), 1e-6);
    MouseAt(QEvent::MouseMove, &w.picSG, QPoint(100, 300), Qt::NoButton, Qt::LeftButton);
    EXPECT_NEAR(w.View.RowDepth, 1800, 1e-9);
    MouseAt(QEvent::MouseButtonRelease, &w.picSG, QPoint(100, 300), Qt::LeftButton, Qt::NoButton);

    // The selection tool only answers a press with its message.
    ClickOn(&w.imCursor(3));
    fixtures::PressAndRelease(&w.picSG, QPoint(50, 50));
    EXPECT_EQ(Messages(), std::vector<int>{268});
}

TEST_F(SpectrogramWindow, HandPansThePageUpAndBackNoFurtherThanItsHome) {
    FrmSpectrogram& w = Shown();
    const double home = w.picSG.Top();
    Drag(&w.picSG, QPoint(100, 300), {QPoint(100, 250)});
    EXPECT_EQ(w.picSG.Top(), home - 50 * platform::TwipsPerPixelY());
    Drag(&w.picSG, QPoint(100, 200), {QPoint(100, 230)});
    EXPECT_EQ(w.picSG.Top(), home - 20 * platform::TwipsPerPixelY());
}

TEST_F(SpectrogramWindow, TitleBarMovesAndSizersResizeThroughTheOutline) {
    FrmSpectrogram& w = Shown();
    // The page is drawn a moment after it is asked for; here only the asking counts.
    w.timDrawSG.SetInterval(fixtures::kNeverMs);
    const double left = w.Left(), top = w.Top(), width = w.Width(), height = w.Height();
    MouseAt(QEvent::MouseMove, &w.picTopBar, QPoint(100, 10), Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, &w.picTopBar, QPoint(100, 10), Qt::LeftButton, Qt::LeftButton);
    MouseAt(QEvent::MouseMove, &w.picTopBar, QPoint(140, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(frmFrame().Visible());
    EXPECT_EQ(w.Left(), left);  // nothing moves before the release
    MouseAt(QEvent::MouseButtonRelease, &w.picTopBar, QPoint(140, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(frmFrame().Visible());
    EXPECT_EQ(w.Left(), left + 40 * platform::TwipsPerPixelX());
    EXPECT_EQ(w.Top(), top + 20 * platform::TwipsPerPixelY());

    // The corner sizer narrows the window to its minimum at most, and the
    // page follows the new width.
    Drag(&w.picESizer, QPoint(3, 3), {QPoint(-2000, -2000)});
    EXPECT_EQ(w.Width(), w.MinWindowWidth);
    EXPECT_EQ(w.Height(), w.MinWindowHeight);
    EXPECT_LT(w.PageWidth, width);
    EXPECT_EQ(w.picPanel.Left(), w.picSG.Left() + w.picSG.Width() + 10 * platform::TwipsPerPixelX());
    Drag(&w.picRSizer, QPoint(3, 3), {QPoint(103, 3)});
    EXPECT_EQ(w.Width(), w.MinWindowWidth + 100 * platform::TwipsPerPixelX());
    Drag(&w.picBSizer, QPoint(3, 3), {QPoint(3, 53)});
    EXPECT_EQ(w.Height(), w.MinWindowHeight + 50 * platform::TwipsPerPixelY());
    EXPECT_TRUE(w.timDrawSG.Enabled());
    (void)height;
}

TEST_F(SpectrogramWindow, CloseHidesTheWindowAndClearsItsTick) {
    Evaluation.SpectrogramShown = true;
    FrmSpectrogram& w = Shown();
    ClickOn(&w.labS(0));
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(Evaluation.SpectrogramShown);
    EXPECT_FALSE(shell::EvaluateTickShown(1));
    w.Show();
    Evaluation.SpectrogramShown = true;
    ClickOn(&w.picClose);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(Evaluation.SpectrogramShown);
}

class SpectrogramPrint : public SpectrogramWindow {
protected:
    void SetUp() override {
        SpectrogramWindow::SetUp();
        path = QString::fromStdString(fixtures::TempDir()) + QStringLiteral("/spectrogram.pdf");
        platform::SetPrinterDialogHandler([this](QPrinter& p) {
            ++dialogs;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(path);
            return print;
        });
    }
    QString path;
    bool print = true;
    int dialogs = 0;
};

TEST_F(SpectrogramPrint, ThePdfHoldsThePageDrawnAtThePaperWidth) {
    Document.SessionDocument[3] = "12.03.2024";
    Document.SessionDocument[4] = "10:15";
    FrmSpectrogram& w = Shown();
    ClickOn(&w.labS(5));  // colour, so every pixel of the chart look-up counts
    const evaluation::SpectrogramView view = w.View;
    const QSize windowPage = w.picSG.size();
    ClickOn(&w.labS(3));
    EXPECT_EQ(dialogs, 1);
    // The print system's job names what it prints and the recording.
    EXPECT_EQ(platform::ThePrinter().DocName().toStdString(), "Cortaviq Spectrogram - rec.zrd");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.picSG.size(), windowPage);
    EXPECT_EQ(w.View.TrackHeight, view.TrackHeight);
    EXPECT_TRUE(Messages().empty());

    const QImage expected = evaluation::DrawSpectrogramPrintPage(
        view, evaluation::CurrentSpectrogramSource(QImage(), w.picGCG.Picture()), platform::ThePrinter().Width(),
        Session.PageAspect);
    EXPECT_EQ(expected.width(), static_cast<int>(platform::RoundHalfEven(platform::ThePrinter().Width() / 15.0)));
    const std::vector<QImage> images = fixtures::ExtractPdfImages(path);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(fixtures::FirstPixelDifference(images[0], expected), QString());
}

TEST_F(SpectrogramPrint, CancelAndFailureLeaveTheWindowAsItWas) {
    FrmSpectrogram& w = Shown();
    const QImage page = w.picSG.Image();
    print = false;
    ClickOn(&w.labS(3));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(w.picSG.Image(), page);

    print = true;
    path = QStringLiteral("/nonexistent-folder/x/spectrogram.pdf");
    ClickOn(&w.labS(3));
    EXPECT_EQ(Messages(), std::vector<int>{283});
    EXPECT_EQ(shell::LastStatusText(), session::Txt(467));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.picSG.Image(), page);
}

}  // namespace
