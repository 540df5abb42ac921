// Controls: plain-text captions, self-sizing labels, scroll-bar and text-box
// change handlers, the typing limit, list boxes, fonts and picture boxes.
#include <gtest/gtest.h>

#include "fixtures/wait.h"
#include "forms_env.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/picturebox.h"
#include "platform/numbers.h"

#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <functional>
#include <memory>

using namespace platform;
using namespace formstest;

namespace {

class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The application must exist before any widget is built.
        EnsureApp();
        form = std::make_unique<Form>();
        // 9000 × 6000 twips is 600 × 400 pixels at 15 twips per pixel.
        form->Move(0, 0, 9000, 6000);
    }
    std::unique_ptr<Form> form;
};

TEST_F(ControlsTest, FontsResolveToLiberationSansAndTwipsComeFromTheScreen) {
    // 1440 twips per inch divided by 96 dots per inch gives 15.
    EXPECT_EQ(TwipsPerPixelX(), 15);  // the offscreen screen has 96 dpi
    EXPECT_EQ(TwipsPerPixelY(), 15);
    // Both legacy names must map to the installed substitute font.
    for (const char* name : {"Arial", "MS Sans Serif"})
        EXPECT_EQ(QFontInfo(MakeFont(name, 12, true)).family(), "Liberation Sans") << name;
}

TEST_F(ControlsTest, ALabelCaptionIsNeverReadAsMarkup) {
    Label lab(form.get());
    lab.SetFont(MakeFont("Arial", 12, true));
    lab.SetAutoSize(true);
    lab.SetCaption("<b>x</b>");
    const QFontMetrics fm(lab.font());
    // Auto-size fits the literal text; read as markup, the label would be only as wide as a bold
    // "x".
    EXPECT_EQ(lab.width(), fm.horizontalAdvance("<b>x</b>"));
    EXPECT_GT(lab.width(), 3 * fm.horizontalAdvance("x"));

    lab.SetForeColor(0x000000);
    lab.SetBackColor(0xFFFFFF);
    const QImage shot = lab.grab().toImage();
    // Ink in the right half, where only the literal "</b>" can be.
    bool inkRight = false;
    // Dark pixels (gray below 100) in the right half can only come from the literal closing tag.
    for (int x = shot.width() / 2; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (qGray(shot.pixel(x, y)) < 100) inkRight = true;
    EXPECT_TRUE(inkRight);
}

TEST_F(ControlsTest, SelfSizingLabelsGrowAcrossThenDownwardsWhenWrapped) {
    Label lab(form.get());
    lab.SetFont(MakeFont("Arial", 12, true));
    lab.SetAutoSize(true);
    const QString text = "a message long enough to need more than four hundred pixels on one line of text";
    lab.SetCaption(text);
    const QFontMetrics fm(lab.font());
    const int oneLine = lab.height();
    EXPECT_GT(lab.width(), 400);
    // Unwrapped, the label grows sideways and keeps one line's height.
    EXPECT_EQ(oneLine, fm.height());

    lab.SetWordWrap(true);
    // With wrapping on, the set width of 400 pixels holds and the height grows to fit the lines.
    lab.SetWidth(400 * TwipsPerPixelX());
    EXPECT_EQ(lab.width(), 400);
    EXPECT_GE(lab.height(), 2 * oneLine);

    // Widening a short, unwrapped caption sticks.
    Label small(form.get());
    small.SetAutoSize(true);
    small.SetCaption("Yes");
    small.SetWidth(150 * TwipsPerPixelX());
    EXPECT_EQ(small.width(), 150);
    // A new caption sizes the label again, so an empty caption shrinks it to zero width.
    small.SetCaption("");
    EXPECT_EQ(small.width(), 0);
}

TEST_F(ControlsTest, AScrollBarsChangeRunsOnAProgrammaticChange) {
    HScrollBar hs(form.get());
    int changes = 0;
    hs.Change = [&] { ++changes; };
    hs.SetMin(10);
    hs.SetMax(6400);
    // Setting the range may already have fired Change, so counting starts here.
    changes = 0;
    hs.SetValue(1618);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(hs.Value(), 1618);
    hs.SetValue(1618);
    EXPECT_EQ(changes, 1);  // no change, no handler
    try {
        // 6401 is one above the maximum; the setter throws and leaves the value unchanged.
        hs.SetValue(6401);
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_EQ(e.number(), ErrInvalidValue);
    }
    EXPECT_EQ(hs.Value(), 1618);
}

TEST_F(ControlsTest, ATypingLimitLeavesALongerProgramTextWhole) {
    TextBox tb(form.get());
    int changes = 0;
    tb.Change = [&] { ++changes; };
    tb.SetMaxLength(3);
    // The limit applies only to typing, so a longer text set by the program stays whole and fires
    // one Change.
    tb.SetText("12345");
    EXPECT_EQ(tb.Text(), "12345");
    EXPECT_EQ(changes, 1);

    auto* edit = qobject_cast<QLineEdit*>(tb.editor());
    ASSERT_NE(edit, nullptr);
    edit->setCursorPosition(5);
    // Typing at the end of a text already past the limit is refused and fires nothing.
    Type(edit, "6");
    EXPECT_EQ(tb.Text(), "12345");
    EXPECT_EQ(changes, 1);

    tb.SetText("");
    Type(edit, "abcd");
    EXPECT_EQ(tb.Text(), "abc");
    // The empty SetText adds one Change and each accepted keystroke one more: 1 + 1 + 3 = 5, with
    // "d" refused.
    EXPECT_EQ(changes, 1 + 1 + 3);

    // Replacing a selection is allowed within the limit.
    edit->selectAll();
    Type(edit, "z");
    EXPECT_EQ(tb.Text(), "z");
}

TEST_F(ControlsTest, AChangeHandlerMayRewriteTheTypedText) {
    // A typed double quote becomes an apostrophe, the caret at the end.
    TextBox tb(form.get());
    // The handler calls SetText from inside Change; the nested call finds no quote left, which
    // ends the recursion.
    tb.Change = [&] {
        QString t = tb.Text();
        if (t.contains('"')) {
            tb.SetText(t.replace('"', '\''));
            tb.SetSelStart(static_cast<int>(tb.Text().size()));
        }
    };
    auto* edit = qobject_cast<QLineEdit*>(tb.editor());
    ASSERT_NE(edit, nullptr);
    Type(edit, "a\"b");
    EXPECT_EQ(tb.Text(), "a'b");
    // 3 is the length of "a'b", so the caret stays at the end after the rewrite.
    EXPECT_EQ(tb.SelStart(), 3);
}

TEST_F(ControlsTest, MultiLineTextKeepsCrLfAtTheProgramsSide) {
    TextBox tb(form.get());
    tb.SetMultiLine(true);
    std::vector<QString> seen;
    tb.Change = [&] { seen.push_back(tb.Text()); };
    tb.SetText("first\r\nsecond");
    auto* edit = qobject_cast<QPlainTextEdit*>(tb.editor());
    ASSERT_NE(edit, nullptr);
    // The editor holds bare line feeds, and Text() turns them back into CR LF.
    EXPECT_EQ(edit->toPlainText(), "first\nsecond");
    EXPECT_EQ(tb.Text(), "first\r\nsecond");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "first\r\nsecond");

    // A change handler that puts the text back (a locked document) works.
    tb.Change = [&] {
        // The nested Change sees "kept" and stops, so the recursion is one level deep.
        if (tb.Text() != "kept") tb.SetText("kept");
    };
    tb.SetText("typed");
    EXPECT_EQ(tb.Text(), "kept");
    tb.SetSelStart(static_cast<int>(tb.Text().size()));
    // 4 is the length of "kept".
    EXPECT_EQ(tb.SelStart(), 4);
}

TEST_F(ControlsTest, ListBoxesAndFileListBoxes) {
    ListBox list(form.get());
    int clicks = 0;
    list.Click = [&] { ++clicks; };
    list.AddItem("b");
    // Inserting at index 0 puts "a" before "b".
    list.AddItem("a", 0);
    EXPECT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.List(0), "a");
    EXPECT_EQ(list.ListIndex(), -1);
    list.SetListIndex(1);
    // A programmatic selection counts as a click.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.Text(), "b");
    // With two rows, index 2 is out of range and throws; reading row 7 returns an empty string
    // instead.
    EXPECT_THROW(list.SetListIndex(2), Error);
    EXPECT_EQ(list.List(7), "");
    // Inserting, removing and clearing rows must fire no Click; after Clear nothing is selected.
    list.AddItem("0", 0);  // moves the selected row, no Click
    list.RemoveItem(0);
    list.Clear();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.ListIndex(), -1);

    QTemporaryDir dir;
    for (const char* name : {"b.zrc", "prevConfig.zrc", "a.zrc", "notes.txt"}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FileListBox files(form.get());
    files.SetPattern("*.zrc");
    files.SetPath(dir.path().toStdString());
    // Only the three .zrc files match, sorted by name, so "prevConfig.zrc" comes after "b.zrc".
    ASSERT_EQ(files.ListCount(), 3);
    EXPECT_EQ(files.List(0), "a.zrc");
    EXPECT_EQ(files.List(2), "prevConfig.zrc");
    EXPECT_EQ(files.FileName(), "");
    files.SetListIndex(1);
    EXPECT_EQ(files.FileName(), "b.zrc");
    // The list is not live; only Refresh picks up the new file, giving 4.
    QFile(dir.filePath("c.zrc")).open(QIODevice::WriteOnly);
    files.Refresh();
    EXPECT_EQ(files.ListCount(), 4);

    // Whatever stands where the folder should be, the list is empty and
    // nothing is thrown at the caller.
    QFile(dir.filePath("plain")).open(QIODevice::WriteOnly);
    // Cases: "missing" never exists, "plain" is a regular file, "fifo" a named pipe, and
    // "dangling" a link to nothing.
    ASSERT_EQ(::mkfifo(dir.filePath("fifo").toLocal8Bit().constData(), 0600), 0);
    QFile::link(dir.filePath("nowhere"), dir.filePath("dangling"));
    for (const char* name : {"missing", "plain", "fifo", "dangling"}) {
        // The list is restored to the real folder first, so that a count of 0 afterwards shows the
        // bad path emptied it.
        files.SetPath(dir.path().toStdString());
        ASSERT_EQ(files.ListCount(), 4) << name;
        EXPECT_NO_THROW(files.SetPath(dir.filePath(name).toStdString())) << name;
        EXPECT_EQ(files.ListCount(), 0) << name;
    }
}

TEST_F(ControlsTest, OptionButtonsAndCheckBoxesReportProgrammaticChanges) {
    OptionButton op0(form.get()), op1(form.get());
    int clicks0 = 0, clicks1 = 0;
    op0.Click = [&] { ++clicks0; };
    op1.Click = [&] { ++clicks1; };
    op0.SetValue(true);
    // Options on one form are exclusive, so setting op1 clears op0, and the clearing fires no
    // Click for op0.
    op1.SetValue(true);
    EXPECT_FALSE(op0.Value());
    EXPECT_EQ(clicks0, 1);
    EXPECT_EQ(clicks1, 1);

    CheckBox ck(form.get());
    int clicks = 0;
    ck.Click = [&] { ++clicks; };
    ck.SetValue(1);
    ck.SetValue(0);
    EXPECT_EQ(clicks, 2);
    // A check box value outside 0..2 throws.
    EXPECT_THROW(ck.SetValue(3), Error);
    ck.SetCaption("a & b");
    // Qt reads a single "&" as a shortcut marker, so it is doubled to show literally.
    EXPECT_EQ(ck.text(), "a && b");
}

TEST_F(ControlsTest, APictureBoxShowsLiveDrawingUntilItsRefresh) {
    PictureBox pic(form.get());
    pic.resize(40, 20);
    pic.SetScaleMode(ScalePixels);
    pic.SetBackColor(0xFFFFFF);
    pic.SetAutoRedraw(true);
    // Colours are 0xBBGGRR, so 0x0000FF is red, as the comment says.
    pic.Line(0, 0, 39, 0, 0x0000FF);  // persistent red line
    pic.SetAutoRedraw(false);
    pic.Line(0, 10, 39, 10, 0xFF0000);  // live blue line

    QImage shown = pic.grab().toImage();
    // Alpha is masked off before converting back to the program's colour order.
    EXPECT_EQ(FromQRgb(shown.pixel(5, 0) & 0xFFFFFF), 0x0000FFu);
    EXPECT_EQ(FromQRgb(shown.pixel(5, 10) & 0xFFFFFF), 0xFF0000u);
    // Refresh repaints from the persistent surface, dropping the live blue line and showing the
    // back colour there.
    pic.Refresh();
    shown = pic.grab().toImage();
    EXPECT_EQ(FromQRgb(shown.pixel(5, 0) & 0xFFFFFF), 0x0000FFu);
    EXPECT_EQ(FromQRgb(shown.pixel(5, 10) & 0xFFFFFF), 0xFFFFFFu);

    // The widget grows, the surface with it, keeping what it holds.
    pic.resize(60, 30);
    EXPECT_EQ(pic.widthPx(), 60);
    // Point reads the persistent surface, which kept the red line after growing.
    EXPECT_EQ(pic.Point(5, 0), 0x0000FF);
}

TEST_F(ControlsTest, ControlsInsideAPictureBoxArePlacedInItsScale) {
    PictureBox pic(form.get());
    pic.resize(400, 100);
    // The picture's 200 × 50 units map onto 400 × 100 pixels, two pixels per unit.
    pic.Scale(0, 0, 200, 50);
    Label lab(&pic);
    lab.Move(50, 10, 20, 5);
    // (50, 10, 20, 5) in units times 2 gives (100, 20, 40, 10) in pixels, while Left and Width
    // still report in units.
    EXPECT_EQ(lab.geometry(), QRect(100, 20, 40, 10));
    EXPECT_DOUBLE_EQ(lab.Left(), 50);
    EXPECT_DOUBLE_EQ(lab.Width(), 20);

    Line ln(form.get());
    // Form coordinates are twips: 150 and 1500 are 10 and 100 pixels, so the line's box spans both
    // points.
    ln.SetPoints(150, 150, 1500, 150);
    EXPECT_TRUE(ln.geometry().contains(QPoint(10, 10)));
    EXPECT_TRUE(ln.geometry().contains(QPoint(100, 10)));
}

class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // Returning false lets the paint through, so the label still draws while being counted.
        return false;
    }
};

// The replay sets its labels every second, mostly to what they already show.
TEST_F(ControlsTest, ALabelSetToWhatItShowsIsNotRepaintedAndAChangeIs) {
    Label same(form.get()), other(form.get());
    same.Move(0, 0, 1500, 300);
    other.Move(0, 600, 1500, 300);
    for (Label* l : {&same, &other}) {
        l->SetCaption("00:05");
        l->SetForeColor(0x0000FF);
        l->SetFontBold(true);
    }
    PaintCounter sameCount, otherCount;
    same.installEventFilter(&sameCount);
    other.installEventFilter(&otherCount);
    using fixtures::WaitFor;
    auto waitForPaint = [&] { ASSERT_TRUE(WaitFor([&] { return otherCount.paints > 0; })); };
    form->Show();
    // Both labels must have painted once before the counters are reset.
    ASSERT_TRUE(WaitFor([&] { return sameCount.paints > 0 && otherCount.paints > 0; }));
    // The window repaints whatever is due in one go: once the other label
    // was painted, a pending repaint of the first would have been too.
    sameCount.paints = otherCount.paints = 0;
    same.SetCaption("00:05");
    same.SetForeColor(0x0000FF);
    same.SetFontBold(true);
    other.SetCaption("00:06");
    waitForPaint();
    // Setting the same caption, colour and boldness must schedule no repaint.
    EXPECT_EQ(sameCount.paints, 0);

    // Each step changes one property of the first label, and that change alone must cause a
    // repaint.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        sameCount.paints = otherCount.paints = 0;
        if (step == 0) same.SetCaption("00:07");
        if (step == 1) same.SetForeColor(0x00FF00);
        if (step == 2) same.SetFontBold(false);
        other.SetCaption(QString::number(step));
        waitForPaint();
        EXPECT_GT(sameCount.paints, 0);
    }
    EXPECT_EQ(same.Caption(), "00:07");
    EXPECT_EQ(same.ForeColor(), 0x00FF00u);
    EXPECT_FALSE(same.FontBold());
}

// An opaque label shows what a transparent one shows over its back colour,
// also after each change of what it shows.
TEST_F(ControlsTest, AnOpaqueLabelShowsThePixelsOfItsTextDrawnInPlace) {
    PictureBox under(form.get());
    under.Move(0, 0, 6000, 3000);
    under.SetBackColor(0xE0F0FF);
    Label opaque(&under), clear(&under);
    for (Label* l : {&opaque, &clear}) {
        l->SetFont(MakeFont("Arial", 10, false));
        l->SetBackColor(0xE0F0FF);
    }
    // Back style 0 makes this label transparent; it shows the picture box's identical back colour
    // beneath it.
    clear.SetBackStyle(0);
    // 150, 2400 and 600 twips are 10, 160 and 40 pixels, so both labels are the same size.
    opaque.Move(150, 150, 2400, 600);
    clear.Move(150, 1500, 2400, 600);
    form->Show();
    struct Step {
        const char* caption;
        std::uint32_t fore;
        bool bold;
        int alignment;
    };
    const Step steps[] = {
        {"LEFT HEMISPHERE", 0x000000, false, AlignLeft},
        {"RIGHT HEMISPHERE", 0x000000, false, AlignLeft},
        {"RIGHT HEMISPHERE", 0x2040C0, false, AlignLeft},
        {"RIGHT HEMISPHERE", 0x2040C0, true, AlignCenter},
        {"two words wrapped inside the label", 0x2040C0, true, AlignRight},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.caption);
        for (Label* l : {&opaque, &clear}) {
            l->SetCaption(st.caption);
            l->SetForeColor(st.fore);
            l->SetFontBold(st.bold);
            l->SetAlignment(st.alignment);
        }
        // Converting to one format makes the pixels of the two regions comparable value for value.
        const QImage shown = under.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage a = shown.copy(opaque.geometry()), b = shown.copy(clear.geometry());
        ASSERT_EQ(a.size(), b.size());
        int ink = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                ASSERT_EQ(a.pixel(x, y), b.pixel(x, y)) << x << "," << y;
                if (qGray(a.pixel(x, y)) < 128) ++ink;
            }
        // More than 10 dark pixels ensures the text was drawn at all, so two blank regions cannot
        // pass.
        EXPECT_GT(ink, 10);
    }
}

}  // namespace
