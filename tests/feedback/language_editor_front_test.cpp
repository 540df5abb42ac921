// The language editor as a user opens it from the program's start: a Shift
// release on the settings window's language page. While it is open the
// pointer's way back onto "Settings" leaves it the top-most state it took
// from the settings window, and at the Western height its window shows
// whole, with no row of the character palette cut along its bottom edge.
#include "startup/startup_env.h"

#include <QListWidget>

#include "app/feedback/frm_language.h"
#include "app/feedback/frm_settings.h"
#include "app/session/language_pack.h"
#include "fixtures/mouse_events.h"
#include "fixtures/wait.h"

namespace {

class EditorFromTheStart : public startup_test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        ShipPack();
        frmAbout();
        ASSERT_TRUE(fixtures::WaitFor([] { return frmMainSlot().Loaded() && frmMain().ModulesRevealed(); }));
    }
    static void HoverSettingsLabel() {
        QWidget* label = frmMain().labMainMenu(2).widget();
        fixtures::MoveTo(label, QPoint(1, label->height() / 2));
        fixtures::MoveTo(label, label->rect().center());
    }
    // The pointer onto "Settings", over the general page's label, a click on
    // "select language", then a Shift release on the language page.
    static FrmLanguage& OpenEditor() {
        HoverSettingsLabel();
        FrmSettings& s = frmSettings();
        EXPECT_TRUE(s.Visible());
        fixtures::MoveTo(s.labM(1).widget(), QPoint(3, 3));
        fixtures::ClickOn(s.labSetting(1).widget());
        EXPECT_EQ(s.FrontPage, 8);
        QWidget* page = s.picSettings(8).widget();
        fixtures::MoveTo(page, QPoint(5, 5));
        fixtures::MouseAt(QEvent::MouseButtonPress, page, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        fixtures::MouseAt(QEvent::MouseButtonRelease, page, QPoint(5, 5), Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        return frmLanguage();
    }
    // Rows of the window's picture below its lowest control (the button row)
    // that are not wholly its back colour; -1 when there are none.
    static int FirstUnevenRowBelowTheButtons(FrmLanguage& e) {
        const QImage shot = e.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QWidget* buttons = e.comClose.widget();
        const int from = buttons->geometry().bottom() + 2;
        for (int y = from; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if ((shot.pixel(x, y) & 0xFFFFFFu) != 0xE0E0E0u) return y;
        return -1;
    }
};

TEST_F(EditorFromTheStart, ThePointersWayBackOntoSettingsLeavesTheEditorItsTopMostState) {
    FrmLanguage& editor = OpenEditor();
    ASSERT_TRUE(editor.Visible());
    FrmSettings& s = frmSettings();
    EXPECT_TRUE(editor.TopMost());
    EXPECT_FALSE(s.TopMost());
    // Off the drop-down onto the menu bar, which closes it, and back.
    QWidget* bar = frmMain().picTopBarMain.widget();
    fixtures::MoveTo(bar, QPoint(bar->width() - 40, bar->height() / 2));
    ASSERT_FALSE(s.Visible());
    HoverSettingsLabel();
    ASSERT_TRUE(s.Visible());
    EXPECT_TRUE(editor.Visible());
    EXPECT_TRUE(editor.TopMost());
    EXPECT_FALSE(s.TopMost()) << "the hover made the settings window top-most over the open editor";
    // Closed, the editor hands the state back.
    fixtures::ClickOn(editor.comClose.widget());
    fixtures::FlushDeletes();
    EXPECT_TRUE(s.TopMost());
    // Without an editor the hover makes it top-most, as before.
    fixtures::MoveTo(bar, QPoint(bar->width() - 40, bar->height() / 2));
    s.SetTopMost(false);
    HoverSettingsLabel();
    EXPECT_TRUE(s.TopMost());
}

TEST_F(EditorFromTheStart, EachHeightShowsTheWindowWholeAndThePaletteOnlyWithItsRowsWhole) {
    FrmLanguage& e = OpenEditor();
    ASSERT_TRUE(e.Visible());
    // Dutch, Russian, then Dutch again, chosen in the edited-language list.
    const std::pair<int, double> steps[] = {{1, 5220}, {10, 6735}, {1, 5220}};
    for (auto [language, height] : steps) {
        SCOPED_TRACE(session::LanguageName(language));
        QListWidget& list = e.listEdLang;
        list.scrollToItem(list.item(language));
        QWidget* view = list.viewport();
        fixtures::ClickAt(view, QPoint(view->width() / 2, list.visualItemRect(list.item(language)).center().y()));
        ASSERT_EQ(e.listEdLang.ListIndex(), language);
        EXPECT_EQ(e.Height(), height);
        int shown = 0;
        for (int k = 1; k <= 72; ++k) {
            const platform::Label& cell = e.labChar(k);
            if (!cell.Visible()) continue;
            ++shown;
            EXPECT_LE(cell.Top() + cell.Height(), e.ScaleHeight()) << "cell " << k << " is cut by the bottom edge";
        }
        EXPECT_EQ(shown, height == 5220 ? 0 : 72);
        if (height == 5220) {
            EXPECT_EQ(FirstUnevenRowBelowTheButtons(e), -1) << "glyph parts along the bottom edge";
        }
    }
}

}  // namespace
