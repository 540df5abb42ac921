// The session report window's close, lock and copy with a full box, clicked
// with the pointer: each stores the boxes in the file's code page, and each
// answers at once whatever script the box holds, under the Western code page
// and under the Cyrillic one. A conversion that went over the rest of the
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
// cores, far below the minutes the first click on the CJK box took with a
// conversion per refused character, in a Release build too.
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

TEST_F(ReportEncoders, CloseLockAndCopyAnswerAtOnceOnAFullBoxOfAnyScript) {
    constexpr int kLetters = 64;  // the full box runs through as many letters in turn
    struct Script {
        const char* name;
        char16_t first;
        char firstInCp1251;  // its byte in the Cyrillic code page, 0 for none
    };
    // А..я are 0xC0..0xFF in CP1251.
    const Script scripts[] = {{"CJK", 0x4E00, 0}, {"Cyrillic", 0x0410, '\xC0'}};
    struct Page {
        const char* locale;
        int charset;
    };
    const Page pages[] = {{"en_US.UTF-8", 0}, {"ru_RU.UTF-8", 204}};
    struct Step {
        const char* name;
        std::function<platform::Label&(FrmReport&)> label;
    };
    const Step steps[] = {
        {"copy", [](FrmReport& r) -> platform::Label& { return r.labCopyDoc; }},
        {"lock", [](FrmReport& r) -> platform::Label& { return r.labLockDoc; }},
        {"close", [](FrmReport& r) -> platform::Label& { return r.LabClose; }},
    };
    for (const Script& s : scripts) {
        QString box;
        box.reserve(static_cast<qsizetype>(platform::kMaxValueBytes));
        for (std::size_t i = 0; i < platform::kMaxValueBytes; ++i)
            box += QChar(static_cast<char16_t>(s.first + i % kLetters));
        // The window made but not mapped: a shown box lays out its line of
        // a million letters at every change, which is not what is timed.
        f.winId();
        Document = SessionDocumentState{};
        f.tbSD(kBox).SetText(box);
        ASSERT_EQ(f.tbSD(kBox).Text(), box);
        for (const Page& p : pages) {
            SCOPED_TRACE(std::string(s.name) + " under " + p.locale);
            platform::SetLocaleForCharset(p.locale);
            Document.DocumentLocked = false;
            Document.DocumentClipboardFull = false;
            Reports.SessionReportShown = true;
            // What the box's text is in the file: '?' for a letter the code
            // page lacks.
            std::string stored(platform::kMaxValueBytes, '?');
            if (p.charset == 204 && s.firstInCp1251)
                for (std::size_t i = 0; i < stored.size(); ++i)
                    stored[i] = static_cast<char>(static_cast<unsigned char>(s.firstInCp1251) + i % kLetters);
            for (const Step& step : steps) {
                SCOPED_TRACE(step.name);
                Document.SessionDocument[kBox].clear();
                const std::string waitingFor =
                    std::string("the report's ") + step.name + " on a full box of " + s.name + " under " + p.locale;
                {
                    const fixtures::Watchdog watchdog(waitingFor, kClickLimit);
                    fixtures::ClickOn(step.label(f).widget());
                }
                EXPECT_TRUE(Document.SessionDocument[kBox] == stored)
                    << "the box was not stored in the code page: " << Document.SessionDocument[kBox].size()
                    << " bytes";
            }
            EXPECT_TRUE(Document.DocumentLocked);
            EXPECT_TRUE(Document.DocumentClipboardFull);
            EXPECT_FALSE(Reports.SessionReportShown);
        }
    }
}

}  // namespace
