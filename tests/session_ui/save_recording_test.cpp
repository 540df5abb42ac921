// Saving the session: the refusal of short recordings, both file kinds read
// back, the folder marker, and failures that must not cost the old file.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/reports/longscan_anchor.h"
#include "app/commands/settings_table.h"
#include "app/session/recording_file.h"
#include "app/commands/recording_io.h"
#include "app/session/save_leftovers.h"
#include "app/session/save_question.h"
#include "app/session/sentences.h"
#include "app/shell/layout.h"
#include "app/shell/shell.h"
#include "fixtures/file_faults.h"
#include "fixtures/file_size_limit.h"
#include "fixtures/recording_maker.h"
#include "load_save_env.h"
#include "platform/filesys.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "platform/valuefile.h"

namespace {

using loadsave_test::SessionUiTest;

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

void Touch(const std::string& path) { std::ofstream(path) << "x"; }

constexpr const char* kMarkerNotWritten =
    "The session was saved, but the long-scan record of its folder could not be written";


class SaveTest : public SessionUiTest {
protected:
    // The saves note their temporary files in the program folder's config/.
    void SetUp() override {
        SessionUiTest::SetUp();
        UseOwnProgramFolder();
    }
    // A session of n seconds with samples and vectors that survive the
    // trip through the file's text exactly.
    void MakeSession(int n) {
        Session.SessionSeconds = n;
        for (int i = 1; i <= n * 128; ++i) {
            Session.SampleA[static_cast<std::size_t>(i)] = static_cast<float>((i % 397) - 198) * 0.25f;
            Session.SampleB[static_cast<std::size_t>(i)] = static_cast<float>((i % 211)) * -1.5f;
        }
        for (int s = 1; s <= n; ++s)
            for (int c = 1; c <= 512; ++c) {
                Session.BlockSpectraA(s, c) = static_cast<std::int16_t>((s * 31 + c) % 900);
                Session.BlockSpectraB(s, c) = static_cast<std::int16_t>((s * 7 + c * 3) % 700);
            }
        for (int s = 1; s <= n; ++s)
            for (int r = 1; r <= 7; ++r) {
                Analysis.MetricsA(r, s) = static_cast<float>((s * 13 + r * 17) % 100);
                Analysis.MetricsB(r, s) = static_cast<float>((s * 29 + r * 5) % 100);
            }
        Session.SessionDate = 45000;
        Session.SessionTime = 0.25;
        Session.SessionUnsaved = true;
        frmReport().tbSD(0).SetText(QStringLiteral("A title"));
        frmReport().tbSD(9).SetText(QStringLiteral("two\r\nlines"));
    }
    void Save(const std::string& path, bool withVectors) {
        dialogs->Answer(path);
        commands::SaveRecording(withVectors);
    }
};

// Nothing in memory (a fresh start, a long scan that cleared the session)
// is as short as a session gets: the pack's own message says it.
TEST_F(SaveTest, UnderFiveSecondsIsRefusedWith284EvenWithNothingInMemory) {
    for (int seconds : {4, 1, 0}) {
        SCOPED_TRACE(seconds);
        session::RecordedMessages().clear();
        MakeSession(seconds);
        Session.SessionUnsaved = seconds > 0;
        Session.SaveResult = 77;
        commands::SaveRecording(false);
        EXPECT_EQ(Messages(), std::vector<int>{284});
        EXPECT_EQ(Session.SaveResult, 0);
        EXPECT_TRUE(dialogs->Requests().empty());
        EXPECT_EQ(Session.SessionUnsaved, seconds > 0);
    }
}

// Both kinds: the line count of the layout, and every value read back.
TEST_F(SaveTest, BothKindsHaveTheirLengthAndReadBackEqual) {
    struct Case {
        bool withVectors;
        const char* name;
        const char* filter;
        long lines;
    };
    const int n = 20;
    const std::vector<Case> cases = {
        {false, "session.zri", "Cortaviq channel data (*.zri)", 39 + 256L * n},
        {true, "session.zrd", "Cortaviq demo (*.zrd)", 39 + 1280L * n},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        MakeSession(n);
        const std::string dir = fixtures::TempDir();
        const std::string path = dir + "/" + c.name;
        Save(path, c.withVectors);

        ASSERT_EQ(Session.SaveResult, 999);
        EXPECT_EQ(Messages(), std::vector<int>{});
        ASSERT_EQ(dialogs->Requests().size(), 1u);
        EXPECT_TRUE(dialogs->Requests()[0].save);
        EXPECT_EQ(dialogs->Requests()[0].filters.at(0).description, c.filter);
        EXPECT_EQ(fixtures::CountLines(path), c.lines + 1);  // the second document line of item 9
        EXPECT_FALSE(Session.SessionUnsaved);
        EXPECT_FALSE(Session.SavingSession);
        EXPECT_EQ(Session.SessionFilePath, path);
        EXPECT_EQ(Session.SaveFolder, dir + "/");
        EXPECT_EQ(Session.SessionFolder, dir + "/");
        EXPECT_EQ(shell::LastStatusText(), session::Txt(469) + ": " + path);
        EXPECT_EQ(Evaluation.ActiveSessionSlot, 0);

        session::RecordingData back;
        const auto kind = c.withVectors ? session::RecordingKind::Demo : session::RecordingKind::ChannelData;
        ASSERT_TRUE(session::ReadRecording(path, kind, back)) << session::ReadRecording(path, kind, back).message;
        EXPECT_EQ(back.tag, "Cortaviq");
        EXPECT_EQ(back.seconds, n);
        EXPECT_EQ(back.date, 45000);
        EXPECT_EQ(back.time, 0.25);
        for (int ch = 1; ch <= 2; ++ch)
            for (int m = 1; m <= 7; ++m)
                EXPECT_NEAR(back.score(ch, m), Evaluation.SignedScores(0, ch, m), 1e-12) << ch << m;
        // Seconds 14..N were scored, so the scores differ from the empty one.
        EXPECT_NE(std::lround(back.score(1, 1) * 1000), std::lround(back.score(2, 1) * 1000));
        EXPECT_EQ(back.document[0], "A title");
        EXPECT_EQ(back.document[9], "two\r\nlines");
        EXPECT_EQ(back.document[20], "1");
        EXPECT_EQ(back.document[19], "1");
        for (int i = 1; i <= n * 128; ++i) {
            ASSERT_EQ(back.sampleA[static_cast<std::size_t>(i)], Session.SampleA[static_cast<std::size_t>(i)]) << i;
            ASSERT_EQ(back.sampleB[static_cast<std::size_t>(i)], Session.SampleB[static_cast<std::size_t>(i)]) << i;
        }
        if (c.withVectors)
            for (int s = 1; s <= n; ++s)
                for (int col = 1; col <= 512; ++col) {
                    ASSERT_EQ(back.vectorA(s, col), Session.BlockSpectraA(s, col));
                    ASSERT_EQ(back.vectorB(s, col), Session.BlockSpectraB(s, col));
                }
        // Every saved document is marked locked; the window's lock is left alone.
        EXPECT_EQ(Document.SessionDocument[20], "1");
        EXPECT_FALSE(Document.DocumentLocked);
    }
}

// The marker counts the folder's channel-data files by their exact last
// three characters: the file just saved when it is channel data, not when it
// is a demo recording.
TEST_F(SaveTest, MarkerCountsTheChannelDataFilesOfTheFolder) {
    MakeSession(5);
    const std::string dir = fixtures::TempDir();
    for (const char* name : {"a.zri", "b.ZRI", ".zri", "c.zrd", "dzri", "e.xzri"}) Touch(dir + "/" + name);
    std::filesystem::create_directory(dir + "/folder.zri");

    Save(dir + "/new.zri", false);
    ASSERT_EQ(Session.SaveResult, 999);
    EXPECT_EQ(ReadAll(dir + "/QZ-LongScan-anchor.qzs"),
              "\"Cortaviq Long Scan\"\r\n\"Number of sessions in this folder: 3\"\r\n\"Last added: new.zri\"\r\n");

    Save(dir + "/demo.zrd", true);
    ASSERT_EQ(Session.SaveResult, 999);
    EXPECT_EQ(ReadAll(dir + "/QZ-LongScan-anchor.qzs"),
              "\"Cortaviq Long Scan\"\r\n\"Number of sessions in this folder: 3\"\r\n\"Last added: demo.zrd\"\r\n");
}

TEST_F(SaveTest, MarkerNamesStayOneQuotedLine) {
    const reports::LongScanAnchorLines lines = reports::LongScanAnchorText(12, "a\"b\nc.zri");
    EXPECT_EQ(lines.count, "Number of sessions in this folder: 12");
    EXPECT_EQ(lines.lastAdded, "Last added: a'b?c.zri");
}

TEST_F(SaveTest, CancelledDialogWritesNothing) {
    MakeSession(5);
    dialogs->Cancel();
    commands::SaveRecording(false);
    EXPECT_EQ(Session.SaveResult, 32755);
    EXPECT_EQ(Messages(), std::vector<int>{});
    EXPECT_TRUE(Session.SessionUnsaved);
    EXPECT_FALSE(Session.SavingSession);
    EXPECT_EQ(Session.SessionFilePath, "");
}

// A save that fails for real: 286, status 467, a failure result, the session
// still unsaved, and an earlier file of that name whole.
TEST_F(SaveTest, FailedWriteKeepsTheOldFile) {
    MakeSession(20);
    const std::string dir = fixtures::TempDir();
    const std::string path = dir + "/old.zri";
    std::ofstream(path, std::ios::binary) << "the earlier recording\r\n";
    {
        fixtures::FileSizeLimit limit(4096);
        Save(path, false);
    }
    EXPECT_EQ(Messages(), std::vector<int>{286});
    EXPECT_EQ(shell::LastStatusText(), session::Txt(467));
    EXPECT_NE(Session.SaveResult, 999);
    EXPECT_NE(Session.SaveResult, 0);
    EXPECT_TRUE(Session.SessionUnsaved);
    EXPECT_FALSE(Session.SavingSession);
    EXPECT_EQ(Session.SessionFilePath, "");
    EXPECT_EQ(ReadAll(path), "the earlier recording\r\n");
    EXPECT_EQ(platform::ListFiles(dir), std::vector<std::string>{"old.zri"});
}

TEST_F(SaveTest, FolderThatVanishedFailsTheSave) {
    MakeSession(5);
    const std::string dir = fixtures::TempDir() + "/gone";
    std::filesystem::create_directory(dir);
    std::filesystem::remove(dir);
    Save(dir + "/x.zri", false);
    EXPECT_EQ(Messages(), std::vector<int>{286});
    EXPECT_NE(Session.SaveResult, 999);
    EXPECT_TRUE(Session.SessionUnsaved);
    EXPECT_FALSE(std::filesystem::exists(dir));
}

// The recording is complete: a marker that cannot be written is reported as
// just that, so that nobody takes the session for lost, and the save counts
// as done.
TEST_F(SaveTest, MarkerFailureDoesNotUndoTheSave) {
    session::ReadSentences(QCoreApplication::applicationDirPath().toStdString() + "/config/langsentences.zrl",
                           Session.Sentences);
    struct Case {
        int language;
        const char* begins;  // the message, above the writer's reason
        const char* reason;
    };
    const Case cases[] = {
        {0, kMarkerNotWritten, "\nCannot write QZ-LongScan-anchor.qzs: not a regular file"},
        {2, "Die Sitzung wurde gespeichert, aber der Langzeitscan-Eintrag ihres Ordners konnte nicht geschrieben",
         "\nQZ-LongScan-anchor.qzs kann nicht geschrieben werden: keine gewöhnliche Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Session.LanguageIndex = static_cast<std::int16_t>(c.language);
        session::RecordedMessages().clear();
        MakeSession(5);
        const std::string dir = fixtures::TempDir();
        std::filesystem::create_directory(dir + "/QZ-LongScan-anchor.qzs");
        std::filesystem::create_directory(dir + "/QZ-LongScan-anchor.qzs/inside");
        Save(dir + "/x.zri", false);
        ASSERT_EQ(Messages(), std::vector<int>{0});
        const std::string& text = session::RecordedMessages()[0].text;
        EXPECT_EQ(text.rfind(c.begins, 0), 0u) << text;
        // The reason names the marker, not the folder's full path, in the
        // language chosen: a folder in its place is refused before any write.
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        EXPECT_EQ(text.find(dir), std::string::npos) << text;
        EXPECT_EQ(Session.SaveResult, 999);
        EXPECT_FALSE(Session.SessionUnsaved);
        EXPECT_EQ(Session.SessionFilePath, dir + "/x.zri");
        EXPECT_EQ(shell::LastStatusText(), session::Txt(469) + ": " + dir + "/x.zri");
        EXPECT_EQ(fixtures::CountLines(dir + "/x.zri"), 39 + 256 * 5 + 1);
    }
}

TEST_F(SaveTest, UnlistableFolderStillCountsAsSaved) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    MakeSession(5);
    const std::string dir = fixtures::TempDir() + "/nolist";
    std::filesystem::create_directory(dir);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_write | std::filesystem::perms::owner_exec);
    Save(dir + "/x.zri", false);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    ASSERT_EQ(Messages(), std::vector<int>{0});
    EXPECT_EQ(session::RecordedMessages()[0].text.rfind(kMarkerNotWritten, 0), 0u);
    EXPECT_EQ(Session.SaveResult, 999);
    EXPECT_FALSE(Session.SessionUnsaved);
}

// Each save of the program on each fault a disk can have: the message names
// the file and the system's reason below the save's own text, as a failed
// load does, and the old file stays whole with no temporary file beside it.
TEST_F(SaveTest, EverySaveSaysWhyOnEveryFault) {
    MakeSession(5);
    const std::string startFolder = platform::ProgramFolder();
    const std::string oldText = "the earlier file\r\n";
    struct Writer {
        const char* file;
        int message;
        std::function<void(const std::string& path)> run;
    };
    const Writer saves[] = {
        {"rec.zri", 286, [this](const std::string& path) { Save(path, false); }},
        {"app.zrs", 290, [](const std::string&) { commands::SaveAppSettings(); }},
        {"prevConfig.zrc", 259, [](const std::string&) { shell::SaveConfiguration(shell::kLayoutPrevious); }},
    };
    struct Fault {
        fixtures::FileFault fault;
        std::vector<std::string> reasons;  // one of them, as the system words it
    };
    const Fault faults[] = {
        {fixtures::FileFault::FullDisk, {std::strerror(ENOSPC), std::strerror(EFBIG)}},
        {fixtures::FileFault::ReadOnlyFileSystem, {std::strerror(EROFS)}},
        {fixtures::FileFault::ReadOnlyFolder, {std::strerror(EACCES)}},
        {fixtures::FileFault::ReadOnlyFile, {std::strerror(EACCES)}},
    };
    std::vector<std::string> notMade;
    for (const Fault& f : faults)
        for (const Writer& save : saves) {
            const std::string name = std::string(fixtures::FileFaultName(f.fault)) + ", " + save.file;
            SCOPED_TRACE(name);
            // The config folder of a program folder of its own is the one
            // that fails; the session is saved there too.
            const std::string program = fixtures::TempDir();
            const std::string folder = program + "/config";
            const std::string path = folder + "/" + save.file;
            platform::SetProgramFolder(program);
            session::RecordedMessages().clear();
            {
                fixtures::FaultyFolder fault(f.fault, folder, save.file, oldText);
                if (!fault.Made()) {
                    notMade.push_back(name);
                    continue;
                }
                save.run(path);
                for (const std::string& left : fault.Names())
                    EXPECT_FALSE(platform::IsOurTemporary(left)) << "a temporary file is left: " << left;
                EXPECT_EQ(ReadAll(path), oldText);
            }
            ASSERT_EQ(Messages(), std::vector<int>{save.message});
            const std::string& text = session::RecordedMessages()[0].text;
            EXPECT_EQ(text.rfind(session::Txt(save.message) + "\n", 0), 0u) << text;
            const std::string reason = text.substr(text.find('\n') + 1);
            EXPECT_NE(reason.find(save.file), std::string::npos) << reason;
            EXPECT_EQ(reason.find(folder), std::string::npos) << "the file is named by its name: " << reason;
            EXPECT_TRUE(std::any_of(f.reasons.begin(), f.reasons.end(),
                                    [&](const std::string& r) { return reason.find(r) != std::string::npos; }))
                << reason;
            EXPECT_EQ(shell::LastStatusText(), session::Txt(467));
        }
    platform::SetProgramFolder(startFolder);
    // Root makes no read-only folder, an ordinary user no file system; the
    // test runs as both.
    for (const std::string& name : notMade) std::printf("not made here: %s\n", name.c_str());
    EXPECT_LE(notMade.size(), 3u);
}

// A save notes each temporary file it makes, by its real path, before
// making it, so that what a kill leaves is found at the next start; a file
// of the pattern no save noted is not the start's to remove.
TEST_F(SaveTest, SaveNotesItsTemporaryFilesForTheNextStartsCleaning) {
    MakeSession(5);
    const std::string startFolder = platform::ProgramFolder();
    const std::string program = fixtures::TempDir();
    std::filesystem::create_directories(program + "/config");
    platform::SetProgramFolder(program);
    const std::string dir = fixtures::TempDir();
    const auto noted = [] {
        return session::ParseSaveNote(platform::ReadBoundedFile(session::SaveNoteFile(), session::kMaxSaveNoteBytes));
    };
    {
        // A save that breaks off while writing the recording (a full disk):
        // the recording's temporary file was noted before it was made.
        fixtures::FileSizeLimit limit(4096);
        Save(dir + "/x.zri", false);
        ASSERT_NE(Session.SaveResult, 999);
    }
    const std::string recording = std::filesystem::canonical(dir).string() + "/.x.zri" + platform::kTempMarker;
    ASSERT_EQ(noted().size(), 1u);
    EXPECT_EQ(noted()[0].rfind(recording, 0), 0u) << noted()[0];
    EXPECT_EQ(noted()[0].size(), recording.size() + 6) << noted()[0];
    EXPECT_FALSE(std::filesystem::exists(noted()[0]));  // the failed write took it away
    Save(dir + "/x.zri", false);
    ASSERT_EQ(Session.SaveResult, 999);
    // The save's files took their places: none of what was noted is left.
    for (const std::string& p : noted()) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    const std::string lookAlike = dir + "/.z.zri" + platform::kTempMarker + "K1lled";
    Touch(lookAlike);
    EXPECT_EQ(session::ClearKilledSaveLeftovers(), 0);
    EXPECT_TRUE(std::filesystem::exists(lookAlike));
    EXPECT_TRUE(std::filesystem::exists(dir + "/x.zri"));
    platform::SetProgramFolder(startFolder);
}

// The question before a session is replaced: the caller goes on after No, or
// after Yes when the save succeeded.
TEST_F(SaveTest, SaveQuestionLetsTheCallerGoOnOnlyWhenSaved) {
    struct Case {
        int answer;
        int seconds;
        bool goOn;
        std::vector<int> messages;
    };
    const std::vector<Case> cases = {
        {session::MsgNo, 6, true, {263}},
        {session::MsgCancel, 6, false, {263}},
        {session::MsgYes, 6, true, {263}},
        {session::MsgYes, 4, false, {263, 284}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer * 100 + c.seconds);
        SetUp();
        MakeSession(c.seconds);
        answers = {c.answer};
        dialogs->Answer(fixtures::TempDir() + "/q.zri");
        EXPECT_EQ(session::OfferToSaveSession(), c.goOn);
        EXPECT_EQ(Messages(), c.messages);
    }
    SetUp();
    EXPECT_TRUE(session::OfferToSaveSession());
    EXPECT_EQ(Messages(), std::vector<int>{});
}

TEST_F(SaveTest, DateFromFileCreationKeepsTheDateOnError) {
    const std::string path = fixtures::TempDir() + "/f.zrd";
    Touch(path);
    Session.SessionDate = 5;
    Session.SessionTime = 0.5;
    commands::DateFromFileCreation(path + ".missing");
    EXPECT_EQ(Session.SessionDate, 5);
    EXPECT_EQ(Session.SessionTime, 0.5);
    commands::DateFromFileCreation(path);
    const double created = platform::FileCreationSerial(path);
    EXPECT_EQ(Session.SessionDate, std::floor(created));
    EXPECT_NEAR(Session.SessionTime, created - std::floor(created), 1e-9);
    EXPECT_GE(Session.SessionTime, 0.0);
    EXPECT_LT(Session.SessionTime, 1.0);
}

}  // namespace

// A session or a layout saved under a name of the program's temporary files
// would be taken for a killed write's leftover and removed by the next
// start: the save is refused with its reason, nothing is made, and the
// user's look-alike beside it stays.
TEST_F(SaveTest, ANameOfTheTemporaryFilesIsRefusedWithItsReason) {
    MakeSession(5);
    const std::string dir = fixtures::TempDir();
    const std::string usersOwn = dir + "/.notes.txt" + platform::kTempMarker + "Qx12ab";
    Touch(usersOwn);
    struct Case {
        const char* name;
        int message;
        std::function<void(const std::string& path)> run;
        // A link at the name to a file of that form, which the reason names.
        const char* leadsTo = nullptr;
    };
    const Case cases[] = {
        {".mine.cvq-partial-abcdef", 286, [this](const std::string& path) { Save(path, true); }},
        {"y.zri", 286, [this](const std::string& path) { Save(path, false); }, ".y.zri.cvq-partial-abcdef"},
        {"mine.zrc", 259,
         [this](const std::string& path) {
             dialogs->Answer(path);
             shell::SaveConfiguration(shell::kLayoutFromDialog);
         },
         ".mine.zrc.cvq-partial-Ab12Cd"},
        {".take.zri.cvq-partial-Ab12Cd", 286, [this](const std::string& path) { Save(path, false); }},
        {".desk.zrc.cvq-partial-Ab12Cd", 259,
         [this](const std::string& path) {
             dialogs->Answer(path);
             shell::SaveConfiguration(shell::kLayoutFromDialog);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session::RecordedMessages().clear();
        Session.SessionUnsaved = true;
        const std::string path = dir + "/" + c.name;
        if (c.leadsTo) std::filesystem::create_symlink(c.leadsTo, path);
        c.run(path);
        EXPECT_FALSE(std::filesystem::exists(path));
        ASSERT_EQ(Messages(), std::vector<int>{c.message});
        const std::string& text = session::RecordedMessages()[0].text;
        EXPECT_NE(text.find(c.name), std::string::npos) << text;
        if (c.leadsTo) {
            const std::string named = std::string("link to ") + dir + "/" + c.leadsTo + ",";
            EXPECT_NE(text.find(named), std::string::npos) << text;
        }
        EXPECT_NE(text.find("temporary files"), std::string::npos) << text;
        EXPECT_TRUE(Session.SessionUnsaved);
        EXPECT_EQ(ReadAll(usersOwn), "x");
    }
    EXPECT_FALSE(std::filesystem::exists(dir + "/" + reports::kLongScanAnchorName));
}
