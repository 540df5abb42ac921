// The session document between its record and the report window.
#include <QLineEdit>
#include <QPlainTextEdit>

#include "load_save_env.h"

namespace {

using loadsave_test::SessionUiTest;

class DocumentTest : public SessionUiTest {
protected:
    FrmReport& f = frmReport();

    // Fills all 21 items with "item i", then sets item 19 to "1" (the male mark) and item 20 to
    // "0" (unlocked).
    session::DocumentRecord Filled() {
        session::DocumentRecord d;
        for (int i = 0; i < 21; ++i) d[static_cast<std::size_t>(i)] = "item " + std::to_string(i);
        d[19] = "1";
        d[20] = "0";
        return d;
    }
};

TEST_F(DocumentTest, ClearThenStoreGivesAnEmptyUnlockedMaleDocument) {
    Document.SessionDocument = Filled();
    Document.DocumentLockFromFile = true;
    Document.SessionDocument[20] = "1";
    reports::ShowSessionDocument();
    ASSERT_TRUE(Document.DocumentLocked);
    // The female mark is shown before the clear, so the test can see the clear restore the male
    // mark.
    f.imMF(0).SetVisible(false);
    f.imMF(1).SetVisible(true);

    // Clear empties items 0..11 and their boxes and keeps items 12..18. Store then writes "1" and
    // "0" into items 19 and 20 from the reset window.
    reports::ClearSessionDocument();
    reports::StoreSessionDocument();

    for (int i = 0; i <= 11; ++i) {
        EXPECT_EQ(Document.SessionDocument[static_cast<std::size_t>(i)], "") << i;
        EXPECT_EQ(f.tbSD(i).Text(), QString()) << i;
    }
    for (int i = 12; i <= 18; ++i) EXPECT_EQ(Document.SessionDocument[static_cast<std::size_t>(i)], "item " + std::to_string(i));
    EXPECT_EQ(Document.SessionDocument[19], "1");
    EXPECT_EQ(Document.SessionDocument[20], "0");
    EXPECT_FALSE(Document.DocumentLocked);
    EXPECT_FALSE(f.imLockDoc.Visible());
    EXPECT_TRUE(Document.DocumentCleared);
    EXPECT_FALSE(Document.DocumentJustPasted);
    EXPECT_FALSE(Document.DocumentLockFromFile);
    EXPECT_FALSE(f.ActionActive(f.labClrDoc));
    EXPECT_FALSE(f.ActionActive(f.labCopyDoc));
    EXPECT_TRUE(f.imMF(0).Visible());
    EXPECT_FALSE(f.imMF(1).Visible());
    EXPECT_EQ(f.labFN.Caption().toStdString(), session::Txt(204) + ": ");
}

TEST_F(DocumentTest, SexMarksDecideItemNineteen) {
    Evaluation.EvaluationMode = 1;
    // Clicking mark 1 stores "0" and clicking mark 0 stores "1"; EvaluationMode is set to 1 before
    // the clicks.
    f.labMF_Click(1);
    reports::StoreSessionDocument();
    EXPECT_EQ(Document.SessionDocument[19], "0");
    f.labMF_Click(0);
    reports::StoreSessionDocument();
    EXPECT_EQ(Document.SessionDocument[19], "1");

    // Any other value than "1" shows the female mark.
    for (const char* value : {"0", "", "2", "male"}) {
        Document.SessionDocument[19] = value;
        reports::ShowSessionDocument();
        EXPECT_FALSE(f.imMF(0).Visible()) << value;
        EXPECT_TRUE(f.imMF(1).Visible()) << value;
    }
    Document.SessionDocument[19] = "1";
    reports::ShowSessionDocument();
    EXPECT_TRUE(f.imMF(0).Visible());
}

// The lock follows item 20 only for a document that came with a file.
TEST_F(DocumentTest, ShowAppliesTheLockOnlyFromAFile) {
    for (bool lockedBefore : {false, true}) {
        // SetUp is called again for each pass so that lock state from the first pass does not
        // carry over. Item 20 is set opposite to the lock, so showing the document must ignore it.
        SetUp();
        Document.DocumentLocked = lockedBefore;
        f.imLockDoc.SetVisible(lockedBefore);
        Document.SessionDocument = Filled();
        Document.SessionDocument[20] = lockedBefore ? "0" : "1";
        reports::ShowSessionDocument();
        EXPECT_EQ(Document.DocumentLocked, lockedBefore);
        EXPECT_EQ(f.imLockDoc.Visible(), lockedBefore);
        // A locked window shows the new document's texts, not the old ones.
        EXPECT_EQ(f.tbSD(5).Text(), QStringLiteral("item 5"));
    }
    Document.DocumentLockFromFile = true;
    // Once the document comes from a file, only the exact text "1" locks it; "yes" does not.
    for (const char* value : {"1", "0", "yes"}) {
        Document.SessionDocument[20] = value;
        reports::ShowSessionDocument();
        EXPECT_EQ(Document.DocumentLocked, std::string(value) == "1") << value;
        EXPECT_EQ(f.imLockDoc.Visible(), std::string(value) == "1") << value;
    }
}

// Showing a document does not mark the session unsaved outside the loaded
// recording's own evaluation, and an edit in it does.
TEST_F(DocumentTest, ShowingMarksUnsavedOnlyInTheLoadedRecordingsMode) {
    Document.SessionDocument = Filled();
    // Showing in mode 0 must leave the session saved, while in mode 1 an edit to a box marks it
    // unsaved.
    Evaluation.EvaluationMode = 0;
    reports::ShowSessionDocument();
    EXPECT_FALSE(Session.SessionUnsaved);
    Evaluation.EvaluationMode = 1;
    f.tbSD(2).SetText(QStringLiteral("changed"));
    EXPECT_TRUE(Session.SessionUnsaved);
    reports::StoreSessionDocument();
    EXPECT_EQ(Document.SessionDocument[2], "changed");
}

// Items 8..11 hold CR LF in the record and LF in their boxes, so they come
// back byte for byte; the age box keeps a longer text set by the program.
TEST_F(DocumentTest, TextsSurviveTheTripThroughTheirBoxes) {
    Document.SessionDocument = Filled();
    // The multi-line boxes hold LF only, and Store turns LF back into CR LF, so "line one\r\nline
    // two\r\n\r\nend" returns byte for byte.
    for (int i = 8; i <= 11; ++i) Document.SessionDocument[static_cast<std::size_t>(i)] = "line one\r\nline two\r\n\r\nend";
    Document.SessionDocument[6] = "12345";
    // Byte 0xE9 is shown as é and stored back as the single byte.
    Document.SessionDocument[7] = "caf\xE9";  // Western 8-bit text
    reports::ShowSessionDocument();

    auto* remarks = qobject_cast<QPlainTextEdit*>(f.tbSD(8).editor());
    ASSERT_NE(remarks, nullptr);
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("line one\nline two\n\nend"));
    EXPECT_EQ(f.tbSD(7).Text(), QString::fromUtf8("caf\xC3\xA9"));

    reports::StoreSessionDocument();
    for (int i = 8; i <= 11; ++i) EXPECT_EQ(Document.SessionDocument[static_cast<std::size_t>(i)], "line one\r\nline two\r\n\r\nend");
    EXPECT_EQ(Document.SessionDocument[6], "12345");
    EXPECT_EQ(Document.SessionDocument[7], "caf\xE9");
}

TEST_F(DocumentTest, StoredTextsNeverHoldADoubleQuote) {
    // DocumentSafeText replaces each double quote with a single quote. Show applies it too, so the
    // box and the stored item never hold a double quote.
    EXPECT_EQ(session::DocumentSafeText("say \"hi\""), "say 'hi'");
    Document.SessionDocument = Filled();
    Document.SessionDocument[1] = "a \"quoted\" name";
    reports::ShowSessionDocument();
    EXPECT_EQ(f.tbSD(1).Text(), QStringLiteral("a 'quoted' name"));
    reports::StoreSessionDocument();
    EXPECT_EQ(Document.SessionDocument[1], "a 'quoted' name");
}

}  // namespace
