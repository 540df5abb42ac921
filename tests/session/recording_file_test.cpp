#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/session/recording_file.h"
#include "app/session/state.h"
#include "fixtures/program_test.h"
#include "fixtures/recording_maker.h"
#include "platform/errors.h"
#include "platform/filesys.h"

using session::ReadRecording;
using session::ReadRecordingHeader;
using session::RecordingData;
using session::RecordingKind;
using session::RecordingReadStatus;

namespace {

// Builds a spec whose values all differ, so a value read from the wrong line shows up. Scores
// alternate in sign, e.g. index 3 gives -21.75 and index 4 gives 29. Item 8 holds a CR LF, so it
// takes two lines in the file and shifts every later line number by one.
fixtures::RecordingSpec sampleSpec(int seconds, bool demo, bool oldLayout) {
    fixtures::RecordingSpec spec;
    spec.seconds = seconds;
    spec.demo = demo;
    spec.oldLayout = oldLayout;
    for (int i = 0; i < 14; ++i) spec.scores[static_cast<std::size_t>(i)] = (i % 2 ? -1 : 1) * (i * 7.25);
    spec.date = 45123;
    spec.time = 0.625;
    for (int i = 0; i < 21; ++i) spec.document[static_cast<std::size_t>(i)] = "item " + std::to_string(i);
    spec.document[8] = "remarks on\r\ntwo lines";
    spec.document[20] = "1";
    return spec;
}

// Returns the file's bytes as stored, opened in binary so no line ending is translated before a
// byte-for-byte comparison.
std::string readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Compares what a reader filled in with the spec the file was written from; the index is streamed
// so a failure names the item or score.
void expectMatches(const RecordingData& d, const fixtures::RecordingSpec& spec) {
    EXPECT_EQ(d.tag, spec.tag);
    EXPECT_EQ(d.seconds, spec.seconds);
    EXPECT_EQ(d.olderLayout, spec.oldLayout);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(d.document[static_cast<std::size_t>(i)], spec.document[static_cast<std::size_t>(i)]) << i;
    // The older layout stores no scores, so all must read as zero; its date and time come from the
    // file system and are checked by the caller instead.
    if (spec.oldLayout) {
        for (double s : d.scores) EXPECT_EQ(s, 0.0);
    } else {
        for (int i = 0; i < 14; ++i) EXPECT_EQ(d.scores[static_cast<std::size_t>(i)], spec.scores[static_cast<std::size_t>(i)]) << i;
        EXPECT_TRUE(d.hasDate);
        EXPECT_EQ(d.date, spec.date);
        EXPECT_EQ(d.time, spec.time);
    }
}

}  // namespace

// Both kinds in both layouts, as another program would have written them.
TEST(RecordingReader, ReadsBothKindsInBothLayouts) {
    // Four files: channel data and demo, each in the current and the older layout, each 6 seconds
    // long.
    for (bool demo : {false, true})
        for (bool oldLayout : {false, true}) {
            SCOPED_TRACE(testing::Message() << "demo " << demo << " old " << oldLayout);
            const auto spec = sampleSpec(6, demo, oldLayout);
            // The extension follows the kind, .zrd for demos and .zri for channel data; the same
            // path is rewritten on each pass.
            const std::string path = fixtures::TempDir() + (demo ? "/r.zrd" : "/r.zri");
            fixtures::WriteRecording(path, spec);

            RecordingData d;
            const auto st = ReadRecording(path, demo ? RecordingKind::Demo : RecordingKind::ChannelData, d);
            ASSERT_TRUE(st.ok()) << st.message;
            expectMatches(d, spec);
            // Samples are indexed from 1: 6 seconds of 128 gives 768 values, plus the unused slot
            // 0, so 769.
            ASSERT_EQ(d.sampleA.size(), 128u * 6 + 1);
            for (int i = 1; i <= 128 * 6; ++i) {
                ASSERT_EQ(d.sampleA[static_cast<std::size_t>(i)], fixtures::DefaultSample(1, i)) << i;
                ASSERT_EQ(d.sampleB[static_cast<std::size_t>(i)], fixtures::DefaultSample(2, i)) << i;
            }
            if (demo) {
                for (int s = 1; s <= 6; ++s)
                    for (int c = 1; c <= 512; ++c) {
                        ASSERT_EQ(d.vectorA(s, c), fixtures::DefaultVector(1, s, c));
                        ASSERT_EQ(d.vectorB(s, c), fixtures::DefaultVector(2, s, c));
                    }
            } else {
                // Channel data carries no vectors, so the reader leaves the vector tables empty.
                EXPECT_TRUE(d.vectorsA.empty());
            }
            if (oldLayout) {
                // The older layout takes date and time from the file's creation.
                const double created = platform::FileCreationSerial(path);
                EXPECT_TRUE(d.hasDate);
                // The creation time is a serial day count with the time of day as its fraction:
                // the date is the whole part and the time the rest, so the time lies in [0, 1).
                EXPECT_EQ(d.date, std::floor(created));
                EXPECT_DOUBLE_EQ(d.date + d.time, created);
                EXPECT_GE(d.time, 0.0);
                EXPECT_LT(d.time, 1.0);
            }
        }
}

TEST(RecordingReader, FutureUseOnLineThreeAloneSelectsTheOlderLayout) {
    // Lines 4..12 of the older layout look like scores; they are still passed over.
    auto spec = sampleSpec(5, false, true);
    std::string path = fixtures::TempDir() + "/old.zri";
    fixtures::WriteRecording(path, spec);
    for (int line = 4; line <= 12; ++line) fixtures::ReplaceLine(path, line, line % 2 ? "12.5" : "#TRUE#");
    RecordingData d;
    auto st = ReadRecording(path, RecordingKind::ChannelData, d);
    ASSERT_TRUE(st.ok()) << st.message;
    expectMatches(d, spec);

    // A number on line 3 is the current layout, whatever follows.
    spec = sampleSpec(5, false, false);
    spec.scores[0] = 0;
    path = fixtures::TempDir() + "/new.zri";
    fixtures::WriteRecording(path, spec);
    st = ReadRecording(path, RecordingKind::ChannelData, d);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_FALSE(d.olderLayout);
    expectMatches(d, spec);

    // Any other text on line 3 is neither.
    fixtures::ReplaceLine(path, 3, "\"past use\"");
    st = ReadRecording(path, RecordingKind::ChannelData, d);
    EXPECT_EQ(st.number, platform::ErrTypeMismatch);
    EXPECT_EQ(st.line, 3);
}

// Every block of the file cut short: the error is "past end of file" at the
// line where the missing value should have been.
TEST(RecordingReader, ATruncatedFileFailsAtTheLineWhereItEnds) {
    // With 5 seconds there are 640 sample lines per channel and 2560 vector lines per channel.
    const int n = 5;
    const long samples = 128L * n, vectors = 512L * n;
    const struct {
        const char* where;
        bool oldLayout;
        long keep;
    } cases[] = {
        {"header", false, 1},
        {"header", false, 10},
        {"header", true, 7},
        {"document", false, 25},
        {"document", true, 20},
        {"channel A", false, 39 + 100},
        {"channel A", true, 33},
        {"channel B", false, 39 + samples + 3},
        {"channel A vectors", false, 39 + 2 * samples + 1},
        {"channel B vectors", false, 39 + 2 * samples + vectors + 511},
        {"last vector", false, 39 + 2 * samples + 2 * vectors - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.where << " keep " << c.keep);
        const auto spec = sampleSpec(n, true, c.oldLayout);
        const std::string path = fixtures::TempDir() + "/cut.zrd";
        fixtures::WriteRecording(path, spec);
        fixtures::TruncateToLines(path, c.keep);
        RecordingData d;
        const RecordingReadStatus st = ReadRecording(path, RecordingKind::Demo, d);
        // A cut anywhere, even inside the header, must read as past the end of the file, not as a
        // bad value.
        EXPECT_EQ(st.number, platform::ErrPastEndOfFile) << st.message;
        // Item 8 of the document spans two lines: line numbers count them.
        EXPECT_EQ(st.line, c.keep + 1) << st.message;
        // The message must name both the path and the failing line.
        EXPECT_NE(st.message.find(path), std::string::npos) << st.message;
        EXPECT_NE(st.message.find("line " + std::to_string(c.keep + 1)), std::string::npos) << st.message;
    }
}

TEST(RecordingReader, ChannelDataGivenAsDemoFailsWhereTheVectorsShouldBegin) {
    const std::string path = fixtures::TempDir() + "/data.zri";
    fixtures::WriteRecording(path, sampleSpec(5, false, false));
    RecordingData d;
    const auto st = ReadRecording(path, RecordingKind::Demo, d);
    EXPECT_EQ(st.number, platform::ErrPastEndOfFile);
    EXPECT_EQ(st.line, 39 + 1280 + 1 + 1);  // item 8 of the document spans two lines
    // The message names the kind the file actually holds.
    EXPECT_NE(st.message.find("channel data"), std::string::npos) << st.message;
}

TEST(RecordingReader, RefusesValuesTheRecordingCannotHold) {
    const int n = 5;
    // vecStart + k is the k-th vector line: 40 lines of header and document and 1280 sample lines
    // come first, and channel B's vectors start 2560 lines after channel A's.
    const long vecStart = 39 + 2 * 128L * n + 1;
    const struct {
        long line;
        const char* text;
        int number;
    } cases[] = {
        {2, "-1", platform::ErrInvalidValue},
        {2, "3602", platform::ErrInvalidValue},
        {2, "99999999999", platform::ErrOverflow},
        {2, "five", platform::ErrTypeMismatch},
        {5, "1,5", platform::ErrTypeMismatch},
        {17, "99999999", platform::ErrInvalidValue},  // date past the calendar
        {18, "1.5", platform::ErrInvalidValue},       // time of day
        {18, "-0.25", platform::ErrInvalidValue},
        {19, "title", platform::ErrTypeMismatch},     // a string without quotes
        {39 + 50, "abc", platform::ErrTypeMismatch},
        {39 + 50, "nan", platform::ErrTypeMismatch},
        {39 + 700, "1E+39", platform::ErrOverflow},   // past the single range
        {vecStart + 3, "40000", platform::ErrOverflow},
        {vecStart + 2560 + 9, "-3", platform::ErrInvalidValue},  // the measures take roots
        {vecStart + 20, "2.5", platform::ErrTypeMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " = " << c.text);
        const std::string path = fixtures::TempDir() + "/bad.zrd";
        fixtures::WriteRecording(path, sampleSpec(n, true, false));
        // Each case changes one line of an otherwise valid 5-second demo, so the error must be at
        // exactly that line.
        fixtures::ReplaceLine(path, c.line, c.text);
        RecordingData d;
        const auto st = ReadRecording(path, RecordingKind::Demo, d);
        EXPECT_EQ(st.number, c.number) << st.message;
        EXPECT_EQ(st.line, c.line) << st.message;
        EXPECT_NE(st.message.find(path), std::string::npos);
    }
}

TEST(RecordingReader, AMissingFileIsFileNotFound) {
    RecordingData d;
    // A file that cannot be opened has no line to blame, so the line is 0.
    const auto st = ReadRecording(fixtures::TempDir() + "/none.zrd", RecordingKind::Demo, d);
    EXPECT_EQ(st.number, platform::ErrFileNotFound);
    EXPECT_EQ(st.line, 0);
    const auto hs = ReadRecordingHeader(fixtures::TempDir() + "/none.zri", d);
    EXPECT_EQ(hs.number, platform::ErrFileNotFound);
}

// Runs only as an ordinary user: permissions do not bind the super-user.
TEST(RecordingReader, AnUnreadableFileIsRefusedAsNoAccess) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
    const std::string path = fixtures::TempDir() + "/locked.zrd";
    fixtures::RecordingSpec spec;
    spec.seconds = 2;
    spec.demo = true;
    fixtures::WriteRecording(path, spec);
    // With every permission removed, the open fails although the file exists, and this must give a
    // different error from a missing file.
    std::filesystem::permissions(path, std::filesystem::perms::none);
    session::RecordingData data;
    const session::RecordingReadStatus st = session::ReadRecording(path, session::RecordingKind::Demo, data);
    const session::RecordingReadStatus head = session::ReadRecordingHeader(path, data);
    // Permissions are restored before the expectations are checked, so the file can be removed
    // afterwards whatever the outcome.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(st.number, platform::ErrPathFileAccess);
    EXPECT_EQ(st.line, 0);
    EXPECT_NE(st.message.find(path), std::string::npos) << st.message;
    EXPECT_EQ(head.number, platform::ErrPathFileAccess);
}

TEST(RecordingReader, LengthZeroAndLineFeedOnlyFilesRead) {
    // Zero seconds is a legal length: the file ends after the document, with no samples or
    // vectors.
    auto spec = sampleSpec(0, true, false);
    std::string path = fixtures::TempDir() + "/empty.zrd";
    fixtures::WriteRecording(path, spec);
    RecordingData d;
    auto st = ReadRecording(path, RecordingKind::Demo, d);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(d.seconds, 0);
    expectMatches(d, spec);

    spec = sampleSpec(5, true, false);
    // The reader must accept bare LF line endings as well.
    spec.lfOnly = true;
    path = fixtures::TempDir() + "/lf.zrd";
    fixtures::WriteRecording(path, spec);
    st = ReadRecording(path, RecordingKind::Demo, d);
    ASSERT_TRUE(st.ok()) << st.message;
    expectMatches(d, spec);
}

TEST(RecordingReader, ReportsProgressAtEveryTenthSampleOfBothChannels) {
    const std::string path = fixtures::TempDir() + "/ten.zrd";
    fixtures::WriteRecording(path, sampleSpec(10, true, false));
    std::vector<std::pair<int, int>> calls;
    RecordingData d;
    const auto st = ReadRecording(path, RecordingKind::Demo, d,
                                  [&](int channel, std::int32_t i) { calls.emplace_back(channel, i); });
    ASSERT_TRUE(st.ok()) << st.message;
    // Ten seconds give 1280 samples per channel. A call at every tenth sample gives 128 calls per
    // channel, 256 in all, with all of channel 1's calls before channel 2's.
    ASSERT_EQ(calls.size(), 2u * 128);
    EXPECT_EQ(calls.front(), std::make_pair(1, 10));
    // Index 127 is channel 1's last call, at sample 1280.
    EXPECT_EQ(calls[127], std::make_pair(1, 1280));
    EXPECT_EQ(calls.back(), std::make_pair(2, 1280));
}

// The longest recording the buffers hold: the header reader takes only the
// head of it, the full reader all of it.
TEST(RecordingReader, OneHourRecordingFitsAndItsHeaderIsReadAlone) {
    // kMaxSessionSeconds is the longest length the session buffers hold; the commit below shows it
    // is 3601.
    auto spec = sampleSpec(session::kMaxSessionSeconds, false, false);
    const std::string path = fixtures::TempDir() + "/hour.zri";
    fixtures::WriteRecording(path, spec);
    const auto size = std::filesystem::file_size(path);

    RecordingData head;
    const auto hs = ReadRecordingHeader(path, head);
    ASSERT_TRUE(hs.ok()) << hs.message;
    expectMatches(head, spec);
    EXPECT_TRUE(head.sampleA.empty());
    // The header read stops after the document, so it consumes well under a quarter of an
    // hour-long file.
    EXPECT_LT(hs.bytesRead, size / 4);

    RecordingData d;
    const auto st = ReadRecording(path, RecordingKind::ChannelData, d);
    ASSERT_TRUE(st.ok()) << st.message;
    EXPECT_EQ(st.bytesRead, size);

    ResetProgramState();
    // Filling the buffers with 7 shows which slots the commit overwrites. 3601 × 128 = 460928 is
    // the last sample written, and slots from 460929 on keep their 7.
    std::fill(Session.SampleA.begin(), Session.SampleA.end(), 7.0f);
    std::fill(Session.SampleB.begin(), Session.SampleB.end(), 7.0f);
    session::CommitRecording(d, Session);
    EXPECT_EQ(Session.SessionSeconds, 3601);
    EXPECT_EQ(Session.SampleA[460928], fixtures::DefaultSample(1, 460928));
    EXPECT_EQ(Session.SampleB[460928], fixtures::DefaultSample(2, 460928));
    EXPECT_EQ(Session.SampleA[1], fixtures::DefaultSample(1, 1));
    EXPECT_EQ(Session.SampleA[460929], 7.0f);  // past the last whole second
    EXPECT_EQ(Session.SampleB[461000], 7.0f);
    ResetProgramState();
}

TEST(RecordingHeaderReader, StopsAfterTheDocumentAndLeavesTheOlderLayoutUndated) {
    // The header reader needs 40 lines in the current layout and 34 in the older one; each count
    // includes item 8's second line.
    for (bool oldLayout : {false, true}) {
        const auto spec = sampleSpec(5, false, oldLayout);
        const std::string path = fixtures::TempDir() + "/head.zri";
        fixtures::WriteRecording(path, spec);
        // Nothing after the document is needed.
        fixtures::TruncateToLines(path, oldLayout ? 34 : 40);
        RecordingData d;
        const auto st = ReadRecordingHeader(path, d);
        ASSERT_TRUE(st.ok()) << st.message;
        expectMatches(d, spec);
        // The older layout has no date in the file, and the header reader does not take one from
        // the file's creation, so hasDate stays false and date and time stay zero.
        if (oldLayout) {
            EXPECT_FALSE(d.hasDate);
            EXPECT_EQ(d.date, 0.0);
            EXPECT_EQ(d.time, 0.0);
        }
        // A document cut short is still an error.
        fixtures::TruncateToLines(path, oldLayout ? 30 : 36);
        // Four more lines cut off leave the last document items missing, and the error names the
        // first missing line.
        const auto cut = ReadRecordingHeader(path, d);
        EXPECT_EQ(cut.number, platform::ErrPastEndOfFile);
        EXPECT_EQ(cut.line, oldLayout ? 31 : 37);
    }
}

// A stored score outside -100..100: the full reader, which the File menu's
// load uses and which passes lines 3..16 over, takes it as read; the header
// reader, whose callers show and chart the scores, refuses it at its line.
// A score that does not parse stops both.
TEST(RecordingHeaderReader, RefusesAStoredScoreOutsideTheShownRangeThatTheFullReaderTakes) {
    const struct {
        long line;
        const char* text;
        double value;
    } cases[] = {
        {3, "250", 250.0}, {9, "-101", -101.0}, {10, "-40000", -40000.0}, {16, "1E+300", 1e300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " = " << c.text);
        const std::string path = fixtures::TempDir() + "/score.zrd";
        fixtures::WriteRecording(path, sampleSpec(5, true, false));
        fixtures::ReplaceLine(path, c.line, c.text);
        RecordingData full;
        const auto st = ReadRecording(path, RecordingKind::Demo, full);
        ASSERT_TRUE(st.ok()) << st.message;
        // The full reader stores the out-of-range score as it is and still reads the rest of the
        // file, as the later fields show.
        EXPECT_EQ(full.scores[static_cast<std::size_t>(c.line - 3)], c.value);
        EXPECT_EQ(full.seconds, 5);
        EXPECT_EQ(full.document[20], "1");

        RecordingData head;
        const auto refused = ReadRecordingHeader(path, head);
        EXPECT_EQ(refused.number, platform::ErrInvalidValue) << refused.message;
        EXPECT_EQ(refused.line, c.line);
        // The message has the form path, ", line N:", then the text.
        EXPECT_NE(refused.message.find(path + ", line " + std::to_string(c.line) + ":"), std::string::npos)
            << refused.message;
    }
    const std::string path = fixtures::TempDir() + "/garbled.zrd";
    fixtures::WriteRecording(path, sampleSpec(5, true, false));
    // A score that does not parse is refused by both readers, unlike one that only lies out of
    // range.
    fixtures::ReplaceLine(path, 12, "12,5x");
    RecordingData d;
    EXPECT_EQ(ReadRecording(path, RecordingKind::Demo, d).number, platform::ErrTypeMismatch);
    EXPECT_EQ(ReadRecordingHeader(path, d).number, platform::ErrTypeMismatch);
}

// The session written and read back: the sizes of the layout, the values,
// and text that is stable after one cycle.
TEST(RecordingWriter, WritesTheLayoutAndReadsBack) {
    // Writes from the global Session, reset first so values from earlier tests do not leak in.
    ResetProgramState();
    Session.SessionSeconds = 5;
    Session.SessionDate = 45678;
    Session.SessionTime = 0.1234567890123;
    // Values with no short exact decimal form, tiny and huge magnitudes, and zero; multiplied by
    // the index, they fill the 640 samples of 5 seconds.
    const float awkward[] = {1.0f / 3, -123.456f, 1.5e-5f, 0.0f, -0.5f, 3.0e7f, 1e-30f, 12345678.0f};
    for (int i = 1; i <= 640; ++i) {
        Session.SampleA[static_cast<std::size_t>(i)] = awkward[i % 8] * static_cast<float>(i);
        Session.SampleB[static_cast<std::size_t>(i)] = -awkward[(i + 3) % 8];
    }
    for (int s = 1; s <= 5; ++s)
        for (int c = 1; c <= 512; ++c) {
            Session.BlockSpectraA(s, c) = static_cast<std::int16_t>(s * 1000 + c);
            // B is set through subscripts and A through the call form; both are read back below
            // through the call form.
            Session.BlockSpectraB[s][c] = static_cast<std::int16_t>(32767 - c);
        }
    session::StoredScores scores{};
    for (int i = 0; i < 14; ++i) scores[static_cast<std::size_t>(i)] = -100.0 + i * 13.37;
    session::DocumentItems doc;
    for (int i = 0; i < 21; ++i) doc[static_cast<std::size_t>(i)] = "text " + std::to_string(i);
    // Item 9 spans two lines in the file and holds double quotes, which read back as single
    // quotes.
    doc[9] = "summary\r\nwith \"quotes\"";
    doc[20] = "1";

    for (bool demo : {false, true}) {
        SCOPED_TRACE(demo);
        const std::string dir = fixtures::TempDir();
        const std::string path = dir + (demo ? "/w.zrd" : "/w.zri");
        session::WriteRecording(path, Session, scores, doc, demo);
        // 39 + 256·N or 39 + 1280·N lines, and one more for the two-line item 9.
        EXPECT_EQ(fixtures::CountLines(path), (demo ? 6439 : 1319) + 1);

        RecordingData d;
        const auto st = ReadRecording(path, demo ? RecordingKind::Demo : RecordingKind::ChannelData, d);
        ASSERT_TRUE(st.ok()) << st.message;
        EXPECT_EQ(d.tag, "Cortaviq");
        EXPECT_EQ(d.seconds, 5);
        EXPECT_EQ(d.date, 45678);
        EXPECT_DOUBLE_EQ(d.time, 0.1234567890123);
        for (int i = 0; i < 14; ++i) EXPECT_DOUBLE_EQ(d.scores[static_cast<std::size_t>(i)], scores[static_cast<std::size_t>(i)]);
        EXPECT_EQ(d.document[9], "summary\r\nwith 'quotes'");  // no escape exists
        EXPECT_EQ(d.document[20], "1");
        for (int i = 1; i <= 640; ++i) {
            const float a = Session.SampleA[static_cast<std::size_t>(i)];
            // Samples must come back within a relative error of one millionth, so a zero must come
            // back exactly.
            EXPECT_NEAR(d.sampleA[static_cast<std::size_t>(i)], a, std::fabs(a) * 1e-6f) << i;
        }
        if (demo)
            for (int s = 1; s <= 5; ++s)
                for (int c = 1; c <= 512; ++c) {
                    ASSERT_EQ(d.vectorA(s, c), Session.BlockSpectraA(s, c));
                    ASSERT_EQ(d.vectorB(s, c), Session.BlockSpectraB(s, c));
                }

        // Written again from what was read, the file is the same text.
        SessionState again;
        // A fresh SessionState takes what was read. The first file is not compared, since its
        // floats had not yet passed through text; the second and third writes start from values
        // that already have, so they must match byte for byte.
        session::CommitRecording(d, again);
        const std::string path2 = dir + (demo ? "/w2.zrd" : "/w2.zri");
        session::WriteRecording(path2, again, d.scores, d.document, demo);
        const std::string path3 = dir + (demo ? "/w3.zrd" : "/w3.zri");
        RecordingData d2;
        ASSERT_TRUE(ReadRecording(path2, demo ? RecordingKind::Demo : RecordingKind::ChannelData, d2).ok());
        SessionState third;
        session::CommitRecording(d2, third);
        session::WriteRecording(path3, third, d2.scores, d2.document, demo);
        EXPECT_EQ(readAll(path2), readAll(path3));
    }
    ResetProgramState();
}

// WriteRecording throws ErrInvalidValue for a length outside 0..kMaxSessionSeconds, and the file
// already at the path must stay byte for byte as it was.
TEST(RecordingWriter, RefusesALengthPastTheBuffersAndKeepsTheOldFile) {
    const std::string path = fixtures::TempDir() + "/keep.zri";
    fixtures::WriteRecording(path, sampleSpec(5, false, false));
    const std::string before = readAll(path);
    SessionState s;
    for (int n : {-1, session::kMaxSessionSeconds + 1}) {
        s.SessionSeconds = n;
        try {
            // Empty scores and document are passed, so only the length can be refused.
            session::WriteRecording(path, s, {}, {}, false);
            ADD_FAILURE() << "length " << n << " was written";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.number(), platform::ErrInvalidValue);
        }
    }
    EXPECT_EQ(readAll(path), before);
}

// A shorter recording committed after a longer one replaces only its own
// rows of the vector tables and its own samples.
TEST(CommitRecording, LeavesVectorRowsBeyondTheNewLength) {
    // Rows 1..8 of both tables hold 77 and a date is set, so the test can see that a 5-second
    // commit replaces rows 1..5 only and keeps the date.
    SessionState s;
    for (int sec = 1; sec <= 8; ++sec)
        for (int c = 1; c <= 512; ++c) s.BlockSpectraA(sec, c) = s.BlockSpectraB(sec, c) = 77;
    s.SessionDate = 1;
    s.SessionTime = 0.5;

    const std::string path = fixtures::TempDir() + "/short.zrd";
    auto spec = sampleSpec(5, true, true);  // older layout
    fixtures::WriteRecording(path, spec);
    RecordingData d;
    ASSERT_TRUE(ReadRecording(path, RecordingKind::Demo, d).ok());
    d.hasDate = false;  // as when the file's creation date cannot be had
    // With hasDate false, the commit leaves SessionDate and SessionTime as they were.
    session::CommitRecording(d, s);
    EXPECT_EQ(s.SessionSeconds, 5);
    EXPECT_EQ(s.SessionFileTag, "Cortaviq");
    EXPECT_EQ(s.BlockSpectraA(5, 512), fixtures::DefaultVector(1, 5, 512));
    EXPECT_EQ(s.BlockSpectraB(1, 1), fixtures::DefaultVector(2, 1, 1));
    // Rows 6 to 8 lie past the new length and keep their 77.
    EXPECT_EQ(s.BlockSpectraA(6, 1), 77);
    EXPECT_EQ(s.BlockSpectraB(8, 512), 77);
    EXPECT_EQ(s.SessionDate, 1);
    EXPECT_EQ(s.SessionTime, 0.5);
}
