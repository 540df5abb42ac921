// The language texts in the windows' captions: complete in language 0,
// decoded with each language's code page, language 0 where a language has
// no text, and the drop-down widths and composed captions.
#include "app/reports/frm_long_scan.h"
#include <gtest/gtest.h>

#include "app/panels/panels.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/frm_language.h"
#include "app/evaluation/frm_spectrogram.h"
#include "app/commands/apply_settings.h"
#include "app/session/app_settings.h"
#include "app/commands/apply_language.h"
#include "app/session/language_pack.h"
#include "app/shell/frm_main.h"
#include "app/shell/frm_tools_menu.h"
#include "app/shell/frm_view_menu.h"
#include "fixtures/mouse_events.h"
#include "startup/startup_env.h"

namespace startup_test {
namespace {

// Fixture that reads the language pack shipped in the build folder into Session.LangText before
// each test; the tests then override single entries with Session.LangText.set and call
// ApplyLanguage to see where each text lands.
class Texts : public StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        session::ReadLanguagePack(BuildFolder() + "/config/langpack.zrl", Session.LangText);
    }
    // Form widths are held in twips; this converts to pixels so the menu checks can use the pixel
    // sizes the layout rule is stated in (16 and 140).
    static int PixelWidth(const platform::Form& f) { return platform::TwipsToPixelsX(f.Width()); }
};

TEST_F(Texts, EveryCaptionOfEveryBuiltWindowHasItsTextInLanguageZero) {
    // The page is drawn a moment after it is asked for; here only the asking counts.
    frmSpectrogram().timDrawSG.SetInterval(fixtures::kNeverMs);
    commands::ApplyLanguage();
    FrmFileMenu& menu = frmFileMenu();
    for (int i = 1; i <= 5; ++i) EXPECT_FALSE(menu.labM(i).Caption().isEmpty()) << "File item " << i;
    FrmReport& report = frmReport();
    for (int i = 0; i <= 13; ++i) EXPECT_FALSE(report.labSD(i).Caption().isEmpty()) << "labSD " << i;
    for (platform::Label* l : {&report.labTitle, &report.labCopyDoc, &report.labPasteDoc, &report.labClrDoc,
                               &report.labLockDoc})
        EXPECT_FALSE(l->Caption().isEmpty());
    FrmMain& main = frmMain();
    for (int i = 1; i <= 6; ++i) EXPECT_FALSE(main.labMainMenu(i).Caption().isEmpty()) << "main menu " << i;
    for (int i = 0; i <= 1; ++i) EXPECT_FALSE(main.labQSMenu(i).Caption().isEmpty()) << "quick-scan menu " << i;
    FrmLongScan& longScan = frmLongScan();
    // The three long-scan items take texts 477, 478 and 202 in index order; comparing with
    // CaptionText, not just checking for non-empty, proves each item reads the right entry.
    for (int i = 0; i <= 2; ++i)
        EXPECT_EQ(longScan.labLSMenu(i).Caption(), session::CaptionText(i == 0 ? 477 : i == 1 ? 478 : 202)) << "long scan " << i;
    // Item 0 must end left of where item 1 starts, which holds only if the items were placed again
    // after their new texts were measured.
    EXPECT_LT(longScan.labLSMenu(0).Left() + longScan.labLSMenu(0).Width(), longScan.labLSMenu(1).Left());
    const panels::HemisphereLabelSet set = panels::HemisphereLabels();
    const auto& hemispheres = set.labels;
    // Six hemisphere labels alternate between two texts: even indexes show 191 and odd ones 192,
    // so index 4 shows 191 and index 5 shows 192.
    ASSERT_EQ(hemispheres.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(hemispheres[i]->Caption(), session::CaptionText(i % 2 == 0 ? 191 : 192)) << i;
    ASSERT_NE(set.hzLabel, nullptr);
    // The Hz label is a fixed string, not a language text, so it reads "Hz" whatever the language.
    EXPECT_EQ(set.hzLabel->Caption(), QStringLiteral("Hz"));
    FrmSettings& settings = frmSettings();
    for (platform::Label* l : {&settings.labM(7), &settings.labTab(8), &settings.labToggle(7), &settings.labSetting(15),
                               &settings.labTitle, &settings.labLR, &frmViewMenu().labM(6), &frmToolsMenu().labM(5)})
        EXPECT_FALSE(l->Caption().isEmpty()) << l->widget()->objectName().toStdString();
    EXPECT_EQ(settings.labToggle(7).Caption(), session::CaptionText(55));
    EXPECT_EQ(frmViewMenu().labM(0).Caption(), session::CaptionText(151));
    EXPECT_EQ(frmToolsMenu().labM(0).Caption(), session::CaptionText(166));
    // Every caption that PendingCaptions holds must be filled; its name is printed when one is
    // empty.
    for (const auto& [name, caption] : commands::PendingCaptions()) EXPECT_FALSE(caption.isEmpty()) << name;
    // Rows 1–7 and columns 1–6 are checked, so row 0 and column 0 of the table are left out.
    for (int r = 1; r <= 7; ++r)
        for (int j = 1; j <= 6; ++j) EXPECT_FALSE(Evaluation.QuickScanInfoText[r][j].empty()) << r << "," << j;
    // The two quick-scan menu items take texts 203 and 202, the reverse of their index order.
    EXPECT_EQ(frmMain().labQSMenu(0).Caption().toStdString(), session::Txt(203));
    EXPECT_EQ(frmMain().labQSMenu(1).Caption().toStdString(), session::Txt(202));
    // The windows that redraw their texts are asked to.
    EXPECT_TRUE(frmSpectrogram().timDrawSG.Enabled());
    EXPECT_EQ(frmSpectrogram().labTr.Caption(), session::CaptionText(215));
    // The empty session slot keeps its fixed mark rather than taking a language text.
    EXPECT_EQ(frmProgressReport().labSession(2).Caption(), FrmProgressReport::EmptySessionMark());
    EXPECT_EQ(frmProgressReport().labPrint.Caption(), session::CaptionText(202));
    // The quick-scan page is laid out and drawn again: its title in the
    // title colour (121, 157, 159) near the top right.
    const QImage page = frmMain().picQS.Image();
    bool titled = false;
    // Only the top thirtieth of the page and its right half are searched, and the search stops at
    // the first pixel in exactly the title colour, so one such pixel is enough.
    for (int y = 0; y < page.height() / 30 && !titled; ++y)
        for (int x = page.width() / 2; x < page.width() && !titled; ++x)
            titled = page.pixel(x, y) == qRgb(121, 157, 159);
    EXPECT_TRUE(titled);
}

TEST_F(Texts, EightBitTextsShowTheirOwnLettersInEveryCaption) {
    struct Case {
        int language;
        const char* bytes;     // in the language's code page
        const char* expected;  // UTF-8
        int charset;
    };
    // Each case gives one language a byte string in its code page, the UTF-8 text every caption
    // should show, and the charset the main menu and the language window must report; language 7
    // reports 0, as language 0 does.
    const Case cases[] = {
        {10, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет", 204},
        {11, "\xE3\xD1\xCD\xC8\xC7", "مرحبا", 178},
        {12, "\xF9\xEC\xE5\xED", "שלום", 177},
        {14, "\xC3\xE5\xE9\xE1", "Γεια", 161},
        {7, "caf\xE9", "café", 0},
    };
    for (const Case& c : cases) {
        // The same bytes go into texts 2, 16, 220 and 401, and each of the four captions checked
        // below reads one of them, so all four must decode alike.
        for (int n : {2, 16, 220, 401}) Session.LangText.set(c.language, n, c.bytes);
        Session.LanguageIndex = static_cast<std::int16_t>(c.language);
        commands::ApplyLanguage();
        const QString expected = QString::fromUtf8(c.expected);
        EXPECT_EQ(frmMain().labMainMenu(1).Caption(), expected) << c.language;
        EXPECT_EQ(frmFileMenu().labM(1).Caption(), expected) << c.language;
        EXPECT_EQ(frmReport().labSD(0).Caption(), expected) << c.language;
        EXPECT_EQ(QString::fromStdString(Evaluation.QuickScanInfoText[1][1]), expected) << c.language;
        EXPECT_EQ(commands::MainMenuCharset(), c.charset) << c.language;
        EXPECT_EQ(frmLanguage().Charset(), c.charset) << c.language;
        // The palette shows only for a script of its own.
        EXPECT_EQ(frmLanguage().Height(), c.charset == 0 ? 5220 : 6735) << c.language;
    }
}

TEST_F(Texts, LanguageWithoutTextsShowsLanguageZeroAndKeepsItsOwnEmpty) {
    // Precondition: the shipped pack has no text 16 for language 20, so File item 1 can only be
    // filled by falling back to language 0.
    ASSERT_TRUE(Session.LangText(20, 16).empty());
    Session.LanguageIndex = 20;
    commands::ApplyLanguage();
    EXPECT_EQ(frmFileMenu().labM(1).Caption(), QString::fromStdString(Session.LangText(0, 16)));
    EXPECT_EQ(frmMain().labMainMenu(2).Caption(), QString::fromStdString(Session.LangText(0, 3)));
    // Non-zero widths show the menus were measured with the fallback text, not with the empty text
    // of language 20.
    EXPECT_GT(frmMain().labMainMenu(2).Width(), 0);
    EXPECT_GT(PixelWidth(frmFileMenu()), 0);
    // The fallback happens only at display: language 20's own entry stays empty rather than being
    // filled from language 0.
    EXPECT_TRUE(Session.LangText(20, 16).empty());
    // A text of its own still wins.
    Session.LangText.set(20, 17, "own");
    commands::ApplyLanguage();
    EXPECT_EQ(frmFileMenu().labM(2).Caption(), QStringLiteral("own"));
}

TEST_F(Texts, FileMenuIsItsWidestItemPlusSixteenPixelsButAtLeast140) {
    for (const std::string& longest : {std::string("ab"), std::string(60, 'W')}) {
        // Texts 16–20 are set to "a" and text 18, which feeds labM(3), to the candidate, so item 3
        // is the widest; for example an 80-px item gives max(96, 140) = 140, and a 300-px item
        // gives 316.
        for (int n = 16; n <= 20; ++n) Session.LangText.set(0, n, "a");
        Session.LangText.set(0, 18, longest);
        commands::ApplyLanguage();
        const int item = platform::TwipsToPixelsX(frmFileMenu().labM(3).Width());
        EXPECT_EQ(PixelWidth(frmFileMenu()), std::max(item + 16, 140)) << longest;
    }
}

TEST_F(Texts, MainMenuLabelsStandInARowTwentyTwoPixelsApart) {
    for (const std::string& second : {std::string("S"), std::string(30, 'M')}) {
        Session.LangText.set(0, 3, second);
        commands::ApplyLanguage();
        FrmMain& f = frmMain();
        // The row starts 14 pixels past picStopSmp.Left plus picStartSmp.Width, and each label
        // starts 22 pixels after the right edge of the one before it, so a 30-letter second label
        // pushes labels 3–6 to the right.
        EXPECT_EQ(f.labMainMenu(1).Left(), f.picStopSmp.Left() + f.picStartSmp.Width() + 14 * platform::TwipsPerPixelX());
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(f.labMainMenu(i + 1).Left(),
                      f.labMainMenu(i).Left() + f.labMainMenu(i).Width() + 22 * platform::TwipsPerPixelX())
                << second << " " << i;
        EXPECT_EQ(f.labMainMenu(2).Caption(), QString::fromStdString(second));
    }
}

TEST_F(Texts, ComposedCaptionsFollowTheSettingsWithoutChangingThem) {
    // The 7 here must reappear in the slider caption, composed as text 62 followed by ": 7 sec.".
    Analysis.HistoryAveragingSeconds = 7;
    for (bool separate : {false, true}) {
        Feedback.SeparateLeftRightSound = separate;
        for (int language : {0, 2}) {
            Session.LanguageIndex = static_cast<std::int16_t>(language);
            commands::ApplyLanguage();
            // The caption is text 210, then "<>" when left/right sound is separate or "==" when it
            // is not, then text 211; composing it must leave the setting unchanged.
            const QString mid = separate ? QStringLiteral("<>") : QStringLiteral("==");
            EXPECT_EQ(frmSettings().labLR.Caption(), session::CaptionText(210) + mid + session::CaptionText(211));
            EXPECT_EQ(Feedback.SeparateLeftRightSound, separate);
        }
    }
    EXPECT_EQ(frmSettings().sliders[FrmSettings::HistoryAveraging]->value.Caption(),
              session::CaptionText(62) + QStringLiteral(": 7 sec."));
    EXPECT_EQ(frmReport().labCopyDoc.Caption(), QStringLiteral("> ") + session::CaptionText(235));
    EXPECT_EQ(frmReport().labPasteDoc.Caption(), session::CaptionText(236) + QStringLiteral(" > "));
    EXPECT_EQ(frmProgressReport().tbLabel(2).Text(), QStringLiteral("[") + session::CaptionText(241) + QStringLiteral("]"));
    // Row 3, line 2 of the quick-scan info is text 414.
    Session.LangText.set(0, 414, "row three, line two");
    Session.LanguageIndex = 0;
    commands::ApplyLanguage();
    EXPECT_EQ(Evaluation.QuickScanInfoText[3][2], "row three, line two");
}

// The settings give the left/right caption its fixed form whatever the
// language; the language (and a click on the caption) give it the
// language's own letters.
TEST_F(Texts, TheSettingsCaptionTheLeftRightSoundFixedAndTheLanguageInItsLetters) {
    constexpr int kFrench = 3;  // "G" and "D"
    Session.LanguageIndex = kFrench;
    commands::ApplyLanguage();
    ASSERT_EQ(session::CaptionText(210), QStringLiteral("G"));
    FrmSettings& f = frmSettings();
    struct Case {
        bool separate;
        const char* fromSettings;
        const char* afterAClick;
    };
    // From the settings, the caption always uses the fixed letters L and R. A click flips the
    // setting and recomposes it with the language's letters: separate true gives "L<>R", then
    // "G==D" with the setting now false.
    const Case cases[] = {{true, "L<>R", "G==D"}, {false, "L==R", "G<>D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromSettings);
        Feedback.SeparateLeftRightSound = c.separate;
        commands::ApplyAppSettingsToUI();
        EXPECT_EQ(f.labLR.Caption(), QString::fromLatin1(c.fromSettings));
        EXPECT_EQ(Feedback.SeparateLeftRightSound, c.separate);
        f.Show();
        // The sound page, through the reward page's button.
        fixtures::MouseAt(QEvent::MouseMove, &f.labM(6), QPoint(3, 3), Qt::NoButton, Qt::NoButton);
        fixtures::ClickOn(&f.picSoundSelect);
        ASSERT_EQ(f.FrontPage, 9);
        fixtures::ClickOn(&f.labLR);
        EXPECT_EQ(f.labLR.Caption(), QString::fromLatin1(c.afterAClick));
        EXPECT_EQ(Feedback.SeparateLeftRightSound, !c.separate);
        // The form is hidden again because the next case shows it once more before clicking.
        f.Hide();
    }
}

}  // namespace
}  // namespace startup_test
