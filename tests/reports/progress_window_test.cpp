// The progress-report window driven with the mouse: the session labels with
// the file dialog, the name boxes, the page's scrolling, the sizers and the
// print label with the printer pointed at a PDF file.
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>

#include <cmath>
#include <filesystem>
#include <functional>

#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/reports/progress_page.h"
#include "app/commands/apply_language.h"
#include "app/shell/shell.h"
#include "fixtures/pdf_images.h"
#include "forms/forms_env.h"
#include "platform/forms/printer.h"
#include "platform/paths.h"
#include "reports/progress_env.h"

namespace progresstest {
namespace {

using formstest::Move;
using formstest::Press;
using formstest::Release;

class Window : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        FrmProgressReport& f = frmProgressReport();
        // As the language texts leave it (the start-up test takes the real way).
        f.DrawProgressReportTemplate();
        for (int i = 1; i <= 2; ++i) {
            f.SetSessionCaption(i, FrmProgressReport::EmptySessionMark());
            f.tbLabel(i).SetText(FrmProgressReport::EmptyNameMark());
        }
        f.labPrint.SetCaption(session::CaptionText(202));
        f.LayoutProgressReport();
        f.Show();
        Reports.ProgressReportShown = true;
    }
    void TearDown() override {
        platform::SetPrinterDialogHandler({});
        ProgressTest::TearDown();
    }
    static FrmProgressReport& F() { return frmProgressReport(); }
    static void Click(QWidget* w, QPoint at = {}) {
        if (at.isNull()) at = w->rect().center();
        Move(w, at);
        Press(w, at);
        Release(w, at);
    }
    void Browse(int slot, const std::string& path) {
        dialogs->Answer(path);
        Click(F().labSession(slot).widget());
    }
    // Pixels of the page with any ink other than white, grey or the artwork
    // inside the box (percent of the page).
    static bool Drawn(const QImage& page, double x1, double y1, double x2, double y2, QRgb colour) {
        for (int y = int(y1 * page.height() / 100); y < int(y2 * page.height() / 100); ++y)
            for (int x = int(x1 * page.width() / 100); x < int(x2 * page.width() / 100); ++x)
                if ((page.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) return true;
        return false;
    }
    static QPoint PagePoint(double xPct, double yPct) {
        return {int(xPct * reports::kPageWidthPx / 100), int(yPct * reports::kPageHeightPx / 100)};
    }
    std::string Sub(const std::string& name) {
        std::filesystem::create_directories(folder + name);
        return folder + name + "/";
    }
};

TEST_F(Window, ClickingTheSessionLabelsFillsBothSlotsAndDrawsThePage) {
    const std::string one = Write("one.zri", FirstScores());
    const std::string other = Sub("later");
    fixtures::RecordingSpec spec;
    spec.scores = SecondScores();
    spec.document[3] = "13.03.2026";
    spec.document[4] = "11:00";
    fixtures::WriteRecording(other + "two.zri", spec);
    // A recording of the session in memory is offered for saving first: No.
    Session.SessionUnsaved = true;
    answers.push_back(session::MsgNo);

    Browse(1, one);
    ASSERT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(dialogs->Requests()[0].initDir, platform::NativePath(folder));
    ASSERT_EQ(dialogs->Requests()[0].filters.size(), 2u);
    EXPECT_EQ(dialogs->Requests()[0].filters[0].patterns, std::vector<std::string>{"*.zri"});
    EXPECT_EQ(Messages(), std::vector<int>{263});
    EXPECT_EQ(F().labSession(1).Caption(), QStringLiteral("one.zri"));
    EXPECT_EQ(Evaluation.ActiveSessionSlot, 1);
    EXPECT_EQ(Evaluation.EvaluationMode, 2);
    EXPECT_TRUE(F().Visible());

    Browse(2, other + "two.zri");
    Browse(1, other + "two.zri");
    ASSERT_EQ(dialogs->Requests().size(), 3u);
    // The second browse opens where the first file was picked.
    EXPECT_EQ(dialogs->Requests()[1].initDir, platform::NativePath(folder));
    EXPECT_EQ(dialogs->Requests()[2].initDir, platform::NativePath(other));
    EXPECT_EQ(Evaluation.SignedScores(2, 2, 2), -25.0);
    EXPECT_EQ(Evaluation.AbsScores(1, 2, 2), 25.0);

    // The numbers, the header line of the slot picked last and the bars.
    const QImage page = F().picPR.Image();
    const QRgb number = qRgb(100, 100, 100);
    for (double end : {27.2, 37.5, 49.1, 59.4}) EXPECT_TRUE(Drawn(page, end - 6, 21.4, end + 0.8, 24, number)) << end;
    EXPECT_TRUE(Drawn(page, 49, 5, 85, 7, qRgb(128, 128, 128)));
    EXPECT_TRUE(Drawn(page, 20, 74, 60, 97, qRgb(146, 87, 125)));
}

TEST_F(Window, AFileThatFailsOrHoldsNoScoresLeavesTheSlotAndSaysSo) {
    Browse(2, Write("two.zri", SecondScores()));
    const evaluation::QuickScanScores before = Evaluation.SignedScores;
    const QImage page = F().picPR.Image();

    const std::string cut = Write("cut.zri", FirstScores());
    fixtures::TruncateToLines(cut, 10);
    session::RecordedMessages().clear();
    Browse(2, cut);
    EXPECT_EQ(Messages(), std::vector<int>{285});
    EXPECT_NE(session::RecordedMessages()[0].text.find("cut.zri"), std::string::npos);
    EXPECT_EQ(shell::LastStatusText(), session::Txt(467));

    session::RecordedMessages().clear();
    Browse(2, Write("old.zri", FirstScores(), "x", "y", true));
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_EQ(session::RecordedMessages()[0].text, "this recording contains no statistics summary");

    EXPECT_EQ(F().labSession(2).Caption(), QStringLiteral("two.zri"));
    EXPECT_EQ(Evaluation.SignedScores.Values, before.Values);
    EXPECT_EQ(Reports.SessionDocumentTable[2][3], "12.03.2026");
    EXPECT_EQ(F().picPR.Image(), page);
    EXPECT_TRUE(F().Visible());
}

TEST_F(Window, ACancelOrASamplingSessionChangesNothingButTheSlotOnCancel) {
    const QString mark = FrmProgressReport::EmptySessionMark();
    dialogs->Cancel();
    Click(F().labSession(1).widget());
    EXPECT_EQ(Evaluation.ActiveSessionSlot, 1);
    EXPECT_EQ(F().labSession(1).Caption(), mark);
    EXPECT_EQ(Evaluation.EvaluationMode, 0);
    EXPECT_TRUE(F().Visible());

    Shell.Sampling = true;
    dialogs->Answer(Write("one.zri", FirstScores()));
    Click(F().labSession(2).widget());
    EXPECT_EQ(dialogs->Requests().size(), 1u);
    EXPECT_EQ(Evaluation.ActiveSessionSlot, 1);
    EXPECT_EQ(F().labSession(2).Caption(), mark);
}

TEST_F(Window, TypedNamesHeadTheColumnsAndADoubleClickEmptiesTheSlot) {
    Browse(1, Write("one.zri", FirstScores()));
    QWidget* editor = F().tbLabel(1).editor();
    const QImage before = F().picPR.Image();
    Click(editor);
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor, &all);
    formstest::Type(editor, QStringLiteral("Anna"));
    EXPECT_EQ(F().tbLabel(1).Text(), QStringLiteral("Anna"));
    // White letters in slot 1's three column heads.
    const QImage named = F().picPR.Image();
    for (double top : {16.1, 50.4, 71.0}) {
        EXPECT_FALSE(Drawn(before, 20.2, top + 0.3, 39.5, top + 1.9, qRgb(255, 255, 255))) << top;
        EXPECT_TRUE(Drawn(named, 20.2, top + 0.3, 39.5, top + 1.9, qRgb(255, 255, 255))) << top;
    }
    // Hovering a box blackens it and greys the other slot's.
    Move(F().tbLabel(2).widget(), {3, 3});
    EXPECT_EQ(F().tbLabel(1).ForeColor(), 0x808080u);

    const QPoint mid = editor->rect().center();
    formstest::Mouse(QEvent::MouseButtonDblClick, editor, mid, Qt::LeftButton, Qt::LeftButton);
    Release(editor, mid);
    EXPECT_EQ(F().labSession(1).Caption(), FrmProgressReport::EmptySessionMark());
    EXPECT_EQ(F().tbLabel(1).Text(), QStringLiteral("Anna"));
    for (int ch = 1; ch <= 2; ++ch)
        for (int r = 1; r <= 7; ++r) EXPECT_EQ(Evaluation.SignedScores(1, ch, r), 0.0);
}

TEST_F(Window, DraggingThePageScrollsItWithinItsLimits) {
    QWidget* page = F().picPR.widget();
    const double top = F().picPR.Top();
    const int tpp = platform::TwipsPerPixelY();
    // The page's point under window row wy (the page moves under the pointer).
    auto at = [&](int wy) { return QPoint(300, wy - page->y()); };
    auto drag = [&](int fromY, int toY) {
        Move(page, at(fromY));
        Press(page, at(fromY));
        Move(page, at(toY), Qt::LeftButton);
        Release(page, at(toY));
    };
    // In the header zone the pointer is an arrow and nothing moves.
    Move(page, PagePoint(50, 8));
    EXPECT_EQ(F().picPR.MousePointer(), platform::PointerDefault);
    Move(page, PagePoint(50, 9), Qt::LeftButton);
    EXPECT_EQ(F().picPR.Top(), top);
    Move(page, at(300));
    EXPECT_EQ(F().picPR.MousePointer(), platform::PointerCustom);
    // Down at the top: nothing.
    drag(300, 340);
    EXPECT_EQ(F().picPR.Top(), top);
    // Up: the page follows the pointer.
    drag(300, 200);
    EXPECT_EQ(F().picPR.Top(), top - 100 * tpp);
    // Far up: it stops about where its bottom reaches the window's.
    for (int i = 0; i < 20; ++i) drag(300, 200);
    const double bottom = F().picPR.Top() + F().picPR.Height();
    EXPECT_GT(bottom, F().ScaleHeight() - F().picBSizer.Height() - 101 * tpp);
    EXPECT_LE(bottom, F().ScaleHeight() - F().picBSizer.Height());
    // A move of the window puts the page back at its top.
    QWidget* bar = F().picTopBar.widget();
    Move(bar, {100, 10});
    Press(bar, {100, 10});
    Move(bar, {140, 30}, Qt::LeftButton);
    Release(bar, {140, 30});
    EXPECT_EQ(F().picPR.Top(), top);
}

TEST_F(Window, NarrowingTheWindowKeepsThePageWholeAndThePrintLabelInSight) {
    const int tpp = platform::TwipsPerPixelX();
    const double pageWidth = F().picPR.Width(), startWidth = F().Width();
    QWidget* sizer = F().picRSizer.widget();
    auto drag = [&](int dx) {
        const QPoint at(3, 10);
        Move(sizer, at);
        Press(sizer, at);
        Move(sizer, at + QPoint(dx, 0), Qt::LeftButton);
        Release(sizer, at + QPoint(dx, 0));
    };
    drag(-250);
    EXPECT_EQ(F().Width(), startWidth - 250 * tpp);
    EXPECT_EQ(F().picPR.Width(), pageWidth);
    const double visible = F().ScaleWidth() - 16 * tpp;
    EXPECT_LE(F().labPrint.Left() + F().labPrint.Width(), visible);
    EXPECT_GT(F().labPrint.Left(), 0);
    drag(-2000);
    EXPECT_EQ(F().Width(), 312 * tpp);
    drag(3000);
    EXPECT_EQ(F().Width(), F().MaxWindowWidth);
    EXPECT_EQ(F().MaxWindowWidth, pageWidth + 16 * tpp);
}

class Printing : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        pdf = QString::fromStdString(folder) + QStringLiteral("report.pdf");
        platform::SetPrinterDialogHandler([this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
            return print;
        });
    }
    QString pdf;
    bool print = true;
};

TEST_F(Printing, ThePrintedPictureIsThePageWithItsPaperHeader) {
    Browse(1, Write("a-rather-long-recording-name-of-the-first-session.zri", FirstScores()));
    Browse(2, Write("two.zri", SecondScores(), "13.03.2026", "11:00"));
    F().tbLabel(2).SetText(QStringLiteral("Bert"));

    Click(F().labPrint.widget());
    // The print system's job names what it prints and both sessions.
    EXPECT_EQ(platform::ThePrinter().DocName().toStdString(), "Cortaviq Progress Report - a-rather-long-recording-name-of-the-first-session.zri, two.zri");
    EXPECT_FALSE(F().Visible());
    EXPECT_FALSE(Reports.ProgressReportShown);
    EXPECT_FALSE(shell::EvaluateTickShown(3));
    // The screen page comes back with the names in the column heads and the
    // header lines of both sessions.
    const QImage screen = F().picPR.Image();
    EXPECT_TRUE(Drawn(screen, 49, 5, 85, 7, qRgb(128, 128, 128)));
    EXPECT_TRUE(Drawn(screen, 49, 7.5, 85, 9.5, qRgb(128, 128, 128)));
    EXPECT_TRUE(Drawn(screen, 42, 16.4, 61, 18, qRgb(255, 255, 255)));

    // Printed again from that page: the picture in the file is the page with
    // its header band rebuilt for paper, pixel for pixel.
    QFile::remove(pdf);
    Click(F().labPrint.widget());
    EXPECT_EQ(fixtures::FirstPixelDifference(F().picPR.Image(), screen), QString());
    F().PreparePageForPaper();
    const QImage paper = F().picPR.Image();
    EXPECT_NE(paper, screen);
    // Only the band of the session rows changed.
    for (int y = 0; y < paper.height(); ++y)
        if (y < paper.height() * 4 / 100 || y > paper.height() * 10 / 100) {
            ASSERT_EQ(fixtures::FirstPixelDifference(paper.copy(0, y, paper.width(), 1), screen.copy(0, y, paper.width(), 1)), QString()) << y;
        }
    const std::vector<QImage> images = fixtures::ExtractPdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(fixtures::FirstPixelDifference(images[0], paper), QString());
}

// What reaches the paper: the picture in the print file holds, right-aligned
// at the session column's edge, the long name's end behind "…" and then the
// session's date and time, as the same line drawn alone on an empty page of
// the same scale shows it, pixel for pixel (the place found by its rows).
TEST_F(Printing, ALongSessionNameReachesThePaperWithItsEndBehindAnEllipsis) {
    const QString name = QStringLiteral("a-rather-long-recording-name-of-the-first-session.zri");
    Browse(1, Write(name.toStdString(), FirstScores(), "12.03.2026", "10:15"));
    Click(F().labPrint.widget());
    const std::vector<QImage> images = fixtures::ExtractPdfImages(pdf);
    ASSERT_EQ(images.size(), 1u);
    const QImage printed = images[0].convertToFormat(QImage::Format_RGB32);

    const platform::PictureBox& page = F().picPR;
    platform::PictureSurface alone(printed.width(), printed.height());
    alone.SetBackColor(0xFFFFFF);
    alone.SetAutoRedraw(true);
    alone.SetScaleLeft(page.ScaleLeft());
    alone.SetScaleTop(page.ScaleTop());
    alone.SetScaleWidth(page.ScaleWidth());
    alone.SetScaleHeight(page.ScaleHeight());
    alone.Cls();
    alone.SetFontName(QStringLiteral("Arial"));
    alone.SetFontSize(12);
    alone.SetForeColor(0x808080);
    const QString piece = reports::PaperSessionName(alone, name, 0.29 * F().ReportPageWidth);
    ASSERT_TRUE(piece.startsWith(QChar(0x2026)) && name.endsWith(piece.mid(1)) && piece.size() > 4)
        << piece.toStdString();
    const platform::Label& column = F().labSession(1);
    alone.SetCurrentX(column.Left() + column.Width() - alone.TextWidth(piece));
    alone.SetCurrentY(0);
    alone.Print(piece + QStringLiteral(", 12.03.2026, 10:15"));
    const QImage line = alone.Image().convertToFormat(QImage::Format_RGB32);

    // The line's ink, and whether the paper shows it `down` rows lower.
    std::vector<QPoint> ink;
    for (int y = 0; y < line.height() / 10; ++y)
        for (int x = 0; x < line.width(); ++x)
            if ((line.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ink.push_back({x, y});
    ASSERT_GT(ink.size(), 50u);
    const auto shownAt = [&](int down) {
        for (const QPoint& p : ink)
            if (p.y() + down >= printed.height() || printed.pixel(p.x(), p.y() + down) != line.pixel(p)) return false;
        return true;
    };
    bool shown = false;
    for (int down = 0; down < printed.height() / 10 && !shown; ++down) shown = shownAt(down);
    EXPECT_TRUE(shown) << "the paper's header does not show \"" << piece.toStdString() << "\" at the column's edge";
}

TEST_F(Printing, ACancelledDialogBringsTheWindowBackAndAFailureSays283) {
    print = false;
    Click(F().labPrint.widget());
    EXPECT_TRUE(F().Visible());
    EXPECT_TRUE(Reports.ProgressReportShown);
    EXPECT_TRUE(shell::EvaluateTickShown(3));
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(Messages().empty());

    print = true;
    pdf = QStringLiteral("/nonexistent-folder/x/report.pdf");
    Click(F().labPrint.widget());
    EXPECT_EQ(Messages(), std::vector<int>{283});
    EXPECT_FALSE(F().Visible());
    EXPECT_FALSE(Reports.ProgressReportShown);
}

TEST_F(Window, TheCloseButtonHidesTheWindowAndItsTick) {
    Click(F().picClose.widget());
    EXPECT_FALSE(F().Visible());
    EXPECT_FALSE(Reports.ProgressReportShown);
    EXPECT_FALSE(shell::EvaluateTickShown(3));
}

// What the page shows after the ways a slot is emptied, left empty or
// redrawn: a language change (through the settings window's language page),
// a name box's double-click, a cancelled pick, and the settings window's
// signed-values toggle whatever recording is loaded. A slot's header line
// (its date and time) stands on screen and on paper only while the slot
// holds a session; the white texts of the column heads stand inside the
// heads' bands, accents included.
class PageAfter : public Window {
protected:
    void SetUp() override {
        Window::SetUp();
        // Every window's captions, so that the settings window's labels have
        // their sizes.
        commands::ApplyLanguage();
    }
    void TearDown() override {
        frmLanguageSlot().Unload();
        frmSettingsSlot().Unload();
        fixtures::FlushDeletes();
        Session.LanguageIndex = 0;
        Window::TearDown();
    }
    static FrmSettings& Settings() {
        FrmSettings& s = frmSettings();
        s.Show();
        return s;
    }
    static void ChooseLanguage(int language) {
        FrmSettings& s = Settings();
        Move(s.labM(1).widget(), {3, 3});
        Click(s.labSetting(1).widget());
        ASSERT_EQ(s.FrontPage, 8);
        const QPoint mid = s.labLang(language).widget()->rect().center();
        Press(s.labLang(language).widget(), mid);
        Release(s.labLang(language).widget(), mid);
    }
    static void ToggleSignedValues() {
        FrmSettings& s = Settings();
        Move(s.labM(7).widget(), {3, 3});
        ASSERT_EQ(s.FrontPage, 7);
        Click(s.labToggle(7).widget());
    }
    void DoubleClickName(int slot) {
        QWidget* editor = F().tbLabel(slot).editor();
        const QPoint mid = editor->rect().center();
        Click(editor, mid);
        formstest::Mouse(QEvent::MouseButtonDblClick, editor, mid, Qt::LeftButton, Qt::LeftButton);
        Release(editor, mid);
    }
    void TypeName(int slot, const QString& name) {
        QWidget* editor = F().tbLabel(slot).editor();
        Click(editor);
        QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QCoreApplication::sendEvent(editor, &all);
        formstest::Type(editor, name);
    }
    // Grey text in the date part of a slot's header row (right of the label,
    // left of the name box).
    static bool DateLine(const QImage& page, int slot) {
        return slot == 1 ? Drawn(page, 49, 5, 77, 7, qRgb(128, 128, 128)) : Drawn(page, 49, 7.5, 77, 9.5, qRgb(128, 128, 128));
    }
    static bool SlotZero(int slot) {
        for (int ch = 1; ch <= 2; ++ch)
            for (int r = 1; r <= 7; ++r)
                if (Evaluation.SignedScores(slot, ch, r) != 0 || Evaluation.AbsScores(slot, ch, r) != 0) return false;
        return true;
    }
    // The column heads on a black page: every white pixel of the first
    // section must lie in its heads' band; returns how many there are in
    // the band of slot 1's head.
    int WhiteInHeadBands() {
        QImage black(reports::kPageWidthPx, reports::kPageHeightPx, QImage::Format_RGB32);
        black.fill(Qt::black);
        F().picPR.SetPicture(black);
        F().RedrawProgressReport();
        for (int s = 1; s <= 2; ++s) F().tbLabel_Change(s);
        const QImage page = F().picPR.Image();
        int inSlotOne = 0;
        for (double top : {16.1, 50.4, 71.0}) {
            const int first = static_cast<int>(std::nearbyint(top * page.height() / 100));
            const int last = static_cast<int>(std::nearbyint((top + 2.2) * page.height() / 100)) - 1;
            for (int y = first - 8; y <= last + 8; ++y)
                for (int x = page.width() * 19 / 100; x < page.width(); ++x) {
                    if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) continue;
                    EXPECT_TRUE(y >= first && y <= last) << "white at " << x << "," << y << " outside the band " << first << ".." << last;
                    if (top == 16.1 && x < page.width() * 40 / 100) ++inSlotOne;
                }
        }
        return inSlotOne;
    }
};

TEST_F(PageAfter, EmptiedSlotsShowNothingOfTheirSessionOnScreenOrPaper) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        bool holds1, holds2;  // the slot's label names a recording
        bool zero1, zero2;    // the slot's scores are zero
        bool line1, line2;    // its date line on screen and on paper
    };
    const Case cases[] = {
        {"a language change empties both slots whole",
         [this] {
             Browse(1, Write("one.zri", FirstScores(), "01.02.2026", "09:00"));
             Browse(2, Write("two.zri", SecondScores()));
             TypeName(1, QStringLiteral("Anna"));
             ChooseLanguage(2);
             EXPECT_EQ(F().tbLabel(1).Text(), FrmProgressReport::EmptyNameMark());
             EXPECT_EQ(F().labSession(1).Caption(), FrmProgressReport::EmptySessionMark());
             EXPECT_TRUE(SlotZero(1) && SlotZero(2));
             // The next pick compares with nothing hidden: slot 1 stays zero.
             Browse(2, Write("two.zri", SecondScores()));
         },
         false, true, true, false, false, true},
        {"a double-click empties the slot picked first",
         [this] {
             Browse(1, Write("one.zri", FirstScores(), "01.02.2026", "09:00"));
             Browse(2, Write("two.zri", SecondScores()));
             DoubleClickName(1);
         },
         false, true, true, false, false, true},
        {"a double-click empties the slot picked last",
         [this] {
             Browse(1, Write("one.zri", FirstScores(), "01.02.2026", "09:00"));
             Browse(2, Write("two.zri", SecondScores()));
             DoubleClickName(2);
         },
         true, false, false, true, true, false},
        {"a cancelled pick leaves the slot empty through a redraw",
         [this] {
             Browse(1, Write("one.zri", FirstScores(), "01.02.2026", "09:00"));
             dialogs->Cancel();
             Click(F().labSession(2).widget());
             ASSERT_EQ(Evaluation.ActiveSessionSlot, 2);
             Session.SessionSeconds = 20;  // long enough for the quick scan's rule
             ToggleSignedValues();
         },
         true, false, false, true, true, false},
        {"the signed values redraw the page with no recording loaded",
         [this] {
             Browse(1, Write("one.zri", FirstScores(), "01.02.2026", "09:00"));
             Browse(2, Write("two.zri", SecondScores()));
             ASSERT_EQ(Session.SessionSeconds, 0);
             const QImage before = F().picPR.Image();
             ToggleSignedValues();
             ASSERT_TRUE(Evaluation.ShowSignedValues);
             const QImage after = F().picPR.Image();
             EXPECT_NE(after, before);
             // Exactly the page a redraw with the new kind of values gives.
             F().DrawProgressReport();
             EXPECT_EQ(fixtures::FirstPixelDifference(F().picPR.Image(), after), QString());
         },
         true, true, false, false, true, true},
        {"the heads' white texts keep their accents inside the band",
         [this] {
             ChooseLanguage(2);
             ASSERT_EQ(session::CaptionText(245), QString::fromUtf8("\xC3\x84nderung"));
             TypeName(1, QStringLiteral("Armel"));
             TypeName(2, QString::fromUtf8("\xC3\x84rger"));
             const int plain = WhiteInHeadBands();
             TypeName(1, QString::fromUtf8("\xC3\x84rmel"));
             // The umlaut's dots are there, inside the band.
             EXPECT_GT(WhiteInHeadBands(), plain);
         },
         false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        c.steps();
        EXPECT_EQ(F().SlotHoldsSession(1), c.holds1);
        EXPECT_EQ(F().SlotHoldsSession(2), c.holds2);
        EXPECT_EQ(SlotZero(1), c.zero1);
        EXPECT_EQ(SlotZero(2), c.zero2);
        const QImage screen = F().picPR.Image();
        EXPECT_EQ(DateLine(screen, 1), c.line1);
        EXPECT_EQ(DateLine(screen, 2), c.line2);
        F().PreparePageForPaper();
        const QImage paper = F().picPR.Image();
        EXPECT_EQ(DateLine(paper, 1), c.line1);
        EXPECT_EQ(DateLine(paper, 2), c.line2);
    }
}

}  // namespace
}  // namespace progresstest
