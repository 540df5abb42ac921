// Every reason the readers and writers give, as the user sees it: composed
// from the sentences of the chosen language around the file name, the line,
// the text found and the system's own error text, with nothing of the
// English left in a translated program.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/feedback/settings_logic.h"
#include "app/reports/longscan_set.h"
#include "app/reports/state.h"
#include "app/session/reasons.h"
#include "app/session/recording_file.h"
#include "app/session/sentences.h"
#include "app/session/session_document.h"
#include "app/session/state.h"
#include "fixtures/english_pieces.h"
#include "fixtures/file_size_limit.h"
#include "fixtures/program_test.h"
#include "fixtures/recording_maker.h"
#include "platform/atomicfile.h"
#include "platform/errors.h"
#include "platform/filesys.h"
#include "platform/valuefile.h"

namespace reasons_test {
namespace {

namespace fs = std::filesystem;
using session::Sentence;

// Slot numbers in the language pack: German (2) writes a Latin script and Russian (10) Cyrillic,
// so both script kinds are covered.
constexpr int kGerman = 2;
constexpr int kRussian = 10;

using fixtures::EnglishPieces;
using fixtures::StagedSentencesPath;

// The temporary ofstream is closed at the end of the statement, so the bytes are on disk before
// any reader opens the file.
void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The reason of a platform call that fails, as the program shows it.
std::string ShownReason(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Error& e) {
        return session::ReasonText(e);
    }
    ADD_FAILURE() << "the call did not fail";
    return {};
}

// The reader is built inside the lambda, so a failure while opening is caught as well as one while
// reading.
std::string ReadFails(const std::string& bytes, const std::function<void(platform::ValueReader&)>& read) {
    const std::string path = fixtures::TempDir() + "/j1.zrs";
    WriteBytes(path, bytes);
    return ShownReason([&] {
        platform::ValueReader r(path);
        read(r);
    });
}

// A recording of 5 s whose line `line` holds `text`, read as `kind`: its reason.
std::string RecordingFails(long line, const std::string& text, bool demo = false, bool headerOnly = false,
                           session::RecordingKind kind = session::RecordingKind::ChannelData) {
    const std::string path = fixtures::TempDir() + "/j1.zri";
    fixtures::RecordingSpec spec;
    spec.demo = demo;
    fixtures::WriteRecording(path, spec);
    if (line > 0) fixtures::ReplaceLine(path, line, text);
    session::RecordingData data;
    const session::RecordingReadStatus st =
        headerOnly ? session::ReadRecordingHeader(path, data) : session::ReadRecording(path, kind, data);
    // The status is false on failure; its message is the composed reason.
    EXPECT_FALSE(st) << "the read did not fail";
    return st.message;
}

// Builds a reason without any file operation, with a fixed system text, for failures that are not
// provoked in the test.
platform::Reason Constructed(platform::ReasonCode code, platform::WriteStep step = platform::WriteStep::None) {
    return platform::Reason::Of(code, "/tmp/j1.zri").System("Input/output error").Step(step);
}

struct Case {
    const char* what;
    // Called once per language, so each call redoes its own failing operation and composes the
    // reason in the current Session.LanguageIndex.
    std::function<std::string()> shown;
    bool platformReason = true;  // its English is what() of the platform's error
};

std::vector<Case> EveryComposedReason() {
    using platform::ReasonCode;
    using platform::WriteStep;
    // One code, told apart by the write step: Flush, Close and Rename below.
    constexpr ReasonCode kStep = ReasonCode::CannotWriteStep;
    constexpr auto kDemo = session::RecordingKind::Demo;
    constexpr long kVectorsA = 40 + 2 * 5 * 128, kVectorsB = kVectorsA + 5 * 512;
    std::vector<Case> cases = {
        {"a file that is not there",
         [] { return ShownReason([] { platform::ValueReader r("/nonexistent/j1.zrs"); }); }},
        {"a folder opened as a file", [] { return ShownReason([] { platform::ValueReader r(fixtures::TempDir()); }); }},
        {"a folder read whole", [] { return ShownReason([] { platform::ReadBoundedFile(fixtures::TempDir(), 10); }); }},
        {"a file longer than its bound", [] {
             const std::string path = fixtures::TempDir() + "/j1.lst";
             WriteBytes(path, std::string(4096, 'x'));
             // The file is 4096 bytes and the bound 2048, so the read must stop at the bound.
             return ShownReason([&] { platform::ReadBoundedFile(path, 2048); });
         }},
        {"a folder that cannot be listed",
         [] { return ShownReason([] { platform::ListFiles("/nonexistent/j1/"); }); }},
        {"a string expected", [] { return ReadFails("12\r\n", [](auto& r) { r.readString(); }); }},
        {"a 16-bit integer expected", [] { return ReadFails("x\r\n", [](auto& r) { r.readInt16(); }); }},
        {"a 32-bit integer expected", [] { return ReadFails("x\r\n", [](auto& r) { r.readInt32(); }); }},
        {"a single value expected", [] { return ReadFails("x\r\n", [](auto& r) { r.readSingle(); }); }},
        {"a double value expected", [] { return ReadFails("x\r\n", [](auto& r) { r.readDouble(); }); }},
        {"a Boolean expected", [] { return ReadFails("x\r\n", [](auto& r) { r.readBool(); }); }},
        {"a value expected at the end", [] { return ReadFails("", [](auto& r) { r.readAny(); }); }},
        {"the closing quote expected", [] { return ReadFails("\"open\r\n", [](auto& r) { r.readString(); }); }},
        {"after a string that spanned lines", [] {
             return ReadFails("\"a\r\nb\"\r\nx\r\n", [](auto& r) {
                 r.readString();
                 r.readInt16();
             });
         }},
        {"a value past the reader's cap", [] {
             // One line of digits, 10 bytes longer than the reader's cap.
             const std::string line(platform::kMaxValueBytes + 10, '7');
             return ReadFails(line + "\r\n", [](auto& r) { r.readInt32(); });
         }},
        {"a read that fails", [] { return session::ReasonText(Constructed(ReasonCode::CannotRead)); }},
        {"a write into a missing folder", [] {
             return ShownReason([] { platform::WriteFileAtomically("/nonexistent/j1.zri", "x"); });
         }},
        {"a folder in the target's place", [] {
             const std::string dir = fixtures::TempDir();
             fs::create_directory(dir + "/j1.zri");
             return ShownReason([&] { platform::WriteFileAtomically(dir + "/j1.zri", "x"); });
         }},
        {"a target without a write bit", [] {
             const std::string path = fixtures::TempDir() + "/j1.zri";
             WriteBytes(path, "old");
             ::chmod(path.c_str(), 0444);
             return ShownReason([&] { platform::WriteFileAtomically(path, "x"); });
         }},
        {"a name of the temporary files", [] {
             return ShownReason([] {
                 // The name carries kTempMarker, so it has the shape of the writer's own temporary
                 // files.
                 const std::string name = ".j1.zri" + std::string(platform::kTempMarker) + "AbCdEf";
                 platform::WriteFileAtomically(fixtures::TempDir() + "/" + name, "x");
             });
         }},
        {"a link to a name of the temporary files", [] {
             const std::string dir = fixtures::TempDir();
             fs::create_symlink(".j1.zri" + std::string(platform::kTempMarker) + "AbCdEf", dir + "/j1.zri");
             return ShownReason([&] { platform::WriteFileAtomically(dir + "/j1.zri", "x"); });
         }},
        {"another user's link in a shared folder", [] {
             // Giving a link to another owner (lchown) needs root, so without root the reason is
             // constructed instead of provoked.
             if (::geteuid() != 0) return session::ReasonText(Constructed(ReasonCode::SharedLink));
             const std::string dir = fixtures::TempDir();
             // 01777 is world-writable plus the sticky bit, the mode of a shared folder.
             fs::permissions(dir, static_cast<fs::perms>(01777), fs::perm_options::replace);
             fs::create_symlink(dir + "/k1.zri", dir + "/j1.zri");
             EXPECT_EQ(::lchown((dir + "/j1.zri").c_str(), 65534, 65534), 0);
             return ShownReason([&] { platform::WriteFileAtomically(dir + "/j1.zri", "x"); });
         }},
        {"a text past the reader's cap", [] {
             return ShownReason([] {
                 platform::ValueWriter w(fixtures::TempDir() + "/j1.zrs");
                 w.writeString(std::string(platform::kMaxValueBytes + 1, 'x'));
             });
         }},
        {"a write past the disk's room", [] {
             // The cap is 16 bytes and the write below is 64, so the write cannot complete.
             fixtures::FileSizeLimit limit(16);
             return ShownReason([] {
                 platform::AtomicFile f(fixtures::TempDir() + "/j1.zri");
                 f.write(std::string(64, 'x'));
             });
         }},
        {"a flush that fails", [] { return session::ReasonText(Constructed(kStep, WriteStep::Flush)); }},
        {"a close that fails", [] { return session::ReasonText(Constructed(kStep, WriteStep::Close)); }},
        {"a rename that fails", [] { return session::ReasonText(Constructed(kStep, WriteStep::Rename)); }},
        {"a write after the commit", [] {
             return ShownReason([] {
                 platform::AtomicFile f(fixtures::TempDir() + "/j1.zri");
                 // The commit succeeds; the later write is the failing call.
                 f.commit();
                 f.write("late");
             });
         }},
    };
    const std::vector<Case> recording = {
        {"a length outside the range", [] { return RecordingFails(2, "99999999"); }},
        {"neither a score nor the older mark", [] { return RecordingFails(3, "\"past use\""); }},
        {"a date outside the calendar", [] { return RecordingFails(17, "1E+09"); }},
        {"a time of day outside the day", [] { return RecordingFails(18, "2"); }},
        {"a stored score outside the shown range", [] { return RecordingFails(3, "500", false, true); }},
        {"a negative vector value", [] { return RecordingFails(kVectorsA, "-5", true, false, kDemo); }},
        {"channel data given to the demo load", [] { return RecordingFails(0, "", false, false, kDemo); }},
        {"a bad value in the header", [] { return RecordingFails(2, "x"); }},
        {"a bad value in the document", [] { return RecordingFails(20, "x"); }},
        {"a bad sample of channel A", [] { return RecordingFails(41, "x"); }},
        {"a bad sample of channel B", [] { return RecordingFails(40 + 5 * 128 + 1, "x"); }},
        {"a bad vector of channel B", [] { return RecordingFails(kVectorsB + 1, "x", true, false, kDemo); }},
        {"a session longer than a recording holds", [] {
             const auto session = std::make_unique<SessionState>();
             // One second more than a recording may hold.
             session->SessionSeconds = session::kMaxSessionSeconds + 1;
             return ShownReason([&] {
                 session::WriteRecording(fixtures::TempDir() + "/j1.zri", *session, {}, Document.SessionDocument, false);
             });
         }},
        {"an instrument name longer than the list takes", [] {
             const std::string path = fixtures::TempDir() + "/genmidi.txt";
             WriteBytes(path, std::string(feedback::kMaxInstrumentNameBytes + 9, 'p') + "\n");
             // The instrument list does not throw: an over-long name or file is cut, and cutShort
             // carries the reason.
             return feedback::ReadInstrumentNames(path).cutShort;
         }},
        {"an instrument list longer than the list takes", [] {
             const std::string path = fixtures::TempDir() + "/genmidi.txt";
             WriteBytes(path, std::string(feedback::kMaxInstrumentFileBytes + 9, 'p'));
             return feedback::ReadInstrumentNames(path).cutShort;
         }},
        {"a folder of more recordings than the long scan shows", [] {
             const std::string dir = fixtures::TempDir() + "/";
             fixtures::RecordingSpec spec;
             // Runs kLongScanMaxSessions + 1 times, one recording more than the long scan takes.
             // Only r1000.zri is generated; the rest are copies.
             for (int i = 0; i <= reports::kLongScanMaxSessions; ++i) {
                 const std::string name = "r" + std::to_string(1000 + i) + ".zri";
                 if (i == 0)
                     fixtures::WriteRecording(dir + name, spec);
                 else
                     fs::copy_file(dir + "r1000.zri", dir + name);
             }
             const auto reports = std::make_unique<ReportsState>();
             return reports::ReadLongScanFolder(dir, *reports).reason;
         }},
    };
    // c is taken by value, so clearing platformReason changes the copy pushed into cases.
    for (Case c : recording) {
        c.platformReason = false;
        cases.push_back(c);
    }
    return cases;
}

class ComposedReasons : public fixtures::ProgramTest {
protected:
    // Loads the staged sentences before each test, so every language's wording is there when
    // LanguageIndex is switched.
    void SetUp() override { session::ReadSentences(StagedSentencesPath(), Session.Sentences); }
};

TEST_F(ComposedReasons, EveryReasonIsSaidWhollyInTheChosenLanguage) {
    const std::vector<std::string> english = EnglishPieces();
    for (const Case& c : EveryComposedReason()) {
        SCOPED_TRACE(c.what);
        Session.LanguageIndex = 0;
        // The English reason is taken first, as the baseline each translation must differ from.
        const std::string inEnglish = c.shown();
        EXPECT_FALSE(inEnglish.empty());
        for (int language : {kGerman, kRussian}) {
            SCOPED_TRACE(language);
            Session.LanguageIndex = static_cast<std::int16_t>(language);
            const std::string shown = c.shown();
            EXPECT_NE(shown, inEnglish);
            // None of the English pieces may appear in a translated reason; the file name, system
            // text and found text carry no such pieces.
            for (const std::string& piece : english)
                EXPECT_EQ(shown.find(piece), std::string::npos) << "\"" << piece << "\" in: " << shown;
        }
    }
}

// The English sentences say what the platform's own English says (what(),
// for a log), so that a reason reads the same in the program and in a log.
TEST_F(ComposedReasons, TheEnglishSentencesAreThoseOfThePlatformsEnglish) {
    using platform::ReasonCode;
    // Walks each code from CannotOpen through FileClosed by integer value, so the codes between
    // them are taken to be contiguous.
    const int last = static_cast<int>(ReasonCode::FileClosed);
    for (int code = static_cast<int>(ReasonCode::CannotOpen); code <= last; ++code) {
        for (int form = 0; form <= static_cast<int>(platform::ValueForm::Any); ++form) {
            platform::Reason r = platform::Reason::Of(static_cast<ReasonCode>(code), "/tmp/j1.zri");
            // Fills every field the sentences can quote, so every placeholder of every code is
            // exercised for each value form.
            r.AtLine(7).Expecting(static_cast<platform::ValueForm>(form)).Found("\"x\"").Limit("1024");
            r.System("Is a directory");
            // form % 5 gives step values 0 to 4 in turn as the form advances.
            r.Step(static_cast<platform::WriteStep>(form % 5));
            r.spanFirst = form;
            r.spanLast = form + 2;
            // Shows the platform's own English composition of the reason with any failure.
            SCOPED_TRACE(platform::ComposeReason(r, platform::EnglishWording()));
            // Language 0 of the sentences must give exactly what() of a platform::Error built from
            // the same reason.
            EXPECT_EQ(session::ReasonIn(Session.Sentences, r, 0), platform::Error(75, r).what());
        }
    }
}

}  // namespace
}  // namespace reasons_test
