// The settings window's note on an instrument list cut short speaks the
// language current when the window reads the list, above the reason, which
// stays as the reader gives it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/session/sentences.h"
#include "feedback/settings_window_env.h"
#include "fixtures/recording_maker.h"
#include "platform/paths.h"

namespace {

// Fixture whose TearDown points the program folder back at the build directory, so later tests
// read their config files from there again.
class InstrumentNote : public SettingsWindowTest {
protected:
    void TearDown() override {
        platform::SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
        SettingsWindowTest::TearDown();
    }
};

TEST_F(InstrumentNote, TheCutNoteSpeaksTheCurrentLanguageAboveTheReadersReason) {
    const std::string build = QCoreApplication::applicationDirPath().toStdString();
    // The note's wording per language comes from these sentences; the reason text comes from the
    // list reader.
    session::ReadSentences(build + "/config/langsentences.zrl", Session.Sentences);
    const std::string program = fixtures::TempDir();
    std::filesystem::create_directories(program + "/config");
    // Two names: "Piano", and 80 bytes of 'x', which exceeds the 64-byte limit and so gets cut.
    std::ofstream(program + "/config/genmidi.txt", std::ios::binary) << "Piano\r\n" << std::string(80, 'x') << "\r\n";
    // The settings window reads config/genmidi.txt from this folder.
    platform::SetProgramFolder(program);
    struct Case {
        int language;
        const char* note;
        const char* reason;
    };
    const char* english = "genmidi.txt, line 2: a name longer than 64 bytes, cut to its first 64";
    const Case cases[] = {
        {0, "The instrument list was cut short; it shows the names that fit.", english},
        {2, "Die Instrumentenliste wurde gek\xC3\xBCrzt; sie zeigt die Namen, die hineinpassen.",
         "genmidi.txt, Zeile 2: ein Name l\xC3\xA4nger als 64 Bytes, gek\xC3\xBCrzt auf seine ersten 64"},
        {7, "The instrument list was cut short; it shows the names that fit.", english},  // chinese keeps English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // Unloading first makes the settings window load again, so it rereads the list under this
        // case's language.
        platform::FormRegistry::UnloadAll();
        Session.LanguageIndex = static_cast<std::int16_t>(c.language);
        session::RecordedMessages().clear();
        // Loading the window reads the list and records exactly one message box.
        frmSettings();
        ASSERT_EQ(session::RecordedMessages().size(), 1u);
        EXPECT_EQ(session::RecordedMessages()[0].text, std::string(c.note) + "\n" + c.reason);
        // The cut name is kept, so both entries count.
        EXPECT_EQ(frmSettings().InstrumentCount(), 2);
    }
}

}  // namespace
