// The session document's texts in the machine's code page: each locale saves
// what its desktop's code page holds, refuses the rest before anything is
// written and keeps it in its box, and reads what it wrote as it was typed.
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/commands/apply_language.h"
#include "app/commands/file_menu.h"
#include "app/commands/recording_io.h"
#include "app/reports/progress_page.h"
#include "app/session/recording_file.h"
#include "app/session/sentences.h"
#include "fixtures/recording_maker.h"
#include "fixtures/watchdog.h"
#include "load_save_env.h"
#include "platform/codepage.h"
#include "platform/valuefile.h"

namespace document_code_page_test {
namespace {

using loadsave_test::SessionUiTest;
using loadsave_test::TypeInto;

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The machine's locale by name, as the tests of the code pages stand it in;
// the locales need not be installed.
struct LocaleCase {
    const char* locale;
    int page;  // index into DocumentText::bytes: 1252, 1251, 1253, 1255, 1256
};
const LocaleCase kLocales[] = {
    {"de_DE.UTF-8", 0}, {"fr_FR.UTF-8", 0}, {"C", 0},           {"ru_RU.UTF-8", 1},
    {"uk_UA.UTF-8", 1}, {"el_GR.UTF-8", 2}, {"he_IL.UTF-8", 3}, {"ar_EG.UTF-8", 4},
};

// A text as typed and, per code page, its bytes in the file or (nullptr)
// the characters the message names.
struct DocumentText {
    const char* utf8;
    const char* bytes[5];
    const char* refused[5];
};
const DocumentText kTexts[] = {
    {"Plain 12", {"Plain 12", "Plain 12", "Plain 12", "Plain 12", "Plain 12"}, {}},
    {"Stra\xC3\x9F" "e K\xC3\xB6ln",
     {"Stra\xDF" "e K\xF6ln", nullptr, nullptr, nullptr, nullptr},
     {nullptr, "\xC3\x9F \xC3\xB6", "\xC3\x9F \xC3\xB6", "\xC3\x9F \xC3\xB6", "\xC3\x9F \xC3\xB6"}},
    {"Zo\xC3\xAB \xC3\x98rsted",
     {"Zo\xEB \xD8rsted", nullptr, nullptr, nullptr, nullptr},
     {nullptr, "\xC3\xAB \xC3\x98", "\xC3\xAB \xC3\x98", "\xC3\xAB \xC3\x98", "\xC3\x98"}},
    {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2",  // Иван Петров
     {nullptr, "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2", nullptr, nullptr, nullptr},
     {"\xD0\x98 \xD0\xB2 \xD0\xB0 \xD0\xBD \xD0\x9F \xD0\xB5 \xD1\x82 \xD1\x80 \xD0\xBE", nullptr,
      "\xD0\x98 \xD0\xB2 \xD0\xB0 \xD0\xBD \xD0\x9F \xD0\xB5 \xD1\x82 \xD1\x80 \xD0\xBE",
      "\xD0\x98 \xD0\xB2 \xD0\xB0 \xD0\xBD \xD0\x9F \xD0\xB5 \xD1\x82 \xD1\x80 \xD0\xBE",
      "\xD0\x98 \xD0\xB2 \xD0\xB0 \xD0\xBD \xD0\x9F \xD0\xB5 \xD1\x82 \xD1\x80 \xD0\xBE"}},
    {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",  // Αθήνα
     {nullptr, nullptr, "\xC1\xE8\xDE\xED\xE1", nullptr, nullptr},
     {"\xCE\x91 \xCE\xB8 \xCE\xAE \xCE\xBD \xCE\xB1", "\xCE\x91 \xCE\xB8 \xCE\xAE \xCE\xBD \xCE\xB1", nullptr,
      "\xCE\x91 \xCE\xB8 \xCE\xAE \xCE\xBD \xCE\xB1", "\xCE\x91 \xCE\xB8 \xCE\xAE \xCE\xBD \xCE\xB1"}},
    {"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D",  // שלום
     {nullptr, nullptr, nullptr, "\xF9\xEC\xE5\xED", nullptr},
     {"\xD7\xA9 \xD7\x9C \xD7\x95 \xD7\x9D", "\xD7\xA9 \xD7\x9C \xD7\x95 \xD7\x9D", "\xD7\xA9 \xD7\x9C \xD7\x95 \xD7\x9D",
      nullptr, "\xD7\xA9 \xD7\x9C \xD7\x95 \xD7\x9D"}},
    {"\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7",  // مرحبا
     {nullptr, nullptr, nullptr, nullptr, "\xE3\xD1\xCD\xC8\xC7"},
     {"\xD9\x85 \xD8\xB1 \xD8\xAD \xD8\xA8 \xD8\xA7", "\xD9\x85 \xD8\xB1 \xD8\xAD \xD8\xA8 \xD8\xA7",
      "\xD9\x85 \xD8\xB1 \xD8\xAD \xD8\xA8 \xD8\xA7", "\xD9\x85 \xD8\xB1 \xD8\xAD \xD8\xA8 \xD8\xA7", nullptr}},
};
const char* const kPageNames[] = {"CP1252", "CP1251", "CP1253", "CP1255", "CP1256"};

constexpr int kNameBox = 5;
// Far above the second a full box takes in the sanitizer build.
constexpr std::chrono::seconds kRefusalLimit{30};
constexpr int kLocationBox = 2;

class DocumentCodePage : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        // The saves note their temporary files in the program folder's config/.
        UseOwnProgramFolder();
        Evaluation.EvaluationMode = 1;
        commands::ApplyReportWindowTexts();
    }
    void TearDown() override {
        platform::SetLocaleForCharset("");
        SessionUiTest::TearDown();
    }
    FrmReport& f = frmReport();

    // A short session with something in every sample, unsaved.
    static void MakeSession() {
        Session.SessionSeconds = 5;
        for (int i = 1; i <= 5 * 128; ++i) Session.SampleA[static_cast<std::size_t>(i)] = static_cast<float>(i % 50);
        Session.SessionDate = 45000;
        Session.SessionUnsaved = true;
    }
    static QString Q(const char* utf8) { return QString::fromUtf8(utf8); }
    QLineEdit* Line(int i) { return qobject_cast<QLineEdit*>(f.tbSD(i).editor()); }
    static std::string Caption(const platform::Label& label) {
        std::string c = label.Caption().trimmed().toStdString();
        if (!c.empty() && c.back() == ':') c.pop_back();
        return c;
    }
};

TEST_F(DocumentCodePage, EachLocaleSavesTheTextsItsCodePageHoldsAndRefusesTheRestUnwritten) {
    for (const LocaleCase& l : kLocales) {
        for (const DocumentText& t : kTexts) {
            SCOPED_TRACE(std::string(l.locale) + " / " + t.utf8);
            SetUp();
            platform::SetLocaleForCharset(l.locale);
            MakeSession();
            f.tbSD(kNameBox).SetText(Q(t.utf8));
            f.tbSD(kLocationBox).SetText(Q("K\xC3\xB6ln"));  // in CP1252 only
            const bool western = l.page == 0;
            const std::string path = fixtures::TempDir() + "/s.zri";
            dialogs->Answer(path);
            commands::SaveRecording(false);

            const char* bytes = t.bytes[l.page];
            if (bytes && western) {
                ASSERT_EQ(Session.SaveResult, session::kSaved);
                EXPECT_TRUE(session::RecordedMessages().empty());
                session::RecordingData back;
                ASSERT_TRUE(session::ReadRecording(path, session::RecordingKind::ChannelData, back));
                EXPECT_EQ(back.document[kNameBox], bytes);
                EXPECT_EQ(back.document[kLocationBox], "K\xF6ln");
                EXPECT_NE(ReadAll(path).find(std::string("\"") + bytes + "\"\r\n"), std::string::npos);
                // Read on the same machine, the boxes show what was typed.
                reports::ClearSessionDocument();
                Document.SessionDocument = back.document;
                reports::ShowSessionDocument();
                EXPECT_EQ(f.tbSD(kNameBox).Text(), Q(t.utf8));
                EXPECT_EQ(f.tbSD(kLocationBox).Text(), Q("K\xC3\xB6ln"));
                continue;
            }
            // Refused before the dialog: nothing asked, nothing written, the
            // session still unsaved and the boxes as typed.
            EXPECT_EQ(Session.SaveResult, 0);
            EXPECT_TRUE(dialogs->Requests().empty());
            EXPECT_FALSE(fs::exists(path));
            EXPECT_TRUE(Session.SessionUnsaved);
            EXPECT_EQ(f.tbSD(kNameBox).Text(), Q(t.utf8));
            EXPECT_EQ(f.tbSD(kLocationBox).Text(), Q("K\xC3\xB6ln"));
            ASSERT_EQ(session::RecordedMessages().size(), 1u);
            const std::string& shown = session::RecordedMessages()[0].text;
            EXPECT_EQ(shown.find(session::SentenceText(session::Sentence::DocumentTextsUnwritable)), 0u) << shown;
            const std::string nameLine = "\n" + Caption(f.BoxCaption(kNameBox)) + ": " + (t.refused[l.page] ? t.refused[l.page] : "");
            EXPECT_EQ(shown.find(nameLine) != std::string::npos, !bytes) << shown;
            EXPECT_EQ(shown.find("\n" + Caption(f.BoxCaption(kLocationBox)) + ": \xC3\xB6") != std::string::npos, !western)
                << shown;
            EXPECT_NE(shown.find(std::string("\n") + kPageNames[l.page]), std::string::npos) << shown;
        }
    }
}

// Boxes at their limit, one of a single letter the code page lacks and one
// of a whole script of them: the save refuses at once, naming the first
// characters of each box in the order they come and counting the rest.
TEST_F(DocumentCodePage, TheRefusalOfFullBoxesNamesTheirFirstCharactersAndCountsTheRest) {
    platform::SetLocaleForCharset("en_US.UTF-8");
    MakeSession();
    constexpr char32_t kFirst = 0x4E00;  // the CJK ideographs, 20000 of them in turn
    constexpr int kDistinct = 20000;
    QString letters, script;
    for (std::size_t i = 0; i < platform::kMaxValueBytes; ++i) {
        letters += QChar(0x0416);  // Ж
        script += QChar(static_cast<char16_t>(kFirst + i % kDistinct));
    }
    f.tbSD(session::kDocumentRemarks).SetText(letters);
    f.tbSD(session::kDocumentSummary).SetText(script);
    ASSERT_EQ(f.tbSD(session::kDocumentSummary).Text().size(), static_cast<qsizetype>(platform::kMaxValueBytes));
    const std::string path = fixtures::TempDir() + "/s.zri";
    dialogs->Answer(path);
    {
        // Each character is looked at once; a check that converted the rest
        // of the text again at every refused character took minutes here.
        const fixtures::Watchdog watchdog("the save's refusal of two full boxes", kRefusalLimit);
        commands::SaveRecording(false);

    }

    EXPECT_EQ(Session.SaveResult, 0);
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    const std::string& shown = session::RecordedMessages()[0].text;
    std::string named;
    for (char32_t c = kFirst; c < kFirst + 32; ++c) named += " " + QString::fromUcs4(&c, 1).toStdString();
    const std::string more = "and " + std::to_string(kDistinct - 32) + " more";
    EXPECT_NE(shown.find("\n" + Caption(f.BoxCaption(session::kDocumentRemarks)) + ": \xD0\x96\n"), std::string::npos)
        << shown.substr(0, 400);
    EXPECT_NE(shown.find("\n" + Caption(f.BoxCaption(session::kDocumentSummary)) + ":" + named + " " + more + "\n"),
              std::string::npos)
        << shown.substr(0, 400);
    EXPECT_EQ(f.tbSD(session::kDocumentSummary).Text(), script);
}

// What was written in the Western code page, by every version so far, reads
// as before on a Western locale; another locale reads the same bytes as its
// desktop would, whatever language the program shows.
TEST_F(DocumentCodePage, StoredBytesReadInTheMachinesCodePageWhateverTheLanguage) {
    struct Case {
        const char* locale;
        const char* bytes;
        const char* shown;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "Stra\xDF" "e K\xF6ln", "Stra\xC3\x9F" "e K\xC3\xB6ln"},
        {"fr_FR.UTF-8", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"C", "Stra\xDF" "e", "Stra\xC3\x9F" "e"},
        {"ru_RU.UTF-8", "Stra\xDF" "e", "Stra\xD0\xAF" "e"},
        {"ru_RU.UTF-8", "\xC8\xE2\xE0\xED", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"},
        {"el_GR.UTF-8", "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},
        {"he_IL.UTF-8", "\xF9\xEC\xE5\xED", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        {"ar_EG.UTF-8", "\xE3\xD1\xCD\xC8\xC7", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},
    };
    for (const Case& c : cases) {
        for (int language : {0, 10, 14}) {  // English, Russian, Greek
            SCOPED_TRACE(std::string(c.locale) + " language " + std::to_string(language));
            SetUp();
            Session.LanguageIndex = static_cast<std::int16_t>(language);
            platform::SetLocaleForCharset(c.locale);
            Document.SessionDocument[kNameBox] = c.bytes;
            reports::ShowSessionDocument();
            EXPECT_EQ(f.tbSD(kNameBox).Text(), Q(c.shown));
            // The box gives back the same bytes.
            reports::StoreSessionDocument();
            EXPECT_EQ(Document.SessionDocument[kNameBox], c.bytes);
            // The progress report's page prints the date and time items.
            Reports.SessionDocumentTable[1][3] = c.bytes;
            EXPECT_EQ(reports::CurrentProgressPageData().dateText[1], Q(c.shown));
        }
    }
}

// Typed into the real window, saved through the File menu: the refusal names
// the box and its characters, and the text stays to be changed; once it
// can be written the save goes through.
TEST_F(DocumentCodePage, TheReportWindowKeepsTypedTextTheFileCannotHoldAndSavesOnceChanged) {
    platform::SetLocaleForCharset("ru_RU.UTF-8");
    MakeSession();
    commands::ApplyFileMenuTexts();
    f.Show();
    frmFileMenu().Show();
    auto typeInto = [this](int box, const char* utf8) {
        fixtures::ClickOn(Line(box));
        TypeInto(Line(box), Q(utf8));
    };
    typeInto(kNameBox, "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x9F\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2");
    typeInto(kLocationBox, "Stra\xC3\x9F" "e K\xC3\xB6ln");
    ASSERT_EQ(f.tbSD(kLocationBox).Text(), Q("Stra\xC3\x9F" "e K\xC3\xB6ln"));
    const std::string path = fixtures::TempDir() + "/s.zri";
    dialogs->Answer(path);

    ASSERT_EQ(Caption(f.BoxCaption(kLocationBox)), "Location");
    ASSERT_EQ(Caption(f.BoxCaption(kNameBox)), "Name");
    QWidget* save = frmFileMenu().labM(2).widget();
    fixtures::ClickOn(save);
    ASSERT_EQ(session::RecordedMessages().size(), 1u);
    const std::string& shown = session::RecordedMessages()[0].text;
    EXPECT_NE(shown.find("\n" + Caption(f.BoxCaption(kLocationBox)) + ": \xC3\x9F \xC3\xB6\n"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("\n" + Caption(f.BoxCaption(kNameBox)) + ":"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nCP1251"), std::string::npos) << shown;
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(Session.SessionUnsaved);
    EXPECT_EQ(f.tbSD(kLocationBox).Text(), Q("Stra\xC3\x9F" "e K\xC3\xB6ln"));

    // Ctrl+A and the new text, as the user would change it.
    fixtures::ClickOn(Line(kLocationBox));
    QKeyEvent all(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QCoreApplication::sendEvent(Line(kLocationBox), &all);
    TypeInto(Line(kLocationBox), Q("\xD0\x9A\xD1\x91\xD0\xBB\xD1\x8C\xD0\xBD"));  // Кёльн
    frmFileMenu().Show();
    fixtures::ClickOn(save);
    EXPECT_EQ(session::RecordedMessages().size(), 1u);
    ASSERT_EQ(Session.SaveResult, session::kSaved);
    session::RecordingData back;
    ASSERT_TRUE(session::ReadRecording(path, session::RecordingKind::ChannelData, back));
    EXPECT_EQ(back.document[kNameBox], "\xC8\xE2\xE0\xED \xCF\xE5\xF2\xF0\xEE\xE2");
    EXPECT_EQ(back.document[kLocationBox], "\xCA\xB8\xEB\xFC\xED");
}

}  // namespace
}  // namespace document_code_page_test
