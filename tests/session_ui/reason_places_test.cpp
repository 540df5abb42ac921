// Every place the program shows a reader's or writer's reason, reached
// through the command the user gives (the load, the save, the layout's load,
// preview and save, the settings' read and their write at exit, the language
// pack's apply, the progress report's and the long scan's reads, the
// instrument list, the desktop entry, the session report's texts the save
// refuses) with a file or a dialog that fails it: in German and in
// Russian the message shown holds no piece of the English sentences. The
// places are also read from the program's sources, so that one added later
// without a row here is found.
#include "fixtures/scripted_dialogs.h"
#include "load_save_env.h"

#include <QRegularExpression>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/commands/apply_settings.h"
#include "app/commands/recording_io.h"
#include "app/commands/settings_table.h"
#include "app/feedback/frm_settings.h"
#include "app/feedback/settings_logic.h"
#include "app/reports/frm_progress_report.h"
#include "app/reports/longscan_anchor.h"
#include "app/reports/longscan_load.h"
#include "app/session/app_settings.h"
#include "app/session/sentences.h"
#include "app/shell/layout.h"
#include "app/startup.h"
#include "fixtures/english_pieces.h"
#include "fixtures/recording_maker.h"
#include "platform/atomicfile.h"
#include "platform/codepage.h"
#include "platform/errors.h"
#include "platform/paths.h"

namespace loadsave_test {
namespace {

namespace fs = std::filesystem;

constexpr int kGerman = 2;
constexpr int kRussian = 10;

// A dialog that fails as one whose first folder cannot be read does.
class UnreadableFolderDialogs : public platform::FileDialogProvider {
public:
    std::optional<platform::FileDialogAnswer> Run(const platform::FileDialogRequest& request) override {
        throw platform::Error(platform::ErrPathFileAccess,
                              platform::Reason::Of(platform::ReasonCode::CannotRead, request.initDir + "dialog-folder")
                                  .System("Permission denied"));
    }
};

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A recording of 20 s at `path` whose line `line` holds `text` instead.
void BadRecording(const std::string& path, long line, const std::string& text, bool demo) {
    fixtures::RecordingSpec spec;
    spec.seconds = 20;
    spec.demo = demo;
    fixtures::WriteRecording(path, spec);
    fixtures::ReplaceLine(path, line, text);
}

struct Place {
    const char* what;
    // The reason calls of the sources it reaches: a file under app/ and the
    // call's place among that file's, from 1 ("commands/recording_io.cpp#2").
    std::set<std::string> sites;
    std::function<void(class ReasonPlaces&)> run;
    const char* shownPart;  // a piece of what it shows that names the failing file
};

class ReasonPlaces : public SessionUiTest {
protected:
    void SetUp() override {
        SessionUiTest::SetUp();
        if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) configHome = xdg;
    }
    void TearDown() override {
        platform::SetFileDialogProvider(nullptr);
        SessionUiTest::TearDown();
        if (configHome)
            setenv("XDG_CONFIG_HOME", configHome->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

public:
    std::string Config(const std::string& name) const { return folder + "/config/" + name; }
    std::string Sessions() const { return folder + "/Sessions/"; }
    void FailingDialog() { platform::SetFileDialogProvider(std::make_shared<UnreadableFolderDialogs>()); }
    void Answer(const std::string& path) {
        dialogs = std::make_shared<fixtures::ScriptedFileDialogs>();
        dialogs->Answer(path);
        platform::SetFileDialogProvider(dialogs);
    }
    // A session in memory, long enough to save.
    static void SessionToSave() {
        Session.SessionSeconds = 20;
        Session.SessionUnsaved = true;
    }
    // What the place shows, every message of the run, with the program as
    // it stands before its start in a folder of its own.
    std::string Shown(const Place& p) {
        session::RecordedMessages().clear();
        p.run(*this);
        std::string shown;
        for (const auto& m : session::RecordedMessages()) shown += m.text + "\n";
        return shown;
    }

    std::string folder;
    std::optional<std::string> configHome;
};

std::vector<Place> EveryPlace() {
    return {
        {"the load's dialog", {"commands/recording_io.cpp#1"},
         [](ReasonPlaces& t) {
             t.FailingDialog();
             commands::LoadRecording();
         },
         "dialog-folder"},
        {"the load's read", {"session/recording_file.cpp#2"},
         [](ReasonPlaces& t) {
             BadRecording(t.Sessions() + "bad.zrd", 2, "\"twenty\"", true);
             t.Answer(t.Sessions() + "bad.zrd");
             commands::LoadRecording();
         },
         "bad.zrd"},
        {"the save's dialog", {"commands/recording_io.cpp#2"},
         [](ReasonPlaces& t) {
             ReasonPlaces::SessionToSave();
             t.FailingDialog();
             commands::SaveRecording(false);
         },
         "dialog-folder"},
        {"the save's write", {"commands/recording_io.cpp#3"},
         [](ReasonPlaces& t) {
             ReasonPlaces::SessionToSave();
             t.Answer(t.Sessions() + ".rec" + platform::kTempMarker + "abcdef");
             commands::SaveRecording(false);
         },
         platform::kTempMarker},
        {"the session report's texts the save refuses", {},
         [](ReasonPlaces& t) {
             ReasonPlaces::SessionToSave();
             platform::SetLocaleForCharset("en_US.UTF-8");
             frmReport().tbSD(session::kDocumentRemarks).SetText(QString::fromUtf8("\xD0\x96"));
             t.Answer(t.Sessions() + "refused.zri");
             commands::SaveRecording(false);
             platform::SetLocaleForCharset("");
         },
         "CP1252"},
        {"the save's folder marker", {"reports/longscan_anchor.cpp#1"},
         [](ReasonPlaces& t) {
             ReasonPlaces::SessionToSave();
             fs::create_directories(t.Sessions() + reports::kLongScanAnchorName + "/x");
             t.Answer(t.Sessions() + "saved.zri");
             commands::SaveRecording(false);
         },
         reports::kLongScanAnchorName},
        {"the layout's load", {"shell/layout.cpp#1"},
         [](ReasonPlaces& t) {
             WriteBytes(t.Config("cut.zrc"), "150\r\n600\r\n\"wide\"\r\n");
             t.Answer(t.Config("cut.zrc"));
             shell::LoadConfiguration(shell::kLayoutFromDialog, true);
         },
         "cut.zrc"},
        {"the layout's preview", {"shell/layout.cpp#2"},
         [](ReasonPlaces& t) {
             WriteBytes(t.Config("a_cut.zrc"), "150\r\n600\r\n\"wide\"\r\n");
             shell::ReadConfigPreview(0);
         },
         "a_cut.zrc"},
        {"the layout's save", {"shell/layout.cpp#3"},
         [](ReasonPlaces& t) {
             t.Answer(t.Config("no-folder/saved.zrc"));
             shell::SaveConfiguration(shell::kLayoutFromDialog);
         },
         "saved.zrc"},
        {"the settings' read", {"session/app_settings.cpp#1"},
         [](ReasonPlaces&) {
             WriteBytes(session::AppSettingsFile(), "1\r\n\"one\"\r\n");
             commands::LoadAppSettings();
         },
         "app.zrs"},
        {"the settings' write at exit", {"session/app_settings.cpp#2"},
         [](ReasonPlaces&) {
             fs::create_directories(session::AppSettingsFile() + "/x");
             commands::SaveAppSettings();
         },
         "app.zrs"},
        {"the language pack's apply", {"session/language_pack.cpp#1"},
         [](ReasonPlaces&) {
             WriteBytes(session::LanguagePackPath(), "\"Cortaviq language pack\"\r\n\"cut");
             session::LoadLanguagePack();
         },
         "langpack.zrl"},
        {"the progress report's dialog", {"reports/frm_progress_report.cpp#1"},
         [](ReasonPlaces& t) {
             t.FailingDialog();
             frmProgressReport().BrowseSession();
         },
         "dialog-folder"},
        {"the progress report's read", {"session/recording_file.cpp#1"},
         [](ReasonPlaces& t) {
             BadRecording(t.Sessions() + "bad.zri", 2, "\"twenty\"", false);
             t.Answer(t.Sessions() + "bad.zri");
             frmProgressReport().BrowseSession();
         },
         "bad.zri"},
        {"the long scan's dialog", {"reports/longscan_load.cpp#1"},
         [](ReasonPlaces& t) {
             t.FailingDialog();
             reports::LoadLongScan();
         },
         "dialog-folder"},
        {"the long scan's read", {"session/recording_file.cpp#1"},
         [](ReasonPlaces& t) {
             const std::string dir = t.Sessions() + "scan/";
             fs::create_directories(dir);
             BadRecording(dir + "bad.zri", 2, "\"twenty\"", false);
             reports::WriteLongScanAnchor(1, "bad.zri", dir);
             t.Answer(dir + reports::kLongScanAnchorName);
             reports::LoadLongScan();
         },
         "bad.zri"},
        {"the instrument list", {},
         [](ReasonPlaces& t) {
             WriteBytes(t.Config("genmidi.txt"), std::string(feedback::kMaxInstrumentFileBytes + 9, 'p'));
             frmSettings().LoadInstrumentNames();
         },
         "genmidi.txt"},
        {"the desktop entry at the first start", {"startup.cpp#1"},
         [](ReasonPlaces& t) {
             fs::create_directories(t.folder + "/xdg/user-dirs.dirs/x");
             setenv("XDG_CONFIG_HOME", (t.folder + "/xdg").c_str(), 1);
             CreateDesktopShortcut();
         },
         "user-dirs.dirs"},
    };
}

TEST_F(ReasonPlaces, EveryPlaceShowsTheReasonWhollyInTheChosenLanguage) {
    const std::vector<std::string> english = fixtures::EnglishPieces();
    for (const Place& p : EveryPlace()) {
        SCOPED_TRACE(p.what);
        for (int language : {0, kGerman, kRussian}) {
            SCOPED_TRACE(language);
            ResetProgramState();
            folder = UseOwnProgramFolder();
            Session.LangText = ShippedTexts();
            session::ReadSentences(fixtures::StagedSentencesPath(), Session.Sentences);
            Session.LanguageIndex = static_cast<std::int16_t>(language);
            const std::string shown = Shown(p);
            ASSERT_NE(shown.find(p.shownPart), std::string::npos) << "the place showed no reason: " << shown;
            if (language == 0) continue;
            for (const std::string& piece : english)
                EXPECT_EQ(shown.find(piece), std::string::npos) << "\"" << piece << "\" in: " << shown;
        }
    }
}

// The reason calls no file of a test can reach, each with why.
const std::map<std::string, const char*> kUnreached = {
    {"commands/recording_io.cpp#4", "the write's catch of what no platform call throws"},
    {"commands/recording_io.cpp#5",
     "the listing of the folder the save has just written into, which cannot be kept from root"},
    {"reports/longscan_set.cpp#1", "the listing of a folder that holds the marker, which cannot be kept from root"},
    {"startup.cpp#2", "the sentences' own file: its reason cannot be said in the sentences it failed to give"},
};

// The reason calls of the program's sources: each is one a row above reaches
// or one no file can reach, so that a place added later is found.
TEST(ReasonPlacesInTheSources, EveryReasonTheProgramShowsHasARow) {
    const fs::path app = fs::path(__FILE__).parent_path().parent_path().parent_path() / "app";
    const QRegularExpression call(QStringLiteral(R"(\bReasonText\(|\.what\(\))"));
    // The reasons' own composition, and the analysis of a recording the
    // reader has taken whole: its text is the program's own, for a value
    // the reader already refuses.
    const std::set<std::string> notShown = {"session/reasons.cpp", "analysis/recording_analysis.cpp"};
    std::set<std::string> found;
    std::string lines;
    for (const auto& entry : fs::recursive_directory_iterator(app)) {
        if (entry.path().extension() != ".cpp") continue;
        const std::string name = fs::relative(entry.path(), app).generic_string();
        if (notShown.count(name)) continue;
        std::ifstream in(entry.path());
        std::string line;
        int calls = 0;
        for (int n = 1; std::getline(in, line); ++n)
            if (call.match(QString::fromStdString(line)).hasMatch()) {
                const std::string site = name + "#" + std::to_string(++calls);
                found.insert(site);
                lines += site + " (line " + std::to_string(n) + "): " + line + "\n";
            }
    }
    ASSERT_FALSE(found.empty()) << "the program's sources were not found under " << app;
    std::set<std::string> covered;
    for (const Place& p : EveryPlace()) covered.insert(p.sites.begin(), p.sites.end());
    for (const auto& [site, why] : kUnreached) covered.insert(site);
    EXPECT_EQ(found, covered) << "a place shows a reason that no row reaches, or a row names one gone:\n" << lines;
}

}  // namespace
}  // namespace loadsave_test
