// The session report window's close, lock and copy with a full box of
// Cyrillic and CJK letters, clicked with the pointer: each stores the boxes
// in the file's code page, and each answers at once, under the Western code
// page and under the Cyrillic one. A conversion that went over the rest of the
// text again at every character the code page lacks took minutes on a full
// box; the watchdog fails the click long before that.
#include <chrono>
#include <functional>
#include <string>

#include "app/commands/apply_language.h"
#include "app/evaluation/state.h"
#include "app/reports/document_window.h"
#include "fixtures/mouse_events.h"
#include "fixtures/watchdog.h"
#include "load_save_env.h"
#include "platform/codepage.h"
#include "platform/valuefile.h"

namespace {

using loadsave_test::SessionUiTest;

constexpr int kBox = 8;  // the remarks
// A click's: far above the 3 s one takes in the sanitizer build on two busy
// cores, far below the minutes the first click took with a conversion per
// refused character, in a Release build too.
constexpr std::chrono::seconds kClickLimit{20};

class ReportEncoders : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        Evaluation.EvaluationMode = 1;
        // The commands' captions, as the start-up's language gives them.
        commands::ApplyReportWindowTexts();
    }
    void TearDown() override {
        platform::SetLocaleForCharset("");
        SessionUiTest::TearDown();
    }
    FrmReport& f = frmReport();
};

TEST_F(ReportEncoders, CloseLockAndCopyAnswerAtOnceOnAFullBoxOfCyrillicAndCjk) {
    // A full box, its first half Cyrillic and its second CJK, each running
    // through as many letters in turn; А..я are 0xC0..0xFF in CP1251.
    constexpr int kLetters = 64;
    constexpr std::size_t kHalf = platform::kMaxValueBytes / 2;
    QString box;
    box.reserve(static_cast<qsizetype>(platform::kMaxValueBytes));
    for (std::size_t i = 0; i < platform::kMaxValueBytes; ++i)
        box += QChar(static_cast<char16_t>((i < kHalf ? 0x0410 : 0x4E00) + i % kLetters));
    struct Page {
        const char* locale;
        bool writesCyrillic;
    };
    const Page pages[] = {{"en_US.UTF-8", false}, {"ru_RU.UTF-8", true}};
    struct Step {
        const char* name;
        std::function<platform::Label&(FrmReport&)> label;
    };
    const Step steps[] = {
        {"copy", [](FrmReport& r) -> platform::Label& { return r.labCopyDoc; }},
        {"lock", [](FrmReport& r) -> platform::Label& { return r.labLockDoc; }},
        {"close", [](FrmReport& r) -> platform::Label& { return r.LabClose; }},
    };
    // The window made but not mapped: a shown box lays out its line of a
    // million letters at every change, which is not what is timed.
    f.winId();
    f.tbSD(kBox).SetText(box);
    ASSERT_EQ(f.tbSD(kBox).Text(), box);
    for (const Page& p : pages) {
        SCOPED_TRACE(p.locale);
        platform::SetLocaleForCharset(p.locale);
        Document.DocumentLocked = false;
        Document.DocumentClipboardFull = false;
        Reports.SessionReportShown = true;
        // What the box's text is in the file: '?' for a letter the code page
        // lacks.
        std::string stored(platform::kMaxValueBytes, '?');
        if (p.writesCyrillic)
            for (std::size_t i = 0; i < kHalf; ++i) stored[i] = static_cast<char>(0xC0 + i % kLetters);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            Document.SessionDocument[kBox].clear();
            {
                const fixtures::Watchdog watchdog(
                    std::string("the report's ") + step.name + " on a full box under " + p.locale, kClickLimit);
                fixtures::ClickOn(step.label(f).widget());
            }
            EXPECT_TRUE(Document.SessionDocument[kBox] == stored)
                << "the box was not stored in the code page: " << Document.SessionDocument[kBox].size() << " bytes";
        }
        EXPECT_TRUE(Document.DocumentLocked);
        EXPECT_TRUE(Document.DocumentClipboardFull);
        EXPECT_FALSE(Reports.SessionReportShown);
    }
}

}  // namespace
