// The session report window: typing and pasting, the lock, copy and paste
// through the program's own clipboard, clear, close and moving by the ghost.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "fixtures/wait.h"
#include "load_save_env.h"
#include "platform/numbers.h"
#include "platform/valuefile.h"

namespace {

using loadsave_test::SessionUiTest;
using loadsave_test::TypeInto;

class ReportWindowTest : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        Evaluation.EvaluationMode = 1;
        Session.SessionUnsaved = false;
    }
    FrmReport& f = frmReport();

    QLineEdit* Line(int i) { return qobject_cast<QLineEdit*>(f.tbSD(i).editor()); }

    // A document as a load leaves it: shown with its lock from the file.
    void ShowFromFile(bool locked) {
        for (int i = 0; i <= 11; ++i) Document.SessionDocument[static_cast<std::size_t>(i)] = "doc " + std::to_string(i);
        Document.SessionDocument[19] = "1";
        Document.SessionDocument[20] = locked ? "1" : "0";
        Document.DocumentLockFromFile = true;
        reports::ShowSessionDocument();
        Session.SessionUnsaved = false;
    }
};

TEST_F(ReportWindowTest, TypedQuoteBecomesAnApostropheWithTheCaretAtTheEnd) {
    QLineEdit* name = Line(5);
    ASSERT_NE(name, nullptr);
    f.tbSD(5).SetText(QStringLiteral("abc"));
    name->setCursorPosition(1);
    TypeInto(name, QStringLiteral("\""));
    EXPECT_EQ(f.tbSD(5).Text(), QStringLiteral("a'bc"));
    EXPECT_EQ(f.tbSD(5).SelStart(), 4);
    EXPECT_TRUE(Session.SessionUnsaved);

    // In a box of several lines as well.
    auto* remarks = qobject_cast<QPlainTextEdit*>(f.tbSD(8).editor());
    ASSERT_NE(remarks, nullptr);
    f.tbSD(8).SetText(QStringLiteral("one\r\ntwo"));
    TypeInto(remarks, QStringLiteral("\"x"));
    EXPECT_EQ(f.tbSD(8).Text(), QStringLiteral("'one\r\ntwox"));
}

TEST_F(ReportWindowTest, PastedQuotesAllBecomeApostrophes) {
    QApplication::clipboard()->setText(QStringLiteral("\"a\" and \"b\""));
    Line(1)->paste();
    EXPECT_EQ(f.tbSD(1).Text(), QStringLiteral("'a' and 'b'"));
    // The age box pastes through its own length limit.
    Line(6)->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("\"9"));
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(Line(6), &paste);
    EXPECT_EQ(f.tbSD(6).Text(), QStringLiteral("'9"));
}

TEST_F(ReportWindowTest, AgeTakesThreeTypedCharactersAndDateAndTimeAreNotEditable) {
    TypeInto(Line(6), QStringLiteral("1234"));
    EXPECT_EQ(f.tbSD(6).Text(), QStringLiteral("123"));
    EXPECT_FALSE(f.tbSD(3).Enabled());
    EXPECT_FALSE(f.tbSD(4).Enabled());
}

TEST_F(ReportWindowTest, LockedDocumentRefusesEditsButCopies) {
    ShowFromFile(true);
    ASSERT_TRUE(Document.DocumentLocked);
    TypeInto(Line(2), QStringLiteral("zz"));
    EXPECT_EQ(f.tbSD(2).Text(), QStringLiteral("doc 2"));
    EXPECT_FALSE(Session.SessionUnsaved);

    f.labMF_Click(1);
    EXPECT_TRUE(f.imMF(0).Visible());
    EXPECT_FALSE(Session.SessionUnsaved);

    f.labClrDoc_Click();
    EXPECT_EQ(Messages(), std::vector<int>{});
    EXPECT_EQ(f.tbSD(0).Text(), QStringLiteral("doc 0"));

    f.labCopyDoc_Click();
    EXPECT_TRUE(Document.DocumentClipboardFull);
    EXPECT_EQ(Document.DocumentClipboard[3], "doc 3");
    EXPECT_FALSE(f.ActionActive(f.labPasteDoc));

    Document.DocumentClipboard[0] = "other";
    f.labPasteDoc_Click();
    EXPECT_EQ(f.tbSD(0).Text(), QStringLiteral("doc 0"));
}

TEST_F(ReportWindowTest, CopyAfterClearAndPasteBeforeCopyDoNothing) {
    reports::ClearSessionDocument();
    f.labCopyDoc_Click();
    EXPECT_FALSE(Document.DocumentClipboardFull);
    f.tbSD(0).SetText(QStringLiteral("typed"));
    f.labPasteDoc_Click();
    EXPECT_EQ(f.tbSD(0).Text(), QStringLiteral("typed"));
    EXPECT_FALSE(Document.DocumentJustPasted);
}

// Copy, paste and unlock: paste stays greyed after an unlock that follows a
// paste, until the next edit.
TEST_F(ReportWindowTest, CopyPasteAndTheUnlockAfterAPaste) {
    ShowFromFile(false);
    f.labCopyDoc_Click();
    EXPECT_TRUE(f.ActionActive(f.labPasteDoc));
    for (int i = 0; i <= 11; ++i) f.tbSD(i).SetText(QStringLiteral("new"));

    f.labPasteDoc_Click();
    EXPECT_EQ(f.tbSD(4).Text(), QStringLiteral("doc 4"));
    EXPECT_EQ(Document.SessionDocument[4], "doc 4");
    EXPECT_TRUE(Document.DocumentJustPasted);
    EXPECT_FALSE(f.ActionActive(f.labPasteDoc));
    EXPECT_FALSE(f.ActionActive(f.labCopyDoc));

    f.labLockDoc_Click();  // lock
    ASSERT_TRUE(Document.DocumentLocked);
    EXPECT_EQ(Document.SessionDocument[20], "1");
    f.labLockDoc_Click();  // unlock: the document came from a file, so 281 asks first
    EXPECT_FALSE(Document.DocumentLocked);
    EXPECT_EQ(Messages(), std::vector<int>{281});
    EXPECT_FALSE(f.ActionActive(f.labPasteDoc));
    EXPECT_TRUE(f.ActionActive(f.labClrDoc));

    TypeInto(Line(0), QStringLiteral("!"));
    EXPECT_TRUE(f.ActionActive(f.labPasteDoc));
    EXPECT_FALSE(Document.DocumentJustPasted);
}

TEST_F(ReportWindowTest, LockQuestionsAndRefusals) {
    // Outside the loaded recording's own evaluation the lock is refused.
    Evaluation.EvaluationMode = 3;
    f.labLockDoc_Click();
    EXPECT_EQ(Messages(), std::vector<int>{291});
    EXPECT_FALSE(Document.DocumentLocked);

    // A lock from a file asks before it opens; Cancel keeps it.
    SetUp();
    ShowFromFile(true);
    answers = {session::MsgCancel};
    f.labLockDoc_Click();
    EXPECT_EQ(Messages(), std::vector<int>{281});
    EXPECT_TRUE(Document.DocumentLocked);
    EXPECT_TRUE(f.imLockDoc.Visible());
    f.labLockDoc_Click();  // answered OK
    EXPECT_FALSE(Document.DocumentLocked);
    EXPECT_FALSE(Document.DocumentLockFromFile);
    EXPECT_FALSE(f.imLockDoc.Visible());

    // Clear asks 280; Cancel keeps the texts, OK empties them.
    answers = {session::MsgCancel};
    f.labClrDoc_Click();
    EXPECT_EQ(f.tbSD(0).Text(), QStringLiteral("doc 0"));
    f.labClrDoc_Click();
    EXPECT_EQ(Messages(), (std::vector<int>{281, 281, 280, 280}));
    EXPECT_EQ(f.tbSD(0).Text(), QString());
    EXPECT_TRUE(Document.DocumentCleared);
}

// Text edits mark only the loaded recording unsaved; the sex choice marks the
// session unsaved in every mode.
TEST_F(ReportWindowTest, EditsMarkUnsavedOnlyForTheLoadedRecording) {
    for (int mode : {2, 3}) {
        SetUp();
        Evaluation.EvaluationMode = static_cast<std::int16_t>(mode);
        TypeInto(Line(1), QStringLiteral("x"));
        EXPECT_FALSE(Session.SessionUnsaved) << mode;
        f.labMF_Click(1);
        EXPECT_TRUE(Session.SessionUnsaved) << mode;
    }
}

TEST_F(ReportWindowTest, CloseStoresHidesAndClearsItsTick) {
    f.Show();
    Reports.SessionReportShown = true;
    f.tbSD(11).SetText(QStringLiteral("subject"));
    f.LabClose_Click();
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(shell::EvaluateTickShown(0));
    EXPECT_EQ(Document.SessionDocument[11], "subject");
}

// A press in the top strip shows the ghost; the release puts the window
// where the ghost went, keeping the window's own size. Elsewhere a press
// moves nothing.
TEST_F(ReportWindowTest, MovedByItsGhostWindow) {
    f.Move(1500, 1200);
    f.Show();
    const double w = f.Width(), h = f.Height();
    const int tpx = platform::TwipsPerPixelX(), tpy = platform::TwipsPerPixelY();
    using loadsave_test::MouseAt;

    MouseAt(QEvent::MouseMove, &f, QPoint(100, 10), Qt::NoButton, Qt::NoButton);
    MouseAt(QEvent::MouseButtonPress, &f, QPoint(100, 10), Qt::LeftButton, Qt::LeftButton);
    ASSERT_TRUE(frmSRFrame().Visible());
    EXPECT_EQ(frmSRFrame().Left(), 1500);
    EXPECT_EQ(frmSRFrame().Alpha(), 50);
    MouseAt(QEvent::MouseMove, &f, QPoint(160, 50), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.Left(), 1500);  // only the ghost moves meanwhile
    EXPECT_EQ(frmSRFrame().Left(), 1500 + 60 * tpx);
    MouseAt(QEvent::MouseButtonRelease, &f, QPoint(160, 50), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(frmSRFrame().Visible());
    EXPECT_EQ(f.Left(), 1500 + 60 * tpx);
    EXPECT_EQ(f.Top(), 1200 + 40 * tpy);
    EXPECT_EQ(f.Width(), w);
    EXPECT_EQ(f.Height(), h);

    // Press and release in the strip without moving: the window stays.
    const double left = f.Left(), top = f.Top();
    fixtures::PressAndRelease(&f, QPoint(300, 12));
    EXPECT_EQ(f.Left(), left);
    EXPECT_EQ(f.Top(), top);

    // A drag that starts on the body does nothing.
    MouseAt(QEvent::MouseButtonPress, &f, QPoint(5, 200), Qt::LeftButton, Qt::LeftButton);
    EXPECT_FALSE(frmSRFrame().Visible());
    MouseAt(QEvent::MouseMove, &f, QPoint(80, 260), Qt::NoButton, Qt::LeftButton);
    MouseAt(QEvent::MouseButtonRelease, &f, QPoint(80, 260), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(f.Left(), left);
    EXPECT_EQ(f.Top(), top);
    f.Hide();
}

}  // namespace

namespace {

// Ctrl+V as the keyboard sends it.
void PasteInto(QWidget* editor) {
    editor->setFocus();
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QCoreApplication::sendEvent(editor, &paste);
}

}  // namespace

// No box takes a text the file's reader would refuse: pasting stops at the
// limit of one value, and a full box takes no more typing.
TEST_F(ReportWindowTest, BoxesTakeNoMoreThanAFileCanHold) {
    const int limit = static_cast<int>(platform::kMaxValueBytes);
    for (int i : {5, 10}) {
        SCOPED_TRACE(i);
        platform::TextBox& box = f.tbSD(i);
        box.SetText(QString());
        // Words, as a remark is written: one unbroken line of a megabyte keeps
        // Qt's line breaking busy for over a minute in a box once shown.
        QString words;
        while (words.size() < limit + 1000) words += QStringLiteral("xxxxxxx ");
        QApplication::clipboard()->setText(words);
        PasteInto(box.editor());
        // A box of one line has Qt's own, lower limit.
        const bool oneLine = qobject_cast<QLineEdit*>(box.editor()) != nullptr;
        const qsizetype full = box.Text().size();
        EXPECT_LE(full, limit);
        if (!oneLine) {
            EXPECT_EQ(full, limit);
        }
        if (auto* line = qobject_cast<QLineEdit*>(box.editor())) {
            TypeInto(line, QStringLiteral("y"));
        } else {
            TypeInto(qobject_cast<QPlainTextEdit*>(box.editor()), QStringLiteral("y"));
        }
        EXPECT_EQ(box.Text().size(), full);
        box.SetText(QString());
    }
    reports::StoreSessionDocument();
}

// Every way text comes into a box of several lines stops at the limit as the
// file counts it, line breaks as CR LF; and what the boxes hold a save
// writes and a load reads back.
TEST_F(ReportWindowTest, EveryWayOfBringingTextInKeepsTheBoxWithinTheFilesLimit) {
    const int limit = static_cast<int>(platform::kMaxValueBytes);
    QString lines;
    while (lines.size() < limit) lines += QStringLiteral("0123456789abcdef\n");
    struct Case {
        const char* name;
        std::function<void(QPlainTextEdit*)> bring;
    } cases[] = {
        {"Ctrl+V", [](QPlainTextEdit* e) { PasteInto(e); }},
        {"the context menu's Paste", [](QPlainTextEdit* e) { e->paste(); }},
        {"a drop",
         [&](QPlainTextEdit* e) {
             QMimeData mime;
             mime.setText(lines);
             const QPoint at(5, 5);
             QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(e->viewport(), &enter);
             QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(e->viewport(), &move);
             QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(e->viewport(), &drop);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::TextBox& box = f.tbSD(9);
        box.SetText(QStringLiteral("kept end"));
        auto* editor = qobject_cast<QPlainTextEdit*>(box.editor());
        ASSERT_NE(editor, nullptr);
        QApplication::clipboard()->setText(lines);
        editor->moveCursor(QTextCursor::Start);
        c.bring(editor);
        const QString held = box.Text();
        EXPECT_GT(held.size(), limit - 40) << "the text came in";
        EXPECT_LE(held.size(), limit);
        EXPECT_TRUE(held.endsWith(QStringLiteral("kept end")));
        Evaluation.EvaluationMode = 1;
        reports::StoreSessionDocument();
        EXPECT_LE(Document.SessionDocument[9].size(), platform::kMaxValueBytes);
        box.SetText(QString());
    }
}

TEST_F(ReportWindowTest, AnalysisBoxAlwaysShowsItsScrollBar) {
    auto* analysis = qobject_cast<QPlainTextEdit*>(f.tbSD(10).editor());
    ASSERT_NE(analysis, nullptr);
    f.tbSD(10).SetText(QStringLiteral("short"));
    f.Show();
    EXPECT_EQ(analysis->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(fixtures::WaitFor([&] { return analysis->verticalScrollBar()->isVisible(); }));
    // The other boxes of several lines keep theirs off.
    auto* summary = qobject_cast<QPlainTextEdit*>(f.tbSD(9).editor());
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->verticalScrollBar()->isVisible());
    f.Hide();
}
