// Texts of the session report that this machine's code page cannot write:
// characters a file of another code page brought, which the save's refusal
// says came so and, the document being locked, how to retype them; and the
// report's own copy and paste, which keep what was typed.
#include <QLineEdit>

#include <filesystem>
#include <string>

#include "app/commands/apply_language.h"
#include "app/commands/recording_io.h"
#include "app/session/reasons.h"
#include "app/session/sentences.h"
#include "fixtures/mouse_events.h"
#include "fixtures/recording_maker.h"
#include "load_save_env.h"
#include "platform/codepage.h"

namespace document_foreign_text_test {
namespace {

using loadsave_test::SessionUiTest;
using loadsave_test::TypeInto;
namespace fs = std::filesystem;

constexpr int kNameBox = 5;
constexpr const char* kReplacement = "\xEF\xBF\xBD";

class DocumentForeignText : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        session::ReadSentences(QCoreApplication::applicationDirPath().toStdString() + "/config/langsentences.zrl",
                               Session.Sentences);
        Evaluation.EvaluationMode = 1;
        commands::ApplyReportWindowTexts();
        platform::SetLocaleForCharset("de_DE.UTF-8");  // CP1252
    }
    void TearDown() override {
        platform::SetLocaleForCharset("");
        SessionUiTest::TearDown();
    }
    FrmReport& f = frmReport();
    QLineEdit* Line(int i) { return qobject_cast<QLineEdit*>(f.tbSD(i).editor()); }
    static QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
};

// A report written on a Cyrillic machine: Ѓ Џ ќ are bytes CP1252 has no
// character for. Loaded here, its save is refused, and the refusal says
// where the characters came from, and that the document must be unlocked
// when its file locked it, in the language chosen.
TEST_F(DocumentForeignText, ARefusalOfCharactersFromAnotherCodePageSaysWhereTheyCameFromAndHowToMendThem) {
    struct Case {
        int language;
        bool locked;
    };
    for (const Case c : {Case{0, true}, Case{2, true}, Case{10, false}}) {
        SCOPED_TRACE(std::to_string(c.language) + (c.locked ? " locked" : " unlocked"));
        SetUp();
        Session.LanguageIndex = static_cast<std::int16_t>(c.language);
        fixtures::RecordingSpec spec;
        spec.demo = true;
        spec.document[kNameBox] = "\x81\x8F\x9D";
        spec.document[20] = c.locked ? "1" : "0";
        const std::string path = fixtures::TempDir() + "/cyrillic.zrd";
        fixtures::WriteRecording(path, spec);
        dialogs->Answer(path);
        commands::LoadRecording();
        ASSERT_EQ(Messages(), std::vector<int>{});
        ASSERT_EQ(f.tbSD(kNameBox).Text(), Q("\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"));
        ASSERT_EQ(Document.DocumentLocked, c.locked);

        const std::string target = fixtures::TempDir() + "/again.zri";
        dialogs->Answer(target);
        commands::SaveRecording(false);
        ASSERT_EQ(session::RecordedMessages().size(), 1u);
        const std::string& shown = session::RecordedMessages()[0].text;
        EXPECT_FALSE(fs::exists(target));
        EXPECT_NE(shown.find(session::SentenceWith(session::Sentence::DocumentTextsFromAnotherCodePage,
                                                   {{"mark", kReplacement}})),
                  std::string::npos)
            << shown;
        EXPECT_EQ(shown.find(session::SentenceText(session::Sentence::DocumentLockedToRetype)) != std::string::npos,
                  c.locked)
            << shown;
        if (c.language != 0) {
            EXPECT_EQ(shown.find("came from the session file"), std::string::npos) << shown;
            EXPECT_EQ(shown.find("unlock it"), std::string::npos) << shown;
        }
    }
}

// Characters the code page cannot hold, typed, copied and pasted back
// through the report's own commands, come back as typed: the save then
// names them, where the copy gave "?" back that a save wrote.
TEST_F(DocumentForeignText, CopyAndPasteKeepWhatWasTyped) {
    Session.SessionSeconds = 5;
    Session.SessionUnsaved = true;
    f.Show();
    const char* typed = "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xC3\xB6";  // Иван ö
    fixtures::ClickOn(Line(kNameBox));
    TypeInto(Line(kNameBox), Q(typed));
    ASSERT_EQ(f.tbSD(kNameBox).Text(), Q(typed));
    fixtures::ClickOn(f.labCopyDoc.widget());
    ASSERT_TRUE(Document.DocumentClipboardFull);

    fixtures::ClickOn(Line(kNameBox));
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(Line(kNameBox), &all);
    TypeInto(Line(kNameBox), Q("other"));
    ASSERT_EQ(f.tbSD(kNameBox).Text(), Q("other"));
    ASSERT_TRUE(f.ActionActive(f.labPasteDoc));
    fixtures::ClickOn(f.labPasteDoc.widget());
    EXPECT_EQ(f.tbSD(kNameBox).Text(), Q(typed));

    const std::string target = fixtures::TempDir() + "/pasted.zri";
    dialogs->Answer(target);
    commands::SaveRecording(false);
    EXPECT_FALSE(fs::exists(target));
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    EXPECT_NE(session::RecordedMessages()[0].text.find(": \xD0\x98 \xD0\xB2 \xD0\xB0 \xD0\xBD\n"), std::string::npos)
        << session::RecordedMessages()[0].text;
}

}  // namespace
}  // namespace document_foreign_text_test
