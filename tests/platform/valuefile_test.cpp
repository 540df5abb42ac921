/*
 * Tests a line-based text format of values through ValueWriter, ValueReader, FormatSingle and
 * FormatDouble. Strings are written in double quotes, integers plainly, singles with seven
 * significant digits and doubles with fifteen, booleans as #TRUE# or #FALSE#, and every value ends
 * with CR LF. The reader also accepts LF and lone CR and keeps a line count, reported by line().
 * It refuses bad, overflowing or over-long values with an Error whose number and message name the
 * path and the line. The helpers feed the reader raw bytes and turn a thrown Error into its number
 * and text.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>
#include <fstream>
#include <sstream>

#include "fixtures/recording_maker.h"
#include "platform/errors.h"
#include "platform/valuefile.h"
#include "fixtures/file_bytes.h"

using namespace platform;

namespace {

using filetest::readBytes;

// Binary mode keeps CR bytes as given, and truncation lets each loop case replace the file left by
// the case before it.
void writeBytes(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
}

// Gives 0 when f returns normally and otherwise the number of the platform Error thrown; `message`
// is filled only in that case, and other exception types pass through.
int errorNumberOf(const std::function<void()>& f, std::string* message = nullptr) {
    try {
        f();
    } catch (const Error& e) {
        if (message) *message = e.what();
        return e.number();
    }
    return 0;
}

}  // namespace

// The single form keeps seven significant digits, so 12345678 needs eight and falls to
// 1.234568E+07; the double form keeps fifteen, so 1e15, with sixteen, becomes 1E+15. Small values
// stay fixed down to 0.0001, and the exponent always has at least two digits, as in 1.5E-05.
TEST(NumberText, SingleAndDoubleForms) {
    struct Case {
        double value;
        bool single;
        const char* text;
    } cases[] = {
        {0.0, true, "0"},
        {0.5, true, "0.5"},
        {-0.5, true, "-0.5"},
        {100.0, true, "100"},
        {1234567.0, true, "1234567"},
        {12345678.0, true, "1.234568E+07"},
        {0.0001, true, "0.0001"},
        {-0.0001, true, "-0.0001"},
        {1.5e-5, true, "1.5E-05"},
        {3.14159265, true, "3.141593"},
        {1e-30, true, "1E-30"},
        {0.1, false, "0.1"},
        {45123.25, false, "45123.25"},
        {0.123456789012345678, false, "0.123456789012346"},
        {123456789012345.0, false, "123456789012345"},
        {1e15, false, "1E+15"},
        {-2.5e-7, false, "-2.5E-07"},
        {1e-100, false, "1E-100"},
    };
    for (const auto& c : cases) {
        // Single cases are first narrowed to float, so 3.14159265 is rounded to float before its
        // seven digits give 3.141593.
        const std::string t = c.single ? FormatSingle(static_cast<float>(c.value)) : FormatDouble(c.value);
        EXPECT_EQ(t, c.text) << c.value;
    }
}

TEST(NumberText, SingleTextIsStableAfterOneCycle) {
    // Seven digits do not always carry a float exactly, but the text read back
    // and written again must not drift.
    const std::string path = fixtures::TempDir() + "/cycle.txt";
    // 16777217 has no exact float and is held as 16777216, and 6.02e23f needs the exponent form.
    const float values[] = {0.1f, 1.0f / 3.0f, 123.456789f, -98765.4321f, 6.02e23f, 7.1e-6f, 16777217.0f};
    {
        ValueWriter w(path);
        for (float v : values) w.writeSingle(v);
        w.commit();
    }
    ValueReader r(path);
    for (float v : values) {
        const float back = r.readSingle();
        // Compares texts, not floats: a value whose seven-digit text reads back as a neighbouring
        // float still passes if formatting that float gives the same text.
        EXPECT_EQ(FormatSingle(back), FormatSingle(v));
        // The tolerance is relative, one millionth of the value's size.
        EXPECT_NEAR(back, v, std::fabs(v) * 1e-6);
    }
}

TEST(ValueFile, EveryFormRoundTripsWithCrLf) {
    const std::string path = fixtures::TempDir() + "/forms.txt";
    {
        ValueWriter w(path);
        w.writeString("Cortaviq");
        w.writeString("");
        w.writeString("two\r\nlines and a \"quote\"");
        w.writeInt(-32768);
        w.writeInt(32767);
        w.writeInt(-2147483647 - 1);
        w.writeSingle(1.5e-5f);
        w.writeDouble(45000.75);
        w.writeBool(true);
        w.writeBool(false);
        w.commit();
    }
    // A double quote inside a string is written as a single quote, and an embedded CR LF is kept
    // inside the quotes, so that string spans two lines of the file.
    EXPECT_EQ(readBytes(path),
              "\"Cortaviq\"\r\n\"\"\r\n\"two\r\nlines and a 'quote'\"\r\n-32768\r\n32767\r\n-2147483648\r\n"
              "1.5E-05\r\n45000.75\r\n#TRUE#\r\n#FALSE#\r\n");
    ValueReader r(path);
    EXPECT_EQ(r.readString(), "Cortaviq");
    EXPECT_EQ(r.readString(), "");
    EXPECT_EQ(r.readString(), "two\r\nlines and a 'quote'");
    EXPECT_EQ(r.line(), 5);
    EXPECT_EQ(r.readInt16(), -32768);
    EXPECT_EQ(r.readInt16(), 32767);
    // Written as a subtraction because the literal 2147483648 does not fit an int.
    EXPECT_EQ(r.readInt32(), -2147483647 - 1);
    EXPECT_EQ(r.readSingle(), 1.5e-5f);
    EXPECT_EQ(r.readDouble(), 45000.75);
    EXPECT_TRUE(r.readBool());
    EXPECT_FALSE(r.readBool());
    EXPECT_TRUE(r.atEnd());
}

TEST(ValueFile, ReadsLfAndTheShortForms) {
    const std::string path = fixtures::TempDir() + "/lf.txt";
    // Short forms: a leading dot, a lowercase e, a plus sign, spaces around a number, a quoted
    // value with bare LFs, and a last line with no line end.
    writeBytes(path, ".5\n-.25\n0.5\n1.5e-05\n+7\n\"a\nb\nc\"\n  12  \r\n3");
    ValueReader r(path);
    EXPECT_EQ(r.readSingle(), 0.5f);
    EXPECT_EQ(r.readDouble(), -0.25);
    EXPECT_EQ(r.readDouble(), 0.5);
    EXPECT_EQ(r.readSingle(), 1.5e-5f);
    EXPECT_EQ(r.readInt16(), 7);
    EXPECT_TRUE(r.nextIsString());
    EXPECT_EQ(r.readString(), "a\nb\nc");  // one value spanning three lines
    EXPECT_EQ(r.line(), 9);
    EXPECT_EQ(r.readInt32(), 12);
    EXPECT_EQ(r.readInt32(), 3);  // the last line needs no line end
    EXPECT_TRUE(r.atEnd());
}

TEST(ValueFile, ErrorsNameTheLineAndTheForm) {
    const std::string dir = fixtures::TempDir();
    struct Case {
        const char* text;
        int reads;  // values read successfully before the failing one
        int number;
        const char* needle;
    } cases[] = {
        {"1\r\n2\r\n", 2, ErrPastEndOfFile, "line 3: expected a 16-bit integer"},
        {"1\r\nabc\r\n", 1, ErrTypeMismatch, "line 2: expected a 16-bit integer"},
        {"1\r\n2.5\r\n", 1, ErrTypeMismatch, "line 2"},
        {"1\r\n40000\r\n", 1, ErrOverflow, "line 2"},
        {"1\r\n\"unterminated\r\nmore\r\n", 1, ErrPastEndOfFile, "closing quote"},
        {"1\r\n12", 1, ErrTypeMismatch, "expected a string"},
        {"1\r\n1E+39", 1, ErrOverflow, "single-precision"},
        {"1\r\n#YES#", 1, ErrTypeMismatch, "#TRUE# or #FALSE#"},
        {"1\r\n1.2.3\r\n", 1, ErrTypeMismatch, "line 2"},
        // What was found is quoted so that it can be read: an invisible
        // byte-order mark and bytes that are no printable ASCII are spelled.
        {"\xEF\xBB\xBF\"Cortaviq\"\r\n", 0, ErrTypeMismatch, "found \"(BOM)\"Cortaviq\"\""},
        {"1\r\n\x01\xE9t\xE9\r\n", 1, ErrTypeMismatch, "line 2: expected a 16-bit integer, found \"\\x01\\xE9t\\xE9\""},
    };
    // Numbers the files so that each case has its own path in the message check.
    int i = 0;
    for (const auto& c : cases) {
        const std::string path = dir + "/e" + std::to_string(i++) + ".txt";
        writeBytes(path, c.text);
        ValueReader r(path);
        std::string msg;
        const int n = errorNumberOf(
            [&] {
                // The successful reads are all 16-bit integers, matching the "1" lines before each
                // failure.
                for (int k = 0; k < c.reads; ++k) r.readInt16();
                const std::string needle = c.needle;
                // The failing read is picked from the needle text: "string" or "quote" reads a
                // string, "single" a single, "TRUE" a bool, anything else a 16-bit integer;
                // "closing quote" thus reads a string.
                if (needle.find("string") != std::string::npos || needle.find("quote") != std::string::npos)
                    r.readString();
                else if (needle.find("single") != std::string::npos)
                    r.readSingle();
                else if (needle.find("TRUE") != std::string::npos)
                    r.readBool();
                else
                    r.readInt16();
            },
            &msg);
        EXPECT_EQ(n, c.number) << c.text;
        EXPECT_NE(msg.find(c.needle), std::string::npos) << msg;
        // Every message must also carry the file's path.
        EXPECT_NE(msg.find(path), std::string::npos) << msg;
    }
}

TEST(ValueFile, CutInTheMiddleOfAValueNamesTheLine) {
    const std::string path = fixtures::TempDir() + "/cut.zri";
    fixtures::RecordingSpec spec;
    spec.seconds = 5;
    fixtures::WriteRecording(path, spec);
    std::string text = readBytes(path);
    // Halving the bytes cuts a recording file inside its sample lines; the last line left may end
    // mid-number with no line end.
    text.resize(text.size() / 2);  // somewhere inside the samples of channel B
    writeBytes(path, text);
    const long lines = fixtures::CountLines(path);
    ValueReader r(path);
    std::string msg;
    const int n = errorNumberOf(
        [&] {
            // The header as read here: a string, an int, 16 doubles, 21 strings, then singles
            // until a read throws, the only way out of the endless loop.
            r.readString();
            r.readInt32();
            for (int k = 0; k < 16; ++k) r.readDouble();
            for (int k = 0; k < 21; ++k) r.readString();
            for (;;) r.readSingle();
        },
        &msg);
    // The last, cut line either still parses as a shorter number or fails;
    // either way the error names a line at the cut, never one beyond it.
    EXPECT_TRUE(n == ErrPastEndOfFile || n == ErrTypeMismatch) << msg;
    // The line reported lies between the cut file's line count and one past it, since the cut line
    // may have no line end.
    EXPECT_GE(r.line(), lines);
    EXPECT_LE(r.line(), lines + 1);
    EXPECT_NE(msg.find("line " + std::to_string(r.line())), std::string::npos) << msg;
}

TEST(ValueFile, OutputIsTheSameUnderAGermanOrFrenchLocale) {
    const std::string dir = fixtures::TempDir();
    auto write = [&](const std::string& name) {
        const std::string path = dir + "/" + name;
        ValueWriter w(path);
        w.writeSingle(1234.5f);
        w.writeSingle(-0.000015f);
        w.writeDouble(45123.987654321);
        w.writeInt(-12345);
        w.commit();
        return readBytes(path);
    };
    const std::string plain = write("c.txt");
    for (const char* loc : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        // setlocale returns null for a locale that is not installed; that counts as a failure, not
        // a skip.
        if (!std::setlocale(LC_ALL, loc)) {
            ADD_FAILURE() << "locale " << loc << " is not installed";
            continue;
        }
        // Both the C locale and the C++ global locale are switched, since number formatting could
        // follow either.
        std::locale::global(std::locale(loc));
        EXPECT_EQ(write(std::string(loc) + ".txt"), plain) << loc;
        ValueReader r(dir + "/" + loc + ".txt");
        EXPECT_EQ(r.readSingle(), 1234.5f);
        // Restored inside the loop, so the next locale and later tests start again from "C".
        std::setlocale(LC_ALL, "C");
        std::locale::global(std::locale::classic());
    }
    // The C-locale text itself is checked too: -0.000015f gives -1.5E-05 and the double keeps all
    // fourteen of its digits.
    EXPECT_EQ(plain, "1234.5\r\n-1.5E-05\r\n45123.987654321\r\n-12345\r\n");
}

// Whatever a name turns out to be, opening it returns at once: a named pipe
// without a writer would otherwise block the program for ever.
TEST(ValueFile, OnlyARegularFileOpensAndNothingElseBlocks) {
    const std::string dir = fixtures::TempDir();
    // A named pipe with no writer: an open for reading that blocks would wait for ever.
    ASSERT_EQ(::mkfifo((dir + "/pipe.zrd").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder.zrc");
    // A relative link to the pipe; it must be refused like the pipe it names.
    std::filesystem::create_symlink("pipe.zrd", dir + "/link.zrs");
    writeBytes(dir + "/plain.zrl", "1\r\n");
    struct Case {
        const char* name;
        int number;
    } cases[] = {
        {"none.zri", ErrFileNotFound},  {"pipe.zrd", ErrPathFileAccess}, {"folder.zrc", ErrPathFileAccess},
        {"link.zrs", ErrPathFileAccess}, {"plain.zrl", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        std::string msg;
        // The open runs on its own thread so that a blocking open shows as a timeout instead of
        // hanging the test.
        auto opened = std::async(std::launch::async, [&] {
            return errorNumberOf([&] { ValueReader r(path); }, &msg);
        });
        if (opened.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            // Let the blocked open go, then report it.
            const int w = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            opened.wait();
            if (w >= 0) ::close(w);
            ADD_FAILURE() << "opening blocked";
            continue;
        }
        EXPECT_EQ(opened.get(), c.number) << msg;
        if (c.number != 0) {
            EXPECT_NE(msg.find(path), std::string::npos) << msg;
        }
    }
}

// About 1.6 MB of samples, while reading the header may cost at most 1 MiB, so the reader must
// fetch the file in blocks rather than whole.
TEST(ValueFile, ReadsOnlyTheBlocksItNeeds) {
    const std::string path = fixtures::TempDir() + "/big.zri";
    fixtures::RecordingSpec spec;
    spec.seconds = 600;  // about 1.6 MB of samples
    fixtures::WriteRecording(path, spec);
    ValueReader r(path);
    r.readString();
    EXPECT_EQ(r.readInt32(), 600);
    EXPECT_LE(r.bytesRead(), 1u << 20);
}

TEST(ValueFile, AFailureOnALastLineWithoutLineEndNamesThatLine) {
    const std::string path = fixtures::TempDir() + "/last.txt";
    writeBytes(path, "1\r\n2\r\nx");
    ValueReader r(path);
    r.readInt16();
    r.readInt16();
    EXPECT_THROW(r.readInt16(), Error);
    EXPECT_EQ(r.line(), 3);
}

// Overflow is refused, underflow reads as zero, and doubled signs, inf and nan are type
// mismatches. The zeros-then-1E+6000 case is 1e-5001 times 1e6000, that is 1e999, so the exponent
// alone does not decide overflow. 10000 sevens exceed the double maximum of about 1.8e308.
TEST(ValueFile, NumbersOutOfEveryRangeAreRefusedNotReadAsZero) {
    const std::string path = fixtures::TempDir() + "/range.txt";
    const std::string tenThousandDigits(10000, '7');
    struct Case {
        std::string text;
        bool single;
        int number;  // 0: read as `value`
        double value;
    } cases[] = {
        {"1e99999", false, ErrOverflow, 0},
        {"1e5000", false, ErrOverflow, 0},
        {"-1E+5000", true, ErrOverflow, 0},
        {"1e99999999999999999999999", true, ErrOverflow, 0},
        {tenThousandDigits, false, ErrOverflow, 0},
        {"0." + std::string(5000, '0') + "1E+6000", false, ErrOverflow, 0},
        {"1e-99999", false, 0, 0.0},
        {"-1E-50", true, 0, 0.0},
        {"0." + std::string(5000, '0') + "1", false, 0, 0.0},
        {"+-5", true, ErrTypeMismatch, 0},
        {"+-5", false, ErrTypeMismatch, 0},
        {"++5", false, ErrTypeMismatch, 0},
        {"+5", false, 0, 5.0},
        {"inf", false, ErrTypeMismatch, 0},
        {"nan", true, ErrTypeMismatch, 0},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.text + "\r\n");
        ValueReader r(path);
        double got = -1;
        std::string msg;
        const int n = errorNumberOf([&] { got = c.single ? r.readSingle() : r.readDouble(); }, &msg);
        EXPECT_EQ(n, c.number) << c.text.substr(0, 40) << ": " << msg;
        if (c.number == 0) {
            EXPECT_EQ(got, c.value) << c.text.substr(0, 40);
        } else {
            EXPECT_NE(msg.find("line 1"), std::string::npos) << msg;
        }
    }
    // Integer reads refuse a doubled sign too, even before the 16-bit minimum; these texts have no
    // line end.
    for (const char* text : {"+-5", "+-32768"}) {
        writeBytes(path, text);
        ValueReader r(path);
        EXPECT_EQ(errorNumberOf([&] { r.readInt16(); }), ErrTypeMismatch) << text;
    }
}

// Infinity and the largest finite values must be written as text that reads back finite, with the
// same sign.
TEST(ValueFile, EveryValueWrittenReadsBack) {
    const std::string path = fixtures::TempDir() + "/edges.txt";
    const float inf = std::numeric_limits<float>::infinity();
    const float singles[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), inf, -inf,
                             std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min()};
    const double doubles[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                              std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::denorm_min(), 1.7976931348623e308};
    {
        ValueWriter w(path);
        for (float v : singles) w.writeSingle(v);
        for (double v : doubles) w.writeDouble(v);
        w.commit();
    }
    ValueReader r(path);
    for (float v : singles) {
        float back = 0;
        ASSERT_EQ(errorNumberOf([&] { back = r.readSingle(); }), 0) << v;
        EXPECT_TRUE(std::isfinite(back));
        // The largest values come back as the largest that survive the text.
        if (std::isinf(v) || std::fabs(v) == std::numeric_limits<float>::max()) {
            // 3.402823E+38 differs from the float maximum, about 3.4028235e38, by roughly 5e31,
            // inside the 1e32 tolerance.
            EXPECT_NEAR(std::fabs(back), std::numeric_limits<float>::max(), 1e32) << v;
        }
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
    for (double v : doubles) {
        double back = 0;
        ASSERT_EQ(errorNumberOf([&] { back = r.readDouble(); }), 0) << v;
        EXPECT_TRUE(std::isfinite(back));
        if (std::isinf(v) || std::fabs(v) == std::numeric_limits<double>::max()) {
            EXPECT_GT(std::fabs(back), 1.79769313486e308) << v;
        }
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
    // At fifteen digits, rounding to nearest would give 1.79769313486232E+308, which is above the
    // double maximum; the expected text ends in 231 and reads back in range.
    EXPECT_EQ(FormatDouble(std::numeric_limits<double>::max()), "1.79769313486231E+308");
    EXPECT_EQ(FormatSingle(inf), "3.402823E+38");
}

TEST(ValueFile, AValuePastTheLimitIsRefusedWithoutHoldingTheFile) {
    const std::string dir = fixtures::TempDir();
    // A file without line ends, far longer than the limit.
    const std::string garbage = dir + "/noend.txt";
    {
        std::ofstream f(garbage, std::ios::binary);
        f << "1\r\n";
        const std::string chunk(1 << 16, 'x');
        // 320 chunks of 64 KiB make 20 MiB with no line end after the first line.
        for (int i = 0; i < 320; ++i) f << chunk;  // 20 MiB
    }
    {
        ValueReader r(garbage);
        EXPECT_EQ(r.readInt16(), 1);
        std::string msg;
        // The reader gives up with an overflow once the value passes the limit, having read under
        // 4 MiB of the 20.
        EXPECT_EQ(errorNumberOf([&] { r.readInt16(); }, &msg), ErrOverflow);
        EXPECT_NE(msg.find("line 2"), std::string::npos) << msg;
        EXPECT_LT(r.bytesRead(), 4u << 20);
    }
    {
        ValueReader r(garbage);
        r.readInt16();
        EXPECT_EQ(errorNumberOf([&] { r.readAny(); }), ErrOverflow);
    }
    // A string may span lines but not pass the limit; the line named is the
    // one it begins on.
    struct Case {
        std::size_t length;
        int number;
    } cases[] = {{kMaxValueBytes, 0}, {kMaxValueBytes + 1, ErrOverflow}, {3 * kMaxValueBytes, ErrOverflow}};
    for (const auto& c : cases) {
        const std::string path = dir + "/long.txt";
        std::string text;
        // Every hundredth byte is an LF counted in the length, so a 100-byte text is 99 a's and
        // one LF and the string spans lines.
        for (std::size_t i = 0; i < c.length; ++i) text += i % 100 == 99 ? '\n' : 'a';
        writeBytes(path, "7\r\n\"" + text + "\"\r\n8\r\n");
        ValueReader r(path);
        r.readInt16();
        std::string msg;
        std::string got;
        EXPECT_EQ(errorNumberOf([&] { got = r.readString(); }, &msg), c.number) << c.length;
        if (c.number == 0) {
            EXPECT_EQ(got.size(), c.length);
            EXPECT_EQ(r.readInt16(), 8);
        } else {
            EXPECT_NE(msg.find("line 2:"), std::string::npos) << msg;
        }
    }
}

TEST(ValueFile, ALoneCrEndsALine) {
    const std::string path = fixtures::TempDir() + "/cr.txt";
    writeBytes(path, "\"tag\"\r7\r\r\n2.5\r\"two\rlines\"\r#TRUE#\r  \r9");
    ValueReader r(path);
    EXPECT_EQ(r.readString(), "tag");
    EXPECT_EQ(r.readInt16(), 7);
    EXPECT_EQ(r.line(), 3);
    EXPECT_TRUE(r.nextIsString() == false);
    EXPECT_EQ(r.readSingle(), 2.5f);
    EXPECT_EQ(r.line(), 5);
    EXPECT_EQ(r.readString(), "two\rlines");
    EXPECT_EQ(r.line(), 7);
    EXPECT_TRUE(r.readBool());
    EXPECT_FALSE(r.atEnd());
    EXPECT_EQ(r.line(), 9);
    EXPECT_EQ(r.readInt32(), 9);
    EXPECT_TRUE(r.atEnd());
}

TEST(ValueFile, AFailureAfterAStringThatSpannedLinesNamesWhereItBegan) {
    const std::string path = fixtures::TempDir() + "/openquote.txt";
    // The tag's closing quote is missing: the string runs to the next quote.
    writeBytes(path, "\"Cortaviq\r\n100\r\n0.5\r\n\"Title\"\r\nx\r\n");
    ValueReader r(path);
    r.readString();
    std::string msg;
    EXPECT_EQ(errorNumberOf([&] { r.readInt32(); }, &msg), ErrTypeMismatch);
    EXPECT_NE(msg.find("line 5"), std::string::npos) << msg;
    EXPECT_NE(msg.find("begins on line 1"), std::string::npos) << msg;
    // An unended string at the end of the file is named where it begins.
    writeBytes(path, "1\r\n2\r\n\"open\r\nand on\r\n");
    ValueReader r2(path);
    r2.readInt16();
    r2.readInt16();
    EXPECT_EQ(errorNumberOf([&] { r2.readString(); }, &msg), ErrPastEndOfFile);
    EXPECT_NE(msg.find("line 3"), std::string::npos) << msg;
}
